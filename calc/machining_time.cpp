#include "calc/machining_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "calc/arithmetic.h"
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

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Whether |x| > the largest double, 0x1.fffffffffffffp1023: its exponent, then its significand
// of 53 ones and 11 zeros.
bool BeyondDoubles(Extended x) {
  constexpr int kLargest = Extended::kBias + 1023;
  return x.BiasedExponent() > kLargest ||
         (x.BiasedExponent() == kLargest && x.Significand() > 0xfffffffffffff800);
}

// Reads a field's text by its rule; on a broken rule adds its error and returns false.
bool ReadField(std::string_view text, char point, const TTimeInputField& field, double& value,
               std::vector<TTimeFieldError>& errors) {
  auto broken = [&](TTimeErrorCode code) {
    errors.push_back({field.Field, code, point});
    return false;
  };
  if (IsBlank(text)) return broken(TTimeErrorCode::Empty);
  if (field.Rule == TTimeFieldRule::WholeAtLeastOne) {
    int32_t whole = 0;
    if (!TryParseWholeNumber(text, whole)) return broken(TTimeErrorCode::NotWhole);
    if (whole < 1) return broken(TTimeErrorCode::LessThanOne);
    value = whole;
    return true;
  }
  // ParseDecimal's value, taken from the software type (the same bits on either back end) and
  // narrowed as a store to double rounds it: no x87 load and store on the way.
  Extended wide;
  if (!detail::TryReadDecimal<detail::SoftArithmetic>(text, point, wide))
    return broken(TTimeErrorCode::NotANumber);
  if (BeyondDoubles(wide)) return broken(TTimeErrorCode::TooLarge);
  unsigned ignored = 0;
  value = ExtendedToDouble(wide, ignored);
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

std::string_view* TTimeRequestView::FieldText(TTimeField Field) {
  return const_cast<std::string_view*>(
      static_cast<const TTimeRequestView*>(this)->FieldText(Field));
}

const std::string_view* TTimeRequestView::FieldText(TTimeField Field) const {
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

TTimeRequestView ViewOf(const TTimeRequest& Request) {
  TTimeRequestView view;
  for (const TTimeInputField& field : kTimeInputFields)
    *view.FieldText(field.Field) = *Request.FieldText(field.Field);
  view.SpeedSource = Request.SpeedSource;
  view.DecimalPoint = Request.DecimalPoint;
  return view;
}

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

TTimeInputs ConvertTimeInputs(const TTimeRequest& Request) {
  return ConvertTimeInputsView(ViewOf(Request));
}

TTimeInputs ConvertTimeInputsView(const TTimeRequestView& Request) {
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
                                     : LosFaultTime(row.Fault));
    eligible.push_back(ComparedForShortest(row));
  }
  out.Shortest = ShortestTimes(out.Rows, eligible);
  return out;
}

// Time grows without bound as the feed nears 0, so a range containing 0 gets a gap of a tenth of
// its larger end: -2 to 3 gives 0.3, while 1 to 4 gives 0.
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

// |Minutes| · 100 rounded to an integer, to nearest with ties to even, as printf's "%.2f"
// rounds the exact binary value. Below 1e13 the product is below 2^50: with Minutes = m · 2^q
// it is m · 25 · 2^(q + 2), an integer times a power of two, so the rounding is a shift and a
// look at the bits shifted out.
uint64_t Hundredths(double minutes) {
  uint64_t bits = 0;
  std::memcpy(&bits, &minutes, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  // Subnormals have the exponent of the smallest normal and no integer bit.
  const uint64_t m = biased == 0 ? fraction : fraction | uint64_t{1} << 52;
  const int q = (biased == 0 ? 1 : biased) - 1075;
  const uint64_t n = m * 25;  // below 2^58
  const int shift = -(q + 2);
  if (shift <= 0) return n << -shift;  // an integer already, below 2^50
  if (shift > 59) return 0;            // below a quarter
  const uint64_t whole = n >> shift, rest = n & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  return whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
}

}  // namespace

char* WriteTimeFigure(char* out, double Minutes, char Point) {
  if (!(std::fabs(Minutes) < kFixedTimeLimit)) return WriteResultText(out, Minutes, Point, false);
  // printf("%.2f")'s text, its separator replaced by Point: the sign of a negative value (also
  // of one that rounds to zero, and of -0), the whole part, two decimals.
  char* p = out;
  if (std::signbit(Minutes)) *p++ = '-';
  const uint64_t hundredths = Hundredths(Minutes);
  p = std::to_chars(p, out + kTimeFigureMax, hundredths / 100).ptr;
  const unsigned cents = static_cast<unsigned>(hundredths % 100);
  p[0] = Point;
  p[1] = static_cast<char>('0' + cents / 10);
  p[2] = static_cast<char>('0' + cents % 10);
  return p + 3;
}

std::string FormatTimeFigure(double Minutes, char Point) {
  char out[kTimeFigureMax];
  return std::string(out, WriteTimeFigure(out, Minutes, Point));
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
