/*
 * Turns the typed time fields into numbers and combines them with a Los value and a feed to give
 * the stroke and the machining time. ConvertTimeInputs comes first and gathers errors per field;
 * CalcMachiningTime relies on its input having passed without errors, since it does not test speed
 * or starts itself. The table of variants and the plot curves both go through CalcMachiningTime,
 * so their faults and values agree. A fault of Los travels along as a message in place of a time.
 * The formatters at the end turn the numbers into text.
 */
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

// The field names as the time fields are captioned.
const char* FieldName(TTimeField field) {
  switch (field) {
    case TTimeField::FaceWidth:
      return "Ширина венца b";
    case TTimeField::Overrun:
      return "Перебег Lп";
    case TTimeField::Starts:
      return "Число заходов фрезы k";
    case TTimeField::HobSpeed:
      return "Частота вращения фрезы n₀";
    case TTimeField::CuttingSpeed:
      return "Скорость резания v";
    case TTimeField::HobDiameter:
      return "Наружный диаметр фрезы dₐ₀";
    case TTimeField::Teeth:
      return "Число зубьев z";
    case TTimeField::Feed:
      return "Подача S";
  }
  return "";
}

std::string Rule(TTimeField field, const char* rule) {
  return std::string(FieldName(field)) + ": " + rule;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Positive is for the speeds and the diameter, which enter a quotient; the face width and the
// overrun may be zero.
enum class TLowerBound { NotNegative, Positive };

// Reads a decimal field; on a broken rule adds its message and gives nullopt-like false.
bool ReadDecimal(const std::string& text, char point, TTimeField field, TLowerBound bound,
                 double& value, std::vector<TTimeFieldError>& errors) {
  if (IsBlank(text)) {
    errors.push_back({field, Rule(field, "введите значение")});
    return false;
  }
  // Kept in extended precision so that the range test below sees the number before it is narrowed
  // to a double.
  long double wide;
  try {
    wide = ParseDecimal(text, point);
  } catch (const EConvertError&) {
    const std::string rule = std::string("не число (дробная часть — через «") + point + "»)";
    errors.push_back({field, Rule(field, rule.c_str())});
    return false;
  }
  if (std::fabs(wide) > std::numeric_limits<double>::max()) {
    errors.push_back({field, Rule(field, "слишком большое значение")});
    return false;
  }
  // The bounds are tested after narrowing: a tiny positive number that becomes 0 as a double is
  // refused under Positive. On a broken bound the value has already been stored, so callers must
  // go by the returned bool or the error list.
  value = static_cast<double>(wide);
  if (bound == TLowerBound::NotNegative && value < 0) {
    errors.push_back({field, Rule(field, "значение не может быть отрицательным")});
    return false;
  }
  if (bound == TLowerBound::Positive && !(value > 0)) {
    errors.push_back({field, Rule(field, "значение должно быть больше нуля")});
    return false;
  }
  return true;
}

}  // namespace

// Gives the first error added for the field, or nullptr. The pointer refers into Errors and is
// valid only while that vector is unchanged.
const TTimeFieldError* TTimeInputs::ErrorFor(TTimeField Field) const {
  for (const TTimeFieldError& error : Errors)
    if (error.Field == Field) return &error;
  return nullptr;
}

// A cutting speed of 100 with a diameter of 100 gives 100000 / 314.159, about 318.31 revolutions.
double HobSpeedFromCuttingSpeed(double CuttingSpeed, double HobDiameter) {
  return 1000.0 * CuttingSpeed / (kPi * HobDiameter);
}

