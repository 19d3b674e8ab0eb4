#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "calc/calc.h"
#include "point_guard.h"

using namespace calc;

namespace {

struct Request {
  int32_t gear;
  std::string teeth, beta, module, feed, variant;
};

// The result text, the input-error message or the name of the fault that left the request.
std::string Outcome(const Request& r) {
  try {
    const TCalcResult result = RunCalculation(r.gear, r.teeth, r.beta, r.module, r.feed, r.variant);
    if (!result.Succeeded) {
      EXPECT_EQ(result.Text, InputErrorText);
      return "input error";
    }
    return result.Text;
  } catch (const EZeroDivide&) {
    return "EZeroDivide";
  } catch (const EOverflow&) {
    return "EOverflow";
  } catch (const EInvalidOp&) {
    return "EInvalidOp";
  }
}

}  // namespace

TEST(RunCalculation, EdgeCasesWithComma) {
  PointGuard point(',');
  struct Row {
    Request request;
    std::string outcome;
  };
  const Row rows[] = {
      {{0, "40", "0", "3", "-1,5", "33"}, "9,858 мм"},
      {{0, "40", "0", "3", "-1.5", "33"}, "input error"},
      {{0, "0", "0", "4", "1", "11"}, "EZeroDivide"},
      {{0, "0", "0", "0", "1", "22"}, "EZeroDivide"},
      {{1, "0", "15", "3", "1", "55"}, "EZeroDivide"},
      {{0, "30", "0", "4", "1e160", "1"}, "EOverflow"},
      // The feed beyond the double range is a fault, beyond the extended range an input error.
      {{0, "30", "0", "4", "1e400", "1"}, "EOverflow"},
      {{0, "30", "0", "4", "1e999", "11"}, "EOverflow"},
      {{0, "30", "0", "4", "-1e1000", "33"}, "EOverflow"},
      {{0, "30", "0", "4", "1e4999", "1"}, "input error"},
      {{0, "30", "0", "4", "1e5000", "1"}, "input error"},
      {{0, "30", "0", "4", "1e10000", "1"}, "input error"},
      {{0, "30", "0", "4", "1e-400", "1"}, "17,2 мм"},  // the feed is 0
      {{0, "30", "0", "4", "-1e-400", "1"}, "17,2 мм"},
      // The texts are converted in order; the first unusable one decides.
      {{0, "abc", "0", "3", "1e400", "1"}, "input error"},
      {{0, "30", "0", "4", "1e400", "abc"}, "EOverflow"},
      {{0, "40", "", "3", "-1,5", "33"}, "input error"},  // the helix angle is read for spur too
      {{0, "40", "0", "3.5", "-1,5", "33"}, "input error"},
      {{0, "40", "0", "3", "", "33"}, "input error"},
      {{0, "40", "0", "3", "-1,5", ""}, "input error"},
      {{1, "40", "15", "3", "-1,5", "x"}, "input error"},
      // Only the indices 0 and 1 read a variant; any other is a helical gear with variant 0.
      {{2, "40", "15", "3", "-1,5", "not read"}, "0 мм"},
      {{-1, "40", "15", "3", "-1,5", ""}, "0 мм"},
      {{0, "30", "15", "4", "2", "5"}, "0 мм"},  // not in the spur list
      {{1, "40", "15", "3", "1,5", "22"},
       FormatResultText(CalcPlungeLength(gtHelical, TPlungeInput{40, 15, 3, 1.5, 22}))},
      {{1, " 40", "$F", "0x3", " +1,5e0 ", "0X21"},
       FormatResultText(CalcPlungeLength(gtHelical, TPlungeInput{40, 15, 3, 1.5, 33}))},
  };
  for (const Row& row : rows) {
    const Request& r = row.request;
    EXPECT_EQ(Outcome(r), row.outcome) << r.gear << " «" << r.teeth << "» «" << r.beta << "» «"
                                       << r.module << "» «" << r.feed << "» «" << r.variant << "»";
  }
}

// The separator in force applies to the feed and to the result alike.
TEST(RunCalculation, DecimalPointAppliesToFeedAndResult) {
  const Request dotted{0, "40", "0", "3", "-1.5", "33"};
  const Request comma{0, "40", "0", "3", "-1,5", "33"};
  PointGuard point('.');
  EXPECT_EQ(Outcome(dotted), "9.858 мм");
  EXPECT_EQ(Outcome(comma), "input error");
  DecimalPoint = ',';
  EXPECT_EQ(Outcome(comma), "9,858 мм");
  EXPECT_EQ(Outcome(dotted), "input error");
}

// After a fault the status is clear and the next request computes normally.
TEST(RunCalculation, NextRequestAfterAFault) {
  PointGuard point(',');
  const Request good{0, "40", "0", "3", "-1,5", "33"};
  for (const Request& bad :
       {Request{0, "30", "0", "4", "1e400", "1"}, Request{0, "0", "0", "4", "1", "11"},
        Request{0, "30", "0", "4", "1e160", "2"}, Request{0, "30", "0", "4", "1e4999", "2"}}) {
    std::feclearexcept(FE_ALL_EXCEPT);  // the test's own flags; MXCSR is left to the caller
    Outcome(bad);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << bad.feed;
    EXPECT_EQ(Outcome(good), "9,858 мм") << bad.feed;
  }
}

// Stale x87 fault flags under the caller's own (already suitable) control word decide no
// outcome: each request gives its own result or its own fault, and the status is clear after.
TEST(RunCalculation, StaleFlagsOfTheCaller) {
  PointGuard point(',');
  auto spoil = [] {
    volatile long double big = 1e4000L, zero = 0;
    volatile long double sink = big * big;  // overflow, then division by zero and invalid
    sink = 1 / zero;
    sink = zero / zero;
    (void)sink;
  };
  const struct {
    Request request;
    const char* outcome;
  } rows[] = {
      {{0, "40", "0", "3", "-1,5", "33"}, "9,858 мм"},
      {{0, "30", "0", "4", "1e400", "1"}, "EOverflow"},  // the feed's narrowing to a double
      {{0, "0", "0", "4", "1", "11"}, "EZeroDivide"},
      {{0, "30", "0", "4", "1e160", "2"}, "EOverflow"},  // the model's final rounding
  };
  for (const auto& row : rows) {
    std::feclearexcept(FE_ALL_EXCEPT);  // the test's own flags; MXCSR is left to the caller
    spoil();
    EXPECT_EQ(Outcome(row.request), row.outcome) << row.request.feed;
#ifndef HOBCALC_ARITHMETIC_SOFT  // the software back end leaves the processor's flags alone
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << row.request.feed;
#endif
  }
}
