/*
 * Fixes which texts ParseWholeNumber reads as a 32-bit integer, from one table of texts with their
 * values and one of texts that must throw EConvertError. Neighbouring rows mark the edges: blanks
 * may lead but not trail, and 2147483647 is read while 2147483648 is refused.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <string>

#include "calc/calc.h"

using namespace calc;

TEST(ParseWholeNumber, ValidTexts) {
  struct Row {
    std::string text;
    int32_t value;
  };
  // Hexadecimal digits fill the 32-bit pattern and a minus then negates it: $FFFFFFFF gives -1 and
  // -$FFFFFFFF gives 1. A decimal number must fit the signed range instead.
  const Row rows[] = {
      {" 12", 12},
      {"   +12", 12},
      {"+12", 12},
      {"007", 7},
      {"0000000000000000000000012", 12},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"$abcdef", 0xabcdef},
      {"-$1F", -31},
      {"+$1F", 31},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"-$FFFFFFFF", 1},
      {"$00000000000000FF", 255},
      {"0x0", 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ParseWholeNumber(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(ParseWholeNumber, InvalidTexts) {
  // The row built with a length of 2 keeps its NUL character, which a plain literal would drop.
  const std::string rows[] = {
      "12 ",
      "$100000000",
      "$123456789",
      "$",
      "0x",
      "x",
      "+",
      "-",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "",
      "   ",
      "\t5",
      "5\t",
      "- 5",
      "+ 5",
      "+-5",
      "--5",
      "1,5",
      "1.5",
      "1e3",
      "12a",
      "$1G",
      "0xx1",
      "$-1",
      "0x-1",
      "00x1",
      "1$",
      std::string("5\0", 2),
      "\xef\xbc\x91",  // fullwidth 1
      "\xc2\xa0"
      "5",  // no-break space
      "5\xd0\xbc",
  };
  for (const std::string& text : rows) {
    EXPECT_THROW(ParseWholeNumber(text), EConvertError) << '"' << text << '"';
  }
  try {
    ParseWholeNumber("abc");
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}
