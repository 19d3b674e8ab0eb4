#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "extended_print.h"
#include "reference.h"

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

using namespace calc;

namespace {

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

TPlungeInput Input(int32_t z, int32_t b, int32_t m, double S, int32_t variant) {
  TPlungeInput in;
  in.Teeth = z;
  in.HelixAngle = b;
  in.Module = m;
  in.Feed = S;
  in.VariantNo = variant;
  return in;
}

const std::vector<TFormulaPair>& Pairs(TGearType gear) {
  static const std::vector<TFormulaPair> spur(SpurFormulas.begin(), SpurFormulas.end());
  static const std::vector<TFormulaPair> helical(HelicalFormulas.begin(), HelicalFormulas.end());
  return gear == gtSpur ? spur : helical;
}

// The reference value of a formula: the double Los, infinite where the final rounding
// overflows; *zero_divide where the formula divides a non-zero value by zero.
double Reference(TGearType gear, const TPlungeInput& in, bool* zero_divide) {
  const TFormulaPair* pair = FindFormula(gear, in.VariantNo);
  if (pair == nullptr) throw std::logic_error("no formula");
  return reference::EvalFormula(pair->Formula, in.Teeth, ExtendedToLongDouble(in.HelixAngle),
                                ExtendedToLongDouble(in.Module), in.Feed, zero_divide)
      .ToDouble();
}

std::string ThreeDigits(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%#.3g", v);
  return buf;
}

}  // namespace

// The worked examples, to three digits and bit for bit against the reference evaluation;
// both variants of a pair and every value of an input the formula ignores give one result.
TEST(Model, WorkedExamples) {
  struct Row {
    TGearType gear;
    std::vector<int32_t> variants;
    int32_t z;
    std::vector<int32_t> beta;
    int32_t m;
    std::vector<double> feeds;
    const char* los;
  };
  const std::vector<int32_t> anyBeta = {0, 15, -7, 2000000000};
  const std::vector<double> anyFeed = {-2, 0, 1.5, 1e300};
  const std::vector<Row> rows = {
      {gtSpur, {1}, 30, anyBeta, 4, {-2}, "12.0"},
      {gtSpur, {2}, 30, anyBeta, 4, {2}, "21.4"},
      {gtSpur, {3}, 30, anyBeta, 4, {2}, "19.5"},
      {gtSpur, {4}, 30, anyBeta, 4, {-2}, "9.44"},
      {gtSpur, {11, 22}, 30, anyBeta, 4, anyFeed, "13.6"},
      {gtSpur, {33, 44}, 30, anyBeta, 4, anyFeed, "13.1"},
      {gtSpur, {1}, 0, anyBeta, 4, {-2}, "12.2"},
      {gtHelical, {1, 4}, 40, {15}, 3, {-2}, "7.13"},
      {gtHelical, {2, 3}, 40, {15}, 3, {-2}, "23.5"},
      {gtHelical, {5, 8}, 40, {15}, 3, {2}, "24.4"},
      {gtHelical, {6, 7}, 40, {15}, 3, {2}, "13.6"},
      {gtHelical, {11, 44}, 40, {15}, 3, anyFeed, "19.3"},
      {gtHelical, {22, 33}, 40, {15}, 3, {1.5}, "10.7"},
      {gtHelical, {55, 88}, 40, {15}, 3, anyFeed, "11.1"},
      {gtHelical, {66, 77}, 40, {15}, 3, {-1.5}, "21.1"},
  };
  for (const Row& row : rows) {
    const double first =
        CalcPlungeLength(row.gear, Input(row.z, row.beta[0], row.m, row.feeds[0], row.variants[0]));
    for (int32_t variant : row.variants)
      for (int32_t beta : row.beta)
        for (double S : row.feeds) {
          const TPlungeInput in = Input(row.z, beta, row.m, S, variant);
          SCOPED_TRACE(testing::Message() << "gear " << row.gear << " variant " << variant
                                          << " beta " << beta << " S " << S);
          const double los = CalcPlungeLength(row.gear, in);
          EXPECT_EQ(ThreeDigits(los), row.los);
          EXPECT_EQ(Bits(los), Bits(first));
          bool zero_divide = false;
          EXPECT_EQ(Bits(los), Bits(Reference(row.gear, in, &zero_divide)));
        }
  }
}

