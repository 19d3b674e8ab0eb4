#include "calc/machining_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "calc/all_variants.h"
#include "calc/feed_sweep.h"
#include "calc/text.h"
#include "calc/variants.h"
#include "test_scale.h"

using namespace calc;

namespace {

TTimeRequest SpeedRequest(const std::string& b, const std::string& overrun, const std::string& k,
                          const std::string& n0, char point = '.') {
  TTimeRequest r;
  r.FaceWidthText = b;
  r.OverrunText = overrun;
  r.StartsText = k;
  r.SpeedSource = THobSpeedSource::HobSpeed;
  r.HobSpeedText = n0;
  r.DecimalPoint = point;
  return r;
}

TTimeRequest CuttingRequest(const std::string& b, const std::string& overrun, const std::string& k,
                            const std::string& v, const std::string& d, char point = '.') {
  TTimeRequest r = SpeedRequest(b, overrun, k, "", point);
  r.SpeedSource = THobSpeedSource::CuttingSpeed;
  r.CuttingSpeedText = v;
  r.HobDiameterText = d;
  return r;
}

}  // namespace

// Worked by hand: n0 = 1000·v/(π·da0), L = b + Los + Lп, T_o = z·L/(n0·k·|S|).
TEST(MachiningTime, WorkedCases) {
  struct Row {
    TTimeRequest request;
    int32_t z;
    double feed, los;
    double n0, stroke, time;  // by hand, to 10 digits
    std::string timeFigure, minSec;
  };
  const Row rows[] = {
      // 1000·60/(π·80) = 238.7324146...; 40·45.7/(238.7324146·1·2) = 3.828554...
      {CuttingRequest("30", "5", "1", "60", "80", ','), 40, 2, 10.7, 238.7324146378, 45.7,
       3.8285542472, "3,83", "3:50"},
      // The feed's sign gives only the direction: 30·50/(200·2·1.5) = 2.5.
      {SpeedRequest("40", "4", "2", "200"), 30, -1.5, 6, 200, 50, 2.5, "2.50", "2:30"},
      // Two hours: 100·90/(100·1·0.5) = 180; no overrun.
      {SpeedRequest("60", "0", "1", "100"), 100, 0.5, 30, 100, 90, 180, "180.00", "180:00"},
      // 1000·25/(π·100) = 79.57747155; 20·(12.5+2.25+1.75)/(79.57747155·3·0.8) = 1.727875959.
      {CuttingRequest("12,5", "1,75", "3", "25", "100", ','), 20, 0.8, 2.25, 79.5774715459, 16.5,
       1.7278759595, "1,73", "1:44"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.timeFigure);
    const TTimeInputs inputs = ConvertTimeInputs(row.request);
    ASSERT_TRUE(inputs.Succeeded());
    EXPECT_NEAR(inputs.Input.HobSpeed, row.n0, 1e-9);
    const TMachiningTime t = CalcMachiningTime(inputs.Input, row.z, row.feed, row.los);
    ASSERT_TRUE(t.Succeeded());
    EXPECT_NEAR(t.Stroke, row.stroke, 1e-9);
    EXPECT_NEAR(t.Time, row.time, 1e-9);
    EXPECT_EQ(FormatTimeFigure(t.Time, row.request.DecimalPoint), row.timeFigure);
    EXPECT_EQ(FormatMinSecText(t.Time), row.minSec);
  }
}

// The arithmetic as written, in doubles, in the formula's own order.
TEST(MachiningTime, DoubleArithmeticInTheFormulasOrder) {
  const TTimeInputs inputs = ConvertTimeInputs(CuttingRequest("30", "5", "1", "60", "80"));
  ASSERT_TRUE(inputs.Succeeded());
  const double n0 = 1000.0 * 60.0 / (3.141592653589793 * 80.0);
  EXPECT_EQ(inputs.Input.HobSpeed, n0);
  const TMachiningTime t = CalcMachiningTime(inputs.Input, 40, -2, 10.7);
  const double stroke = 30.0 + 10.7 + 5.0;
  EXPECT_EQ(t.Stroke, stroke);
  EXPECT_EQ(t.Time, 40 * stroke / (n0 * 1 * 2.0));
}

