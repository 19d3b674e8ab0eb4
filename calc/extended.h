// The 80-bit extended type in software, for processors without one: sign, 15-bit biased
// exponent and a 64-bit significand with an explicit integer bit, the x87 range with
// subnormals, every operation rounded to nearest with ties to even at 64 bits. Results are
// those of the x87 unit to the bit, NaNs included (a NaN operand is passed on quieted; of two,
// the one with the larger significand, the positive one on a tie; an invalid operation gives
// the negative default NaN), and so are the three fault flags the calculation uses.
//
// The operations are written as inline functions of integers, so that a formula compiles to
// straight-line integer code; the products and quotients use unsigned __int128.
#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

// The fault flags, with the bit values of the x87 status word.
inline constexpr unsigned kExtInvalid = 0x01;
inline constexpr unsigned kExtZeroDivide = 0x04;
inline constexpr unsigned kExtOverflow = 0x08;

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kMaxBiased = 0x7fff;  // infinities and NaNs

  constexpr Extended() = default;  // +0
  // A whole number, exactly, as the x87 unit loads one; no other type converts implicitly
  // (a double would be cut to a whole number on its way).
  constexpr Extended(int32_t whole);  // NOLINT: exact, as int converts to long double
  template <typename T>
  Extended(T) = delete;
  constexpr Extended(bool negative, int biasedExponent, uint64_t significand)
      : significand_(significand),
        signExponent_(static_cast<uint16_t>((negative ? 0x8000 : 0) | biasedExponent)) {}

  constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
  constexpr int BiasedExponent() const { return signExponent_ & 0x7fff; }
  constexpr uint64_t Significand() const { return significand_; }

  constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
  constexpr bool IsFinite() const { return BiasedExponent() != kMaxBiased; }
  constexpr bool IsInf() const {
    return BiasedExponent() == kMaxBiased && (significand_ << 1) == 0;
  }
  constexpr bool IsNan() const {
    return BiasedExponent() == kMaxBiased && (significand_ << 1) != 0;
  }
  constexpr bool IsSignalling() const { return IsNan() && (significand_ & kQuietBit) == 0; }

  constexpr Extended operator-() const {
    Extended r = *this;
    r.signExponent_ ^= 0x8000;
    return r;
  }
  constexpr bool SameBits(Extended other) const {
    return significand_ == other.significand_ && signExponent_ == other.signExponent_;
  }

  static constexpr Extended Zero(bool negative) { return Extended(negative, 0, 0); }
  static constexpr Extended Infinity(bool negative) {
    return Extended(negative, kMaxBiased, kIntegerBit);
  }
  // The x87's answer to an invalid operation.
  static constexpr Extended DefaultNan() {
    return Extended(true, kMaxBiased, kIntegerBit | kQuietBit);
  }

  static constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  static constexpr uint64_t kQuietBit = uint64_t{1} << 62;

 private:
  uint64_t significand_ = 0;
  uint16_t signExponent_ = 0;
};

