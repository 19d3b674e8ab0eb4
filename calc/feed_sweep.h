// Los over a range of feeds: the feeds of a sweep typed as FROM:TO:STEP, each a feed text that a
// single calculation reads as the user would type it (hobcalc-cli calculates the rows of its
// --sweep itself, in cli/sweep.cpp), and the samples and Los curves of the plot that the
// all-variants window and the page draw: a value per sample, none where the model faults. The
// main time's curves over the same samples are calc/machining_time.h's (TimeCurves); the
// desktop draws a curve as its runs of samples with a value (FeedSegments), the page as the
// values themselves with a gap at each sample without one.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/model.h"
#include "calc/request.h"
#include "calc/variants.h"

namespace calc {

inline constexpr size_t kMaxSweepRows = 1000000;

// The feeds of a sweep, FROM:TO:STEP, held as exact decimals: feed i is FROM + i·STEP without
// rounding. Feed 0 is written as FROM was typed, and every other feed with FROM's exponent as
// typed and only the digits it needs, so that a row reads like FROM and gives what the same text
// typed into the feed field gives. A row whose text with FROM's exponent the feed field cannot
// read (more digits than the reading holds, as 0,04 against an exponent of -4935) is written
// as its exact decimal in the shorter of the forms without an exponent and with one.
class FeedSweep {
 public:
  // Each of FROM, TO and STEP must be a feed text with the decimal separator point. Throws
  // EConvertError, its message saying why, for an unusable text, STEP 0, a STEP leading away
  // from TO, more than kMaxSweepRows feeds, or more digits than the exact arithmetic holds.
  static FeedSweep Parse(const std::string& text, char point);

  size_t Count() const { return count_; }
  // Feed i as text, with the decimal separator of Parse.
  std::string FeedText(size_t i) const;

 private:
  std::string fromText_;          // FROM as typed, without its leading and trailing blanks
  std::string exponentText_;      // FROM's exponent as typed ("E125", "e-3"), or empty
  __int128 from_ = 0, step_ = 0;  // in units of 10^scale_
  int scale_ = 0;
  int exponent_ = 0;  // the value of FROM's exponent
  char point_ = '.';
  size_t count_ = 0;
};

// A feed text read as the feed field is read, narrowed to a double inside the calculation's
// floating-point environment: Fault is None, Input for an unusable text or Overflow beyond
// the double range.
struct FeedReading {
  TFaultKind Fault = TFaultKind::None;
  double Feed = 0.0;
};
FeedReading ReadFeed(const std::string& text, char point);

// The range the plot starts with: the input's own feed, three millimetres per revolution
// either way.
struct FeedRangeEnds {
  double From;
  double To;
};
FeedRangeEnds PlotStartRange(double feed);

// Why the plot cannot draw a range: its start is not below its end, or it is too wide, or too
// narrow for 15 significant digits (see the limits below).
enum class TPlotRangeFault { None, Order, TooWide, TooNarrow };

// The widest feed range the plot draws, in mm/rev; the narrowest, as a fraction of the larger
// end (ten units of the 14th of the feed's 15 significant digits, so that its 5 to 10 ticks
// still differ at 15 digits) and in mm/rev (a hundred times the span Qt Charts takes for none).
inline constexpr double kWidestPlotRange = 1e6;
inline constexpr double kNarrowestPlotRange = 1e-13;
inline constexpr double kNarrowestPlotWidth = 1e-10;

// Why the plot cannot draw the feeds from `from` to `to`, as a kind: the words shown beside the
// range fields are the presentation library's.
TPlotRangeFault CheckPlotRange(double from, double to);

// The plot's feeds: kPlotSamples from `from` to `to`, both ends included and exact, each
// computed from its own index so that no rounding accumulates and far ends cannot overflow.
inline constexpr int kPlotSamples = 241;
std::vector<double> FeedSamples(double from, double to, int count = kPlotSamples);

// A curve's value at each of the feeds it was sampled at, in their order; none where the model
// faulted there, so that the curve breaks at that feed.
using FeedValues = std::vector<std::optional<double>>;

// los at each of the feeds, none where it throws EMathError.
FeedValues SampleFeeds(const std::vector<double>& feeds, const std::function<double(double)>& los);

struct FeedPoint {
  double Feed;
  double Los;  // or T_o, on a curve of TimeCurves
};
// A run of consecutive feeds with a value, drawn as one line.
using FeedSegment = std::vector<FeedPoint>;

// The runs of the feeds (as many as values) that have a value, in order.
std::vector<FeedSegment> FeedSegments(const std::vector<double>& feeds, const FeedValues& values);

// One formula pair over the feeds, and its value at the input's own feed.
struct FeedCurve {
  const TFormulaPair* Pair = nullptr;
  FeedValues Values;  // one per feed of the sweep
  bool AtFeedSucceeded = false;
  double AtFeed = 0.0;     // Los at the input's feed, when AtFeedSucceeded
  std::string AtFeedText;  // its result text with the separator point, or the fault's message
};

// One curve per formula pair of the gear type, with z, beta1 and m of input; all in one
// floating-point environment.
std::vector<FeedCurve> SweepFeed(TGearType gear, const TPlungeInput& input,
                                 const std::vector<double>& feeds, char point);

}  // namespace calc