// Every rule of the input fields: the error names the field, the rule it breaks and the
// separator, and no other field is affected.
TEST(MachiningTime, InputRules) {
  struct Row {
    TTimeRequest request;
    TTimeField field;
    TTimeErrorCode code;
  };
  const TTimeRequest good = SpeedRequest("30", "5", "1", "240", ',');
  auto with = [&](auto change) {
    TTimeRequest r = good;
    change(r);
    return r;
  };
  using Code = TTimeErrorCode;
  const Row rows[] = {
      {with([](TTimeRequest& r) { r.FaceWidthText = ""; }), TTimeField::FaceWidth, Code::Empty},
      {with([](TTimeRequest& r) { r.FaceWidthText = "   "; }), TTimeField::FaceWidth, Code::Empty},
      {with([](TTimeRequest& r) { r.FaceWidthText = "30.5"; }), TTimeField::FaceWidth,
       Code::NotANumber},
      {with([](TTimeRequest& r) { r.FaceWidthText = "-0,1"; }), TTimeField::FaceWidth,
       Code::Negative},
      {with([](TTimeRequest& r) { r.FaceWidthText = "1e400"; }), TTimeField::FaceWidth,
       Code::TooLarge},
      {with([](TTimeRequest& r) { r.OverrunText = ""; }), TTimeField::Overrun, Code::Empty},
      {with([](TTimeRequest& r) { r.OverrunText = "abc"; }), TTimeField::Overrun, Code::NotANumber},
      {with([](TTimeRequest& r) { r.OverrunText = "-5"; }), TTimeField::Overrun, Code::Negative},
      {with([](TTimeRequest& r) { r.StartsText = ""; }), TTimeField::Starts, Code::Empty},
      {with([](TTimeRequest& r) { r.StartsText = "1,5"; }), TTimeField::Starts, Code::NotWhole},
      {with([](TTimeRequest& r) { r.StartsText = "0"; }), TTimeField::Starts, Code::LessThanOne},
      {with([](TTimeRequest& r) { r.StartsText = "-2"; }), TTimeField::Starts, Code::LessThanOne},
      {with([](TTimeRequest& r) { r.HobSpeedText = ""; }), TTimeField::HobSpeed, Code::Empty},
      {with([](TTimeRequest& r) { r.HobSpeedText = "0"; }), TTimeField::HobSpeed,
       Code::NotPositive},
      {with([](TTimeRequest& r) { r.HobSpeedText = "-0"; }), TTimeField::HobSpeed,
       Code::NotPositive},
      {with([](TTimeRequest& r) { r.HobSpeedText = "-240"; }), TTimeField::HobSpeed,
       Code::NotPositive},
      {with([](TTimeRequest& r) { r.HobSpeedText = "-1e400"; }), TTimeField::HobSpeed,
       Code::TooLarge},
      {CuttingRequest("30", "5", "1", "", "80", ','), TTimeField::CuttingSpeed, Code::Empty},
      {CuttingRequest("30", "5", "1", "0", "80", ','), TTimeField::CuttingSpeed, Code::NotPositive},
      {CuttingRequest("30", "5", "1", "60", "x", ','), TTimeField::HobDiameter, Code::NotANumber},
      {CuttingRequest("30", "5", "1", "60", "-80", ','), TTimeField::HobDiameter,
       Code::NotPositive},
      // Both usable, but n0 leaves the doubles.
      {CuttingRequest("30", "5", "1", "1e300", "1e-300", ','), TTimeField::CuttingSpeed,
       Code::HobSpeedOutOfRange},
      {CuttingRequest("30", "5", "1", "1e-300", "1e300", ','), TTimeField::CuttingSpeed,
       Code::HobSpeedOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.field) * 100 + static_cast<int>(row.code));
    const TTimeInputs inputs = ConvertTimeInputs(row.request);
    ASSERT_EQ(inputs.Errors.size(), 1u);
    EXPECT_EQ(inputs.Errors[0], (TTimeFieldError{row.field, row.code, ','}));
    ASSERT_NE(inputs.ErrorFor(row.field), nullptr);
  }
  // The separator named is the request's.
  const TTimeInputs dotted = ConvertTimeInputs(SpeedRequest("3,5", "5", "1", "240", '.'));
  ASSERT_EQ(dotted.Errors.size(), 1u);
  EXPECT_EQ(dotted.Errors[0], (TTimeFieldError{TTimeField::FaceWidth, Code::NotANumber, '.'}));

  // Zero is allowed for b and Lп; the speed not chosen is not read.
  TTimeRequest zeros = SpeedRequest("0", "-0", "1", "100");
  zeros.CuttingSpeedText = "junk";
  EXPECT_TRUE(ConvertTimeInputs(zeros).Succeeded());
  TTimeRequest cutting = CuttingRequest("0", "0", "1", "60", "80");
  cutting.HobSpeedText = "junk";
  EXPECT_TRUE(ConvertTimeInputs(cutting).Succeeded());

  // Every unusable field gets its own message, in field order.
  const TTimeInputs all = ConvertTimeInputs(CuttingRequest("", "-1", "0", "0", ""));
  ASSERT_EQ(all.Errors.size(), 5u);
  const TTimeField order[] = {TTimeField::FaceWidth, TTimeField::Overrun, TTimeField::Starts,
                              TTimeField::CuttingSpeed, TTimeField::HobDiameter};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(all.Errors[i].Field, order[i]);
  EXPECT_EQ(all.ErrorFor(TTimeField::HobSpeed), nullptr);
}

