// Every byte string either converts or fails with EConvertError, and a calculate command
// either succeeds, reports the input error or raises one of the documented arithmetic faults;
// anything else (another exception, a sanitizer report, a raised status flag, a result text
// that does not read back) aborts.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc.h"

namespace {

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_calc: %s\n", what);
    std::abort();
  }
}

void RequireClearStatus() {
  Require(std::fetestexcept(FE_ALL_EXCEPT) == 0, "status flag left raised");
}

// The number part of a result text.
std::string Number(const std::string& text) {
  const std::string suffix = calc::UnitSuffix;
  Require(text.size() > suffix.size() &&
              text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0,
          "result text without the unit suffix");
  return text.substr(0, text.size() - suffix.size());
}

// A result text reads back as the value it was written from, to 15 significant digits.
void CheckFormat(double value) {
  const std::string number = Number(calc::FormatResultText(value));
  RequireClearStatus();
  Require(number.size() <= 22, "result text too long");
  const long double back = calc::ParseDecimal(number);
  const long double error = std::fabs(back - static_cast<long double>(value));
  Require(error <= 5.1e-15L * std::fabs(static_cast<long double>(value)),
          "result text does not read back");
  std::feclearexcept(FE_ALL_EXCEPT);  // this check's own arithmetic
}

void WholeNumber(const std::string& text) {
  try {
    const int32_t v = calc::ParseWholeNumber(text);
    // Its decimal result text is a whole number text again, of the same value.
    const std::string number = Number(calc::FormatResultText(v));
    Require(calc::ParseWholeNumber(number) == v, "whole number does not read back");
  } catch (const calc::EConvertError&) {
  }
  RequireClearStatus();
}

void Decimal(const std::string& text, char point) {
  calc::DecimalPoint = point;
  try {
    const long double v = calc::ParseDecimal(text);
    RequireClearStatus();
    Require(std::isfinite(v), "a converted text gave no finite value");
    if (std::fabs(v) <= DBL_MAX) {
      const double d = static_cast<double>(v);
      std::feclearexcept(FE_ALL_EXCEPT);  // the narrowing is inexact
      CheckFormat(d);
    }
  } catch (const calc::EConvertError&) {
  }
  RequireClearStatus();
}

// m and beta1: a finite value, never -0; an angle that is no gear number is one with a degree
// sign or a colon.
void GearNumbers(const std::string& text, char point) {
  bool number = false;
  for (const bool angle : {false, true}) {
    try {
      const calc::Extended v =
          angle ? calc::ParseHelixAngle(text, point) : calc::ParseGearNumber(text, point);
      Require(v.IsFinite() && !(v.IsZero() && v.Negative()), "m or beta1 not finite, or -0");
      if (!angle) number = true;
      if (angle && !number)
        Require(text.find(':') != std::string::npos || text.find("\u00b0") != std::string::npos,
                "an angle without its marks");
    } catch (const calc::EConvertError&) {
      Require(!angle || !number, "a gear number refused as an angle");
    }
  }
  RequireClearStatus();
}

// First byte: the gear index (-1 to 2) and the decimal point; the rest: the five texts,
// separated by '|'.
void Request(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const int32_t gear = static_cast<int32_t>(data[0] % 4) - 1;
  calc::DecimalPoint = data[0] & 4 ? ',' : '.';
  std::string fields[5];
  int f = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '|' && f < 4)
      ++f;
    else
      fields[f] += static_cast<char>(data[i]);
  }
  try {
    const calc::TCalcResult r =
        calc::RunCalculation(gear, fields[0], fields[1], fields[2], fields[3], fields[4]);
    if (r.Succeeded)
      Number(r.Text);
    else
      Require(r.Text == calc::InputErrorText, "unexpected input-error text");
  } catch (const calc::EZeroDivide&) {
  } catch (const calc::EOverflow&) {
  } catch (const calc::EInvalidOp&) {
  }
  RequireClearStatus();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::feclearexcept(FE_ALL_EXCEPT);  // whatever the fuzzer's own arithmetic left
  WholeNumber(text);
  Decimal(text, '.');
  Decimal(text, ',');
  GearNumbers(text, '.');
  GearNumbers(text, ',');
  Request(data, size);
  return 0;
}
