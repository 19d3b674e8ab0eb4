#include "presentation/feed_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/feed_sweep.h"
#include "calc/machining_time.h"
#include "calc/text.h"
#include "presentation/catalogue.h"
#include "presentation/time_texts.h"

using presentation::Language;

namespace {

presentation::FeedPlotModel Plot(calc::TGearType gear, const calc::TPlungeInput& input,
                                 Language language, const calc::TTimeInput* time = nullptr,
                                 char point = ',') {
  const calc::FeedRangeEnds range = calc::PlotStartRange(input.Feed);
  const std::vector<double> feeds = calc::FeedSamples(range.From, range.To);
  return presentation::MakeFeedPlot(gear, input, feeds, calc::SweepFeed(gear, input, feeds, point),
                                    time, point, language);
}

}  // namespace

// Each pair's legend label, colour and whether it is set apart: the pairs whose feed direction
// disagrees with S, never for S = ±0 or a spur gear. Russian as the plot has written its legend.
TEST(FeedPlot, SeriesLabelsAndColours) {
  const presentation::FeedPlotModel russian =
      Plot(calc::gtHelical, {40, 15, 3, -1.5, 1}, Language::Russian);
  const presentation::FeedPlotModel english =
      Plot(calc::gtHelical, {40, 15, 3, -1.5, 1}, Language::English);
  const struct {
    const presentation::FeedPlotModel* plot;
    size_t series;
    const char* label;
    presentation::Rgb colour;
    bool apart;
  } rows[] = {
      {&russian, 0, "1/4: 7,7259 мм", {0x1f, 0x77, 0xb4}, false},
      {&russian, 2, "5/8: 19,25118 мм — не тот знак S", {0x2c, 0xa0, 0x2c}, true},
      {&russian, 6, "55/88: 11,0925 мм", {0xe3, 0x77, 0xc2}, false},
      {&english, 1, "2/3: 24,0474 mm", {0xd6, 0x27, 0x28}, false},
      {&english, 3, "6/7: 7,7003622 mm — wrong sign of S", {0xff, 0x7f, 0x0e}, true},
      {&english, 7, "66/77: 21,05835 mm", {0x17, 0xbe, 0xcf}, false},
  };
  for (const auto& row : rows) {
    const presentation::PlotSeries& series = row.plot->Series.at(row.series);
    EXPECT_EQ(series.Label, row.label);
    EXPECT_EQ(series.Colour, row.colour) << row.label;
    EXPECT_EQ(series.Apart, row.apart) << row.label;
  }
  int apart = 0;
  for (const presentation::PlotSeries& series : russian.Series) apart += series.Apart;
  EXPECT_EQ(apart, 4);  // 5/8, 6/7, 11/44, 22/33 ask for +S
  for (const auto& [gear, feed] :
       {std::pair{calc::gtHelical, 0.0}, {calc::gtHelical, -0.0}, {calc::gtSpur, -2.0}})
    for (const presentation::PlotSeries& series :
         Plot(gear, {30, 15, 4, feed, 1}, Language::English).Series)
      EXPECT_FALSE(series.Apart) << series.Label;

  EXPECT_EQ(russian.Title, "Косозубое колесо: z = 40, β1 = 15°, m = 3 мм, S = -1,5 мм/об");
  EXPECT_EQ(english.Title, "Helical gear: z = 40, β1 = 15°, m = 3 mm, S = -1,5 mm/rev");
  EXPECT_EQ(russian.FeedAxis, "S, мм/об");
  EXPECT_EQ(russian.ValueAxis, "Los, мм");
  EXPECT_EQ(english.ValueAxis, "Los, mm");
  EXPECT_EQ(russian.FeedLabel, "S = -1,5 мм/об");
  EXPECT_EQ(english.FeedLabel, "S = -1,5 mm/rev");
  EXPECT_TRUE(russian.FeedShown);
}

