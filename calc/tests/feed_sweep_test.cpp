#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "point_guard.h"
#include "sweep_texts.h"
#include "test_scale.h"

using namespace calc;

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Quoted(const std::string& text) {
  return "«" + text + "»";
}

struct Inputs {
  int32_t gear;
  std::string teeth, helix, module;
};

// A sweep row as the command-line tool computes it (every variant with the row's feed text)
// against one single calculation per variant with that text; empty when they agree bit for bit.
std::string Disagreement(const Inputs& in, const std::string& feedText, char point) {
  const TGearType gear = in.gear == 0 ? gtSpur : gtHelical;
  TAllVariants row;
  TFaultKind rowFault = TFaultKind::None;
  try {
    row = CalcAllVariants(gear, ConvertInputs(in.teeth, in.helix, in.module, feedText, point));
  } catch (const EMathError& fault) {
    rowFault = FaultKindOf(fault);
  }
  const auto& numbers = gear == gtSpur
                            ? std::vector<int32_t>(SpurVariants.begin(), SpurVariants.end())
                            : std::vector<int32_t>(HelicalVariants.begin(), HelicalVariants.end());
  for (size_t v = 0; v < numbers.size(); ++v) {
    const TCalcOutcome single = Calculate(
        {in.gear, in.teeth, in.helix, in.module, feedText, std::to_string(numbers[v]), point});
    if (rowFault != TFaultKind::None) {  // the feed itself faulted: the same for every variant
      if (single.Fault != rowFault || single.BadField != TInputField::Feed) return "feed fault";
      return "";
    }
    const TVariantOutcome& cell = row.Rows[v];
    const bool agree = cell.Succeeded ? single.Succeeded() && SameBits(single.Los, cell.Los)
                                      : !single.Succeeded() && single.Fault == cell.Fault;
    if (!agree) return "variant " + std::to_string(numbers[v]);
  }
  return "";
}

}  // namespace

// The promise of a sweep: each row is FROM + i·STEP exactly, row 0 is FROM as typed, and every
// printed feed, typed into a single calculation, gives that row's values bit for bit.
TEST(FeedSweep, RowsAreSingleCalculationsOfTheirText) {
  std::mt19937_64 random(20261220);
  const Inputs inputs[] = {{0, "30", "0", "4"}, {1, "40", "15", "3"}, {1, "0", "-7", "2"}};
  const int ranges = ScaledCount(100000);  // the release build runs all of them
  size_t rows = 0;
  for (int n = 0; n < ranges; ++n) {
    const sweep_texts::Range r = sweep_texts::RandomRange(random);
    SCOPED_TRACE(Quoted(r.Text()) + " with '" + r.point + "'");
    FeedSweep sweep;
    try {
      sweep = FeedSweep::Parse(r.Text(), r.point);
    } catch (const EConvertError& refusal) {
      FAIL() << refusal.what();
    }
    ASSERT_EQ(sweep.Count(), r.rows);
    std::string trimmed = r.from;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    ASSERT_EQ(sweep.FeedText(0), trimmed);
    const Inputs& in = inputs[n % 3];
    ASSERT_EQ(Disagreement(in, r.from, r.point), "");  // FROM as typed, blanks and all
    for (size_t i = 0; i < sweep.Count(); ++i, ++rows) {
      const std::string text = sweep.FeedText(i);
      __int128 digits, got, want;
      int power;
      ASSERT_TRUE(sweep_texts::ReadExact(text, r.point, &digits, &power)) << Quoted(text);
      const int common = std::min(power, r.scale);
      ASSERT_TRUE(sweep_texts::Rescale(digits, power, common, &got));
      ASSERT_TRUE(sweep_texts::Rescale(r.fromDigits + static_cast<__int128>(i) * r.stepDigits,
                                       r.scale, common, &want));
      ASSERT_TRUE(got == want) << "row " << i << " " << Quoted(text);
      ASSERT_EQ(Disagreement(in, text, r.point), "") << "row " << i << " " << Quoted(text);
    }
  }
  EXPECT_GT(rows, static_cast<size_t>(ranges));
}

