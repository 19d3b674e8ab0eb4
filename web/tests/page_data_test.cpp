// What the page's binding assembles beside the core's own results.
#include "web/binding/page_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each plotted point is the model's Los at that feed, and a feed where the model faults breaks
// the curve there and nowhere else: here the spur formulas overflow past a feed inside the
// range, and the dividing ones fault everywhere for z = 0.
TEST(SweepCurves, PointsAreTheModelsAndFaultsBreakTheCurve) {
  const struct {
    int32_t teeth;
    const char *from, *to;
  } cases[] = {{30, "1e154", "1e155"}, {0, "-3", "3"}, {40, "-1,5", "4,5"}};
  for (const auto& c : cases) {
    calc::TPlungeInput input;
    input.Teeth = c.teeth;
    input.Module = 4;
    const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, c.from, c.to, ',');
    ASSERT_EQ(curves.RangeError, "");
    ASSERT_EQ(curves.Feeds.size(), 241u);
    ASSERT_EQ(curves.Curves.size(), calc::SpurFormulas.size());
    int faults = 0;
    for (size_t k = 0; k < curves.Curves.size(); ++k) {
      const web::TCurve& curve = curves.Curves[k];
      calc::TPlungeInput at = input;
      at.VariantNo = calc::SpurFormulas[k].First;
      for (size_t i = 0; i < curves.Feeds.size(); ++i) {
        at.Feed = curves.Feeds[i];
        bool ok = true;
        double los = 0;
        try {
          los = calc::CalcPlungeLength(calc::gtSpur, at);
        } catch (const calc::EMathError&) {
          ok = false;
          ++faults;
        }
        ASSERT_EQ(curve.Ok[i], ok) << c.from << " curve " << curve.Label << " point " << i;
        if (ok) {
          EXPECT_TRUE(SameBits(curve.Los[i], los)) << curve.Label << " point " << i;
        }
      }
    }
    if (c.teeth != 40) {
      EXPECT_GT(faults, 0) << c.from;
    }
  }
}

// With the time inputs each point is T_o of the model's Los at that feed; around S = 0, where
// T_o grows without bound, the curves leave out the tenth of the range's larger end.
TEST(SweepCurves, MainTimeBreaksAroundZeroFeed) {
  calc::TPlungeInput input;
  input.Teeth = 40;
  input.Module = 3;
  input.Feed = 2;
  calc::TTimeInput time;
  time.FaceWidth = 30;
  time.Overrun = 5;
  time.Starts = 1;
  time.HobSpeed = 240;
  const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, "-1", "5", '.', &time);
  ASSERT_EQ(curves.RangeError, "");
  for (size_t k = 0; k < curves.Curves.size(); ++k) {
    calc::TPlungeInput at = input;
    at.VariantNo = calc::SpurFormulas[k].First;
    for (size_t i = 0; i < curves.Feeds.size(); ++i) {
      at.Feed = curves.Feeds[i];
      const bool inGap = std::fabs(at.Feed) <= 0.5;
      ASSERT_EQ(curves.Curves[k].Ok[i], !inGap) << "point " << i << " S = " << at.Feed;
      if (inGap) continue;
      const double los = calc::CalcPlungeLength(calc::gtSpur, at);
      const calc::TMachiningTime t = calc::CalcMachiningTime(time, at.Teeth, at.Feed, los);
      EXPECT_TRUE(SameBits(curves.Curves[k].Los[i], t.Time)) << "point " << i;
    }
  }
}

TEST(SweepCurves, RangeThatGivesNoPlot) {
  calc::TPlungeInput input;
  EXPECT_EQ(web::SweepCurves(calc::gtSpur, input, "2", "1", '.').RangeError, calc::kRangeOrderText);
  EXPECT_EQ(web::SweepCurves(calc::gtSpur, input, "1", "1", '.').RangeError, calc::kRangeOrderText);
  EXPECT_EQ(web::SweepCurves(calc::gtSpur, input, "1,5", "3", '.').RangeError,
            calc::InputErrorText);
  EXPECT_EQ(web::SweepCurves(calc::gtSpur, input, "1", "1e400", '.').RangeError,
            calc::InputErrorText);
}

}  // namespace