// What the plunge calculation hands on: S = 0 and z <= 0 leave L but no time; a Los fault
// stands in place of both; a time beyond the doubles is an overflow.
TEST(MachiningTime, PlungeSideFaults) {
  const TTimeInput in = ConvertTimeInputs(SpeedRequest("30", "5", "1", "240")).Input;

  for (double feed : {0.0, -0.0}) {
    const TMachiningTime t = CalcMachiningTime(in, 40, feed, 10.7);
    EXPECT_EQ(t.Fault, TTimeFault::ZeroFeed);
    EXPECT_TRUE(t.HasStroke());
    EXPECT_EQ(t.Stroke, 30 + 10.7 + 5);
  }
  for (int32_t z : {0, -40}) {
    const TMachiningTime t = CalcMachiningTime(in, z, 2, 10.7);
    EXPECT_EQ(t.Fault, TTimeFault::Teeth);
    EXPECT_TRUE(t.HasStroke());
  }

  const TMachiningTime los = LosFaultTime(TFaultKind::ZeroDivide);
  EXPECT_EQ(los.Fault, TTimeFault::Los);
  EXPECT_EQ(los.LosFault, TFaultKind::ZeroDivide);
  EXPECT_FALSE(los.HasStroke());
  EXPECT_FALSE(los.Succeeded());

  const TMachiningTime hugeStroke = CalcMachiningTime(
      ConvertTimeInputs(SpeedRequest("1e308", "1e308", "1", "240")).Input, 40, 2, 1e308);
  EXPECT_EQ(hugeStroke.Fault, TTimeFault::Overflow);
  EXPECT_FALSE(hugeStroke.HasStroke());
  const TMachiningTime slow = CalcMachiningTime(
      ConvertTimeInputs(SpeedRequest("30", "5", "1", "1e-320")).Input, 40, 1e-10, 10.7);
  EXPECT_EQ(slow.Fault, TTimeFault::Overflow);
  EXPECT_TRUE(slow.HasStroke());  // only the time is beyond the doubles
}

