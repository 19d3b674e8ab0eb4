#include "web/binding/page_data.h"

#include <cmath>

#include "ui/windows/VariantHints.h"

namespace web {

// The error report's rule, as the desktop's report applies it (ui/windows/Messages.cpp):
// a full stop after a last character that sorts above '.'.
std::string ReportText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

namespace {

std::string Hand(int k) { return std::string(k > 0 ? "+1, " : "−1, ") + calc::HandWords(k); }

}  // namespace

TSetupWords SetupWords(int32_t number) {
  TSetupWords words;
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  if (!info) return words;
  words.Rotation = calc::RotationWords(info->Rotation);
  words.Feed = std::string(calc::FeedWords(info->Feed)) + (info->FeedSign < 0 ? ", −S" : ", +S");
  words.K0 = Hand(info->K0);
  words.K1 = Hand(info->K1);
  words.Cut = std::string("от ") + info->CutFrom + " по " + info->CutTo;
  words.Los = info->Los == calc::TLosVector::In ? "L_in" : "L_out";
  words.Hint = HelicalVariantHint(number);
  words.FeedSign = info->FeedSign;
  return words;
}

std::string SpurHint(int32_t number) { return SpurVariantHint(number); }

bool IsShortest(const calc::TAllVariants& all, size_t row) {
  return all.Shortest >= 0 && static_cast<size_t>(all.Shortest) == row;
}

bool FeedSignAgrees(const calc::TAllVariants& all, size_t row) {
  (void)all;
  (void)row;
  return true;
}

namespace {

constexpr int kSamples = 241;

// A feed text read as the calculate command reads the feed field.
bool ReadFeed(const std::string& text, char point, double* feed) {
  try {
    *feed = calc::ConvertInputs("0", "0", "0", text, point).Feed;
    return true;
  } catch (const calc::EConvertError&) {
  } catch (const calc::EMathError&) {
  }
  return false;
}

}  // namespace

TCurves SweepCurves(calc::TGearType gear, const calc::TPlungeInput& input,
                    const std::string& fromText, const std::string& toText, char point) {
  TCurves out;
  double from = 0, to = 0;
  if (!ReadFeed(fromText, point, &from) || !ReadFeed(toText, point, &to)) {
    out.RangeError = calc::InputErrorText;
    return out;
  }
  if (!(from < to)) {
    out.RangeError = "Начало диапазона должно быть меньше конца";
    return out;
  }
  for (int i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / (kSamples - 1);
    out.Feeds.push_back(i == kSamples - 1 ? to : from * (1.0 - t) + to * t);
  }
  auto add = [&](const calc::TFormulaPair& pair) {
    TCurve curve;
    curve.Label = std::to_string(pair.First) + "/" + std::to_string(pair.Second);
    calc::TPlungeInput at = input;
    at.VariantNo = pair.First;
    for (const double feed : out.Feeds) {
      at.Feed = feed;
      try {
        curve.Los.push_back(calc::CalcPlungeLength(gear, at));
        curve.Ok.push_back(true);
      } catch (const calc::EMathError&) {
        curve.Los.push_back(0.0);
        curve.Ok.push_back(false);
      }
    }
    out.Curves.push_back(std::move(curve));
  };
  if (gear == calc::gtSpur)
    for (const calc::TFormulaPair& pair : calc::SpurFormulas) add(pair);
  else
    for (const calc::TFormulaPair& pair : calc::HelicalFormulas) add(pair);
  return out;
}

TRange DefaultRange(double feed, char point) {
  return {calc::FormatResultText(feed - 3.0, point, false),
          calc::FormatResultText(feed + 3.0, point, false)};
}

std::string DecimalText(double value, const std::string& point) {
  return calc::FormatResultText(value, point == "," ? ',' : '.', false);
}

}  // namespace web