// Every formula against an independent evaluation of its formula text, bit for bit, over
// inputs from small to the extremes of their types; both variants of a pair agree.
TEST(Model, MatchesReferenceBitForBit) {
  std::mt19937_64 rng(20240601);
  auto whole = [&rng]() -> int32_t {
    switch (rng() % 4) {
      case 0:
        return static_cast<int32_t>(rng() % 401) - 200;
      case 1:
        return static_cast<int32_t>(rng() % 20001) - 10000;
      default:
        return static_cast<int32_t>(static_cast<uint32_t>(rng()));
    }
  };
  auto feed = [&rng]() -> double {
    switch (rng() % 3) {
      case 0:
        return std::uniform_real_distribution<double>(-5, 5)(rng);
      case 1:
        return std::ldexp(static_cast<double>(static_cast<int64_t>(rng() >> 11) - (1LL << 52)),
                          static_cast<int>(rng() % 2100) - 1126);
      default:
        return static_cast<double>(static_cast<int>(rng() % 41) - 20) / 4;
    }
  };
  int checked = 0, overflows = 0, zero_divides = 0;
  for (TGearType gear : {gtSpur, gtHelical})
    for (const TFormulaPair& pair : Pairs(gear))
      for (int i = 0; i < 600; ++i) {
        TPlungeInput in = Input(whole(), whole(), whole(), feed(), pair.First);
        if (i % 50 == 0) in.Teeth = 0;
        if (!std::isfinite(in.Feed)) continue;
        SCOPED_TRACE(testing::Message() << pair.Formula << " z=" << in.Teeth << " b="
                                        << in.HelixAngle << " m=" << in.Module << " S=" << in.Feed);
        bool zero_divide = false;
        const double expected = Reference(gear, in, &zero_divide);
        for (int32_t variant : {pair.First, pair.Second}) {
          in.VariantNo = variant;
          if (zero_divide) {
            EXPECT_THROW(CalcPlungeLength(gear, in), EZeroDivide);
          } else if (std::isinf(expected)) {
            EXPECT_THROW(CalcPlungeLength(gear, in), EOverflow);
          } else {
            EXPECT_EQ(Bits(CalcPlungeLength(gear, in)), Bits(expected));
          }
        }
        ++checked;
        overflows += !zero_divide && std::isinf(expected);
        zero_divides += zero_divide;
      }
  EXPECT_GT(checked, 7000);
  EXPECT_GT(overflows, 0);
  EXPECT_GT(zero_divides, 0);
}

