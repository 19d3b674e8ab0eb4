#include "web/binding/page_data.h"

#include "presentation/words.h"

namespace web {

namespace {

constexpr presentation::Language kRussian = presentation::Language::Russian;

std::string Hand(int k) {
  return std::string(k > 0 ? "+1, " : "−1, ") + presentation::HandWord(k, kRussian);
}

}  // namespace

TSetupWords SetupWords(int32_t number) {
  TSetupWords words;
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  if (!info) return words;
  words.Rotation = presentation::RotationWord(info->Rotation, kRussian);
  words.Feed = std::string(presentation::FeedWord(info->Feed, kRussian)) + ", " +
               presentation::FeedSignWord(info->FeedSign, kRussian);
  words.K0 = Hand(info->K0);
  words.K1 = Hand(info->K1);
  words.Cut = presentation::CuttingSequence(info->CutFrom, info->CutTo, kRussian);
  words.Los = presentation::LosVectorWord(info->Los);
  return words;
}

std::string GearName(calc::TGearType gear) {
  return presentation::GearTypeWord(gear, kRussian);
}

TCurves SweepCurves(calc::TGearType gear, const calc::TPlungeInput& input,
                    const std::string& fromText, const std::string& toText, char point,
                    const calc::TTimeInput* time) {
  TCurves out;
  const calc::FeedReading from = calc::ReadFeed(fromText, point);
  const calc::FeedReading to = calc::ReadFeed(toText, point);
  if (from.Fault != calc::TFaultKind::None || to.Fault != calc::TFaultKind::None) {
    out.RangeError = calc::InputErrorText;
    return out;
  }
  // An empty or reversed range, or one too wide or too narrow to draw, as the desktop plot.
  if (const char* refusal = calc::PlotRangeRefusal(from.Feed, to.Feed)) {
    out.RangeError = refusal;
    return out;
  }
  out.Feeds = calc::FeedSamples(from.Feed, to.Feed);
  std::vector<calc::FeedCurve> sweeps = calc::SweepFeed(gear, input, out.Feeds, point);
  if (time) {
    sweeps = calc::TimeCurves(sweeps, *time, input.Teeth, input.Feed,
                              calc::TimePlotZeroGap(from.Feed, to.Feed));
  }
  for (const calc::FeedCurve& sweep : sweeps) {
    TCurve curve;
    curve.Label = std::to_string(sweep.Pair->First) + "/" + std::to_string(sweep.Pair->Second);
    curve.Los.assign(out.Feeds.size(), 0.0);
    curve.Ok.assign(out.Feeds.size(), false);
    // The segments hold the feeds in order, leaving out those without a value.
    size_t i = 0;
    for (const calc::FeedSegment& segment : sweep.Segments)
      for (const calc::FeedPoint& p : segment) {
        while (i < out.Feeds.size() && out.Feeds[i] != p.Feed) ++i;
        if (i == out.Feeds.size()) break;
        curve.Los[i] = p.Los;
        curve.Ok[i] = true;
        ++i;
      }
    out.Curves.push_back(std::move(curve));
  }
  return out;
}

TRange DefaultRange(double feed, char point) {
  const calc::FeedRangeEnds ends = calc::PlotStartRange(feed);
  return {calc::FormatResultText(ends.From, point, false),
          calc::FormatResultText(ends.To, point, false)};
}

std::string DecimalText(double value, const std::string& point) {
  return calc::FormatResultText(value, point == "," ? ',' : '.', false);
}

}  // namespace web