// Reading goes on after an error, so one call reports the faulty fields together. Input is usable
// only when Errors is empty.
TTimeInputs ConvertTimeInputs(const TTimeRequest& Request) {
  TTimeInputs out;
  TTimeInput& in = out.Input;
  std::vector<TTimeFieldError>& errors = out.Errors;
  const char point = Request.DecimalPoint;
  ReadDecimal(Request.FaceWidthText, point, TTimeField::FaceWidth, TLowerBound::NotNegative,
              in.FaceWidth, errors);
  ReadDecimal(Request.OverrunText, point, TTimeField::Overrun, TLowerBound::NotNegative, in.Overrun,
              errors);

  if (IsBlank(Request.StartsText)) {
    errors.push_back({TTimeField::Starts, Rule(TTimeField::Starts, "введите значение")});
  } else {
    try {
      in.Starts = ParseWholeNumber(Request.StartsText);
      if (in.Starts < 1)
        errors.push_back({TTimeField::Starts, Rule(TTimeField::Starts, "нужно не меньше 1")});
    } catch (const EConvertError&) {
      errors.push_back({TTimeField::Starts, Rule(TTimeField::Starts, "нужно целое число")});
    }
  }

  // Only the fields of the chosen source are read; text left in the other source's fields raises
  // no error.
  if (Request.SpeedSource == THobSpeedSource::HobSpeed) {
    ReadDecimal(Request.HobSpeedText, point, TTimeField::HobSpeed, TLowerBound::Positive,
                in.HobSpeed, errors);
  } else {
    // Both fields are read before either result is tested, so that two bad texts give two
    // messages.
    double v = 0, d = 0;
    const bool haveV = ReadDecimal(Request.CuttingSpeedText, point, TTimeField::CuttingSpeed,
                                   TLowerBound::Positive, v, errors);
    const bool haveD = ReadDecimal(Request.HobDiameterText, point, TTimeField::HobDiameter,
                                   TLowerBound::Positive, d, errors);
    if (haveV && haveD) {
      in.HobSpeed = HobSpeedFromCuttingSpeed(v, d);
      // Both positive and finite, yet their quotient can leave the range of doubles.
      if (!std::isfinite(in.HobSpeed) || !(in.HobSpeed > 0))
        errors.push_back({TTimeField::CuttingSpeed,
                          Rule(TTimeField::CuttingSpeed,
                               "частота n₀ = 1000·v/(π·dₐ₀) выходит за пределы чисел")});
    }
  }
  return out;
}

// Time is teeth · stroke / (speed · starts · |feed|). With width 20, Los 8 and overrun 2 the
// stroke is 30; 40 teeth, speed 100, one start and feed 2 then give 1200 / 200 = 6. The stroke is
// set before the teeth and feed are checked, so it is still filled in when one of those faults is
// reported.
TMachiningTime CalcMachiningTime(const TTimeInput& Input, int32_t Teeth, double Feed, double Los) {
  TMachiningTime out;
  out.Stroke = Input.FaceWidth + Los + Input.Overrun;
  if (!std::isfinite(out.Stroke)) {
    out.Fault = TTimeFault::Overflow;
    out.Message = EOverflow().what();
    return out;
  }
  if (Teeth <= 0) {
    out.Fault = TTimeFault::Teeth;
    out.Message = Rule(TTimeField::Teeth, "для основного времени нужно больше нуля");
    return out;
  }
  if (Feed == 0) {
    out.Fault = TTimeFault::ZeroFeed;
    out.Message = Rule(TTimeField::Feed, "при S = 0 основное время не определено");
    return out;
  }
  // The feed's sign gives only a direction, so its magnitude is used.
  out.Time = Teeth * out.Stroke / (Input.HobSpeed * Input.Starts * std::fabs(Feed));
  if (!std::isfinite(out.Time)) {
    out.Fault = TTimeFault::Overflow;
    out.Message = EOverflow().what();
  }
  return out;
}

TMachiningTime LosFaultTime(const std::string& LosMessage) {
  TMachiningTime out;
  out.Fault = TTimeFault::Los;
  out.Message = LosMessage;
  return out;
}

// Marks each row whose time equals the least one, so ties are all marked: 6, 5, 5 marks the last
// two. An empty Eligible admits every row; otherwise it needs an entry for each row. With no row
// that counts, nothing is marked.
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
                                     : LosFaultTime(row.Text));
    // A row whose feed sign does not match still gets its time, but cannot be marked as shortest.
    eligible.push_back(row.FeedSignMatches);
  }
  out.Shortest = ShortestTimes(out.Rows, eligible);
  return out;
}

