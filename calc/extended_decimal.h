// Extended values from decimal numbers, correctly rounded (to nearest, ties to even), at
// compile time: the constants of the formulas from their texts and the powers of ten of the
// decimal reading. Exact integer arithmetic: a number d · 10^e with e >= 0 is formed whole;
// with e < 0 the quotient d / 10^-e is taken to 192 bits and a sticky bit.
#pragma once

#include <array>
#include <cstdint>

#include "calc/extended.h"

namespace calc {

namespace ext {

constexpr uint64_t Pow10Int(int e) {
  uint64_t p = 1;
  for (int i = 0; i < e; ++i) p *= 10;
  return p;
}

// A natural number of up to 64 · kLimbs bits, the least significant limb first; enough for
// 10^4608 times 19 digits.
struct BigNumber {
  static constexpr int kLimbs = 244;
  uint64_t limb[kLimbs] = {};
  int size = 0;

  constexpr void Multiply(uint64_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const u128 p = static_cast<u128>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    if (carry != 0) limb[size++] = carry;
  }
  constexpr void MultiplyByPow10(int e) {
    for (; e >= 19; e -= 19) Multiply(Pow10Int(19));
    Multiply(Pow10Int(e));
  }
};

constexpr bool Bit(const uint64_t* limbs, int index) {
  return index >= 0 && ((limbs[index / 64] >> (index % 64)) & 1) != 0;
}

// Rounds limbs · 2^scale (a non-zero number of `size` limbs), plus a sticky fraction below
// its last limb when `sticky`.
constexpr Extended RoundLimbs(bool negative, const uint64_t* limbs, int size, int scale,
                              bool sticky) {
  int top = size - 1;
  while (limbs[top] == 0) --top;
  const int p = 64 * top + 63 - LeadingZeros(limbs[top]);  // index of the leading bit
  u128 m = 0;
  for (int i = 0; i < 128; ++i) m = (m << 1) | static_cast<u128>(Bit(limbs, p - i));
  for (int i = p - 128; i >= 0 && !sticky; --i) sticky = Bit(limbs, i);
  unsigned flags = 0;
  return RoundPack(negative, p + scale, m | static_cast<u128>(sticky), flags);
}

// digits · 10^exponent10; a negative exponent down to -19 only.
constexpr Extended FromDecimalParts(bool negative, uint64_t digits, int exponent10) {
  if (digits == 0) return Extended::Zero(negative);
  if (exponent10 >= 0) {
    BigNumber n;
    n.limb[0] = digits;
    n.size = 1;
    n.MultiplyByPow10(exponent10);
    return RoundLimbs(negative, n.limb, n.size, 0, false);
  }
  if (exponent10 < -19) throw "a divisor beyond 10^19";  // not a constant: a compile error
  const uint64_t divisor = Pow10Int(-exponent10);
  uint64_t words[3] = {0, 0, digits / divisor};
  u128 r = digits % divisor;
  for (int i = 1; i >= 0; --i) {
    r <<= 64;
    words[i] = static_cast<uint64_t>(r / divisor);
    r %= divisor;
  }
  return RoundLimbs(negative, words, 3, -128, r != 0);
}

}  // namespace ext

// A decimal text such as "-0.0014", "7e-5" or "3.86": a sign, at most 19 digits with an
// optional point, an optional exponent.
constexpr Extended ExtendedFromDecimal(const char* text) {
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  uint64_t digits = 0;
  int count = 0, exponent10 = 0;
  bool fraction = false;
  for (; (*text >= '0' && *text <= '9') || *text == '.'; ++text) {
    if (*text == '.') {
      fraction = true;
      continue;
    }
    digits = digits * 10 + static_cast<uint64_t>(*text - '0');
    if (++count > 19) throw "more than 19 digits";
    if (fraction) --exponent10;
  }
  if (*text == 'e' || *text == 'E') {
    ++text;
    bool negativeExponent = false;
    if (*text == '-' || *text == '+') negativeExponent = *text++ == '-';
    int e = 0;
    for (; *text >= '0' && *text <= '9'; ++text) e = e * 10 + (*text - '0');
    exponent10 += negativeExponent ? -e : e;
  }
  if (*text != '\0') throw "not a decimal number";
  return ext::FromDecimalParts(negative, digits, exponent10);
}

// 10^(step · i) for i = 0 .. N-1, each rounded once from the exact power.
template <int N>
constexpr std::array<Extended, N> PowersOfTen(int step) {
  std::array<Extended, N> powers{};
  ext::BigNumber n;
  n.limb[0] = 1;
  n.size = 1;
  for (int i = 0; i < N; ++i) {
    if (i > 0) n.MultiplyByPow10(step);
    powers[i] = ext::RoundLimbs(false, n.limb, n.size, 0, false);
  }
  return powers;
}

// Whether a value of the software type is the x87 literal x, bit for bit, for the constants
// (finite and normal, or +0): the same value with the same sign has one x87 encoding. Always
// true where there is no x87 type.
constexpr bool SameAsX87Literal(Extended e, long double x) {
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
  if (e.IsZero()) return x == 0 && !e.Negative();  // a zero's sign is not seen here
  if (!e.IsFinite() || e.BiasedExponent() == 0) return false;
  long double v = static_cast<long double>(e.Significand());  // exact, and so is every step
  for (int k = e.BiasedExponent() - Extended::kBias - 63; k > 0; --k) v *= 2;
  for (int k = e.BiasedExponent() - Extended::kBias - 63; k < 0; ++k) v /= 2;
  return (e.Negative() ? -v : v) == x;
#else
  (void)e;
  (void)x;
  return true;
#endif
}

}  // namespace calc
