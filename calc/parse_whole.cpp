// Whole numbers: decimal with a range check, or hexadecimal read as a 32-bit pattern.
#include <cstdint>

#include "calc/text.h"

namespace calc {

namespace {

[[noreturn]] void Invalid(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool HasWholeNumberForm(const std::string& Text) {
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
  if (i == n) return false;
  for (; i < n; ++i)
    if (hex ? HexDigit(Text[i]) < 0 : Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

int32_t ParseWholeNumber(const std::string& Text) {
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
    if (i == n) Invalid(Text);
    uint32_t bits = 0;
    int significant = 0;
    for (; i < n; ++i) {
      const int d = HexDigit(Text[i]);
      if (d < 0) Invalid(Text);
      if (significant > 0 || d != 0) {
        if (++significant > 8) Invalid(Text);
        bits = bits << 4 | static_cast<uint32_t>(d);
      }
    }
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }

  if (i == n) Invalid(Text);
  const uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') Invalid(Text);
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > limit) Invalid(Text);
  }
  return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(magnitude))
                  : static_cast<int32_t>(magnitude);
}

}  // namespace calc
