#include "calc/feed_sweep.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "calc/arithmetic.h"
#include "calc/text.h"

namespace calc {

namespace {

// Every scaled value stays below this, so that FROM + i·STEP cannot overflow.
constexpr __int128 kLimit = static_cast<__int128>(1000000000000000000) * 1000000000000000000;

// A feed text as digits × 10^power, exactly, with the parts of its typed form a row repeats.
struct Decimal {
  __int128 digits = 0;  // signed
  int power = 0;        // INT_MAX for zero, which fits any scale and must not pick one
  int exponent = 0;     // the value of the typed exponent
  std::string trimmed;  // the text without leading and trailing blanks
  std::string exponentText;
};

[[noreturn]] void Refuse(const std::string& message) {
  throw EConvertError(message);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a text that ParseDecimal accepts.
Decimal ReadExact(const std::string& text, char point) {
  try {
    ParseDecimal(text, point);
  } catch (const EConvertError&) {
    Refuse("'" + text + "' is not a valid number");
  }
  size_t i = 0;
  while (text[i] == ' ') ++i;
  size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  Decimal d;
  d.trimmed = text.substr(i, end - i);
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  auto take = [&](char c) {
    if (d.digits == 0 && c == '0') return;
    if (d.digits >= kLimit / 10) Refuse("'" + text + "' has too many digits");
    d.digits = d.digits * 10 + (c - '0');
  };
  for (; i < end && IsDigit(text[i]); ++i) take(text[i]);
  if (i < end && text[i] == point)
    for (++i; i < end && IsDigit(text[i]); ++i) {
      take(text[i]);
      --d.power;
    }
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    d.exponentText = text.substr(i, end - i);
    ++i;
    const bool minus = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    int e = 0;
    for (; i < end && IsDigit(text[i]); ++i) e = e * 10 + (text[i] - '0');
    d.exponent = minus ? -e : e;  // ParseDecimal has bounded e to 4 digits
    d.power += d.exponent;
  }
  if (d.digits == 0) d.power = INT_MAX;
  if (negative) d.digits = -d.digits;
  return d;
}

__int128 Scale(const Decimal& d, int power, const std::string& range) {
  __int128 v = d.digits;
  if (v == 0) return 0;
  for (int e = d.power; e > power; --e) {
    if (v >= kLimit / 10 || v <= -kLimit / 10) Refuse(range + " spans too many digits");
    v *= 10;
  }
  return v;
}

}  // namespace

FeedSweep FeedSweep::Parse(const std::string& text, char point) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    Refuse("expected FROM:TO:STEP, got '" + text + "'");
  const Decimal from = ReadExact(text.substr(0, first), point);
  const Decimal to = ReadExact(text.substr(first + 1, second - first - 1), point);
  const Decimal step = ReadExact(text.substr(second + 1), point);
  if (step.digits == 0) Refuse("STEP must not be 0");

  // The count is found on the finest scale of the three; the feeds need only FROM's and STEP's.
  const int common = std::min({from.power, to.power, step.power});
  const __int128 fromCommon = Scale(from, common, text);
  const __int128 stepCommon = Scale(step, common, text);
  const __int128 span = Scale(to, common, text) - fromCommon;
  if (span != 0 && (span < 0) != (stepCommon < 0))
    Refuse("STEP leads away from TO in '" + text + "'");
  const __int128 steps = span / stepCommon;
  if (steps >= static_cast<__int128>(kMaxSweepRows))
    Refuse("'" + text + "' gives more than " + std::to_string(kMaxSweepRows) + " feeds");

  FeedSweep sweep;
  sweep.fromText_ = from.trimmed;
  sweep.exponentText_ = from.exponentText;
  sweep.exponent_ = from.exponent;
  sweep.scale_ = std::min(from.power, step.power);
  sweep.from_ = Scale(from, sweep.scale_, text);
  sweep.step_ = Scale(step, sweep.scale_, text);
  sweep.point_ = point;
  sweep.count_ = static_cast<size_t>(steps) + 1;
  return sweep;
}

