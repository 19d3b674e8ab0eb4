// The plot of the all-variants window as the front ends draw it, from the feed curves of
// calc/feed_sweep.h (and the main time's curves over them): a series per formula pair with its
// legend label and its colour (the same on the desktop and in the page), the pairs whose feed
// direction disagrees with S set apart, the axis titles, the marker of the input's own feed, the
// sampled values as a table, the hover text and the refusals of a range, in either language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/feed_sweep.h"
#include "calc/machining_time.h"
#include "calc/model.h"
#include "presentation/language.h"

namespace presentation {

// A colour as red, green and blue, 0 to 255: the page writes it as #rrggbb.
struct Rgb {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const Rgb& other) const {
    return Red == other.Red && Green == other.Green && Blue == other.Blue;
  }
};

struct PlotSeries {
  const calc::TFormulaPair* Pair = nullptr;
  std::string Name;  // the pair: "1/4"
  std::string Label;  // the legend's: "1/4: 7,7259 мм", or "5/8: 19,25118 мм — не тот знак S"
  Rgb Colour;  // one per pair, kept by every piece of a broken curve
  // The pair's feed direction disagrees with the sign of S (never for S = ±0 or a spur gear):
  // drawn apart (dashed), and its label says so.
  bool Apart = false;
  calc::FeedValues Values;  // Los, or T_o, at each of the plot's Feeds; none where it has none
  // The runs of Values with a value, each drawn as one line; empty when none succeeded.
  std::vector<calc::FeedSegment> Segments;
  bool AtFeedSucceeded = false;
  double AtFeed = 0.0;  // the value at the input's feed, when AtFeedSucceeded
};

struct FeedPlotModel {
  bool Time = false;               // T_o against S, else Los
  std::string Title;               // the inputs: InputsCaption
  std::string FeedAxis;            // "S, мм/об"
  std::string ValueAxis;           // "Los, мм" or "Tₒ, мин"
  std::vector<double> Feeds;       // the sampled feeds, ascending: every series' abscissae
  std::vector<PlotSeries> Series;  // in the order of the gear type's formula pairs
  // The input's feed, marked by a line and a point on each curve while it lies in the range.
  bool FeedShown = false;
  double Feed = 0.0;
  std::string FeedLabel;  // "S = -1,5 мм/об"
  Rgb FeedColour;
  // The samples one by one: a header and a row per sampled feed (ascending), the feed first,
  // then a column per pair, empty where the pair faults.
  std::vector<std::string> ValueHeaders;
  std::vector<std::vector<std::string>> ValueRows;
};

// The plot of losCurves (calc::SweepFeed over feeds, calc::FeedSamples of the range, with
// input's z, β1 and m) for the input's feed; with time, the curves of the main time over the
// same feeds (presentation::TimeCurves, leaving out the feeds of calc::TimePlotZeroGap). point
// writes every figure.
FeedPlotModel MakeFeedPlot(calc::TGearType gear, const calc::TPlungeInput& input,
                           const std::vector<double>& feeds,
                           const std::vector<calc::FeedCurve>& losCurves,
                           const calc::TTimeInput* time, char point, Language language);

// The colour of the n-th series (0 the first); they repeat after eight.
Rgb SeriesColour(size_t n);

// The tooltip of a point of a series: "Варианты 1/4\nS = -1,5 мм/об\nLos = 7,7259 мм".
std::string PlotHoverText(const std::string& pair, double feed, double value, bool time, char point,
                          Language language);

// Why the plot does not draw the range typed: the input-error notice for a text that is no
// feed (Fault not None), else the refusal of calc::CheckPlotRange; empty when it draws.
std::string PlotRangeError(const calc::FeedReading& from, const calc::FeedReading& to,
                           Language language);

}  // namespace presentation
