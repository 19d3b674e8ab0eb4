// Whole numbers: decimal with a range check, or hexadecimal read as a 32-bit pattern.
#include <cstdint>
#include <string>

#include "calc/text.h"

namespace calc {

namespace {

// Gives -1 for any other character, which both callers test as below zero.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Accepts the same blanks, sign and prefixes as TryParseWholeNumber but no size limit, so a text
// refused there yet passing here was out of range; the two must change together.
bool HasWholeNumberForm(std::string_view Text) {
  const size_t n = Text.size();
  size_t i = 0;
  while (i < n && Text[i] == ' ') ++i;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
  bool hex = false;
  if (i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Blanks, a sign or a prefix without a digit after them are no number.
  if (i == n) return false;
  for (; i < n; ++i)
    if (hex ? HexDigit(Text[i]) < 0 : Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

bool TryParseWholeNumber(std::string_view Text, int32_t& Value) {
  const size_t n = Text.size();
  size_t i = 0;
  while (i < n && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';

  size_t prefix = 0;
  if (i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X'))
    prefix = 1;
  else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X'))
    prefix = 2;

  if (prefix != 0) {
    i += prefix;
    if (i == n) return false;
    uint32_t bits = 0;
    int significant = 0;
    for (; i < n; ++i) {
      const int d = HexDigit(Text[i]);
      if (d < 0) return false;
      // Leading zeros do not count: $000000001 is read as 1, while a ninth significant digit is
      // refused before the shift could drop bits.
      if (significant > 0 || d != 0) {
        if (++significant > 8) return false;
        bits = bits << 4 | static_cast<uint32_t>(d);
      }
    }
    // Wraps modulo 2^32: -$1 becomes FFFFFFFF, read as -1, and -$FFFFFFFF becomes 1.
    if (negative) bits = 0u - bits;
    Value = static_cast<int32_t>(bits);
    return true;
  }

  if (i == n) return false;
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    // Checking after every digit keeps magnitude small enough that the next multiplication cannot
    // overflow, however long the text.
    if (magnitude > limit) return false;
  }
  // Negated unsigned because 2147483648 does not fit int32_t.
  Value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

// Bad form and out of range end in the same exception.
int32_t ParseWholeNumber(std::string_view Text) {
  int32_t value = 0;
  if (!TryParseWholeNumber(Text, value))
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  return value;
}

}  // namespace calc
