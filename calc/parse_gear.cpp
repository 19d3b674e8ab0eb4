// The module and the helix angle: decimal numbers read by the feed's stepwise rule into the
// extended type, hexadecimal whole numbers as before, and for the helix angle degrees, minutes
// and seconds, their exact value rounded once.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/extended_decimal.h"
#include "calc/text.h"

namespace calc {

namespace {

[[noreturn]] void Invalid(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid number");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the number of a text begins: after the blanks and the sign.
size_t NumberStart(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  return i;
}

// A hexadecimal whole number: a $, x or X or 0x or 0X prefix after the blanks and the sign.
bool IsHexadecimal(std::string_view text) {
  const size_t i = NumberStart(text);
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) return true;
  return i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

// -0 is +0, as the whole numbers had it.
Extended WithoutNegativeZero(Extended x) {
  return x.IsZero() ? Extended() : x;
}

// A natural number of any size, the least significant 64-bit limb first, for the exact value
// of an angle.
class Natural {
 public:
  // this · factor + addend, factor and addend below 2^64.
  void MultiplyAdd(uint64_t factor, uint64_t addend) {
    uint64_t carry = addend;
    for (uint64_t& limb : limbs_) {
      const ext::u128 p = static_cast<ext::u128>(limb) * factor + carry;
      limb = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  // this / divisor, rounded down; returns whether the remainder is not zero.
  bool Divide(uint64_t divisor) {
    ext::u128 rest = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      const ext::u128 n = (rest << 64) | limbs_[i];
      limbs_[i] = static_cast<uint64_t>(n / divisor);
      rest = n % divisor;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    return rest != 0;
  }
  // this · 2^(64 · limbs).
  void ShiftLimbs(size_t limbs) { limbs_.insert(limbs_.begin(), limbs, 0); }
  bool IsZero() const { return limbs_.empty(); }
  const std::vector<uint64_t>& Limbs() const { return limbs_; }

 private:
  std::vector<uint64_t> limbs_;
};

// Fraction digits of the seconds kept as they are; a longer fraction is cut there and stands
// for one more digit 1 if anything but zeros was cut. The value lies strictly between two
// neighbours of the grid 1 / (3600 · 10^kKeptDigits) either way, and that grid holds every
// extended value and every midpoint between two of them (their denominators, powers of two
// down to 2^-16446, divide 10^16446), so the rounding does not change.
constexpr size_t kKeptDigits = 20000;

// More significant digits of degrees than this lie beyond the extended range.
constexpr size_t kMaxDegreeDigits = 4933;

// The angle degrees + minutes / 60 + seconds / 3600, the seconds the whole number
// secondsDigits / 10^(digits after the first two), as the extended value nearest to it.
// numerator = ((degrees · 60 + minutes) · 60 + seconds) · 10^f over 3600 · 10^f, which is
// 2^(4 + f) · 9 · 5^(2 + f): the numerator is shifted up far enough that the quotient by
// 9 · 5^(2 + f) has more than 66 bits, the division is exact but for a sticky bit, and the
// power of two goes into the exponent.
bool ExactAngle(bool negative, std::string_view degrees, int minutes, int seconds,
                std::string_view fraction, Extended& value) {
  Natural n;
  size_t start = 0;
  while (start + 1 < degrees.size() && degrees[start] == '0') ++start;
  if (degrees.size() - start > kMaxDegreeDigits) return false;
  for (size_t i = start; i < degrees.size(); ++i)
    n.MultiplyAdd(10, static_cast<uint64_t>(degrees[i] - '0'));
  n.MultiplyAdd(60, static_cast<uint64_t>(minutes));
  n.MultiplyAdd(60, static_cast<uint64_t>(seconds));
  std::string kept(fraction.substr(0, kKeptDigits));
  if (fraction.size() > kKeptDigits &&
      fraction.find_first_not_of('0', kKeptDigits) != std::string_view::npos)
    kept += '1';
  for (size_t i = 0; i < kept.size(); i += 19) {
    const size_t count = std::min<size_t>(19, kept.size() - i);
    n.MultiplyAdd(ext::Pow10Int(static_cast<int>(count)), std::stoull(kept.substr(i, count)));
  }
  if (n.IsZero()) {
    value = Extended();
    return true;
  }

  const size_t f = kept.size();
  // 5^(2 + f) < 2^(3 (2 + f)) and 9 < 2^4: 70 more bits than that leave a quotient above 2^66.
  const size_t shiftLimbs = (70 + 4 + 3 * (2 + f)) / 64 + 1;
  n.ShiftLimbs(shiftLimbs);
  bool sticky = n.Divide(9);
  for (size_t fives = 2 + f; fives > 0;) {
    const size_t step = std::min<size_t>(fives, 27);  // 5^27 < 2^64
    uint64_t divisor = 1;
    for (size_t i = 0; i < step; ++i) divisor *= 5;
    sticky |= n.Divide(divisor);
    fives -= step;
  }
  const int scale = -static_cast<int>(64 * shiftLimbs + 4 + f);
  const std::vector<uint64_t>& limbs = n.Limbs();
  const Extended v =
      ext::RoundLimbs(negative, limbs.data(), static_cast<int>(limbs.size()), scale, sticky);
  if (v.IsInf()) return false;
  value = v;
  return true;
}

// The marks of an angle in UTF-8 or ASCII, at text[i]; returns the length of the one found.
size_t MarkAt(std::string_view text, size_t i, std::initializer_list<const char*> marks) {
  for (const char* mark : marks) {
    const std::string_view m(mark);
    if (text.compare(i, m.size(), m) == 0) return m.size();
  }
  return 0;
}

constexpr const char* kDegreeSign = "\u00b0";
constexpr const char* kPrime = "\u2032";
constexpr const char* kDoublePrime = "\u2033";

// One or two digits from text[i] on, below 60; returns the index after them, or 0.
size_t Sexagesimal(std::string_view text, size_t i, int& value) {
  if (i >= text.size() || !IsDigit(text[i])) return 0;
  value = text[i++] - '0';
  if (i < text.size() && IsDigit(text[i])) value = value * 10 + (text[i++] - '0');
  return value < 60 ? i : 0;
}

// Whether a text is an angle in degrees and minutes (D°M', D:M, optionally seconds S" or :S,
// or D° alone): whole degrees followed by a degree sign or a colon.
bool IsSexagesimal(std::string_view text, char point) {
  size_t i = NumberStart(text);
  while (i < text.size() && IsDigit(text[i])) ++i;
  return (point != ':' && i < text.size() && text[i] == ':') || MarkAt(text, i, {kDegreeSign});
}

// Reads an angle IsSexagesimal found; false for a text that breaks its form.
bool ReadSexagesimal(std::string_view text, char point, Extended& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t degreesStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string_view degrees = text.substr(degreesStart, i - degreesStart);
  if (degrees.empty()) return false;
  int minutes = 0, seconds = 0;
  std::string_view fraction;
  // The seconds after their mark: one or two digits, optionally the separator and more;
  // returns the index after them, or 0.
  auto readSeconds = [&](size_t at) -> size_t {
    at = Sexagesimal(text, at, seconds);
    if (at == 0) return 0;
    if (at < text.size() && text[at] == point) {
      const size_t fractionStart = ++at;
      while (at < text.size() && IsDigit(text[at])) ++at;
      if (at == fractionStart) return 0;
      fraction = text.substr(fractionStart, at - fractionStart);
    }
    return at;
  };
  if (text[i] == ':') {
    i = Sexagesimal(text, i + 1, minutes);
    if (i == 0) return false;
    if (i < text.size() && text[i] == ':' && (i = readSeconds(i + 1)) == 0) return false;
  } else {
    i += MarkAt(text, i, {kDegreeSign});
    if (i < text.size() && IsDigit(text[i])) {
      i = Sexagesimal(text, i, minutes);
      const size_t prime = i == 0 ? 0 : MarkAt(text, i, {"'", kPrime});
      if (prime == 0) return false;
      i += prime;
      if (i < text.size() && IsDigit(text[i])) {
        i = readSeconds(i);
        const size_t doublePrime = i == 0 ? 0 : MarkAt(text, i, {"\"", kDoublePrime});
        if (doublePrime == 0) return false;
        i += doublePrime;
      }
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return false;
  if (!ExactAngle(negative, degrees, minutes, seconds, fraction, value)) return false;
  value = WithoutNegativeZero(value);
  return true;
}

}  // namespace

bool TryParseGearNumber(std::string_view Text, char Point, Extended& Value) {
  if (IsHexadecimal(Text)) {
    int32_t whole = 0;
    if (!TryParseWholeNumber(Text, whole)) return false;
    Value = ExtendedFromInt32(whole);
    return true;
  }
  // The software type's reading: the same bits as the x87 one, in the type the model takes.
  if (!detail::TryReadDecimal<detail::SoftArithmetic>(Text, Point, Value)) return false;
  Value = WithoutNegativeZero(Value);
  return true;
}

bool TryParseHelixAngle(std::string_view Text, char Point, Extended& Value) {
  if (IsSexagesimal(Text, Point)) return ReadSexagesimal(Text, Point, Value);
  return TryParseGearNumber(Text, Point, Value);
}

Extended ParseGearNumber(std::string_view Text, char Point) {
  Extended value;
  if (!TryParseGearNumber(Text, Point, value)) Invalid(Text);
  return value;
}

Extended ParseHelixAngle(std::string_view Text, char Point) {
  Extended value;
  if (!TryParseHelixAngle(Text, Point, value)) Invalid(Text);
  return value;
}

}  // namespace calc
