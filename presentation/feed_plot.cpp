#include "presentation/feed_plot.h"

#include <map>

#include "calc/all_variants.h"
#include "calc/text.h"
#include "presentation/catalogue.h"
#include "presentation/time_texts.h"
#include "presentation/variant_table.h"

namespace presentation {

namespace {

// One colour per formula pair, so that the pieces of a broken curve keep theirs.
constexpr Rgb kColours[] = {{0x1f, 0x77, 0xb4}, {0xd6, 0x27, 0x28}, {0x2c, 0xa0, 0x2c},
                            {0xff, 0x7f, 0x0e}, {0x94, 0x67, 0xbd}, {0x8c, 0x56, 0x4b},
                            {0xe3, 0x77, 0xc2}, {0x17, 0xbe, 0xcf}};
constexpr Rgb kFeedColour = {0x50, 0x50, 0x50};

std::string Number(double value, char point) {
  return calc::FormatResultText(value, point, false);
}

std::string PairName(const calc::TFormulaPair& pair) {
  return std::to_string(pair.First) + "/" + std::to_string(pair.Second);
}

}  // namespace

Rgb SeriesColour(size_t n) {
  return kColours[n % std::size(kColours)];
}

FeedPlotModel MakeFeedPlot(calc::TGearType gear, const calc::TPlungeInput& input,
                           const std::vector<calc::FeedCurve>& losCurves,
                           const calc::TTimeInput* time, double from, double to, char point,
                           Language language) {
  FeedPlotModel plot;
  plot.Time = time != nullptr;
  plot.Title = InputsCaption(gear, input, point, language);
  plot.FeedAxis = Text(TextId::FeedAxis, language);
  plot.ValueAxis = Text(plot.Time ? TextId::TimeAxis : TextId::LosAxis, language);
  plot.Feed = input.Feed;
  plot.FeedShown = from <= input.Feed && input.Feed <= to;
  plot.FeedLabel = TextWith(TextId::FeedMarker, language, {Number(input.Feed, point)});
  plot.FeedColour = kFeedColour;

  const std::vector<calc::FeedCurve> curves =
      time ? TimeCurves(losCurves, *time, input.Teeth, input.Feed, point,
                        calc::TimePlotZeroGap(from, to), language)
           : losCurves;
  plot.ValueHeaders.push_back(plot.FeedAxis);
  std::map<double, std::vector<std::string>> values;  // by feed: a cell per pair
  for (size_t i = 0; i < curves.size(); ++i) {
    const calc::FeedCurve& curve = curves[i];
    PlotSeries series;
    series.Pair = curve.Pair;
    series.Name = PairName(*curve.Pair);
    series.Colour = SeriesColour(i);
    series.Apart = !calc::FeedSignMatches(gear, curve.Pair->First, input.Feed) ||
                   !calc::FeedSignMatches(gear, curve.Pair->Second, input.Feed);
    // The value at the input's feed, or why there is none; for T_o TimeCurves has written it.
    const std::string atFeed =
        !time && curve.AtFeedSucceeded ? LosText(curve.AtFeed, point, language) : curve.AtFeedText;
    series.Label = series.Name + ": " + atFeed;
    if (series.Apart) series.Label = TextWith(TextId::ApartSeries, language, {series.Label});
    series.Segments = curve.Segments;
    series.AtFeedSucceeded = curve.AtFeedSucceeded;
    series.AtFeed = curve.AtFeed;
    plot.ValueHeaders.push_back(series.Name);
    for (const calc::FeedSegment& segment : curve.Segments)
      for (const calc::FeedPoint& p : segment) {
        std::vector<std::string>& row = values[p.Feed];
        row.resize(curves.size());
        row[i] = Number(p.Los, point);
      }
    plot.Series.push_back(std::move(series));
  }
  for (auto& [feed, cells] : values) {
    std::vector<std::string> row{Number(feed, point)};
    row.insert(row.end(), std::make_move_iterator(cells.begin()),
               std::make_move_iterator(cells.end()));
    plot.ValueRows.push_back(std::move(row));
  }
  return plot;
}

std::string PlotHoverText(const std::string& pair, double feed, double value, bool time, char point,
                          Language language) {
  return TextWith(TextId::PlotHover, language,
                  {pair, Number(feed, point), time ? "Tₒ" : "Los",
                   time ? TimeText(value, point, language) : LosText(value, point, language)});
}

std::string PlotRangeError(const calc::FeedReading& from, const calc::FeedReading& to,
                           Language language) {
  if (from.Fault != calc::TFaultKind::None || to.Fault != calc::TFaultKind::None)
    return Text(TextId::InputErrorNotice, language);
  switch (calc::CheckPlotRange(from.Feed, to.Feed)) {
    case calc::TPlotRangeFault::None:
      return {};
    case calc::TPlotRangeFault::Order:
      return Text(TextId::RangeReversed, language);
    case calc::TPlotRangeFault::TooWide:
      return Text(TextId::RangeTooWide, language);
    case calc::TPlotRangeFault::TooNarrow:
      break;
  }
  return Text(TextId::RangeTooNarrow, language);
}

}  // namespace presentation
