#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/calc.h"
#include "point_guard.h"
#include "reference.h"

using namespace calc;

namespace {

// The 80 bits of the x87 format, or the whole of a wider long double that holds the value.
bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, __LDBL_MANT_DIG__ == 64 ? 10 : sizeof a) == 0;
}

// The extended value nearest to a decimal number, as a long double (a literal would be rounded
// to the long double's own precision where that is not the x87 one).
long double Nearest(const char* decimal) {
  return reference::Ext(decimal).ToLongDouble();
}

}  // namespace

TEST(ParseDecimal, ValidTextsWithComma) {
  PointGuard point(',');
  struct Row {
    std::string text;
    long double value;
  };
  const Row rows[] = {
      {" -1,5 ", -1.5L},
      {"-1,5", -1.5L},
      {",5", 0.5L},
      {"5,", 5},
      {",", 0},
      {"+,25", 0.25L},
      {"1e3", 1000},
      {"1E3", 1000},
      {"1e+3", 1000},
      {"1e-3", Nearest("1e-3")},
      {"1e", 1},
      {"1e+", 1},
      {"1E-", 1},
      {"1,e2", 100},
      {",5e1", 5},
      {"0001,2500", 1.25L},
      {"1e0000000003", 1000},  // leading zeros of the exponent are read one by one
      {"0e4999", 0},
      {"1e-4999", 0},
      {"12345678901234567890", Nearest("12345678901234567890")},
      {"  7  ", 7},
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(SameBits(ParseDecimal(row.text), row.value))
        << '"' << row.text << "\" gives " << ParseDecimal(row.text);
  }
  // The sign is applied last: a minus before a zero gives a negative zero.
  for (const char* text : {"-0", "-,", "-0,000", "-0e5", "-1e-4999"}) {
    const long double v = ParseDecimal(text);
    EXPECT_TRUE(v == 0 && std::signbit(v)) << text;
  }
  EXPECT_FALSE(std::signbit(ParseDecimal("0")));
}

TEST(ParseDecimal, InvalidTexts) {
  PointGuard point(',');
  const std::string rows[] = {
      "",
      "   ",
      "-",
      "+",
      "e3",
      "E",
      "-e3",
      "1 e3",
      "1e 3",
      "1 000",
      "1.5",
      "1,5,",
      "1,,5",
      "1,5.",
      "+-1",
      "- 1",
      "\t1",
      "1\t",
      "1e3e3",
      "1e+-3",
      "1,5 x",
      "0x10",
      "$10",
      "inf",
      "nan",
      "1e5000",
      "1e10000",
      "1e5001",
      "1e4999",
      "1,2e4932",
      "12e4931",
      std::string("5\0", 2),
      "\xef\xbc\x91",
      "1,5\xc2\xa0",
      "\xa0"
      "1",
      std::string(5000, '9'),  // overflows while the digits are accumulated
  };
  for (const std::string& text : rows) {
    std::feclearexcept(FE_ALL_EXCEPT);  // see UnderflowAndStatus
    EXPECT_THROW(ParseDecimal(text), EConvertError) << '"' << text.substr(0, 40) << '"';
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << '"' << text.substr(0, 40) << '"';
  }
  try {
    ParseDecimal("1.5");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
  }
}

// Only the current DecimalPoint separates the fraction; the other character is invalid.
TEST(ParseDecimal, UsesTheCurrentDecimalPoint) {
  {
    PointGuard point('.');
    EXPECT_EQ(ParseDecimal("-1.5"), -1.5L);
    EXPECT_EQ(ParseDecimal("."), 0);
    EXPECT_THROW(ParseDecimal("-1,5"), EConvertError);
  }
  {
    PointGuard point(',');
    EXPECT_EQ(ParseDecimal("-1,5"), -1.5L);
    EXPECT_THROW(ParseDecimal("-1.5"), EConvertError);
  }
}

