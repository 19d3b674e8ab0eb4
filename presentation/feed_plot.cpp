/*
 * Builds the data a front end draws the feed plot from. MakeFeedPlot takes the Los curves as
 * sampled or has TimeCurves turn them into main times. One loop then makes a series and a column
 * header for each curve, and a second loop reads the finished series to write the table rows, so
 * their order matters. The hover text and the range refusal are separate calls that use the same
 * catalogue of texts. Nothing is kept between calls; the only shared data are the constant
 * colours.
 */
#include "presentation/feed_plot.h"

#include <optional>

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
  // The remainder keeps the index inside the table: series 7 takes the last colour and series 8
  // the first again.
  return kColours[n % std::size(kColours)];
}

FeedPlotModel MakeFeedPlot(calc::TGearType gear, const calc::TPlungeInput& input,
                           const std::vector<double>& feeds,
                           const std::vector<calc::FeedCurve>& losCurves,
                           const calc::TTimeInput* time, char point, Language language) {
  FeedPlotModel plot;
  plot.Time = time != nullptr;
  plot.Title = InputsCaption(gear, input, point, language);
  plot.FeedAxis = Text(TextId::FeedAxis, language);
  plot.ValueAxis = Text(plot.Time ? TextId::TimeAxis : TextId::LosAxis, language);
  plot.Feeds = feeds;
  plot.Feed = input.Feed;
  // Comparing with the first and last sample is enough because the feeds ascend; the emptiness
  // test has to come first, since front() and back() need an element.
  plot.FeedShown = !feeds.empty() && feeds.front() <= input.Feed && input.Feed <= feeds.back();
  plot.FeedLabel = TextWith(TextId::FeedMarker, language, {Number(input.Feed, point)});
  plot.FeedColour = kFeedColour;

  // The zero gap is worked out from the ends of the range, so an empty list of feeds must not
  // reach TimeCurves.
  const std::vector<calc::FeedCurve> curves =
      time && !feeds.empty()
          ? TimeCurves(losCurves, feeds, *time, input.Teeth, input.Feed, point,
                       calc::TimePlotZeroGap(feeds.front(), feeds.back()), language)
          : losCurves;
  plot.ValueHeaders.push_back(plot.FeedAxis);
  for (size_t i = 0; i < curves.size(); ++i) {
    const calc::FeedCurve& curve = curves[i];
    PlotSeries series;
    // The series keeps the curve's pointer, not a copy of the pair, so the pair must outlive the
    // model; the next line also needs it to be non-null.
    series.Pair = curve.Pair;
    series.Name = PairName(*curve.Pair);
    series.Colour = SeriesColour(i);
    // One disagreeing variant of the two is enough to set the whole pair apart.
    series.Apart = !calc::FeedSignMatches(gear, curve.Pair->First, input.Feed) ||
                   !calc::FeedSignMatches(gear, curve.Pair->Second, input.Feed);
    // The value at the input's feed, or why there is none; for T_o TimeCurves has written it.
    const std::string atFeed =
        !time && curve.AtFeedSucceeded ? LosText(curve.AtFeed, point, language) : curve.AtFeedText;
    series.Label = series.Name + ": " + atFeed;
    if (series.Apart) series.Label = TextWith(TextId::ApartSeries, language, {series.Label});
    series.Values = curve.Values;
    // The table below reads Values[k] for every feed, so a shorter list is filled up with empty
    // values here, before the segments are cut from it.
    series.Values.resize(feeds.size());
    series.Segments = calc::FeedSegments(feeds, series.Values);
    series.AtFeedSucceeded = curve.AtFeedSucceeded;
    series.AtFeed = curve.AtFeed;
    plot.ValueHeaders.push_back(series.Name);
    plot.Series.push_back(std::move(series));
  }
  // A row per feed where some pair has a value.
  for (size_t k = 0; k < feeds.size(); ++k) {
    std::vector<std::string> row{Number(feeds[k], point)};
    bool any = false;
    for (const PlotSeries& series : plot.Series) {
      const std::optional<double>& value = series.Values[k];
      row.push_back(value ? Number(*value, point) : std::string());
      any = any || value.has_value();
    }
    // A feed at which no pair has a value gives no row, so row numbers need not match indices into
    // Feeds.
    if (any) plot.ValueRows.push_back(std::move(row));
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
  // A text that could not be read is refused first, so CheckPlotRange compares only feeds that
  // were read.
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
