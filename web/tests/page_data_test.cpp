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
// the curve there and nowhere else: the dividing formulas fault everywhere for z = 0. The
// widest range the plot draws keeps every point too.
TEST(SweepCurves, PointsAreTheModelsAndFaultsBreakTheCurve) {
  const struct {
    int32_t teeth;
    const char *from, *to;
  } cases[] = {{30, "-5e5", "5e5"}, {0, "-3", "3"}, {40, "-1,5", "4,5"}};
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
    EXPECT_EQ(faults > 0, c.teeth == 0) << c.from;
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
  // Ends in order that the plot still cannot draw: too narrow for 15 digits, or too wide.
  const char* const narrow = "Диапазон слишком узок для 15 значащих цифр";
  const char* const wide = "Диапазон должен быть не шире 1000000 мм/об";
  const struct {
    const char *from, *to, *refusal;
  } refused[] = {{"0", "1e-300", narrow},
                 {"-1e308", "1e308", wide},
                 {"1e307", "1,0000000001e307", wide},
                 {"1e154", "1e155", wide}};
  for (const auto& c : refused) {
    const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, c.from, c.to, ',');
    EXPECT_EQ(curves.RangeError, c.refusal) << c.from << " " << c.to;
    EXPECT_TRUE(curves.Feeds.empty() && curves.Curves.empty()) << c.from << " " << c.to;
  }
}

}  // namespace