// Decimal m and beta1, and beta1 in degrees and minutes, read from their texts: every formula
// against the reference evaluation of the reference's own reading of the texts, bit for bit,
// from the sizes in use to values whose products overflow inside a formula.
TEST(Model, DecimalModuleAndHelixAngleMatchReference) {
  std::mt19937_64 rng(9563);
  auto digits = [&rng](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  // A decimal text with '.', as the reference reads it, and its value there.
  auto decimal = [&]() -> std::string {
    std::string t = rng() % 4 == 0 ? "-" : "";
    t += digits(1 + static_cast<int>(rng() % 3)) + "." + digits(static_cast<int>(rng() % 5));
    if (rng() % 8 == 0) t += "e" + std::to_string(static_cast<int>(rng() % 9000) - 4500);
    return t;
  };
  int checked = 0, overflows = 0;
  for (TGearType gear : {gtSpur, gtHelical})
    for (const TFormulaPair& pair : Pairs(gear))
      for (int i = 0; i < 400; ++i) {
        const std::string m = decimal();
        std::string beta = decimal();
        reference::Ext b = reference::ReadDecimal(beta, '.');
        if (i % 2) {  // degrees, minutes and seconds
          const bool negative = rng() % 4 == 0;
          const std::string d = std::to_string(rng() % 90), min = std::to_string(rng() % 60),
                            s = std::to_string(rng() % 60) + "." + digits(1 + rng() % 3);
          beta = (negative ? "-" : "") + d + "°" + min + "'" + s + "\"";
          b = reference::Sexagesimal(negative, d, min, s);
        }
        reference::Ext module = reference::ReadDecimal(m, '.');
        if (module.IsInf() || b.IsInf()) continue;       // beyond the extended range: refused
        if (module.IsZero()) module = reference::Ext();  // -0 reads as +0
        if (b.IsZero()) b = reference::Ext();
        TPlungeInput in;
        in.Teeth = static_cast<int32_t>(rng() % 200) - 20;
        in.HelixAngle = ParseHelixAngle(beta, '.');
        in.Module = ParseGearNumber(m, '.');
        in.Feed = std::uniform_real_distribution<double>(-5, 5)(rng);
        in.VariantNo = pair.First;
        SCOPED_TRACE(testing::Message() << pair.Formula << " z=" << in.Teeth << " b=" << beta
                                        << " m=" << m << " S=" << in.Feed);
        bool zero_divide = false;
        const double expected = reference::EvalFormula(pair.Formula, in.Teeth, b.ToLongDouble(),
                                                       module.ToLongDouble(), in.Feed, &zero_divide)
                                    .ToDouble();
        for (int32_t variant : {pair.First, pair.Second}) {
          in.VariantNo = variant;
          if (zero_divide) {
            EXPECT_THROW(CalcPlungeLength(gear, in), EZeroDivide);
          } else if (std::isinf(expected) || std::isnan(expected)) {
            EXPECT_THROW(CalcPlungeLength(gear, in), EMathError);
          } else {
            EXPECT_EQ(Bits(CalcPlungeLength(gear, in)), Bits(expected));
          }
        }
        ++checked;
        overflows += !zero_divide && std::isinf(expected);
      }
  EXPECT_GT(checked, 4000);
  EXPECT_GT(overflows, 100);
  // The worked example of a fractional module: helical, variant 1, z = 40, beta1 = 15°30',
  // m = 2,5, S = -2 and -1.
  TPlungeInput in;
  in.Teeth = 40;
  in.HelixAngle = ParseHelixAngle("15°30'", ',');
  in.Module = ParseGearNumber("2,5", ',');
  in.VariantNo = 1;
  in.Feed = -2;
  EXPECT_EQ(FormatResultText(CalcPlungeLength(gtHelical, in), ',', false), "5,9055");
  in.Feed = -1;
  EXPECT_EQ(FormatResultText(CalcPlungeLength(gtHelical, in), ',', false), "6,88975");
}

TEST(Model, NumbersOutsideTheListsGivePositiveZero) {
  const TPlungeInput base = Input(0, 15, 4, 1e300, 0);
  struct Row {
    TGearType gear;
    int32_t variant;
  };
  const Row rows[] = {
      {gtSpur, 5},      {gtSpur, 8},      {gtSpur, 55},        {gtSpur, 88},
      {gtSpur, 0},      {gtSpur, -1},     {gtSpur, 12},        {gtSpur, 21},
      {gtHelical, 0},   {gtHelical, 9},   {gtHelical, 10},     {gtHelical, 12},
      {gtHelical, -11}, {gtHelical, 111}, {gtSpur, INT32_MIN}, {gtHelical, INT32_MAX}};
  for (const Row& row : rows) {
    TPlungeInput in = base;
    in.VariantNo = row.variant;
    EXPECT_EQ(Bits(CalcPlungeLength(row.gear, in)), Bits(0.0)) << row.gear << " " << row.variant;
  }
  // Any value other than gtSpur is a helical gear.
  EXPECT_EQ(Bits(CalcPlungeLength(static_cast<TGearType>(7), Input(40, 15, 3, 2, 5))),
            Bits(CalcPlungeLength(gtHelical, Input(40, 15, 3, 2, 5))));
}

// m = 0 gives a zero carrying the sign of the factor it multiplies, in every formula.
TEST(Model, ZeroModuleKeepsTheSignOfTheBracket) {
  int negative = 0;
  for (TGearType gear : {gtSpur, gtHelical})
    for (const TFormulaPair& pair : Pairs(gear))
      for (const TPlungeInput& in :
           {Input(40, 15, 1, -2, pair.First), Input(1, -300, 1, -20, pair.First),
            Input(-7, 90, 1, 3, pair.First)}) {
        const double unit = CalcPlungeLength(gear, in);
        TPlungeInput zero = in;
        zero.Module = 0;
        EXPECT_EQ(Bits(CalcPlungeLength(gear, zero)), Bits(std::copysign(0.0, unit)))
            << pair.Formula << " z=" << in.Teeth;
        negative += std::signbit(unit);
      }
  EXPECT_GT(negative, 3);
}

// The model's faults arise at the operation that causes them and leave the status clear.
TEST(Model, Faults) {
  struct Row {
    TGearType gear;
    TPlungeInput in;
    const char* message;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double snan = std::numeric_limits<double>::signaling_NaN();
  const Row rows[] = {
      // S·S (about 1e320) is held in extended precision; only the final double overflows.
      {gtSpur, Input(30, 0, 4, 1e160, 1), "Floating point overflow"},
      {gtSpur, Input(30, 0, -4, -1e160, 4), "Floating point overflow"},
      // -14/z faults at the division, before m = 0 could turn the infinity into a NaN.
      {gtSpur, Input(0, 0, 4, 1, 11), "Floating point division by zero"},
      {gtSpur, Input(0, 0, 0, 1, 22), "Floating point division by zero"},
      {gtHelical, Input(0, 15, 3, 1, 55), "Floating point division by zero"},
      {gtHelical, Input(0, -124, 0, 1, 88), "Floating point division by zero"},
      // No finite input makes a formula invalid; an infinite feed does (inf - inf).
      {gtSpur, Input(30, 0, 4, inf, 1), "Invalid floating point operation"},
      {gtHelical, Input(40, 15, 0, -inf, 1), "Invalid floating point operation"},
      // A signalling NaN feed faults where the formula loads it.
      {gtHelical, Input(40, 15, 3, snan, 66), "Invalid floating point operation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "variant " << row.in.VariantNo << " z " << row.in.Teeth);
    std::feclearexcept(FE_ALL_EXCEPT);  // the test's own flags; MXCSR is left to the caller
    try {
      CalcPlungeLength(row.gear, row.in);
      ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
  EXPECT_THROW(CalcPlungeLength(gtSpur, Input(0, 0, 4, 1, 11)), EZeroDivide);
  EXPECT_THROW(CalcPlungeLength(gtSpur, Input(30, 0, 4, inf, 2)), EInvalidOp);
  EXPECT_THROW(CalcPlungeLength(gtSpur, Input(30, 0, 4, 1e160, 2)), EOverflow);
  // Exact arithmetic on an infinity raises nothing: the infinity is the result.
  EXPECT_EQ(CalcPlungeLength(gtHelical, Input(40, 15, 3, -inf, 1)), -inf);
  // A formula that does not use the feed is not touched by an infinite or signalling one.
  EXPECT_EQ(ThreeDigits(CalcPlungeLength(gtHelical, Input(40, 15, 3, inf, 11))), "19.3");
  EXPECT_EQ(ThreeDigits(CalcPlungeLength(gtHelical, Input(40, 15, 3, snan, 55))), "11.1");
  EXPECT_EQ(ThreeDigits(CalcPlungeLength(gtSpur, Input(30, 0, 4, snan, 33))), "13.1");
}

#if defined(__x86_64__) || defined(__i386__)
// The caller's floating-point state does not leak into a result: stale x87 status flags of
// every fault, double precision and another rounding mode in the x87 control word; that word
// is given back and the x87 flags are clear. MXCSR, which no calculation uses, stays as the
// caller left it, stale flag included. A whole request, whose scopes nest, behaves the same.
TEST(Model, IndependentOfTheCallersEnvironment) {
  const TPlungeInput in = Input(40, 15, 3, -2, 2);
  const double expected = CalcPlungeLength(gtHelical, in);
  const std::string expected_text = RunCalculation(1, "40", "15", "3", "-2", "2").Text;
  fpu_control_t saved, changed;
  _FPU_GETCW(saved);
  changed = (saved & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_DOUBLE | _FPU_RC_UP;
  auto spoil = [changed] {
    _FPU_SETCW(changed);
    volatile long double big = std::numeric_limits<long double>::max(), zero = 0;
    volatile long double sink = big * big;  // x87 overflow, then division by zero and invalid
    sink = 1 / zero;
    sink = zero / zero;
    (void)sink;
    _mm_setcsr((_mm_getcsr() & ~0x3fu) | _MM_EXCEPT_DIV_ZERO);
  };
  for (int request = 0; request < 2; ++request) {
    SCOPED_TRACE(request ? "RunCalculation" : "CalcPlungeLength");
    spoil();
    const unsigned mxcsr = _mm_getcsr();
    double got = 0;
    std::string text;
    if (request)
      text = RunCalculation(1, "40", "15", "3", "-2", "2").Text;
    else
      got = CalcPlungeLength(gtHelical, in);
    fpu_control_t after;
    _FPU_GETCW(after);
    const unsigned mxcsr_after = _mm_getcsr();
    _FPU_SETCW(saved);
    _mm_setcsr(mxcsr & ~0x3fu);
    if (request)
      EXPECT_EQ(text, expected_text);
    else
      EXPECT_EQ(Bits(got), Bits(expected));
    EXPECT_EQ(after, changed);
    EXPECT_EQ(mxcsr_after, mxcsr);
#ifndef HOBCALC_ARITHMETIC_SOFT  // the software back end leaves the x87 flags alone
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);  // the x87 flags, now that MXCSR is clear
#endif
  }
}
#endif
