#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "calc/calc.h"
#include "point_guard.h"
#include "test_scale.h"

using namespace calc;

TEST(FormatResultText, Examples) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double value;
    const char* comma;  // with DecimalPoint ','; '.' gives the same with the point replaced
  };
  const Row rows[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {12.5, "12,5"},
      {-12.5, "-12,5"},
      {1200, "1200"},
      {100, "100"},
      {0.5, "0,5"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {0.001234, "0,001234"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.375, "999999999999999"},
      {999999999999999.5, "1E15"},  // the cut to 15 digits carries into a new digit
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {1.5e20, "1,5E20"},
      {-2.5e-7, "-2,5E-7"},
      {1e100, "1E100"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.1 + 0.2, "0,3"},
      {9.858, "9,858"},
      // The exact value is 2.421072493769444999856...: its 18 digits end in 500, so the cut
      // to 15 digits rounds up, where a direct rounding to 15 digits would not.
      {2.421072493769445, "2,42107249376945"},
      // The same in scientific form (18 digits 183983694902032500) and for a subnormal
      // (162619488775480500): a 16th digit of exactly 5 rounds the 15th up.
      {0x1.82a55c27f7e62p+957, "1,83983694902033E288"},
      {-0x0.bb18f9bca4f90p-1022, "-1,62619488775481E-308"},
      // 999999999999999889: the carry runs through all 15 nines into a new digit.
      {0x1.fffffffffffffp-1, "1"},
      {0x0.fffffffffffffp-1022, "2,2250738585072E-308"},  // the largest subnormal
      {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1,79769313486232E308"},
      {-std::numeric_limits<double>::min(), "-2,2250738585072E-308"},
      {inf, "INF"},
      {-inf, "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const Row& row : rows) {
    {
      PointGuard point(',');
      EXPECT_EQ(FormatResultText(row.value), std::string(row.comma) + " мм");
    }
    PointGuard point('.');
    std::string dotted = row.comma;
    for (char& c : dotted)
      if (c == ',') c = '.';
    EXPECT_EQ(FormatResultText(row.value), dotted + " мм");
  }
}

namespace {

// The result text built from glibc's exact 18-digit conversion, by the documented rules.
std::string ReferenceText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));  // d.ddddddddddddddddde±x
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 17);
  int e = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  std::string d15 = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && d15[i] == '9') d15[i--] = '0';
    if (i < 0) {
      d15 = "1" + std::string(14, '0');
      ++e;
    } else {
      ++d15[i];
    }
  }
  while (d15.size() > 1 && d15.back() == '0') d15.pop_back();
  const int n = static_cast<int>(d15.size());
  std::string text = std::signbit(v) ? "-" : "";
  if (e > 15 || e < -3) {
    text += d15.substr(0, 1);
    if (n > 1) text += "," + d15.substr(1);
    text += "E" + std::to_string(e - 1);
  } else if (e <= 0) {
    text += "0," + std::string(-e, '0') + d15;
  } else if (n <= e) {
    text += d15 + std::string(e - n, '0');
  } else {
    text += d15.substr(0, e) + "," + d15.substr(e);
  }
  return text + " мм";
}

}  // namespace