namespace ext {

using u128 = unsigned __int128;

constexpr int LeadingZeros(uint64_t x) {
  return x == 0 ? 64 : __builtin_clzll(x);
}
constexpr int LeadingZeros(u128 x) {
  const uint64_t hi = static_cast<uint64_t>(x >> 64);
  return hi != 0 ? __builtin_clzll(hi) : 64 + LeadingZeros(static_cast<uint64_t>(x));
}

// A finite non-zero value as significand · 2^(exponent - 63), the significand normalised to
// have its top bit set (subnormals are normalised here).
struct Unpacked {
  uint64_t significand;
  int exponent;
};

constexpr Unpacked Unpack(Extended x) {
  if (x.BiasedExponent() != 0) return {x.Significand(), x.BiasedExponent() - Extended::kBias};
  const int shift = LeadingZeros(x.Significand());
  return {x.Significand() << shift, 1 - Extended::kBias - shift};
}

// Rounds m · 2^(exponent - 127), m with its top bit set, to the extended format: to nearest,
// ties to even, subnormal below the normal range, an infinity and the overflow flag above it.
constexpr Extended RoundPack(bool negative, int exponent, u128 m, unsigned& flags) {
  int biased = exponent + Extended::kBias;
  if (biased < 1) {
    // Subnormal: the significand's lowest bit stands for 2^(1 - bias - 63).
    const int shift = 1 - biased;
    if (shift >= 128) {
      m = m != 0;
    } else {
      const bool sticky = (m & ((u128{1} << shift) - 1)) != 0;
      m = (m >> shift) | static_cast<u128>(sticky);
    }
    biased = 0;
  }
  uint64_t hi = static_cast<uint64_t>(m >> 64);
  const uint64_t lo = static_cast<uint64_t>(m);
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  if (lo > kHalf || (lo == kHalf && (hi & 1) != 0)) {
    if (++hi == 0) {  // carried out of the significand
      hi = Extended::kIntegerBit;
      ++biased;
    } else if (biased == 0 && hi == Extended::kIntegerBit) {
      biased = 1;  // a subnormal rounded up to the smallest normal
    }
  }
#ifdef HOBCALC_INJECT_ROUNDING_FAULT
  // Test-only: one inexact rounding in 256 is off by one unit in the last place.
  if (lo != 0 && (hi & 0xff) == 0x5a) ++hi;
#endif
  if (biased >= Extended::kMaxBiased) {
    flags |= kExtOverflow;
    return Extended::Infinity(negative);
  }
  return Extended(negative, biased, hi);
}

// The NaN an operation with a NaN operand gives; a signalling one is an invalid operation.
constexpr Extended PropagateNan(Extended a, Extended b, unsigned& flags) {
  if (a.IsSignalling() || b.IsSignalling()) flags |= kExtInvalid;
  Extended r = a;
  if (!a.IsNan()) {
    r = b;
  } else if (b.IsNan()) {
    if (b.Significand() > a.Significand() || (b.Significand() == a.Significand() && !b.Negative()))
      r = b;
  }
  return Extended(r.Negative(), r.BiasedExponent(), r.Significand() | Extended::kQuietBit);
}

// a + b, or a - b when negateB: the sign of b is taken as flipped, but a NaN b is passed on
// as it is.
constexpr Extended AddSigned(Extended a, Extended b, bool negateB, unsigned& flags) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b, flags);
  const bool signA = a.Negative(), signB = b.Negative() != negateB;
  if (a.IsInf()) {
    if (b.IsInf() && signA != signB) {
      flags |= kExtInvalid;
      return Extended::DefaultNan();
    }
    return a;
  }
  if (b.IsInf()) return Extended::Infinity(signB);
  if (b.IsZero()) return a.IsZero() ? Extended::Zero(signA && signB) : a;
  if (a.IsZero()) return Extended(signB, b.BiasedExponent(), b.Significand());

  Unpacked x = Unpack(a), y = Unpack(b);
  bool sign = signA;
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
    const Unpacked t = x;
    x = y;
    y = t;
    sign = signB;
  }
  // 62 bits below the significands keep the rounding and sticky information.
  const u128 mx = static_cast<u128>(x.significand) << 62;
  u128 my = static_cast<u128>(y.significand) << 62;
  const int d = x.exponent - y.exponent;
  if (d >= 127) {
    my = 1;
  } else if (d > 0) {
    const bool sticky = (my & ((u128{1} << d) - 1)) != 0;
    my = (my >> d) | static_cast<u128>(sticky);
  }
  u128 m = signA == signB ? mx + my : mx - my;
  if (m == 0) return Extended::Zero(false);  // x - x is +0 when rounding to nearest
  const int shift = LeadingZeros(m);
  m <<= shift;
  return RoundPack(sign, x.exponent + 2 - shift, m, flags);
}

constexpr Extended Add(Extended a, Extended b, unsigned& flags) {
  return AddSigned(a, b, false, flags);
}
constexpr Extended Sub(Extended a, Extended b, unsigned& flags) {
  return AddSigned(a, b, true, flags);
}