// The main time's plot: its axis, each label the time at the input's feed as the table writes
// it, and the curves left out around S = 0.
TEST(FeedPlot, TimeCurves) {
  calc::TTimeInput time;
  time.FaceWidth = 20;
  time.Overrun = 3;
  time.HobSpeed = 100;
  const calc::TPlungeInput input{30, 0, 4, -2, 1};
  const presentation::FeedPlotModel plot = Plot(calc::gtSpur, input, Language::English, &time);
  EXPECT_TRUE(plot.Time);
  EXPECT_EQ(plot.ValueAxis, "Tₒ, min");
  for (const presentation::PlotSeries& series : plot.Series) {
    calc::TPlungeInput at = input;
    at.VariantNo = series.Pair->First;
    const calc::TMachiningTime t =
        calc::CalcMachiningTime(time, 30, -2, calc::CalcPlungeLength(calc::gtSpur, at));
    EXPECT_EQ(series.Label,
              series.Name + ": " + presentation::TimeText(t.Time, ',', Language::English));
    EXPECT_EQ(series.AtFeed, t.Time);
    // A value at each sampled feed outside the gap around S = 0, T_o of the pair there; the
    // segments are the runs of those values, one each side of the gap.
    ASSERT_EQ(series.Values.size(), plot.Feeds.size());
    for (size_t k = 0; k < plot.Feeds.size(); ++k) {
      const double feed = plot.Feeds[k];
      ASSERT_EQ(series.Values[k].has_value(), std::fabs(feed) > 0.5) << feed;
      if (!series.Values[k]) continue;
      at.Feed = feed;
      EXPECT_EQ(
          *series.Values[k],
          calc::CalcMachiningTime(time, 30, feed, calc::CalcPlungeLength(calc::gtSpur, at)).Time);
    }
    ASSERT_EQ(series.Segments.size(), 2u);
    EXPECT_LT(series.Segments[0].back().Feed, -0.5);
    EXPECT_GT(series.Segments[1].front().Feed, 0.5);
    EXPECT_EQ(series.Segments[0].size() + series.Segments[1].size(),
              size_t(std::count_if(series.Values.begin(), series.Values.end(),
                                   [](const std::optional<double>& v) { return v.has_value(); })));
  }
}

// The samples as a table: the feed, then a column per pair, empty where the pair faults; a pair
// faulting everywhere keeps its column and its label says why.
TEST(FeedPlot, ValuesTable) {
  const presentation::FeedPlotModel plot =
      Plot(calc::gtSpur, {0, 0, 4, -2.0, 1}, Language::Russian, nullptr, '.');
  EXPECT_EQ(plot.ValueHeaders,
            (std::vector<std::string>{"S, мм/об", "1/2", "3/4", "11/22", "33/44"}));
  ASSERT_EQ(plot.ValueRows.size(), size_t(calc::kPlotSamples));
  EXPECT_EQ(plot.ValueRows.front().front(), "-5");
  EXPECT_EQ(plot.ValueRows.back().front(), "1");
  for (const std::vector<std::string>& row : plot.ValueRows) {
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[3], "");  // 11/22 divides by z = 0
    EXPECT_NE(row[1], "");
  }
  EXPECT_EQ(plot.Series[2].Label, "11/22: Floating point division by zero");
  EXPECT_TRUE(plot.Series[2].Segments.empty());
  const calc::FeedPoint& first = plot.Series[0].Segments.front().front();
  EXPECT_EQ(plot.ValueRows.front()[1], calc::FormatResultText(first.Los, '.', false));
}

TEST(FeedPlot, HoverTexts) {
  EXPECT_EQ(presentation::PlotHoverText("3/4", -1.5, 7.7259, false, ',', Language::Russian),
            "Варианты 3/4\nS = -1,5 мм/об\nLos = 7,7259 мм");
  EXPECT_EQ(presentation::PlotHoverText("3/4", -1.5, 7.7259, false, '.', Language::English),
            "Variants 3/4\nS = -1.5 mm/rev\nLos = 7.7259 mm");
  EXPECT_EQ(presentation::PlotHoverText("1/2", 2, 3.825, true, ',', Language::English),
            "Variants 1/2\nS = 2 mm/rev\nTₒ = 3,83 min");
}

// Why a range is not drawn: a text that is no feed, then the order, the width and the narrowness
// the calculation refuses.
TEST(FeedPlot, RangeErrors) {
  using calc::TFaultKind;
  const calc::FeedReading ok{TFaultKind::None, 1.0};
  const struct {
    calc::FeedReading from, to;
    const char *russian, *english;
  } rows[] = {
      {{TFaultKind::None, -4.5}, {TFaultKind::None, 1.5}, "", ""},
      {{TFaultKind::Input, 0},
       ok,
       "Ошибка в исходных данных!",
       "Some input values are invalid. Check the marked fields."},
      {ok,
       {TFaultKind::Overflow, 0},
       "Ошибка в исходных данных!",
       "Some input values are invalid. Check the marked fields."},
      {ok, ok, "Начало диапазона должно быть меньше конца",
       "The start of the range must be below its end"},
      {{TFaultKind::None, 2},
       ok,
       "Начало диапазона должно быть меньше конца",
       "The start of the range must be below its end"},
      {{TFaultKind::None, -500000},
       {TFaultKind::None, 500000.5},
       "Диапазон должен быть не шире 1000000 мм/об",
       "The range must be no wider than 1000000 mm/rev"},
      {{TFaultKind::None, 1},
       {TFaultKind::None, 1.000000000000001},
       "Диапазон слишком узок для 15 значащих цифр",
       "The range is too narrow for 15 significant digits"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(presentation::PlotRangeError(row.from, row.to, Language::Russian), row.russian);
    EXPECT_EQ(presentation::PlotRangeError(row.from, row.to, Language::English), row.english);
  }
}
