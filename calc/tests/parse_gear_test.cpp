#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "calc/calc.h"
#include "extended_print.h"
#include "reference.h"

using namespace calc;

namespace {

bool SameValue(Extended a, const reference::Ext& b) {
  const long double x = ExtendedToLongDouble(a), y = b.ToLongDouble();
  return std::memcmp(&x, &y, __LDBL_MANT_DIG__ == 64 ? 10 : sizeof x) == 0;
}

std::string Digits(std::mt19937_64& rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
  return s;
}

}  // namespace

// m and beta1 as decimal numbers: the feed's stepwise reading with the given separator (a whole
// number keeps its exact value, also beyond the 32-bit range), the hexadecimal whole numbers
// as before, and -0 as +0.
TEST(ParseGearNumber, DecimalAndHexadecimalTexts) {
  const struct {
    const char* text;
    char point;
    Extended value;  // a whole number, or the stepwise reading of `decimal`
    const char* decimal;
  } rows[] = {
      {"2,5", ',', 0, "2,5"},
      {"2.5", '.', 0, "2.5"},
      {" 1,25 ", ',', 0, "1,25"},
      {"0,3", ',', 0, "0,3"},
      {"+,75e1", ',', 0, "7,5"},
      {"15", ',', 15, nullptr},
      {"-15", ',', -15, nullptr},
      {"0015", ',', 15, nullptr},
      {"3,", ',', 3, nullptr},
      {"2147483647", ',', INT32_MAX, nullptr},
      {"-2147483648", ',', INT32_MIN, nullptr},
      {"$3", ',', 3, nullptr},
      {" -0x0F", '.', -15, nullptr},
      {"$FFFFFFFF", ',', -1, nullptr},  // a 32-bit pattern, as the whole numbers read it
      {"-0", ',', 0, nullptr},
      {"-0,0e7", ',', 0, nullptr},
      {"-$0", ',', 0, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const Extended got = ParseGearNumber(row.text, row.point);
    if (row.decimal)
      EXPECT_TRUE(SameValue(got, reference::ReadDecimal(row.decimal, row.point))) << got;
    else
      EXPECT_TRUE(got.SameBits(row.value)) << got;
    EXPECT_FALSE(got.Negative() && got.IsZero());
  }
  // Digits beyond the 32-bit range, which the whole numbers refused, read exactly.
  EXPECT_TRUE(ParseGearNumber("4294967296", ',').SameBits(ExtendedFromUint64(uint64_t{1} << 32)));
  // Long texts, which take the stepwise reading's many steps.
  for (const char* text : {"123456789,123456789123456789e-7", "1e-4940", "-9,99e4931"})
    EXPECT_TRUE(SameValue(ParseGearNumber(text, ','), reference::ReadDecimal(text, ','))) << text;

  for (const char* text : {"", " ", "2.5", "2,5,", "0x", "$123456789", "0x12G", "15°", "15:30",
                           "1e5000", "inf", "2 5"})
    EXPECT_THROW(ParseGearNumber(text, ','), EConvertError) << text;
}

// beta1 in degrees, minutes and seconds: each written form, the marks in ASCII and in Unicode,
// the limits of minutes and seconds, the sign, and the exact value rounded once.
TEST(ParseHelixAngle, DegreesMinutesAndSeconds) {
  const struct {
    const char* text;
    char point;
    bool negative;
    const char *degrees, *minutes, *seconds;
  } valid[] = {
      {"15°30'", ',', false, "15", "30", "0"},
      {"15°30′", ',', false, "15", "30", "0"},
      {"15:30", ',', false, "15", "30", "0"},
      {"8°06'34\"", ',', false, "8", "6", "34"},
      {"8°06′34″", ',', false, "8", "6", "34"},
      {"8:06:34", ',', false, "8", "6", "34"},
      {"8:6:4", ',', false, "8", "6", "4"},
      {"8°06'34,25\"", ',', false, "8", "6", "34.25"},
      {"8:06:34.25", '.', false, "8", "6", "34.25"},
      {" -8°06'34\" ", ',', true, "8", "6", "34"},
      {"+0:59:59,999999999999999999999999", ',', false, "0", "59", "59.999999999999999999999999"},
      {"15°", ',', false, "15", "0", "0"},
      {"0015°00'", ',', false, "15", "0", "0"},
      {"89:59:59", ',', false, "89", "59", "59"},
      {"4294967296:01", ',', false, "4294967296", "1", "0"},
      {"0:00:00,00000000000000000000000000000001", ',', false, "0", "0",
       "0.00000000000000000000000000000001"},
  };
  for (const auto& row : valid) {
    SCOPED_TRACE(row.text);
    const Extended got = ParseHelixAngle(row.text, row.point);
    EXPECT_TRUE(
        SameValue(got, reference::Sexagesimal(row.negative, row.degrees, row.minutes, row.seconds)))
        << got;
  }
  // The decimal and the sexagesimal text of one angle give the same bits; -0 is +0.
  EXPECT_TRUE(ParseHelixAngle("15°30'", ',').SameBits(ParseHelixAngle("15,5", ',')));
  EXPECT_TRUE(ParseHelixAngle("8:06", ',').SameBits(ParseHelixAngle("8,1", ',')));
  EXPECT_TRUE(ParseHelixAngle("-0°00'00\"", ',').SameBits(Extended()));
  EXPECT_TRUE(ParseHelixAngle("-0:00", ',').SameBits(Extended()));
  // Decimal and hexadecimal texts read as the module's.
  for (const char* text : {"15", "-2,5e1", "$F", "-0"})
    EXPECT_TRUE(ParseHelixAngle(text, ',').SameBits(ParseGearNumber(text, ','))) << text;

  for (const char* text :
       {"15°60'",    "15:60",      "8°06'60\"", "8:06:60",  "8°06'34,5\"" /* '.'*/,
        "15°30",     "15°30'34",   "15°'",      "15°30''",  "15:",
        "15:30:",    "8:06:34,",   "8:06:,5",   "15°130'",  "15:300",
        "15° 30'",   "15 °30'",    "1,5°",      "-15°-30'", "15°-30'",
        "+-15°30'",  "°30'",       ":30",       "15:30'",   "15°30:00",
        "8°06'34″x", "$F°",        "15ᵒ30'",    "15°30'\"", "8:06:34\"",
        "1e1°",      "15°30'0,5\""}) {
    EXPECT_THROW(ParseHelixAngle(text, '.'), EConvertError) << text;
  }
}

// Long and extreme texts: degrees at the end of the extended range, seconds with thousands of
// fraction digits (beyond the digits kept exactly the rest only tells whether it is zero) and
// angles in the subnormal range, against the rational value rounded by MPFR.
TEST(ParseHelixAngle, ExactValueOfLongTexts) {
  std::mt19937_64 rng(1559);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    std::string degrees, seconds;
    switch (i % 4) {
      case 0:  // many degree digits, up to beyond the extended range
        degrees = "1" + Digits(rng, static_cast<int>(4925 + rng() % 10));
        seconds = Digits(rng, 2);
        break;
      case 1:  // a long fraction of the seconds
        degrees = Digits(rng, 1 + static_cast<int>(rng() % 3));
        seconds = std::to_string(rng() % 60) + "." + Digits(rng, 1 + static_cast<int>(rng() % 300));
        break;
      case 2:  // a tiny angle, down to the subnormals
        degrees = "0";
        seconds = "0." + std::string(4900 + rng() % 100, '0') + Digits(rng, 1 + rng() % 40);
        break;
      default:  // beyond the fraction digits that are kept: 20000
        degrees = Digits(rng, 2);
        seconds = "1." + Digits(rng, 19990 + static_cast<int>(rng() % 20));
        if (rng() % 2) seconds += std::string(100, '0') + (rng() % 2 ? "1" : "");
        break;
    }
    if (seconds.size() > 1 && seconds[0] >= '6' && seconds[1] != '.') seconds[0] = '5';
    const std::string minutes = i % 4 == 2 ? "0" : std::to_string(rng() % 60);
    const std::string text =
        degrees + ":" + minutes + ":" +
        (seconds.find('.') == std::string::npos
             ? seconds
             : seconds.substr(0, seconds.find('.')) + "," + seconds.substr(seconds.find('.') + 1));
    SCOPED_TRACE(text.substr(0, 60));
    const reference::Ext expected = reference::Sexagesimal(false, degrees, minutes, seconds);
    if (expected.IsInf()) {
      EXPECT_THROW(ParseHelixAngle(text, ','), EConvertError);
      continue;
    }
    EXPECT_TRUE(SameValue(ParseHelixAngle(text, ','), expected));
    ++compared;
  }
  EXPECT_GT(compared, 300);
  // Far beyond: more degree digits than any finite value has, and the largest angle.
  EXPECT_THROW(ParseHelixAngle(std::string(6000, '9') + "°", ','), EConvertError);
}

// m and beta1 in the texts that show the inputs: whole numbers in full, as std::to_string wrote
// them, fractions to 15 digits with the separator, values beyond the double range too.
TEST(FormatInputText, AsResultsAreWritten) {
  const struct {
    const char* text;
    char point;
    const char* shown;
  } rows[] = {
      {"15", ',', "15"},
      {"-2147483648", ',', "-2147483648"},
      {"$FFFFFFFF", '.', "-1"},
      {"-0", ',', "0"},
      {"2.5", '.', "2.5"},
      {"15°30'", ',', "15,5"},
      {"8°06'34\"", ',', "8,10944444444444"},
      {"1e-7", '.', "1E-7"},
      {"-1,25e400", ',', "-1,25E400"},
      {"1e4000", '.', "1E4000"},
      {"123456789012345678e3000", ',', "1,23456789012346E3017"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(FormatInputText(ParseHelixAngle(row.text, row.point), row.point), row.shown)
        << row.text;
}
