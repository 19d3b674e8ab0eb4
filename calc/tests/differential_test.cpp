// The two arithmetic back ends against each other, where both exist: the same bits and the same
// faults for the model and for the decimal reading, on inputs drawn from everywhere a difference
// could hide (every binade of the feed, the whole 32-bit range of the whole numbers, the fault
// boundaries, long texts and extreme exponents).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "extended_print.h"
#include "test_scale.h"

#if HOBCALC_HAVE_X87

using namespace calc;
using calc::detail::SoftArithmetic;
using calc::detail::X87Arithmetic;

namespace {

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

double FromBits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// What one evaluation gave: a double's bits, or the kind of fault.
struct Outcome {
  enum Kind { Value, ZeroDivide, Overflow, InvalidOp, Convert } kind = Value;
  uint64_t bits = 0;
  bool operator==(const Outcome& o) const { return kind == o.kind && bits == o.bits; }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  const char* names[] = {"value", "zero divide", "overflow", "invalid", "convert"};
  os << names[o.kind];
  if (o.kind == Outcome::Value) os << " " << std::hexfloat << FromBits(o.bits) << std::defaultfloat;
  return os;
}

template <typename F>
Outcome Evaluate(F f) {
  Outcome o;
  try {
    o.bits = f();
  } catch (const EZeroDivide&) {
    o.kind = Outcome::ZeroDivide;
  } catch (const EOverflow&) {
    o.kind = Outcome::Overflow;
  } catch (const EInvalidOp&) {
    o.kind = Outcome::InvalidOp;
  } catch (const EConvertError&) {
    o.kind = Outcome::Convert;
  }
  return o;
}

template <typename A>
Outcome Model(TGearType gear, const TPlungeInput& in) {
  return Evaluate([&] { return Bits(detail::PlungeLength<A>(gear, in)); });
}

class Inputs {
 public:
  explicit Inputs(uint64_t seed) : rng_(seed) {}

  uint64_t Next() { return rng_(); }

  // Small values are weighted: they are the ones in use, and where the formulas' terms are
  // of comparable size.
  int32_t Whole() {
    switch (rng_() % 8) {
      case 0:
        return 0;
      case 1:
      case 2:
        return static_cast<int32_t>(rng_() % 201) - 100;
      case 3:
        return static_cast<int32_t>(rng_() % 20001) - 10000;
      case 4: {
        const int32_t ends[] = {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1, -1, 1};
        return ends[rng_() % 6];
      }
      default:  // the whole range, every magnitude
        return static_cast<int32_t>(static_cast<uint32_t>(rng_()) >> (rng_() % 32));
    }
  }

  // Every binade of the double, subnormals, signed zeros, and a few infinities and NaNs.
  double Feed() {
    const uint64_t sign = (rng_() & 1) << 63;
    switch (rng_() % 64) {
      case 0:
        return FromBits(sign);  // ±0
      case 1:
        return FromBits(sign | (rng_() >> 12));  // subnormal
      case 2: {
        const double specials[] = {std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::signaling_NaN(),
                                   FromBits(0xfff4000000000123u),
                                   FromBits(0x7ff8000000000abcu)};
        return specials[rng_() % 6];
      }
      default:
        break;
    }
    if (rng_() % 2 == 0)  // the feeds in use: a few millimetres, often few digits
      return std::uniform_real_distribution<double>(-6, 6)(rng_);
    const uint64_t exponent = 1 + rng_() % 2046;
    return FromBits(sign | (exponent << 52) | (rng_() >> 12));
  }

