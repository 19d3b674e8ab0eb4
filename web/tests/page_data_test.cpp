// What the page's binding assembles beside the core's own results.
#include "web/binding/page_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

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
    ASSERT_EQ(curves.RangeError, web::TRangeError::None);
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
  ASSERT_EQ(curves.RangeError, web::TRangeError::None);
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

// The ranges that give no plot, in the words beside the range fields: in Russian those of the
// desktop plot, in English the page's.
TEST(SweepCurves, RangeThatGivesNoPlot) {
  calc::TPlungeInput input;
  const struct {
    const char *from, *to;
    web::TRangeError error;
    const char* english;
  } refused[] = {
      {"2", "1", web::TRangeError::Order, "The start of the range must be less than its end"},
      {"1", "1", web::TRangeError::Order, "The start of the range must be less than its end"},
      {"1.5", "3", web::TRangeError::Unreadable,
       "Some input values are invalid. Check the marked fields."},
      {"1", "1e400", web::TRangeError::Unreadable,
       "Some input values are invalid. Check the marked fields."},
      // Ends in order that the plot still cannot draw: too narrow for 15 digits, or too wide.
      {"0", "1e-300", web::TRangeError::TooNarrow,
       "The range is too narrow for 15 significant digits"},
      {"-1e308", "1e308", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
      {"1e307", "1,0000000001e307", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
      {"1e154", "1e155", web::TRangeError::TooWide,
       "The range must be at most 1000000 mm/rev wide"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    const web::TCurves curves = web::SweepCurves(calc::gtSpur, input, c.from, c.to, ',');
    EXPECT_EQ(curves.RangeError, c.error);
    EXPECT_TRUE(curves.Feeds.empty() && curves.Curves.empty());
    const calc::FeedReading from = calc::ReadFeed(c.from, ',');
    const calc::FeedReading to = calc::ReadFeed(c.to, ',');
    const char* russian = c.error == web::TRangeError::Unreadable
                              ? calc::InputErrorText
                              : calc::PlotRangeRefusal(from.Feed, to.Feed);
    EXPECT_EQ(web::RangeErrorText(curves.RangeError, presentation::Language::Russian), russian);
    EXPECT_EQ(web::RangeErrorText(curves.RangeError, presentation::Language::English), c.english);
  }
  EXPECT_EQ(web::RangeErrorText(web::TRangeError::None, presentation::Language::English), "");
}

// The result and the fault texts: in Russian byte for byte what the calculate command writes, in
// English the same figure with the English unit.
TEST(PageTexts, ResultAndFaultTexts) {
  for (const double los : {9.858, -2.3772, 0.0, 1e300, 4.9645925, 12345.6789012345678}) {
    for (const char point : {'.', ','}) {
      SCOPED_TRACE(los);
      const std::string russian = web::ResultText(los, point, presentation::Language::Russian);
      EXPECT_EQ(russian, calc::FormatResultText(los, point, true));
      EXPECT_EQ(web::ResultText(los, point, presentation::Language::English),
                calc::FormatResultText(los, point, false) + " mm");
    }
  }
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, calc::InputErrorText,
                              presentation::Language::Russian),
            calc::InputErrorText);
  EXPECT_EQ(web::FaultMessage(calc::TFaultKind::Input, calc::InputErrorText,
                              presentation::Language::English),
            "Some input values are invalid. Check the marked fields.");
  for (const auto language : {presentation::Language::Russian, presentation::Language::English})
    EXPECT_EQ(web::FaultMessage(calc::TFaultKind::ZeroDivide, "Floating point division by zero",
                                language),
              "Floating point division by zero");
  EXPECT_EQ(web::PageLanguage("en"), presentation::Language::English);
  for (const char* code : {"ru", "", "EN", "de", "en-US"})
    EXPECT_EQ(web::PageLanguage(code), presentation::Language::Russian) << code;
}

}  // namespace
