/*
 * Turns one set of input texts into a Los figure or into a fault with its finished message, and
 * writes figures as text. The CalculateOne overloads lead into one another, from owned strings to
 * a request to views, and the last runs the core and then checks the variant number. Convert
 * shares their request building and fault wording but stops once the numbers are read. Nothing is
 * kept between calls, but the texts behind a view must stay alive until the call returns.
 */
#include "cli/calculation.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "cli/gear.h"
#include "presentation/time_texts.h"

namespace cli {

namespace {

// Writes into outcome the fault a request ended with, in the command line's words: an unusable
// text named by its field's name and quoted, an arithmetic fault by its message, and an
// unusable text that names no field by the calculate command's input-error text.
void SetFault(Outcome& outcome, calc::TFaultKind fault, calc::TInputField field,
              const calc::TCalcRequestView& request, const FieldNames& names) {
  outcome.kind = KindOfFault(fault);
  if (outcome.kind != ErrorKind::Input) {
    outcome.message = presentation::FaultText(fault);
    return;
  }
  // The whole-number fields pass false and a 0 separator, which InputErrorMessage then does not
  // read. The decimal ones pass the request's own separator, so that the message names the one the
  // text was read with.
  switch (field) {
    case calc::TInputField::Teeth:
      outcome.message = InputErrorMessage(names.teeth, request.TeethText, false, 0);
      break;
    case calc::TInputField::HelixAngle:
      outcome.message =
          InputErrorMessage(names.helix, request.HelixAngleText, true, request.DecimalPoint);
      break;
    case calc::TInputField::Module:
      outcome.message =
          InputErrorMessage(names.module, request.ModuleText, true, request.DecimalPoint);
      break;
    case calc::TInputField::Feed:
      outcome.message = InputErrorMessage(names.feed, request.FeedText, true, request.DecimalPoint);
      break;
    case calc::TInputField::Variant:
      outcome.message = InputErrorMessage(names.variant, request.VariantText, false, 0);
      break;
    case calc::TInputField::None:
      outcome.message = calc::InputErrorText;
      break;
  }
}

// Runs the request and turns its outcome into the command line's.
Outcome Run(const calc::TCalcRequestView& request, const FieldNames& names) {
  const calc::TCalcOutcome result = calc::CalculateView(request);
  Outcome outcome;
  // Copied before success is tested, so that a failed outcome still carries the inputs converted
  // so far.
  outcome.input = result.Input;
  if (result.Succeeded()) {
    outcome.los = result.Los;
    return outcome;
  }
  SetFault(outcome, result.Fault, result.BadField, request, names);
  return outcome;
}

// The request of the texts, for any gear type (GearIndex stays the spur gear's 0).
calc::TCalcRequest Request(const InputTexts& texts, char point) {
  calc::TCalcRequest request;
  request.TeethText = texts.teeth;
  request.HelixAngleText = texts.helix;
  request.ModuleText = texts.module;
  request.FeedText = texts.feed;
  request.VariantText = texts.variant;
  request.DecimalPoint = point;
  return request;
}

}  // namespace

const char* ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::None:
      return "";
    case ErrorKind::Input:
      return "input";
    case ErrorKind::Variant:
      return "variant";
    case ErrorKind::Gear:
      return "gear";
    case ErrorKind::Row:
      return "row";
    case ErrorKind::ZeroDivide:
      return "zero_divide";
    case ErrorKind::Overflow:
      return "overflow";
    case ErrorKind::InvalidOp:
      return "invalid_op";
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets the
  // compiler warn when a new kind is left out.
  return "";
}

ErrorKind KindOfFault(calc::TFaultKind fault) {
  switch (fault) {
    case calc::TFaultKind::None:
      return ErrorKind::None;
    case calc::TFaultKind::Input:
      return ErrorKind::Input;
    case calc::TFaultKind::ZeroDivide:
      return ErrorKind::ZeroDivide;
    case calc::TFaultKind::Overflow:
      return ErrorKind::Overflow;
    case calc::TFaultKind::InvalidOp:
      return ErrorKind::InvalidOp;
  }
  return ErrorKind::None;
}

