#include "calc/machining_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "calc/faults.h"
#include "calc/text.h"

namespace calc {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The fields are read into arrays indexed by TTimeField.
constexpr bool InFieldOrder() {
  for (size_t i = 0; i < kTimeInputCount; ++i)
    if (static_cast<size_t>(kTimeInputFields[i].Field) != i) return false;
  return true;
}
static_assert(InFieldOrder());

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Reads a field's text by its rule; on a broken rule adds its error and returns false.
bool ReadField(const std::string& text, char point, const TTimeInputField& field, double& value,
               std::vector<TTimeFieldError>& errors) {
  auto broken = [&](TTimeErrorCode code) {
    errors.push_back({field.Field, code, point});
    return false;
  };
  if (IsBlank(text)) return broken(TTimeErrorCode::Empty);
  if (field.Rule == TTimeFieldRule::WholeAtLeastOne) {
    int32_t whole;
    try {
      whole = ParseWholeNumber(text);
    } catch (const EConvertError&) {
      return broken(TTimeErrorCode::NotWhole);
    }
    if (whole < 1) return broken(TTimeErrorCode::LessThanOne);
    value = whole;
    return true;
  }
  long double wide;
  try {
    wide = ParseDecimal(text, point);
  } catch (const EConvertError&) {
    return broken(TTimeErrorCode::NotANumber);
  }
  if (std::fabs(wide) > std::numeric_limits<double>::max()) return broken(TTimeErrorCode::TooLarge);
  value = static_cast<double>(wide);
  if (field.Rule == TTimeFieldRule::NotNegative && value < 0)
    return broken(TTimeErrorCode::Negative);
  if (field.Rule == TTimeFieldRule::Positive && !(value > 0))
    return broken(TTimeErrorCode::NotPositive);
  return true;
}

}  // namespace

std::string* TTimeRequest::FieldText(TTimeField Field) {
  return const_cast<std::string*>(static_cast<const TTimeRequest*>(this)->FieldText(Field));
}

const std::string* TTimeRequest::FieldText(TTimeField Field) const {
  switch (Field) {
    case TTimeField::FaceWidth:
      return &FaceWidthText;
    case TTimeField::Overrun:
      return &OverrunText;
    case TTimeField::Starts:
      return &StartsText;
    case TTimeField::HobSpeed:
      return &HobSpeedText;
    case TTimeField::CuttingSpeed:
      return &CuttingSpeedText;
    case TTimeField::HobDiameter:
      return &HobDiameterText;
    case TTimeField::Teeth:
    case TTimeField::Feed:
      break;
  }
  return nullptr;
}

const TTimeFieldError* TTimeInputs::ErrorFor(TTimeField Field) const {
  for (const TTimeFieldError& error : Errors)
    if (error.Field == Field) return &error;
  return nullptr;
}

double HobSpeedFromCuttingSpeed(double CuttingSpeed, double HobDiameter) {
  return 1000.0 * CuttingSpeed / (kPi * HobDiameter);
}

TTimeInputs ConvertTimeInputs(const TTimeRequest& Request) {
  TTimeInputs out;
  TTimeInput& in = out.Input;
  const bool direct = Request.SpeedSource == THobSpeedSource::HobSpeed;
  double values[kTimeInputCount] = {};
  bool usable[kTimeInputCount] = {};
  for (size_t i = 0; i < kTimeInputCount; ++i) {
    const TTimeInputField& field = kTimeInputFields[i];
    // Only the fields of the chosen speed source are read.
    const bool speed = field.Field == TTimeField::HobSpeed;
    const bool cutting =
        field.Field == TTimeField::CuttingSpeed || field.Field == TTimeField::HobDiameter;
    if ((speed && !direct) || (cutting && direct)) continue;
    usable[i] = ReadField(*Request.FieldText(field.Field), Request.DecimalPoint, field, values[i],
                          out.Errors);
  }
  auto value = [&](TTimeField field) { return values[static_cast<size_t>(field)]; };
  auto read = [&](TTimeField field) { return usable[static_cast<size_t>(field)]; };
  if (read(TTimeField::FaceWidth)) in.FaceWidth = value(TTimeField::FaceWidth);
  if (read(TTimeField::Overrun)) in.Overrun = value(TTimeField::Overrun);
  if (read(TTimeField::Starts)) in.Starts = static_cast<int32_t>(value(TTimeField::Starts));
  if (direct) {
    if (read(TTimeField::HobSpeed)) in.HobSpeed = value(TTimeField::HobSpeed);
  } else if (read(TTimeField::CuttingSpeed) && read(TTimeField::HobDiameter)) {
    in.HobSpeed =
        HobSpeedFromCuttingSpeed(value(TTimeField::CuttingSpeed), value(TTimeField::HobDiameter));
    // Both positive and finite, yet their quotient can leave the range of doubles.
    if (!std::isfinite(in.HobSpeed) || !(in.HobSpeed > 0))
      out.Errors.push_back(
          {TTimeField::CuttingSpeed, TTimeErrorCode::HobSpeedOutOfRange, Request.DecimalPoint});
  }
  return out;
}