constexpr Extended Mul(Extended a, Extended b, unsigned& flags) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b, flags);
  const bool sign = a.Negative() != b.Negative();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsZero() || b.IsZero()) {
      flags |= kExtInvalid;
      return Extended::DefaultNan();
    }
    return Extended::Infinity(sign);
  }
  if (a.IsZero() || b.IsZero()) return Extended::Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  u128 m = static_cast<u128>(x.significand) * y.significand;
  const int shift = LeadingZeros(m);  // 0 or 1
  m <<= shift;
  return RoundPack(sign, x.exponent + y.exponent + 1 - shift, m, flags);
}

constexpr Extended Div(Extended a, Extended b, unsigned& flags) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b, flags);
  const bool sign = a.Negative() != b.Negative();
  if (a.IsInf()) {
    if (b.IsInf()) {
      flags |= kExtInvalid;
      return Extended::DefaultNan();
    }
    return Extended::Infinity(sign);
  }
  if (b.IsInf()) return Extended::Zero(sign);
  if (b.IsZero()) {
    if (a.IsZero()) {
      flags |= kExtInvalid;
      return Extended::DefaultNan();
    }
    flags |= kExtZeroDivide;
    return Extended::Infinity(sign);
  }
  if (a.IsZero()) return Extended::Zero(sign);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // A quotient of exactly 64 bits, its top bit set, and the remainder for the rounding.
  const bool noLess = x.significand >= y.significand;
  const u128 n = static_cast<u128>(x.significand) << (noLess ? 63 : 64);
  const uint64_t q = static_cast<uint64_t>(n / y.significand);
  const u128 r2 = (n - static_cast<u128>(q) * y.significand) << 1;
  const bool half = r2 >= y.significand;
  const bool sticky = r2 != (half ? u128{y.significand} : u128{0});
  const u128 m =
      (static_cast<u128>(q) << 64) | (static_cast<u128>(half) << 63) | static_cast<u128>(sticky);
  return RoundPack(sign, x.exponent - y.exponent - (noLess ? 0 : 1), m, flags);
}

}  // namespace ext

constexpr Extended ExtendedFromUint64(uint64_t u) {
  if (u == 0) return Extended();
  const int shift = ext::LeadingZeros(u);
  return Extended(false, Extended::kBias + 63 - shift, u << shift);
}

constexpr Extended ExtendedFromInt32(int32_t i) {
  if (i == 0) return Extended();
  const uint64_t magnitude = i < 0 ? uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(i))
                                   : static_cast<uint64_t>(i);
  const int shift = ext::LeadingZeros(magnitude);
  return Extended(i < 0, Extended::kBias + 63 - shift, magnitude << shift);
}

constexpr Extended::Extended(int32_t whole) : Extended(ExtendedFromInt32(whole)) {}

