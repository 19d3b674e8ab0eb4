/*
 * Turns a feed range into curves. FeedSamples lays out the feeds, and SweepFeed picks the formula
 * table of the gear type and runs each pair through SampleSegments, which calls the calculation
 * once per feed and breaks the curve at faults. The functions share no state; FeedText and
 * ReadFeed convert single feeds to and from text.
 */
#include "ui/windows/FeedSweep.h"

#include <cmath>
#include <limits>

std::vector<double> FeedSamples(double from, double to, int count) {
  std::vector<double> feeds;
  feeds.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A weighted mean rather than from + i * step: it cannot overflow for far ends, and both
    // ends come out exactly.
    const double t = static_cast<double>(i) / (count - 1);
    feeds.push_back(i == count - 1 ? to : from * (1.0 - t) + to * t);
  }
  return feeds;
}

std::vector<TSegment> SampleSegments(const std::vector<double>& feeds,
                                     const std::function<double(double)>& los) {
  std::vector<TSegment> segments;
  TSegment running;
  for (const double feed : feeds) {
    try {
      // los runs before the point is added, so a fault leaves no half-made point. Feeds -1, 0, 1
      // with a fault at 0 give two segments of one point each.
      running.emplace_back(feed, los(feed));
    } catch (const calc::EMathError&) {
      if (!running.empty()) segments.push_back(std::move(running));
      running.clear();
    }
  }
  if (!running.empty()) segments.push_back(std::move(running));
  return segments;
}

namespace {

template <typename Pairs>
std::vector<TFeedCurve> Sweep(calc::TGearType gear, calc::TPlungeInput input,
                              const std::vector<double>& feeds, const Pairs& pairs) {
  std::vector<TFeedCurve> curves;
  for (const calc::TFormulaPair& pair : pairs) {
    TFeedCurve curve;
    // Points into the formula table itself, so pairs must be iterated by reference.
    curve.Pair = &pair;
    input.VariantNo = pair.First;
    curve.Segments = SampleSegments(feeds, [&](double feed) {
      calc::TPlungeInput at = input;
      at.Feed = feed;
      return calc::CalcPlungeLength(gear, at);
    });
    // The input's own feed need not be among the samples, so it is calculated separately. The flag
    // is set last: after a fault it stays false and the text holds the message.
    try {
      curve.AtFeed = calc::CalcPlungeLength(gear, input);
      curve.AtFeedText = calc::FormatResultText(curve.AtFeed);
      curve.AtFeedSucceeded = true;
    } catch (const calc::EMathError& fault) {
      curve.AtFeedText = fault.what();
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

}  // namespace

std::vector<TFeedCurve> SweepFeed(calc::TGearType gear, const calc::TPlungeInput& input,
                                  const std::vector<double>& feeds) {
  return gear == calc::gtSpur ? Sweep(gear, input, feeds, calc::SpurFormulas)
                              : Sweep(gear, input, feeds, calc::HelicalFormulas);
}

QString FeedText(double feed) {
  std::string text = calc::FormatResultText(feed);
  const std::string suffix = calc::UnitSuffix;
  if (text.size() >= suffix.size() &&
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
    text.resize(text.size() - suffix.size());
  return QString::fromStdString(text);
}

bool ReadFeed(const QString& text, double* feed) {
  try {
    const long double value = calc::ParseDecimal(text.toStdString());
    // Written as a negated <= so that NaN is refused too; *feed is left untouched on failure.
    if (!(std::fabs(value) <= std::numeric_limits<double>::max())) return false;
    *feed = static_cast<double>(value);
    return true;
  } catch (const calc::EConvertError&) {
    return false;
  }
}