// n0 typed as the figure v and da0 give yields the time that v and da0 give.
TEST(MachiningTime, HobSpeedGivenOrFromCuttingSpeedAgree) {
  const struct {
    const char *v, *d;
  } speeds[] = {{"60", "80"}, {"35,5", "63"}, {"120", "100"}, {"1", "3"}, {"200", "71,3"}};
  for (const auto& speed : speeds) {
    SCOPED_TRACE(std::string(speed.v) + " / " + speed.d);
    const TTimeInputs cut =
        ConvertTimeInputs(CuttingRequest("30", "5", "1", speed.v, speed.d, ','));
    ASSERT_TRUE(cut.Succeeded());
    // All 17 digits give the same double, so the same time to the bit.
    char exact[40];
    std::snprintf(exact, sizeof exact, "%.17g", cut.Input.HobSpeed);
    std::string typed = exact;
    for (char& c : typed)
      if (c == '.') c = ',';
    const TTimeInputs given = ConvertTimeInputs(SpeedRequest("30", "5", "1", typed, ','));
    ASSERT_TRUE(given.Succeeded());
    EXPECT_EQ(given.Input.HobSpeed, cut.Input.HobSpeed);
    for (double feed : {0.5, -2.0, 3.75}) {
      const TMachiningTime a = CalcMachiningTime(cut.Input, 40, feed, 10.7);
      const TMachiningTime b = CalcMachiningTime(given.Input, 40, feed, 10.7);
      EXPECT_EQ(a.Time, b.Time);
      // The n0 the program shows, typed back, gives the time it shows.
      std::string shown = FormatResultText(cut.Input.HobSpeed, ',', false);
      const TTimeInputs fromShown = ConvertTimeInputs(SpeedRequest("30", "5", "1", shown, ','));
      const TMachiningTime c = CalcMachiningTime(fromShown.Input, 40, feed, 10.7);
      EXPECT_EQ(FormatTimeFigure(c.Time, ','), FormatTimeFigure(a.Time, ','));
    }
  }
}

TEST(MachiningTime, TimeFigures) {
  struct Row {
    double minutes;
    const char *figure, *minSec;
  };
  const Row rows[] = {
      {0.0, "0,00", "0:00"},
      {0.004, "0,00", "0:00"},
      {0.125, "0,12", "0:08"},  // a binary tie rounds to even; 7.5 s rounds up
      {0.126, "0,13", "0:08"},
      {1.9999, "2,00", "2:00"},  // the seconds carry into the minutes
      {59.991, "59,99", "59:59"},
      {61.5, "61,50", "61:30"},
      {12345.678, "12345,68", "12345:41"},
      {2.5e13, "25000000000000", ""},  // beyond two decimals of 15 digits
      {1.5e20, "1,5E20", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatTimeFigure(row.minutes, ','), row.figure) << row.minutes;
    EXPECT_EQ(FormatMinSecText(row.minutes), row.minSec) << row.minutes;
  }
}

// printf("%.2f") as the reference of the figure below 1e13 (a separator of '.').
std::string Printed(double minutes) {
  char text[64];
  return std::string(text, static_cast<size_t>(std::snprintf(text, sizeof text, "%.2f", minutes)));
}

// Counts the values whose figure differs from printf's, showing the first few.
class FigureCheck {
 public:
  void operator()(double minutes) {
    char out[kTimeFigureMax];
    const std::string figure(out, WriteTimeFigure(out, minutes, '.'));
    if (figure == Printed(minutes)) return;
    if (++wrong_ <= 5)
      ADD_FAILURE() << std::hexfloat << minutes << ": " << figure << " against "
                    << Printed(minutes);
  }
  int wrong() const { return wrong_; }

 private:
  int wrong_ = 0;
};

// The figure is written in integers, rounded as printf rounds the exact binary value: every
// eighth (exact ties of the third decimal, which go to even), and both neighbours of each
// x.xx5 below 10^4 (on either side of a decimal tie no binary value lies on), of either sign.
TEST(MachiningTime, TimeFigureAsPrintfAtTies) {
  FigureCheck check;
  for (int k = -999999; k <= 999999; ++k) check(k / 8.0);
  for (int64_t j = 0; j < 1000000; ++j) {
    const double tie = static_cast<double>(2 * j + 1) / 200;  // j / 100 + 0.005
    for (const double x : {std::nextafter(tie, 0.0), std::nextafter(tie, 1e4)}) {
      check(x);
      check(-x);
    }
  }
  for (const double x : {0.0, -0.0, 4.9e-324, -4.9e-324, 2.2250738585072014e-308, 0.004999,
                         -0.004999, 0.005, 9999999999999.998, -9999999999999.998})
    check(x);
  EXPECT_EQ(check.wrong(), 0);
}