  int32_t Variant(TGearType gear) {
    if (rng_() % 16 == 0) {  // numbers outside the lists, and those of the other gear type
      const int32_t others[] = {0, -1, 9, 10, 12, 21, 5, 55, 88, 111, INT32_MIN, INT32_MAX};
      return others[rng_() % 12];
    }
    return gear == gtSpur ? SpurVariants[rng_() % SpurVariants.size()]
                          : HelicalVariants[rng_() % HelicalVariants.size()];
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace

// Random evaluations of every formula and of the numbers outside the lists.
TEST(Differential, ModelOnRandomInputs) {
  Inputs gen(18);
  const int count = ScaledCount(10000000);
  int faults = 0;
  for (int i = 0; i < count; ++i) {
    const TGearType gear = gen.Next() & 1 ? gtHelical : gtSpur;
    TPlungeInput in;
    in.Teeth = gen.Whole();
    in.HelixAngle = gen.Whole();
    in.Module = gen.Whole();
    in.Feed = gen.Feed();
    in.VariantNo = gen.Variant(gear);
    const Outcome hard = Model<X87Arithmetic>(gear, in);
    const Outcome soft = Model<SoftArithmetic>(gear, in);
    if (!(hard == soft)) {
      ADD_FAILURE() << "gear " << gear << " variant " << in.VariantNo << " z " << in.Teeth << " b "
                    << in.HelixAngle << " m " << in.Module << " S " << std::hexfloat << in.Feed
                    << std::defaultfloat << ": x87 " << hard << ", soft " << soft;
      return;
    }
    faults += hard.kind != Outcome::Value;
  }
  EXPECT_GT(faults, count / 1000);
}

// m and beta1 as the decimal readings give them: finite extended values of every binade, from
// the subnormals to the end of the range, where products overflow inside a formula, and the
// sizes in use with fractions; the feed as above.
TEST(Differential, ModelOnExtendedModuleAndHelixAngle) {
  Inputs gen(9563);
  auto extended = [&gen]() -> Extended {
    const bool negative = gen.Next() & 1;
    switch (gen.Next() % 4) {
      case 0:  // a few units, with up to four decimals
        return ExtendedFromInt32(static_cast<int32_t>(gen.Next() % 2000000)) /
               ExtendedFromInt32(negative ? -10000 : 10000);
      case 1:
        return ExtendedFromInt32(gen.Whole());
      default: {  // any finite value; the biased exponent 0 gives subnormals
        const int biased = static_cast<int>(gen.Next() % Extended::kMaxBiased);
        const uint64_t significand = gen.Next() | (biased != 0 ? Extended::kIntegerBit : 0);
        return Extended(negative, biased, biased != 0 ? significand : significand >> 1);
      }
    }
  };
  const int count = ScaledCount(2000000);
  int faults = 0;
  for (int i = 0; i < count; ++i) {
    const TGearType gear = gen.Next() & 1 ? gtHelical : gtSpur;
    TPlungeInput in;
    in.Teeth = gen.Next() % 30 ? gen.Whole() : 0;
    in.HelixAngle = extended();
    in.Module = extended();
    in.Feed = gen.Feed();
    in.VariantNo = gen.Variant(gear);
    const Outcome hard = Model<X87Arithmetic>(gear, in);
    const Outcome soft = Model<SoftArithmetic>(gear, in);
    if (!(hard == soft)) {
      ADD_FAILURE() << "gear " << gear << " variant " << in.VariantNo << " z " << in.Teeth << " b "
                    << in.HelixAngle << " m " << in.Module << " S " << std::hexfloat << in.Feed
                    << std::defaultfloat << ": x87 " << hard << ", soft " << soft;
      return;
    }
    faults += hard.kind != Outcome::Value;
  }
  EXPECT_GT(faults, count / 100);
}

// The fault boundaries: z = 0 in the dividing formulas, and the feeds on both sides of the
// one where the final rounding starts to overflow, found by bisection on the feed's bits.
TEST(Differential, ModelAtTheFaultBoundaries) {
  Inputs gen(1818);
  for (TGearType gear : {gtSpur, gtHelical})
    for (int32_t variant : {11, 22, 55, 88}) {
      for (int i = 0; i < ScaledCount(20000); ++i) {
        TPlungeInput in;
        in.Teeth = 0;
        in.HelixAngle = gen.Whole();
        in.Module = gen.Whole();
        in.Feed = gen.Feed();
        in.VariantNo = variant;
        ASSERT_EQ(Model<X87Arithmetic>(gear, in), Model<SoftArithmetic>(gear, in))
            << gear << " " << variant << " b " << in.HelixAngle << " m " << in.Module;
      }
    }

  int boundaries = 0;
  for (int i = 0; i < ScaledCount(40000); ++i) {
    const TGearType gear = gen.Next() & 1 ? gtHelical : gtSpur;
    TPlungeInput in;
    in.Teeth = gen.Whole();
    in.HelixAngle = gen.Whole();
    in.Module = gen.Whole();
    in.VariantNo = gear == gtSpur ? SpurVariants[gen.Next() % 4]  // 1 to 4 use the feed
                                  : HelicalVariants[gen.Next() % 8];
    const uint64_t sign = (gen.Next() & 1) << 63;
    // The largest finite feed with a finite Los, by bisection on the bits of |S|; the
    // magnitude of Los grows with that of S beyond the formula's few roots.
    uint64_t lo = 0x3ff0000000000000u, hi = 0x7fefffffffffffffu;  // 1 and the largest double
    in.Feed = FromBits(sign | lo);
    if (Model<X87Arithmetic>(gear, in).kind != Outcome::Value) continue;
    in.Feed = FromBits(sign | hi);
    if (Model<X87Arithmetic>(gear, in).kind != Outcome::Overflow) continue;
    while (hi - lo > 1) {
      const uint64_t mid = lo + (hi - lo) / 2;
      in.Feed = FromBits(sign | mid);
      (Model<X87Arithmetic>(gear, in).kind == Outcome::Value ? lo : hi) = mid;
    }
    for (uint64_t b = lo - 2; b <= hi + 2; ++b) {
      in.Feed = FromBits(sign | b);
      ASSERT_EQ(Model<X87Arithmetic>(gear, in), Model<SoftArithmetic>(gear, in))
          << gear << " " << in.VariantNo << " z " << in.Teeth << " b " << in.HelixAngle << " m "
          << in.Module << " S " << std::hexfloat << in.Feed;
    }
    ++boundaries;
  }
  EXPECT_GT(boundaries, ScaledCount(40000) / 4);
}

namespace {

// Decimal texts as users and scripts write them, and beyond: blanks, signs, up to 40 digits
// around the point, exponents to ±999 with leading zeros, values at the ends of the double and
// extended ranges, and a few malformed ones.
std::string DecimalText(Inputs& gen, char point) {
  std::string t(gen.Next() % 8 == 0 ? gen.Next() % 3 : 0, ' ');
  switch (gen.Next() % 4) {
    case 0:
      t += '-';
      break;
    case 1:
      t += '+';
      break;
    default:
      break;
  }
  static const char* edges[] = {"17976931348623157",   "17976931348623158", "1797693134862315708",
                                "22250738585072014",   "49406564584124654", "11897314953572317",
                                "118973149535723176",  "36451995318824746", "33621031431120935",
                                "99999999999999999999"};
  std::string digits;
  int exponent = 0;
  if (gen.Next() % 4 == 0) {  // near a limit: 1.797e308, 2.2e-308, 4.9e-324, 1.19e4932, ...
    static const int exponents[] = {308, 308, 308, -308, -324, 4932, 4932, -4951, -4932, 308};
    const int k = static_cast<int>(gen.Next() % 10);
    digits = edges[k];
    if (gen.Next() % 2) digits.back() = static_cast<char>('0' + gen.Next() % 10);
    exponent = exponents[k] - static_cast<int>(digits.size()) + 1;
    exponent += static_cast<int>(gen.Next() % 3) - 1;
  } else {
    const int n = static_cast<int>(gen.Next() % 41);
    for (int i = 0; i < n; ++i) digits += static_cast<char>('0' + gen.Next() % 10);
    exponent = static_cast<int>(gen.Next() % 1999) - 999;
  }
  const size_t split = digits.empty() ? 0 : gen.Next() % (digits.size() + 1);
  t += digits.substr(0, split);
  if (gen.Next() % 4 != 0 || split < digits.size()) {
    t += point;
    t += digits.substr(split);
    exponent += static_cast<int>(digits.size() - split);  // keep the value near the limit
  }
  if (gen.Next() % 8 != 0) {
    t += gen.Next() % 2 ? 'e' : 'E';
    const int shown = exponent;
    if (shown < 0 || gen.Next() % 4 == 0) t += shown < 0 ? '-' : '+';
    t += std::string(gen.Next() % 8 == 0 ? gen.Next() % 3 : 0, '0');
    t += std::to_string(shown < 0 ? -shown : shown);
  }
  if (gen.Next() % 8 == 0) t += std::string(1 + gen.Next() % 2, ' ');
  if (gen.Next() % 64 == 0) t.insert(gen.Next() % (t.size() + 1), 1, "x,. e"[gen.Next() % 5]);
  return t;
}

bool SameExtended(long double a, Extended b) {
  const long double c = ExtendedToLongDouble(b);
  return std::memcmp(&a, &c, 10) == 0;  // the 80 bits of the x87 format
}

}  // namespace

// The decimal reading of both back ends to the bit, the text's validity, and the feed
// narrowed from it with its overflow.
TEST(Differential, DecimalTexts) {
  Inputs gen(4932);
  const int count = ScaledCount(1000000);
  int valid = 0, overflows = 0;
  for (int i = 0; i < count; ++i) {
    const char point = gen.Next() % 2 ? ',' : '.';
    const std::string text = DecimalText(gen, point);
    SCOPED_TRACE(text);
    long double hard = 0;
    Extended soft;
    bool hardValid = true, softValid = true;
    try {
      hard = detail::ReadDecimal<X87Arithmetic>(text, point);
    } catch (const EConvertError&) {
      hardValid = false;
    }
    try {
      soft = detail::ReadDecimal<SoftArithmetic>(text, point);
    } catch (const EConvertError&) {
      softValid = false;
    }
    ASSERT_EQ(hardValid, softValid);
    if (hardValid) {
      ASSERT_TRUE(SameExtended(hard, soft)) << hard;
    }
    const Outcome hardFeed =
        Evaluate([&] { return Bits(detail::ReadFeed<X87Arithmetic>(text, point)); });
    const Outcome softFeed =
        Evaluate([&] { return Bits(detail::ReadFeed<SoftArithmetic>(text, point)); });
    ASSERT_EQ(hardFeed, softFeed);
    valid += hardValid;
    overflows += hardFeed.kind == Outcome::Overflow;
  }
  EXPECT_GT(valid, count / 2);
  EXPECT_GT(overflows, count / 100);
}

namespace {

// The stepwise reading on the x87 unit, from the parts of a text: the digits as v · 10 + d,
// then the factors 10^(k mod 32), 10^(32 ((k div 32) mod 16)) and 10^(512 (k div 512)) of the
// magnitude k of power, each step rounded at 64 bits; the powers are strtold's, correctly
// rounded as the compiler's literals are.
long double StepwiseOnX87(const std::string& digits, int64_t power, bool negative) {
  detail::FpScope scope;
  long double v = 0;
  for (const char c : digits) v = v * 10 + (c - '0');
  const int64_t k = power < 0 ? -power : power;
  const int64_t parts[3] = {k % 32, 32 * ((k / 32) % 16), 512 * (k / 512)};
  for (const int64_t part : parts) {
    if (part == 0) continue;
    const long double factor = std::strtold(("1e" + std::to_string(part)).c_str(), nullptr);
    v = power > 0 ? v * factor : v / factor;
  }
  return negative ? -v : v;
}

}  // namespace

// The reading of short texts, where the digits fit 64 bits and one factor of ten applies, takes
// a shorter way than the stepwise one; the bits must be the same on both back ends, at the
// edges of that way too: 19 and 20 digits around 2^64, powers of ten up to 10^±40, zeros. The
// feed takes that way too and is narrowed to a double without the x87 unit.
TEST(Differential, ShortDecimalsAsStepwise) {
  Inputs gen(1019);
  static const char* edges[] = {"18446744073709551615", "18446744073709551616",
                                "9999999999999999999",  "99999999999999999999",
                                "10000000000000000000", "0000000000000000000000123"};
  const int count = ScaledCount(1000000);
  for (int i = 0; i < count; ++i) {
    const char point = gen.Next() % 2 ? ',' : '.';
    std::string digits;
    if (gen.Next() % 8 == 0) {
      digits = edges[gen.Next() % 6];
    } else {
      const int n = 1 + static_cast<int>(gen.Next() % 21);
      for (int j = 0; j < n; ++j) digits += static_cast<char>('0' + gen.Next() % 10);
    }
    const bool negative = gen.Next() % 2;
    const size_t split = gen.Next() % (digits.size() + 1);
    std::string text = negative ? "-" : "";
    text += digits.substr(0, split);
    text += point;
    text += digits.substr(split);
    const int exponent = static_cast<int>(gen.Next() % 81) - 40;
    if (exponent != 0 || gen.Next() % 2) text += "e" + std::to_string(exponent);
    SCOPED_TRACE(text);
    const int64_t power = exponent - static_cast<int64_t>(digits.size() - split);
    const long double expected = StepwiseOnX87(digits, power, negative);
    const long double hard = detail::ReadDecimal<X87Arithmetic>(text, point);
    ASSERT_EQ(std::memcmp(&hard, &expected, 10), 0) << hard << " " << expected;
    ASSERT_TRUE(SameExtended(expected, detail::ReadDecimal<SoftArithmetic>(text, point)));
    // The feed narrowed from that value as an x87 store narrows it.
    const double feed = static_cast<double>(expected);
    ASSERT_EQ(Bits(detail::ReadFeed<X87Arithmetic>(text, point)), Bits(feed));
    ASSERT_EQ(Bits(detail::ReadFeed<SoftArithmetic>(text, point)), Bits(feed));
  }
}

#endif  // HOBCALC_HAVE_X87
