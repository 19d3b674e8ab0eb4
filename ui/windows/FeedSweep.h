// Los of every formula pair over a range of feeds, as the plot of the all-variants window draws
// it: the same model as the calculate command, a faulting feed left out.
#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

#include "calc/calc.h"

// count feeds from `from` to `to`, both ends included, each computed from its own index so that
// no rounding accumulates. count >= 2.
std::vector<double> FeedSamples(double from, double to, int count);

// The points (S, los(S)) for the feeds, split where los faults: a faulting feed ends the running
// segment and is left out, so a curve breaks there instead of dropping to zero.
using TSegment = std::vector<QPointF>;
std::vector<TSegment> SampleSegments(const std::vector<double>& feeds,
                                     const std::function<double(double)>& los);

// One formula pair of a gear type over the feeds, and its value at the input's own feed.
struct TFeedCurve {
  const calc::TFormulaPair* Pair = nullptr;
  std::vector<TSegment> Segments;
  bool AtFeedSucceeded = false;
  double AtFeed = 0.0;     // Los at Input.Feed, when AtFeedSucceeded
  std::string AtFeedText;  // the result text, or the fault's message
};

// One curve per formula pair of the gear type, with z, beta1 and m of input.
std::vector<TFeedCurve> SweepFeed(calc::TGearType gear, const calc::TPlungeInput& input,
                                  const std::vector<double>& feeds);

// A feed as the program writes numbers: the result text's digits without the unit.
QString FeedText(double feed);

// A feed typed by the user, read as the feed field is read. False for an unusable text or a
// value beyond the double range.
bool ReadFeed(const QString& text, double* feed);
