// The software extended type against the x87 unit, operation by operation, flags included;
// elsewhere against the MPFR reference for finite values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "calc/extended.h"
#include "calc/extended_decimal.h"
#include "reference.h"

using namespace calc;

namespace {

constexpr unsigned kFaultFlags = kExtInvalid | kExtZeroDivide | kExtOverflow;

std::string Hex(Extended x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", (x.Negative() ? 0x8000 : 0) | x.BiasedExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return buf;
}

// Operands of every class, weighted towards the places where rounding and faults happen:
// subnormals, the ends of the range, significands with few bits (exact ties) or many.
class Operands {
 public:
  explicit Operands(uint64_t seed) : rng_(seed) {}

  uint64_t Bits() { return rng_(); }

  uint64_t Significand() {
    switch (rng_() % 4) {
      case 0:  // a short significand: sums and products are often exact or exact ties
        return Extended::kIntegerBit | ((rng_() & 0xff) << (rng_() % 56));
      case 1:  // runs of ones, which carry all the way up when rounded
        return ~uint64_t{0} << (rng_() % 64);
      default:
        return Extended::kIntegerBit | rng_();
    }
  }

  Extended Next() {
    const bool negative = rng_() & 1;
    switch (rng_() % 16) {
      case 0:
        return Extended::Zero(negative);
      case 1:  // subnormal
        return Extended(negative, 0, rng_() >> (1 + rng_() % 63));
      case 2:  // near the bottom of the normal range
        return Extended(negative, 1 + static_cast<int>(rng_() % 80), Significand());
      case 3:  // near the top
        return Extended(negative, Extended::kMaxBiased - 1 - static_cast<int>(rng_() % 80),
                        Significand());
      case 4:
        return Extended::Infinity(negative);
      case 5: {  // a quiet or signalling NaN with a random payload
        uint64_t payload = rng_() & ~Extended::kIntegerBit;
        if (payload == 0) payload = 1;
        return Extended(negative, Extended::kMaxBiased, Extended::kIntegerBit | payload);
      }
      case 6:  // exponents close to a common one: cancellation and alignment by few bits
        return Extended(negative, Extended::kBias + static_cast<int>(rng_() % 8), Significand());
      default:
        return Extended(negative, 1 + static_cast<int>(rng_() % (Extended::kMaxBiased - 1)),
                        Significand());
    }
  }

  // Doubles of every class, every binade and subnormals.
  double NextDouble() {
    uint64_t bits = rng_();
    switch (rng_() % 8) {
      case 0:  // subnormal
        bits &= (uint64_t{1} << 63) | (~uint64_t{0} >> (12 + rng_() % 52));
        break;
      case 1:  // infinity or NaN
        bits |= uint64_t{0x7ff} << 52;
        if (rng_() % 4 == 0) bits &= ~((uint64_t{1} << 52) - 1);
        break;
      default:
        break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

 private:
  std::mt19937_64 rng_;
};

// Equal values with the same sign (a zero's included).
bool Same(Extended x, const reference::Ext& r) {
  const long double a = ExtendedToLongDouble(x), b = r.ToLongDouble();
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

// The conversions from text round correctly: the constants and powers of ten against the
// MPFR reference, which rounds the same texts independently.
TEST(Extended, DecimalTextsRoundCorrectly) {
  const char* texts[] = {"0.0014",
                         "-0.0014",
                         "7e-5",
                         "1e-5",
                         "-1.88e-4",
                         "2.124e-7",
                         "3.86",
                         "0.1",
                         "1.36e-6",
                         "1",
                         "0",
                         "1234567890123456789",
                         "9999999999999999999e300",
                         "1e19",
                         "9.999999999999999999e-1",
                         "1e-19"};
  for (const char* text : texts) {
    EXPECT_TRUE(Same(ExtendedFromDecimal(text), reference::Ext(text))) << text;
  }
  constexpr auto units = PowersOfTen<32>(1);
  constexpr auto hundreds = PowersOfTen<10>(512);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(ExtendedToLongDouble(units[i]),
              reference::Ext("1e" + std::to_string(i)).ToLongDouble());
  }
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(ExtendedToLongDouble(hundreds[i]),
              reference::Ext("1e" + std::to_string(512 * i)).ToLongDouble())
        << i;
  }
}

// Finite operations against MPFR's emulation, on any processor.
TEST(Extended, FiniteOperationsMatchTheReference) {
  Operands gen(7);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const Extended a = gen.Next(), b = gen.Next();
    if (!a.IsFinite() || !b.IsFinite()) continue;
    const reference::Ext ra(ExtendedToLongDouble(a)), rb(ExtendedToLongDouble(b));
    unsigned flags = 0;
    EXPECT_TRUE(Same(ext::Add(a, b, flags), ra + rb));
    EXPECT_TRUE(Same(ext::Sub(a, b, flags), ra - rb));
    EXPECT_TRUE(Same(ext::Mul(a, b, flags), ra * rb));
    if (!b.IsZero()) {
      EXPECT_TRUE(Same(ext::Div(a, b, flags), ra / rb));
    }
    ++checked;
    if (HasFailure()) {
      ADD_FAILURE() << Hex(a) << " " << Hex(b);
      break;
    }
  }
  EXPECT_GT(checked, 100000);
}

#if defined(__x86_64__) || defined(__i386__)

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 long double");

std::string Hex(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(b));
  return buf;
}

