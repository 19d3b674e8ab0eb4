/*
 * Parses FROM:TO:STEP into integers that share one power of ten, and writes any feed of the range
 * back as text without floating-point arithmetic. Parse reads the parts with ReadExact, brings
 * them to the smallest exponent with Scale and counts the feeds; FeedText rebuilds feed i from the
 * stored values. For example, -3:3:0.5 is held as from -30, step 5, exponent -1 and count 13.
 */
#include "cli/feed_range.h"

#include <algorithm>
#include <climits>

#include "calc/calc.h"
#include "cli/usage_error.h"

namespace cli {

namespace {

// Every scaled value stays below this, so that FROM + i·STEP cannot overflow.
constexpr __int128 kLimit = static_cast<__int128>(1000000000000000000) * 1000000000000000000;

struct Decimal {
  __int128 digits = 0;  // signed
  int exponent = 0;
};

// Reads a text that ParseDecimal accepts as digits × 10^exponent, exactly.
Decimal ReadExact(const std::string& text, char point) {
  try {
    // Called for its check alone: the scan below relies on an accepted text and does not test the
    // syntax again.
    calc::ParseDecimal(text, point);
  } catch (const calc::EConvertError&) {
    throw UsageError("--sweep: '" + text + "' is not a valid number");
  }
  size_t i = 0;
  while (text[i] == ' ') ++i;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  Decimal d;
  auto take = [&](char c) {
    if (d.digits == 0 && c == '0') return;
    // Tested before the multiplication, so digits stays below kLimit.
    if (d.digits >= kLimit / 10) throw UsageError("--sweep: '" + text + "' has too many digits");
    d.digits = d.digits * 10 + (c - '0');
  };
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) take(text[i]);
  if (i < text.size() && text[i] == point)
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      take(text[i]);
      // Also counts zeros that take() skips: 0.05 becomes digits 5 with exponent -2.
      --d.exponent;
    }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool minus = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    int e = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) e = e * 10 + (text[i] - '0');
    d.exponent += minus ? -e : e;  // ParseDecimal has bounded e to 4 digits
  }
  if (d.digits == 0) d.exponent = INT_MAX;  // zero fits any scale: it must not pick one
  if (negative) d.digits = -d.digits;
  return d;
}

__int128 Scale(const Decimal& d, int exponent, const std::string& range) {
  __int128 v = d.digits;
  // A zero may carry the exponent INT_MAX, which would keep the loop below running about two
  // billion times.
  if (v == 0) return 0;
  for (int e = d.exponent; e > exponent; --e) {
    if (v >= kLimit / 10 || v <= -kLimit / 10)
      throw UsageError("--sweep: " + range + " spans too many digits");
    v *= 10;
  }
  return v;
}

}  // namespace

FeedRange FeedRange::Parse(const std::string& text, char point) {
  const size_t first = text.find(':');
  // Without a first colon second becomes npos too, so one test below covers both missing colons.
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    throw UsageError("--sweep: expected FROM:TO:STEP, got '" + text + "'");
  const Decimal from = ReadExact(text.substr(0, first), point);
  const Decimal to = ReadExact(text.substr(first + 1, second - first - 1), point);
  const Decimal step = ReadExact(text.substr(second + 1), point);
  // Besides preventing a division by zero, this ensures that the smallest exponent comes from a
  // real number and not from a zero's INT_MAX.
  if (step.digits == 0) throw UsageError("--sweep: STEP must not be 0");

  FeedRange range;
  range.point_ = point;
  range.exponent_ = std::min({from.exponent, to.exponent, step.exponent});
  range.from_ = Scale(from, range.exponent_, text);
  range.step_ = Scale(step, range.exponent_, text);
  const __int128 span = Scale(to, range.exponent_, text) - range.from_;
  // With FROM equal to TO the sign of STEP does not matter, and the range holds one feed.
  if (span != 0 && (span < 0) != (range.step_ < 0))
    throw UsageError("--sweep: STEP leads away from TO in '" + text + "'");
  // The division truncates, so TO is left out when no step lands on it: 0:1:0.3 gives 3 steps and
  // 4 feeds, the last 0.9.
  const __int128 steps = span / range.step_;
  if (steps >= static_cast<__int128>(kMaxSweepRows))
    throw UsageError("--sweep: '" + text + "' gives more than " + std::to_string(kMaxSweepRows) +
                     " feeds");
  range.count_ = static_cast<size_t>(steps) + 1;
  return range;
}

// The index must be below Count(); it is not checked here.
std::string FeedRange::FeedText(size_t i) const {
  __int128 v = from_ + static_cast<__int128>(i) * step_;
  // Zero has to leave here, as stripping its trailing zeros below would never end.
  if (v == 0) return "0";
  int e = exponent_;
  while (v % 10 == 0) {
    v /= 10;
    ++e;
  }
  const bool negative = v < 0;
  std::string digits;
  for (__int128 m = negative ? -v : v; m != 0; m /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
  std::string text = negative ? "-" : "";
  const int len = static_cast<int>(digits.size());
  // Plain decimals while they stay short; an exponent for a very large or very small feed.
  if (e >= 0 && e <= 20) return text + digits + std::string(e, '0');
  // The point falls inside the digits: -25 with exponent -1 gives -2.5.
  if (e < 0 && -e < len) return text + digits.substr(0, len + e) + point_ + digits.substr(len + e);
  // Zeros are needed after the point: 5 with exponent -2 gives 0.05.
  if (e < 0 && -e - len <= 20) return text + '0' + point_ + std::string(-e - len, '0') + digits;
  return text + digits + 'E' + std::to_string(e);
}

}  // namespace cli