// Exact, as an x87 load of a double: a signalling NaN is quieted and raises the invalid flag.
inline Extended ExtendedFromDouble(double d, unsigned& flags) {
  uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (exponent == 0x7ff) {
    if (fraction == 0) return Extended::Infinity(negative);
    if ((fraction & (uint64_t{1} << 51)) == 0) flags |= kExtInvalid;
    return Extended(negative, Extended::kMaxBiased,
                    Extended::kIntegerBit | Extended::kQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return Extended::Zero(negative);
    const int shift = ext::LeadingZeros(fraction);  // the value is fraction · 2^-1074
    return Extended(negative, Extended::kBias - 1011 - shift, fraction << shift);
  }
  return Extended(negative, exponent - 1023 + Extended::kBias,
                  Extended::kIntegerBit | (fraction << 11));
}

// Rounded to nearest with ties to even, subnormal doubles included, as an x87 store: beyond
// the double range an infinity with the overflow flag; a NaN keeps its top payload bits.
inline double ExtendedToDouble(Extended x, unsigned& flags) {
  const uint64_t sign = static_cast<uint64_t>(x.Negative()) << 63;
  uint64_t bits = sign;
  if (x.IsNan()) {
    if (x.IsSignalling()) flags |= kExtInvalid;
    bits |= (uint64_t{0x7ff} << 52) | (uint64_t{1} << 51) |
            ((x.Significand() >> 11) & ((uint64_t{1} << 52) - 1));
  } else if (x.IsInf()) {
    bits |= uint64_t{0x7ff} << 52;
  } else if (!x.IsZero()) {
    const ext::Unpacked u = ext::Unpack(x);
    if (u.exponent > 1023) {
      flags |= kExtOverflow;
      bits |= uint64_t{0x7ff} << 52;
    } else {
      // Keep 53 bits, fewer for a subnormal double, whose lowest bit is 2^-1074.
      const int shift = u.exponent >= -1022 ? 11 : 11 + (-1022 - u.exponent);
      uint64_t kept = 0;
      if (shift < 64) {
        kept = u.significand >> shift;
        const uint64_t rest = u.significand & ((uint64_t{1} << shift) - 1);
        const uint64_t half = uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
      } else if (shift == 64) {
        kept = u.significand > Extended::kIntegerBit;  // above half the smallest subnormal
      }
      // The integer bit lands in the exponent field, so a carry raises the exponent.
      const uint64_t biased = u.exponent >= -1022 ? static_cast<uint64_t>(u.exponent + 1022) : 0;
      bits |= (biased << 52) + kept;
      if (((bits >> 52) & 0x7ff) == 0x7ff) flags |= kExtOverflow;
    }
  }
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The same value as a long double: the x87 format itself, or a wider one that holds every
// extended value exactly.
inline long double ExtendedToLongDouble(Extended x) {
#if __LDBL_MANT_DIG__ == 64
  long double d = 0;
  const uint64_t significand = x.Significand();
  const uint16_t signExponent =
      static_cast<uint16_t>((x.Negative() ? 0x8000 : 0) | x.BiasedExponent());
  if constexpr (sizeof d == 16) {
    // One 16-byte store, which the 10-byte load can take its bytes from at once; from two
    // smaller stores it has to wait until they reach the cache.
    typedef uint64_t Pair __attribute__((vector_size(16)));
    const Pair bits = {significand, signExponent};
    std::memcpy(&d, &bits, sizeof d);
  } else {
    std::memcpy(&d, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&d) + 8, &signExponent, 2);
  }
  return d;
#else
  static_assert(__LDBL_MANT_DIG__ >= 64 && __LDBL_MAX_EXP__ >= 16384 &&
                    __LDBL_MIN_EXP__ - __LDBL_MANT_DIG__ <= -16445,
                "long double must hold every extended value");
  long double d = 0;
  if (x.IsNan()) {
    d = __builtin_nanl("");
  } else if (x.IsInf()) {
    d = __builtin_infl();
  } else if (!x.IsZero()) {
    const ext::Unpacked u = ext::Unpack(x);
    d = __builtin_ldexpl(static_cast<long double>(u.significand), u.exponent - 63);
  }
  return x.Negative() ? -d : d;
#endif
}

// The x87 comparison: equal values, +0 and -0 alike, a NaN equal to nothing (every value has
// one encoding but the zeros: the integer bit is explicit and no operation makes an unnormal).
constexpr bool operator==(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return false;
  return a.SameBits(b) || (a.IsZero() && b.IsZero());
}
constexpr bool operator!=(Extended a, Extended b) {
  return !(a == b);
}

// The operators give the x87 result and drop the flags, for evaluations that judge a fault by
// the result; ext::Add and the others report them.
constexpr Extended operator+(Extended a, Extended b) {
  unsigned flags = 0;
  return ext::Add(a, b, flags);
}
constexpr Extended operator-(Extended a, Extended b) {
  unsigned flags = 0;
  return ext::Sub(a, b, flags);
}
constexpr Extended operator*(Extended a, Extended b) {
  unsigned flags = 0;
  return ext::Mul(a, b, flags);
}
constexpr Extended operator/(Extended a, Extended b) {
  unsigned flags = 0;
  return ext::Div(a, b, flags);
}

}  // namespace calc