// Underflow is no fault: tiny values become subnormal or zero, and no flag stays raised.
TEST(ParseDecimal, UnderflowAndStatus) {
  PointGuard point('.');
  // The test's own double arithmetic may leave flags in MXCSR, which the calculation leaves
  // alone; cleared here, a flag found afterwards was raised and left by the call.
  const long double nearest = Nearest("1e-400");
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(ParseDecimal("1e-400"), nearest);
  const long double tiny = ParseDecimal("1e-4940");
  EXPECT_GT(tiny, 0);
  EXPECT_LT(tiny, std::numeric_limits<long double>::min());
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  // Many fraction digits: the power stays within the three factors up to 10^-5119 ...
  EXPECT_EQ(ParseDecimal("0." + std::string(5117, '0') + "1"), 0);
  // ... beyond that its 10^(512 q) factor lies outside the extended range, which counts as
  // an overflow.
  EXPECT_THROW(ParseDecimal("0." + std::string(5119, '0') + "1"), EConvertError);
}

// Bit for bit against an emulation of the stepwise reading in MPFR, over texts with many
// digits, exponents over the whole extended range and subnormal results.
TEST(ParseDecimal, StepwiseReadingBitForBit) {
  PointGuard point(',');
  std::mt19937_64 rng(77);
  auto digits = [&rng](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  int compared = 0, rejected = 0;
  // Exponents at the edges of the reading rule (it stops at 500) and of the extended range.
  for (const char* text : {"1e0499", "1e500", "1e999", "1e4932", "-1,189e4932", "9,9e-4950"}) {
    EXPECT_TRUE(SameBits(ParseDecimal(text), reference::ReadDecimal(text, ',').ToLongDouble()))
        << text;
  }
  for (int i = 0; i < 20000; ++i) {
    std::string text = (rng() % 2 ? "-" : "") + digits(static_cast<int>(rng() % 30));
    if (rng() % 3) text += "," + digits(static_cast<int>(rng() % 30));
    if (text == "" || text == "-") text += "0";
    int exponent = 0;
    switch (rng() % 4) {
      case 0:
        exponent = static_cast<int>(rng() % 61) - 30;
        break;
      case 1:
        exponent = static_cast<int>(rng() % 999) - 499;
        break;
      case 2:
        exponent = static_cast<int>(rng() % 9999) - 4999;
        break;
    }
    if (exponent != 0 || rng() % 2) text += "e" + std::to_string(exponent);
    SCOPED_TRACE(text);
    const reference::Ext expected = reference::ReadDecimal(text, ',');
    if (expected.IsInf()) {
      EXPECT_THROW(ParseDecimal(text), EConvertError);
      ++rejected;
    } else {
      EXPECT_TRUE(SameBits(ParseDecimal(text), expected.ToLongDouble()));
      ++compared;
    }
  }
  EXPECT_GT(rejected, 20);
  EXPECT_GT(compared, 15000);
}

// Where the stepwise reading rounds only once (at most 19 digits, a power of at most 27),
// it is the correctly rounded value that strtold gives where long double is the x87 type.
TEST(ParseDecimal, AgreesWithStrtoldWhereExact) {
  PointGuard point('.');
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    const int int_digits = static_cast<int>(rng() % 12);
    const int frac_digits = static_cast<int>(rng() % (20 - int_digits));
    std::string text;
    for (int d = 0; d < int_digits; ++d) text += static_cast<char>('0' + rng() % 10);
    text += '.';
    for (int d = 0; d < frac_digits; ++d) text += static_cast<char>('0' + rng() % 10);
    const int power = static_cast<int>(rng() % 55) - 27;
    text += "e" + std::to_string(power + frac_digits);
#if __LDBL_MANT_DIG__ == 64
    const long double nearest = std::strtold(text.c_str(), nullptr);
#else
    const long double nearest = Nearest(text.c_str());
#endif
    EXPECT_TRUE(SameBits(ParseDecimal(text), nearest)) << text;
  }
}