namespace {

std::string DigitsOf(__int128 magnitude) {
  char buffer[48];
  char* p = buffer + sizeof buffer;
  for (; magnitude != 0; magnitude /= 10)
    *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
  return std::string(p, buffer + sizeof buffer);
}

// digits × 10^power without an exponent, and without the fraction digits it does not need.
std::string Plain(std::string digits, int power, char point) {
  if (power >= 0) return digits.append(static_cast<size_t>(power), '0');
  auto fraction = static_cast<size_t>(-static_cast<int64_t>(power));
  while (fraction > 0 && digits.back() == '0') {
    digits.pop_back();
    --fraction;
  }
  if (fraction == 0) return digits;
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  digits.insert(digits.end() - static_cast<ptrdiff_t>(fraction), point);
  return digits;
}

// Whether the feed field reads the text (a value beyond the double range is read, and faults
// only in the calculation).
bool Readable(const std::string& text, char point) {
  try {
    ParseDecimal(text, point);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

std::string FeedSweep::FeedText(size_t i) const {
  if (i == 0) return fromText_;
  const __int128 v = from_ + static_cast<__int128>(i) * step_;
  if (v == 0) return "0";
  const std::string sign = v < 0 ? "-" : "";
  const std::string digits = DigitsOf(v < 0 ? -v : v);
  // Written against FROM's exponent: digits × 10^(scale_ - exponent_) × 10^exponent_.
  std::string kept = sign + Plain(digits, scale_ - exponent_, point_) + exponentText_;
  if (exponentText_.empty() || Readable(kept, point_)) return kept;
  // Too many digits for the reading (FROM's exponent far from the row's own): the row's exact
  // decimal in its shorter form, without an exponent or as its significant digits with one.
  std::string significant = digits;
  int power = scale_;
  for (; significant.back() == '0'; ++power) significant.pop_back();
  std::string plain = sign + Plain(digits, scale_, point_);
  std::string scientific = sign + significant + exponentText_[0] + std::to_string(power);
  const bool plainRead = Readable(plain, point_), scientificRead = Readable(scientific, point_);
  if (plainRead != scientificRead) return plainRead ? plain : scientific;
  return plain.size() <= scientific.size() ? plain : scientific;
}

FeedReading ReadFeed(const std::string& text, char point) {
  FeedReading reading;
  try {
    reading.Feed = ConvertFeed(text, point);
  } catch (const EConvertError&) {
    reading.Fault = TFaultKind::Input;
  } catch (const EMathError& fault) {
    reading.Fault = FaultKindOf(fault);
  }
  return reading;
}

FeedRangeEnds PlotStartRange(double feed) {
  return {feed - 3.0, feed + 3.0};
}

TPlotRangeFault CheckPlotRange(double from, double to) {
  if (!(from < to)) return TPlotRangeFault::Order;
  // Halves, so that ends far apart cannot overflow the width. Too wide, and curves of a few
  // millimetres per revolution are a line; too narrow for 15 digits, and neither the samples
  // nor the tick labels can be told apart, or the chart keeps its last range.
  const double halfWidth = to / 2 - from / 2;
  if (halfWidth > kWidestPlotRange / 2) return TPlotRangeFault::TooWide;
  const double largest = std::max(std::fabs(from), std::fabs(to));
  if (halfWidth < kNarrowestPlotRange / 2 * largest || halfWidth < kNarrowestPlotWidth / 2)
    return TPlotRangeFault::TooNarrow;
  return TPlotRangeFault::None;
}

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

FeedValues SampleFeeds(const std::vector<double>& feeds, const std::function<double(double)>& los) {
  FeedValues values;
  values.reserve(feeds.size());
  for (const double feed : feeds) {
    try {
      values.emplace_back(los(feed));
    } catch (const EMathError&) {
      values.emplace_back();
    }
  }
  return values;
}

std::vector<FeedSegment> FeedSegments(const std::vector<double>& feeds, const FeedValues& values) {
  std::vector<FeedSegment> segments;
  FeedSegment running;
  for (size_t i = 0; i < feeds.size() && i < values.size(); ++i) {
    if (values[i]) {
      running.push_back({feeds[i], *values[i]});
    } else if (!running.empty()) {
      segments.push_back(std::move(running));
      running.clear();
    }
  }
  if (!running.empty()) segments.push_back(std::move(running));
  return segments;
}

namespace {

template <typename Pairs>
std::vector<FeedCurve> Sweep(TGearType gear, TPlungeInput input, const std::vector<double>& feeds,
                             char point, const Pairs& pairs) {
  detail::ArithmeticScope scope;  // once for every sample of every curve
  std::vector<FeedCurve> curves;
  for (const TFormulaPair& pair : pairs) {
    FeedCurve curve;
    curve.Pair = &pair;
    input.VariantNo = pair.First;
    curve.Values = SampleFeeds(feeds, [&](double feed) {
      TPlungeInput at = input;
      at.Feed = feed;
      return CalcPlungeLength(gear, at);
    });
    try {
      curve.AtFeed = CalcPlungeLength(gear, input);
      curve.AtFeedText = FormatResultText(curve.AtFeed, point, true);
      curve.AtFeedSucceeded = true;
    } catch (const EMathError& fault) {
      curve.AtFeedText = fault.what();
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

}  // namespace

std::vector<FeedCurve> SweepFeed(TGearType gear, const TPlungeInput& input,
                                 const std::vector<double>& feeds, char point) {
  return gear == gtSpur ? Sweep(gear, input, feeds, point, SpurFormulas)
                        : Sweep(gear, input, feeds, point, HelicalFormulas);
}

}  // namespace calc