// Only the arithmetic kinds have a fixed text. The other messages depend on the field, text or
// variant at hand, so they are composed where the fault is found and give "" here.
std::string FaultMessage(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::ZeroDivide:
      return presentation::FaultText(calc::TFaultKind::ZeroDivide);
    case ErrorKind::Overflow:
      return presentation::FaultText(calc::TFaultKind::Overflow);
    case ErrorKind::InvalidOp:
      return presentation::FaultText(calc::TFaultKind::InvalidOp);
    default:
      return "";
  }
}

std::string InputErrorMessage(std::string_view field, std::string_view text, bool decimal,
                              char point) {
  std::string message(field);
  message += ": '";
  message += text;
  message += decimal ? "' is not a number with the decimal separator '" : "' is not a whole number";
  // The parentheses matter: += groups from the right, so without them the closing quote would be
  // added to point instead of to the message.
  if (decimal) (message += point) += '\'';
  return message;
}

Outcome CalculateOne(calc::TGearType gear, const InputTexts& texts, char point,
                     const FieldNames& names) {
  calc::TCalcRequest request = Request(texts, point);
  // Set before the views are taken. The core sees only this index and the variant check only gear,
  // so the two must agree.
  request.GearIndex = gear == calc::gtSpur ? 0 : 1;
  return CalculateOne(gear, request, names);
}

Outcome CalculateOne(calc::TGearType gear, const calc::TCalcRequest& request,
                     const FieldNames& names) {
  return CalculateOne(gear, calc::ViewOf(request), names);
}

Outcome CalculateOne(calc::TGearType gear, const calc::TCalcRequestView& request,
                     const FieldNames& names) {
  Outcome outcome = Run(request, names);
  // A failed run keeps its own fault. A variant that is not offered leaves the computed figure in
  // los, so callers must test ok() before reading it.
  if (outcome.ok() && !IsOffered(gear, outcome.input.VariantNo)) {
    outcome.kind = ErrorKind::Variant;
    outcome.message = NotOfferedText(gear, outcome.input.VariantNo);
  }
  return outcome;
}

Outcome Convert(const InputTexts& texts, calc::TConvertedTexts which, char point,
                const FieldNames& names) {
  const calc::TCalcRequest request = Request(texts, point);
  const calc::TConversion conversion = calc::ConvertRequest(request, which);
  Outcome outcome;
  outcome.input = conversion.Input;
  if (!conversion.Succeeded())
    SetFault(outcome, conversion.Fault, conversion.BadField, calc::ViewOf(request), names);
  return outcome;
}

std::string FormatRaw(double value) {
  // With raw set, WriteLosText returns before it reads the separator or the unit, so both are only
  // fillers here.
  return LosText(value, true, '.', LosUnit({}));
}

// A longer unit is cut at kLosUnitMax, counted in bytes. A shorter one leaves the rest of bytes at
// zero, so the fixed-size copy in WriteLosText reads initialized memory.
LosUnit::LosUnit(std::string_view unit) : size(std::min(unit.size(), kLosUnitMax)) {
  std::copy_n(unit.data(), size, bytes);  // an empty view's data may be null, which memcpy refuses
}

std::string LosText(double los, bool raw, char point, const LosUnit& unit) {
  char text[kLosTextMax];
  return std::string(text, WriteLosText(text, los, raw, point, unit));
}

char* WriteLosText(char* out, double los, bool raw, char point, const LosUnit& unit) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so it fits kLosTextMax and the error code needs no test.
  if (raw) return std::to_chars(out, out + kLosTextMax, los).ptr;
  // The number alone is at most 22 bytes: a sign, 15 digits, the point and "E-308".
  static_assert(kLosTextMax >= calc::kResultTextMax && kLosTextMax >= 22 + kLosUnitMax);
  char* end = calc::WriteResultText(out, los, point, false);
  // All kLosUnitMax bytes are copied whatever the unit's length, and only unit.size of them count
  // in the returned end. After a 6-byte number with a 3-byte unit, bytes up to out + 14 are
  // written and out + 9 is returned, so out needs the full room and nothing worth keeping behind
  // the end.
  std::memcpy(end, unit.bytes, kLosUnitMax);
  return end + unit.size;
}

}  // namespace cli