// Time grows without bound as the feed nears 0, so a range containing 0 gets a gap of a tenth of
// its larger end: -2 to 3 gives 0.3, while 1 to 4 gives 0.
double TimePlotZeroGap(double From, double To) {
  return From <= 0 && 0 <= To ? 0.1 * std::max(std::fabs(From), std::fabs(To)) : 0.0;
}

std::vector<FeedCurve> TimeCurves(const std::vector<FeedCurve>& LosCurves, const TTimeInput& Time,
                                  int32_t Teeth, double Feed, char Point, double ZeroGap) {
  std::vector<FeedCurve> out;
  for (const FeedCurve& curve : LosCurves) {
    FeedCurve time;
    time.Pair = curve.Pair;
    for (const FeedSegment& segment : curve.Segments) {
      FeedSegment piece;
      for (const FeedPoint& p : segment) {
        const TMachiningTime t = CalcMachiningTime(Time, Teeth, p.Feed, p.Los);
        // A feed of 0 is left out even with a gap of 0, because its time is a fault. A dropped
        // point ends the piece, so no line is drawn across the gap.
        if (t.Succeeded() && std::fabs(p.Feed) > ZeroGap) {
          piece.push_back({p.Feed, t.Time});
        } else if (!piece.empty()) {
          time.Segments.push_back(std::move(piece));
          // A moved-from vector has an unspecified content; clearing it makes it a valid start for
          // the next piece.
          piece.clear();
        }
      }
      if (!piece.empty()) time.Segments.push_back(std::move(piece));
    }
    time.AtFeedText = curve.AtFeedText;  // the fault of Los stands for the time too
    if (curve.AtFeedSucceeded) {
      // The gap is not applied here: the value at the input's own feed is given even when the
      // curve leaves that feed out.
      const TMachiningTime t = CalcMachiningTime(Time, Teeth, Feed, curve.AtFeed);
      time.AtFeedSucceeded = t.Succeeded();
      time.AtFeed = t.Time;
      time.AtFeedText = t.Succeeded() ? FormatTimeText(t.Time, Point) : t.Message;
    }
    out.push_back(std::move(time));
  }
  return out;
}

std::string FormatStrokeText(double Stroke, char Point) {
  return FormatResultText(Stroke, Point, false) + StrokeUnit;
}

std::string FormatHobSpeedText(double HobSpeed, char Point) {
  return FormatResultText(HobSpeed, Point, false) + HobSpeedUnit;
}

namespace {
// From here on two decimals would ask for more than the 15 digits a result shows.
constexpr double kFixedTimeLimit = 1e13;
}  // namespace

std::string FormatTimeText(double Minutes, char Point) {
  // Written as a negated comparison so that a NaN takes this branch too, along with infinities.
  if (!(std::fabs(Minutes) < kFixedTimeLimit))
    return FormatResultText(Minutes, Point, false) + TimeUnit;
  // printf's rounding is exact; its separator (whatever LC_NUMERIC gives) is replaced, and
  // below 1e13 the digits are never grouped. The WebAssembly library has no floating-point
  // std::to_chars with a precision.
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.2f", Minutes);
  std::string text(digits, static_cast<size_t>(length));
  // Two decimals put the separator third from the end: "12.50" has five characters and its
  // separator at index 2.
  text[text.size() - 3] = Point;
  return text + TimeUnit;
}

std::string FormatMinSecText(double Minutes) {
  if (!(std::fabs(Minutes) < kFixedTimeLimit)) return {};
  // Rounding to whole seconds before splitting keeps the seconds below 60: 2.995 minutes is 179.7
  // s, rounded to 180, and gives 3:00 rather than 2:60. The limit above also keeps the product
  // within long long.
  const long long seconds = std::llround(std::fabs(Minutes) * 60.0);
  // A negative time that rounds to zero seconds gets no minus sign: -0.001 gives 0:00.
  std::string text = Minutes < 0 && seconds != 0 ? "-" : "";
  const long long s = seconds % 60;
  text += std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
  return text;
}

}  // namespace calc