TMachiningTime CalcMachiningTime(const TTimeInput& Input, int32_t Teeth, double Feed, double Los) {
  TMachiningTime out;
  out.Stroke = Input.FaceWidth + Los + Input.Overrun;
  if (!std::isfinite(out.Stroke)) {
    out.Fault = TTimeFault::Overflow;
    return out;
  }
  if (Teeth <= 0) {
    out.Fault = TTimeFault::Teeth;
    return out;
  }
  if (Feed == 0) {
    out.Fault = TTimeFault::ZeroFeed;
    return out;
  }
  out.Time = Teeth * out.Stroke / (Input.HobSpeed * Input.Starts * std::fabs(Feed));
  if (!std::isfinite(out.Time)) out.Fault = TTimeFault::Overflow;
  return out;
}

TMachiningTime LosFaultTime(TFaultKind LosFault) {
  TMachiningTime out;
  out.Fault = TTimeFault::Los;
  out.LosFault = LosFault;
  return out;
}

std::vector<bool> ShortestTimes(const std::vector<TMachiningTime>& Rows,
                                const std::vector<bool>& Eligible) {
  auto counts = [&](size_t i) { return Rows[i].Succeeded() && (Eligible.empty() || Eligible[i]); };
  double least = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < Rows.size(); ++i)
    if (counts(i) && Rows[i].Time < least) least = Rows[i].Time;
  std::vector<bool> marks(Rows.size(), false);
  for (size_t i = 0; i < Rows.size(); ++i) marks[i] = counts(i) && Rows[i].Time == least;
  return marks;
}

TAllVariantTimes CalcAllVariantTimes(const TPlungeInput& Input, const TAllVariants& Variants,
                                     const TTimeInput& Time) {
  TAllVariantTimes out;
  std::vector<bool> eligible;
  for (const TVariantOutcome& row : Variants.Rows) {
    out.Rows.push_back(row.Succeeded ? CalcMachiningTime(Time, Input.Teeth, Input.Feed, row.Los)
                                     : LosFaultTime(row.Fault));
    eligible.push_back(ComparedForShortest(row));
  }
  out.Shortest = ShortestTimes(out.Rows, eligible);
  return out;
}

double TimePlotZeroGap(double From, double To) {
  return From <= 0 && 0 <= To ? 0.1 * std::max(std::fabs(From), std::fabs(To)) : 0.0;
}

std::vector<FeedCurve> TimeCurves(const std::vector<FeedCurve>& LosCurves,
                                  const std::vector<double>& Feeds, const TTimeInput& Time,
                                  int32_t Teeth, double Feed, double ZeroGap) {
  std::vector<FeedCurve> out;
  for (const FeedCurve& curve : LosCurves) {
    FeedCurve time;
    time.Pair = curve.Pair;
    time.Values.resize(curve.Values.size());
    for (size_t i = 0; i < curve.Values.size() && i < Feeds.size(); ++i) {
      if (!curve.Values[i] || !(std::fabs(Feeds[i]) > ZeroGap)) continue;
      const TMachiningTime t = CalcMachiningTime(Time, Teeth, Feeds[i], *curve.Values[i]);
      if (t.Succeeded()) time.Values[i] = t.Time;
    }
    if (curve.AtFeedSucceeded) {
      const TMachiningTime t = CalcMachiningTime(Time, Teeth, Feed, curve.AtFeed);
      time.AtFeedSucceeded = t.Succeeded();
      time.AtFeed = t.Time;
    }
    out.push_back(std::move(time));
  }
  return out;
}

namespace {
// From here on two decimals would ask for more than the 15 digits a result shows.
constexpr double kFixedTimeLimit = 1e13;
}  // namespace

std::string FormatTimeFigure(double Minutes, char Point) {
  if (!(std::fabs(Minutes) < kFixedTimeLimit)) return FormatResultText(Minutes, Point, false);
  // printf's rounding is exact; its separator (whatever LC_NUMERIC gives) is replaced, and
  // below 1e13 the digits are never grouped. The WebAssembly library has no floating-point
  // std::to_chars with a precision.
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.2f", Minutes);
  std::string text(digits, static_cast<size_t>(length));
  text[text.size() - 3] = Point;
  return text;
}

std::string FormatMinSecText(double Minutes) {
  if (!(std::fabs(Minutes) < kFixedTimeLimit)) return {};
  const long long seconds = std::llround(std::fabs(Minutes) * 60.0);
  std::string text = Minutes < 0 && seconds != 0 ? "-" : "";
  const long long s = seconds % 60;
  text += std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
  return text;
}

}  // namespace calc