// FROMs whose value, written another way (as the sweep once normalised it), reads to other
// bits: row 0 must be FROM itself, so that it equals a single calculation of what was typed.
TEST(FeedSweep, FromAsTypedKnownTexts) {
  const Inputs in{1, "40", "15", "3"};
  const struct {
    const char* from;
    const char* normalised;  // the same value, reading to another double
    char point;
  } cases[] = {
      {"10E125", "1E126", '.'},
      {"40E125", "4E126", '.'},
      {"-30660510014387293,995122836130", "-30660510014387293,99512283613", ','},
      {"-,200e+127", "-2E126", ','},
      {"-.080e+128", "-8E126", '.'},
      {".008330E-184", "833E-189", '.'},
      {"41209.483928011000E+37", "41209483928011E28", '.'},
      {"+5000e122", "5E125", '.'},
      {"-4.0E126", "-4E126", '.'},
      {"-0.50200e193", "-502E190", '.'},
      {"1,00E126", "1E126", ','},
      {"-80.e125", "-8E126", '.'},
      {"+20.0E+125", "2E126", '.'},
      {"36116354387659292371535,0e188", "36116354387659292371535E188", ','},
      {"-1,878939439183879117000E-09", "-0,000000001878939439183879117", ','},
      {"0,500e+126", "5E125", ','},
      {"-800E124", "-8E126", '.'},
      {"-0.05000e+127", "-5E125", '.'},
      {"-0.48300E223", "-483E220", '.'},
      {"-,06400e129", "-64E126", ','},
      {"11704206912015452.40e016", "117042069120154524000000000000000", '.'},
      {"-10.0e0125", "-1E126", '.'},
      {"7958092,1667025260672300813000E277", "79580921667025260672300813E258", ','},
      {"-2.50e0125", "-25E124", '.'},
      {"-6571,66869766180278140E-271", "-65716686976618027814E-287", ','},
      {"500,E123", "5E125", ','},
      {"2162320439370177960074430.00E-183", "216232043937017796007443E-182", '.'},
      {"-0.051375000E226", "-51375E220", '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string from = c.from;
    ASSERT_FALSE(SameBits(ConvertFeed(c.normalised, c.point), ConvertFeed(from, c.point)));
    const FeedSweep sweep = FeedSweep::Parse(from + ":" + from + ":" + from, c.point);
    ASSERT_EQ(sweep.Count(), 1u);
    EXPECT_EQ(sweep.FeedText(0), from);
    EXPECT_EQ(Disagreement(in, sweep.FeedText(0), c.point), "");
    const TCalcOutcome typed = Calculate({1, "40", "15", "3", from, "6", c.point});
    const TCalcOutcome row = Calculate({1, "40", "15", "3", sweep.FeedText(0), "6", c.point});
    EXPECT_TRUE(SameBits(typed.Input.Feed, row.Input.Feed));
  }
}

// Each row keeps FROM's exponent as typed and drops only the fraction digits it does not need,
// while the feed field reads that text; past that (more digits than the reading holds) the row
// is its exact decimal in the shorter of the plain and the exponent form.
TEST(FeedSweep, RowTexts) {
  const struct {
    const char* range;
    char point;
    std::vector<std::string> feeds;
  } cases[] = {
      {"10E125:13E125:1E125", '.', {"10E125", "11E125", "12E125", "13E125"}},
      {"1.5e+03:1.502e3:1", '.', {"1.5e+03", "1.501e+03", "1.502e+03"}},
      {"1,50:2:0,25", ',', {"1,50", "1,75", "2"}},
      {"-0,05:0,05:,05", ',', {"-0,05", "0", "0,05"}},
      {"0:3E3:1E3", '.', {"0", "1000", "2000", "3000"}},
      {"-1E-300:-3e-300:-1E-300", '.', {"-1E-300", "-2E-300", "-3E-300"}},
      {"5e:4:-0.5", '.', {"5e", "4.5e", "4e"}},
      {"-0e-4935:0.2:.04", '.', {"-0e-4935", "0.04", "0.08", "0.12", "0.16", "0.2"}},
      {"-0e-4935:-0,2:-,04", ',', {"-0e-4935", "-0,04", "-0,08", "-0,12", "-0,16", "-0,2"}},
      {"0E-4935:3e5:1e5", '.', {"0E-4935", "1E5", "2E5", "3E5"}},
      {"0e-4935:1:0.5", '.', {"0e-4935", "0.5", "1"}},
      {"0e30:2e-30:1e-30",
       '.',
       {"0e30", "0." + std::string(59, '0') + "1e30", "0." + std::string(59, '0') + "2e30"}},
  };
  for (const auto& c : cases) {
    const FeedSweep sweep = FeedSweep::Parse(c.range, c.point);
    std::vector<std::string> feeds;
    for (size_t i = 0; i < sweep.Count(); ++i) {
      feeds.push_back(sweep.FeedText(i));
      EXPECT_NE(ReadFeed(feeds.back(), c.point).Fault, TFaultKind::Input)
          << c.range << " row " << i;
    }
    EXPECT_EQ(feeds, c.feeds) << c.range;
  }
}

TEST(FeedSweep, RefusedRanges) {
  const struct {
    const char* range;
    const char* message;
  } cases[] = {
      {"0:1", "expected FROM:TO:STEP, got '0:1'"},
      {"0:1:1:1", "expected FROM:TO:STEP, got '0:1:1:1'"},
      {"a:1:1", "'a' is not a valid number"},
      {"0:1,5:1", "'1,5' is not a valid number"},
      {"0:1:0", "STEP must not be 0"},
      {"1:0:1", "STEP leads away from TO in '1:0:1'"},
      {"0:1000000:1", "'0:1000000:1' gives more than 1000000 feeds"},
      {"1e-30:1e30:1e-30", "1e-30:1e30:1e-30 spans too many digits"},
      {"1234567890123456789012345678901234567:2:1",
       "'1234567890123456789012345678901234567' has too many digits"},
  };
  for (const auto& c : cases) {
    try {
      FeedSweep::Parse(c.range, '.');
      ADD_FAILURE() << c.range;
    } catch (const EConvertError& refusal) {
      EXPECT_STREQ(refusal.what(), c.message);
    }
  }
  EXPECT_EQ(FeedSweep::Parse("0:999999:1", '.').Count(), kMaxSweepRows);
}

// The plot reads its range as the feed field is read, and samples it with both ends exact.
TEST(FeedPlotSamples, ReadingAndSampling) {
  PointGuard global('.');
  EXPECT_EQ(ReadFeed("-1,5", ',').Fault, TFaultKind::None);
  EXPECT_EQ(ReadFeed("-1,5", ',').Feed, -1.5);
  EXPECT_EQ(ReadFeed("-1.5", ',').Fault, TFaultKind::Input);
  EXPECT_EQ(ReadFeed("1e400", '.').Fault, TFaultKind::Overflow);
  EXPECT_TRUE(SameBits(ReadFeed("10E125", '.').Feed, ConvertFeed("10E125", '.')));

  const std::vector<double> feeds = FeedSamples(-1e308, 1e308);
  ASSERT_EQ(feeds.size(), static_cast<size_t>(kPlotSamples));
  EXPECT_EQ(feeds.front(), -1e308);
  EXPECT_EQ(feeds.back(), 1e308);
  EXPECT_EQ(feeds[120], 0.0);
  for (const double f : feeds) EXPECT_TRUE(std::isfinite(f));
}

// A faulting feed breaks a curve instead of dropping it to zero; the value at the input's feed
// is written with the separator passed in.
TEST(FeedPlotSamples, CurvesBreakAtFaults) {
  const std::vector<double> feeds{-2, -1, 0, 1, 2};
  const FeedValues values = SampleFeeds(feeds, [](double s) {
    if (s == 0 || s == 2) throw EZeroDivide();
    return s * 10;
  });
  EXPECT_EQ(values, (FeedValues{-20.0, -10.0, std::nullopt, 10.0, std::nullopt}));
  const std::vector<FeedSegment> segments = FeedSegments(feeds, values);
  ASSERT_EQ(segments.size(), 2u);
  ASSERT_EQ(segments[0].size(), 2u);
  EXPECT_EQ(segments[0][1].Feed, -1.0);
  EXPECT_EQ(segments[0][1].Los, -10.0);
  ASSERT_EQ(segments[1].size(), 1u);
  EXPECT_EQ(segments[1][0].Feed, 1.0);
  EXPECT_TRUE(FeedSegments(feeds, FeedValues(5)).empty());

  PointGuard global('.');
  const TPlungeInput input{0, 15, 3, 1.5, 0};
  const std::vector<FeedCurve> curves = SweepFeed(gtHelical, input, FeedSamples(-2, 2, 5), ',');
  ASSERT_EQ(curves.size(), HelicalFormulas.size());
  for (const FeedCurve& curve : curves) {
    const bool divides = curve.Pair->First == 55;  // z = 0 divides by zero at every feed
    ASSERT_EQ(curve.Values.size(), 5u);
    for (const std::optional<double>& value : curve.Values)
      EXPECT_EQ(value.has_value(), !divides) << curve.Pair->First;
    EXPECT_EQ(curve.AtFeedSucceeded, !divides);
    if (divides) continue;
    const double los = CalcPlungeLength(gtHelical, {0, 15, 3, 1.5, curve.Pair->First});
    EXPECT_TRUE(SameBits(curve.AtFeed, los));
    EXPECT_EQ(curve.AtFeedText, FormatResultText(los, ',', true));
    EXPECT_TRUE(SameBits(*curve.Values[4],
                         CalcPlungeLength(gtHelical, {0, 15, 3, 2.0, curve.Pair->First})));
  }
}

// The ranges the plot refuses, and why: a kind, which the presentation library words.
TEST(FeedPlotSamples, RangeRefusals) {
  using F = TPlotRangeFault;
  struct Case {
    double from, to;
    TPlotRangeFault fault;
  };
  const Case cases[] = {
      {-4.5, 1.5, F::None},
      {1, 1, F::Order},
      {2, 1, F::Order},
      {-500000, 500000, F::None},
      {-500000, 500000.5, F::TooWide},
      {-1e308, 1e308, F::TooWide},  // no overflow of the width
      {0, 1e-9, F::None},
      {0, 1e-10, F::None},
      {1e-300, 2e-300, F::TooNarrow},  // narrower than the chart draws
      {1000, 1000.0000000002, F::None},
      {1000, 1000.00000000005, F::TooNarrow},  // fourteen digits apart
      {1, 1.000000000000001, F::TooNarrow},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckPlotRange(c.from, c.to), c.fault) << c.from << " " << c.to;
}