long double ToX87(Extended x) {
  return ExtendedToLongDouble(x);
}

Extended FromX87(long double v) {
  uint64_t significand;
  uint16_t signExponent;
  std::memcpy(&significand, &v, 8);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return Extended((signExponent & 0x8000) != 0, signExponent & 0x7fff, significand);
}

struct X87Result {
  Extended value;
  unsigned flags;
};

unsigned X87Faults() {
  return static_cast<unsigned>(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
}

// One x87 operation on values that the compiler cannot see through.
template <typename Op>
X87Result OnX87(Extended a, Extended b, Op op) {
  volatile long double va = ToX87(a), vb = ToX87(b);
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double r = op(va, vb);
  const unsigned flags = X87Faults();
  std::feclearexcept(FE_ALL_EXCEPT);
  return {FromX87(r), flags};
}

}  // namespace

// +, -, · and / give the x87's bits and its fault flags for operands of every class.
TEST(Extended, OperationsMatchTheX87) {
  Operands gen(20240601);
  struct Op {
    const char* name;
    Extended (*soft)(Extended, Extended, unsigned&);
    long double (*x87)(long double, long double);
  };
  const Op ops[] = {
      {"+", ext::Add, [](long double a, long double b) { return a + b; }},
      {"-", ext::Sub, [](long double a, long double b) { return a - b; }},
      {"*", ext::Mul, [](long double a, long double b) { return a * b; }},
      {"/", ext::Div, [](long double a, long double b) { return a / b; }},
  };
  unsigned seenFlags = 0;
  for (int i = 0; i < 400000; ++i) {
    const Extended a = gen.Next(), b = gen.Next();
    for (const Op& op : ops) {
      unsigned flags = 0;
      const Extended soft = op.soft(a, b, flags);
      const X87Result hard = OnX87(a, b, op.x87);
      seenFlags |= hard.flags;
      if (!soft.SameBits(hard.value) || (flags & kFaultFlags) != hard.flags) {
        ADD_FAILURE() << Hex(a) << " " << op.name << " " << Hex(b) << ": soft " << Hex(soft)
                      << " flags " << flags << ", x87 " << Hex(hard.value) << " flags "
                      << hard.flags;
        return;
      }
    }
  }
  EXPECT_EQ(seenFlags, kFaultFlags);
}

// Exact halfway cases round to the even neighbour, also where that carries into the exponent
// or leaves the subnormal range; and the special cases of each operation.
TEST(Extended, TiesAndSpecialCases) {
  const Extended one(false, Extended::kBias, Extended::kIntegerBit);
  const Extended halfUlp(false, Extended::kBias - 64, Extended::kIntegerBit);  // 2^-64
  const Extended oddOne(false, Extended::kBias, Extended::kIntegerBit | 1);
  const Extended allOnes(false, Extended::kBias, ~uint64_t{0});
  const Extended tinySub(false, 0, 3);  // 3 · 2^-16445
  const Extended half(false, Extended::kBias - 1, Extended::kIntegerBit);
  const Extended largest(false, Extended::kMaxBiased - 1, ~uint64_t{0});
  const Extended zero = Extended::Zero(false), inf = Extended::Infinity(false);
  const Extended two(false, Extended::kBias + 1, Extended::kIntegerBit);
  struct Row {
    Extended a;
    char op;
    Extended b;
  };
  const Row rows[] = {
      {one, '+', halfUlp}, {oddOne, '+', halfUlp},  {allOnes, '+', halfUlp},
      {one, '-', halfUlp}, {oddOne, '-', halfUlp},  {tinySub, '*', half},
      {tinySub, '/', two}, {largest, '+', largest}, {largest, '*', two},
      {one, '/', zero},    {-one, '/', zero},       {zero, '/', zero},
      {inf, '-', inf},     {inf, '+', -inf},        {zero, '*', inf},
      {inf, '/', inf},     {inf, '/', zero},        {one, '/', inf},
      {zero, '+', -zero},  {-zero, '+', -zero},     {-zero, '-', zero},
      {one, '-', one},     {-zero, '*', one},       {allOnes, '*', allOnes},
      {one, '/', allOnes}, {largest, '/', half},    {tinySub, '-', Extended(false, 0, 2)},
  };
  for (const Row& row : rows) {
    unsigned flags = 0;
    Extended soft;
    X87Result hard{};
    switch (row.op) {
      case '+':
        soft = ext::Add(row.a, row.b, flags);
        hard = OnX87(row.a, row.b, [](long double a, long double b) { return a + b; });
        break;
      case '-':
        soft = ext::Sub(row.a, row.b, flags);
        hard = OnX87(row.a, row.b, [](long double a, long double b) { return a - b; });
        break;
      case '*':
        soft = ext::Mul(row.a, row.b, flags);
        hard = OnX87(row.a, row.b, [](long double a, long double b) { return a * b; });
        break;
      default:
        soft = ext::Div(row.a, row.b, flags);
        hard = OnX87(row.a, row.b, [](long double a, long double b) { return a / b; });
        break;
    }
    EXPECT_EQ(Hex(soft), Hex(hard.value)) << Hex(row.a) << " " << row.op << " " << Hex(row.b);
    EXPECT_EQ(flags & kFaultFlags, hard.flags) << Hex(row.a) << " " << row.op << " " << Hex(row.b);
  }
  // The halfway cases above, spelled out: 1 + 2^-64 stays 1, an odd significand goes up.
  unsigned flags = 0;
  EXPECT_TRUE(ext::Add(one, halfUlp, flags).SameBits(one));
  EXPECT_EQ(ext::Add(oddOne, halfUlp, flags).Significand(), Extended::kIntegerBit | 2);
  EXPECT_TRUE(ext::Add(allOnes, halfUlp, flags).SameBits(two));
}