// The same on random doubles below 1e13, of every magnitude down to the subnormals, and of
// uniformly spread bit patterns in that range.
TEST(MachiningTime, TimeFigureAsPrintfOnRandomDoubles) {
  std::mt19937_64 rng(28);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> power(-330, 12);
  // The bit patterns of the doubles in [0, 1e13).
  uint64_t top = 0;
  const double limit = 1e13;
  std::memcpy(&top, &limit, sizeof top);
  FigureCheck check;
  const int count = ScaledCount(10000000);
  for (int i = 0; i < count; ++i) {
    double x = 0;
    if (i % 2) {
      x = unit(rng) * std::pow(10.0, power(rng));
    } else {
      const uint64_t bits = rng() % top;
      std::memcpy(&x, &bits, sizeof x);
    }
    check(rng() & 1 ? -x : x);
  }
  EXPECT_EQ(check.wrong(), 0);
}

// The least time among the rows that have one and may count; every tie is marked.
TEST(MachiningTime, ShortestTimes) {
  auto timed = [](double t) {
    TMachiningTime m;
    m.Time = t;
    return m;
  };
  const std::vector<TMachiningTime> rows = {timed(3.0), LosFaultTime(TFaultKind::Overflow),
                                            timed(2.0), timed(2.0), timed(1.0)};
  EXPECT_EQ(ShortestTimes(rows, {}), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(ShortestTimes(rows, {true, true, true, true, false}),
            (std::vector<bool>{false, false, true, true, false}));
  EXPECT_EQ(ShortestTimes(rows, {false, true, false, false, false}), (std::vector<bool>(5, false)));
  EXPECT_EQ(ShortestTimes({}, {}), std::vector<bool>{});
}

// Every variant's time; the shortest only among the variants whose feed direction agrees with
// S, every tie marked; a variant whose Los faults carries that fault.
TEST(MachiningTime, AllVariantTimes) {
  const TTimeInput time = ConvertTimeInputs(SpeedRequest("30", "5", "1", "240")).Input;
  TPlungeInput in;
  in.Teeth = 40;
  in.HelixAngle = 15;
  in.Module = 3;
  for (double feed : {2.5, -2.5}) {
    in.Feed = feed;
    const TAllVariants variants = CalcAllVariants(gtHelical, in);
    const TAllVariantTimes times = CalcAllVariantTimes(in, variants, time);
    ASSERT_EQ(times.Rows.size(), variants.Rows.size());
    double least = 1e300;
    for (size_t i = 0; i < variants.Rows.size(); ++i) {
      EXPECT_EQ(times.Rows[i].Time, CalcMachiningTime(time, 40, feed, variants.Rows[i].Los).Time);
      const TVariantInfo* info = FindVariantInfo(variants.Rows[i].VariantNo);
      if ((info->FeedSign < 0) == (feed < 0)) least = std::min(least, times.Rows[i].Time);
    }
    int marked = 0;
    for (size_t i = 0; i < variants.Rows.size(); ++i) {
      const TVariantInfo* info = FindVariantInfo(variants.Rows[i].VariantNo);
      const bool agrees = (info->FeedSign < 0) == (feed < 0);
      EXPECT_EQ(variants.Rows[i].FeedSignMatches, agrees);
      EXPECT_EQ(times.Shortest[i], agrees && times.Rows[i].Time == least) << info->Number;
      marked += times.Shortest[i];
    }
    EXPECT_GE(marked, 2);  // mirror variants share a formula, so the least time is a tie
  }

  // S = -10: variants 1 and 4 have the least time by far, from Los = -2.3772 mm, which lies
  // outside the formulas; the shortest time is the shortest Los's, 55 and 88.
  in.Feed = -10;
  const TAllVariants steep = CalcAllVariants(gtHelical, in);
  const TAllVariantTimes steepTimes = CalcAllVariantTimes(in, steep, time);
  std::vector<int32_t> shortest;
  for (size_t i = 0; i < steep.Rows.size(); ++i)
    if (steepTimes.Shortest[i]) shortest.push_back(steep.Rows[i].VariantNo);
  EXPECT_EQ(shortest, (std::vector<int32_t>{55, 88}));
  EXPECT_LT(steepTimes.Rows[0].Time, steepTimes.Rows[12].Time);

  in.Teeth = 0;  // variants 55 and 88 divide by z
  in.Feed = 2;
  const TAllVariants variants = CalcAllVariants(gtHelical, in);
  const TAllVariantTimes times = CalcAllVariantTimes(in, variants, time);
  for (size_t i = 0; i < variants.Rows.size(); ++i) {
    const int32_t no = variants.Rows[i].VariantNo;
    if (no == 55 || no == 88) {
      EXPECT_EQ(times.Rows[i].Fault, TTimeFault::Los);
      EXPECT_EQ(times.Rows[i].LosFault, TFaultKind::ZeroDivide);
    } else {
      EXPECT_EQ(times.Rows[i].Fault, TTimeFault::Teeth) << no;
    }
  }
}

// The plot's time curves: every point is its variant's time at that feed, a curve breaks at
// S = 0 and nowhere else, and the value at the input's feed is its variant's time there.
TEST(MachiningTime, TimeCurvesBreakAtZeroFeed) {
  const TTimeInput time = ConvertTimeInputs(SpeedRequest("30", "5", "1", "240")).Input;
  TPlungeInput in;
  in.Teeth = 30;
  in.Module = 4;
  in.Feed = 2;
  const std::vector<double> feeds = FeedSamples(-3, 3);
  ASSERT_NE(std::find(feeds.begin(), feeds.end(), 0.0), feeds.end());
  const std::vector<FeedCurve> los = SweepFeed(gtSpur, in, feeds, ',');
  const std::vector<FeedCurve> times = TimeCurves(los, feeds, time, in.Teeth, in.Feed);
  const std::vector<FeedCurve> gapped = TimeCurves(los, feeds, time, in.Teeth, in.Feed, 0.3);
  ASSERT_EQ(times.size(), los.size());
  for (size_t c = 0; c < los.size(); ++c) {
    ASSERT_EQ(times[c].Values.size(), feeds.size());
    ASSERT_EQ(gapped[c].Values.size(), feeds.size());
    for (size_t i = 0; i < feeds.size(); ++i) {
      ASSERT_TRUE(los[c].Values[i]);  // no spur formula faults here
      EXPECT_EQ(times[c].Values[i].has_value(), feeds[i] != 0) << feeds[i];
      // With a gap the curve breaks wider around S = 0.
      EXPECT_EQ(gapped[c].Values[i].has_value(), std::fabs(feeds[i]) > 0.3) << feeds[i];
      if (times[c].Values[i]) {
        EXPECT_EQ(*times[c].Values[i],
                  CalcMachiningTime(time, 30, feeds[i], *los[c].Values[i]).Time);
      }
    }
    ASSERT_TRUE(times[c].AtFeedSucceeded);
    EXPECT_EQ(times[c].AtFeed, CalcMachiningTime(time, 30, 2, los[c].AtFeed).Time);
    EXPECT_EQ(times[c].AtFeedText, "");  // no text: the presentation library words it
  }
}

TEST(MachiningTime, TimePlotZeroGap) {
  struct Case {
    double from, to, gap;
  };
  const Case cases[] = {
      {-3, 3, 0.3},                              // across zero: a tenth of the larger end
      {-1.5, 4, 0.4},                            // the larger end on either side
      {-5, 2, 0.5},   {0, 2, 0.2},               // zero at an end is still across it
      {-2, 0, 0.2},   {0, 0, 0},   {0.5, 3, 0},  // one side of zero: nothing left out
      {-3, -0.5, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TimePlotZeroGap(c.from, c.to), c.gap) << c.from << ".." << c.to;
}