// Random doubles of every magnitude, including subnormals, against the reference text.
TEST(FormatResultText, MatchesExactDigits) {
  PointGuard point(',');
  std::mt19937_64 rng(99);
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = rng();
    if (i % 4 == 0) bits &= 0x800fffffffffffffu | (uint64_t{rng() % 3 + 1021} << 52);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || v == 0) continue;
    ASSERT_EQ(FormatResultText(v), ReferenceText(v)) << std::hexfloat << v;
  }
  // Densely where the results of the formulas lie (2^-13 ... 2^52), and next to every power of
  // ten there, where the number of digits before the point changes.
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = (rng() & 0x800fffffffffffffu) | (uint64_t{rng() % 66 + 1010} << 52);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    ASSERT_EQ(FormatResultText(v), ReferenceText(v)) << std::hexfloat << v;
  }
  for (int e = -5; e <= 16; ++e) {
    const double p = std::pow(10.0, e);
    for (double v : {std::nextafter(p, 0.0), p, std::nextafter(p, 1e300)})
      ASSERT_EQ(FormatResultText(v), ReferenceText(v)) << std::hexfloat << v;
  }
  // Short decimal values, as the formulas typically give them.
  for (int i = 0; i < 100000; ++i) {
    const double v = static_cast<double>(static_cast<int64_t>(rng() % 2000000) - 1000000) /
                     std::pow(10.0, static_cast<double>(rng() % 12));
    if (v == 0) continue;
    ASSERT_EQ(FormatResultText(v), ReferenceText(v)) << std::hexfloat << v;
  }
}

namespace {

// The text with the digits found in integers where the value allows it, against the one with
// the library's 18 digits always; both separators, with and without the unit.
void ExpectSameAsExact(double v) {
  for (const char point : {'.', ','})
    for (const bool unit : {false, true}) {
      char fast[kResultTextMax], exact[kResultTextMax];
      const std::string ours(fast, WriteResultText(fast, v, point, unit));
      const std::string theirs(exact, detail::WriteResultText(exact, v, point, unit, true));
      ASSERT_EQ(ours, theirs) << std::hexfloat << v;
    }
}

// v and its neighbours, a few units in the last place either side.
void ExpectSameAround(double v) {
  double below = v, above = v;
  ExpectSameAsExact(v);
  for (int i = 0; i < 3; ++i) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    ExpectSameAsExact(below);
    ExpectSameAsExact(above);
  }
}

}  // namespace

// The integer shortcut decides on the fraction of the value scaled to 15 digits: 0.4995 and the
// integers are its boundaries, powers of ten change the exponent, and the ends of its range of
// exponents hand over to the library. Doubles built next to each of those, and random ones.
TEST(FormatResultText, ShortcutWritesTheExactText) {
  std::mt19937_64 rng(2113);
  for (int i = 0; i < ScaledCount(300000); ++i) {
    double v;
    const uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) ExpectSameAsExact(v);
    // And as often where the shortcut runs, 2^-45 to 2^138.
    const uint64_t near = (bits & 0x800fffffffffffffu) | (uint64_t{rng() % 184 + 978} << 52);
    std::memcpy(&v, &near, sizeof v);
    ExpectSameAsExact(v);
  }
  // 15 digits, then ...4995, ...9995 or ...0000 as digits 16 to 19, at every exponent where the
  // shortcut runs and a few beyond.
  for (int i = 0; i < ScaledCount(20000); ++i) {
    const uint64_t digits = 100000000000000 + rng() % 900000000000000;
    const int exponent = static_cast<int>(rng() % 70) - 22;  // of the first digit
    for (const char* tail : {"4995", "9995", "0000", "5000"}) {
      char text[48];
      std::snprintf(text, sizeof text, "%llu%se%d", static_cast<unsigned long long>(digits), tail,
                    exponent - 18);
      ExpectSameAround((rng() & 1 ? -1 : 1) * std::strtod(text, nullptr));
    }
  }
  for (int e = -324; e <= 308; ++e) {
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    if (p != 0) ExpectSameAround(p);
  }
  // All nines, which carry into the next power of ten, and short decimals and integers.
  for (int e = -20; e <= 45; ++e) {
    const std::string exponent = "e" + std::to_string(e);
    ExpectSameAround(std::strtod(("9.999999999999995" + exponent).c_str(), nullptr));
    ExpectSameAround(std::strtod(("9.99999999999999949" + exponent).c_str(), nullptr));
  }
  for (int i = 0; i < ScaledCount(100000); ++i)
    ExpectSameAsExact(static_cast<double>(static_cast<int64_t>(rng() % 2000000) - 1000000) /
                      std::pow(10.0, static_cast<double>(rng() % 16)));
}