// Conversions: from a 32-bit integer and from a double exactly, as the x87 loads them (a
// signalling NaN is invalid); to a double rounded as the x87 stores it, with subnormal
// doubles, the overflow threshold and NaN payloads.
TEST(Extended, ConversionsMatchTheX87) {
  for (int32_t i : {0, 1, -1, 7, -7, 1 << 30, INT32_MAX, INT32_MIN, INT32_MIN + 1, 1000000007}) {
    volatile int32_t vi = i;
    EXPECT_TRUE(ExtendedFromInt32(i).SameBits(FromX87(static_cast<long double>(vi)))) << i;
  }
  Operands gen(99);
  for (int n = 0; n < 100000; ++n) {
    const int32_t i = static_cast<int32_t>(gen.Bits() >> (gen.Bits() % 64));
    volatile int32_t vi = i;
    ASSERT_TRUE(ExtendedFromInt32(i).SameBits(FromX87(static_cast<long double>(vi)))) << i;
  }

  for (int n = 0; n < 400000; ++n) {
    const double d = gen.NextDouble();
    unsigned flags = 0;
    const Extended soft = ExtendedFromDouble(d, flags);
    volatile double vd = d;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double hard = vd;
    const unsigned hardFlags = X87Faults();
    ASSERT_EQ(Hex(soft), Hex(FromX87(hard))) << Hex(d);
    ASSERT_EQ(flags & kFaultFlags, hardFlags) << Hex(d);
  }

  // Values to round: random ones, and ones within a few units of the double range's ends and
  // of the subnormal doubles' rounding points.
  auto toDouble = [](Extended x) {
    unsigned flags = 0;
    const double soft = ExtendedToDouble(x, flags);
    volatile long double vx = ToX87(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double hard = vx;
    const unsigned hardFlags = X87Faults();
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(Hex(soft), Hex(static_cast<double>(hard))) << Hex(x);
    EXPECT_EQ(flags & kFaultFlags, hardFlags) << Hex(x);
    return !::testing::Test::HasFailure();
  };
  const uint64_t edges[] = {0,
                            1,
                            0x3ff,
                            0x400,
                            0x401,
                            0x7ff,
                            0x800,
                            0xbff,
                            0xc00,
                            0xc01,
                            ~uint64_t{0} - 0x400,
                            ~uint64_t{0} - 0x3ff,
                            ~uint64_t{0}};
  for (int biased = Extended::kBias - 1022 - 66; biased <= Extended::kBias - 1020; ++biased)
    for (uint64_t low : edges)
      for (bool negative : {false, true})
        if (!toDouble(Extended(negative, biased, Extended::kIntegerBit | low))) return;
  for (int biased = Extended::kBias + 1022; biased <= Extended::kBias + 1025; ++biased)
    for (uint64_t low : edges)
      if (!toDouble(Extended(false, biased, Extended::kIntegerBit | low))) return;
  for (int n = 0; n < 400000; ++n) {
    Extended x = gen.Next();
    if (n % 2 == 0 && x.IsFinite() && !x.IsZero())  // mostly around the double range
      x = Extended(x.Negative(), Extended::kBias - 1100 + static_cast<int>(gen.Bits() % 2200),
                   x.Significand() | Extended::kIntegerBit);
    if (!toDouble(x)) return;
  }
}

#endif  // x87
