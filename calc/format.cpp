// The result text: at most 15 significant digits, cut from the correctly rounded 18-digit
// value, so that the cut is made on the digits the user would see in a longer form. Cutting
// those 18 digits differs from one rounding straight to 15 digits near a tie: 2.4210724937694449
// has the 18 digits 242107249376944500 and is written 2.42107249376945.
//
// With x the value scaled into [10^14, 10^15), the 18 digits are x · 1000 rounded to an
// integer, and cutting them (a 16th digit of 5 or more rounds up) gives floor(x) + 1 exactly
// when the fraction of x is at least 0.4995: below it the last three of the 18 digits are at
// most 499, from it on at least 500, or all zeros after a carry into floor(x) + 1 once the
// fraction reaches 0.9995. Over most of the double range x is formed exactly in 128-bit
// integers, which is much faster than the library's 18-digit conversion; elsewhere that
// conversion runs.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/text.h"

namespace calc {

namespace {

constexpr size_t kSuffixLength = std::char_traits<char>::length(UnitSuffix);

using u128 = unsigned __int128;

constexpr uint64_t kLowest = 100000000000000;  // 10^14
constexpr uint64_t kBeyond = 10 * kLowest;     // 10^15

// 5^i below 2^64, so that a 53-bit significand times one fits 128 bits.
constexpr int kMaxFivePower = 27;
constexpr std::array<uint64_t, kMaxFivePower + 1> kPowersOfFive = [] {
  std::array<uint64_t, kMaxFivePower + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxFivePower; ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// floor(x) and whether frac(x) >= 0.4995 = 999 / 2000, for x = m · 2^q · 10^k, exactly. False
// when |k| is beyond the table or x is plainly outside [10^14, 10^15).
bool Scaled(uint64_t m, int q, int k, uint64_t& whole, bool& up) {
  if (k >= 0) {
    // x = m · 5^k · 2^(q + k), a numerator below 2^117 over a power of two.
    if (k > kMaxFivePower) return false;
    const u128 n = static_cast<u128>(m) * kPowersOfFive[k];
    const int shift = -(q + k);
    // n >= 2^52 and x < 2^50 need a shift of at least 3; past 116 x is below 1.
    if (shift < 3 || shift > 116) return false;
    const u128 w = n >> shift;
    if (w >= kBeyond) return false;
    const u128 fraction = n & ((u128{1} << shift) - 1);
    whole = static_cast<uint64_t>(w);
    up = fraction * 2000 >= u128{999} << shift;
    return true;
  }
  // x = m · 2^(q - j) / 5^j with j = -k.
  const int j = -k;
  if (j > kMaxFivePower) return false;
  const uint64_t five = kPowersOfFive[j];
  const int shift = q - j;
  u128 w = 0, rest = 0, divisor = 0;
  if (shift >= 0) {
    // x < 2^50 needs a numerator below 2^50 · 5^j < 2^113.
    if (shift > 60) return false;
    const u128 n = static_cast<u128>(m) << shift;
    w = n / five;
    rest = n % five;
    divisor = five;
  } else {
    // x >= 1 needs a divisor 5^j · 2^-shift of at most m < 2^53.
    if (-shift > 53) return false;
    divisor = static_cast<u128>(five) << -shift;
    if (divisor > m) return false;
    w = m / static_cast<uint64_t>(divisor);
    rest = m % static_cast<uint64_t>(divisor);
  }
  if (w >= kBeyond) return false;
  whole = static_cast<uint64_t>(w);
  up = rest * 2000 >= divisor * 999;
  return true;
}

// "00" to "99".
constexpr std::array<char, 200> kPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WritePair(char* out, uint32_t pair) {
  std::memcpy(out, &kPairs[2 * pair], 2);
}

// The 15 digits of a positive finite value found in integers, Value = 0.d1...d15 · 10^e; false
// where it is left to the library.
bool DigitsInIntegers(double value, char (&d)[15], int& e) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) return false;  // subnormal: far below the range of the table
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int q = biased - 1075;  // value = m · 2^q
  // 2^top <= value < 2^(top + 1), so 10^E <= value < 10^(E + 1) for E = floor(top · log10 2)
  // or one more (78913 / 2^18 is log10 2 closely enough for every double exponent).
  const int top = q + 52;
  int exponent = static_cast<int>((static_cast<int64_t>(top) * 78913) >> 18);
  uint64_t whole = 0;
  bool up = false;
  if (!Scaled(m, q, 14 - exponent, whole, up)) {
    ++exponent;
    if (!Scaled(m, q, 14 - exponent, whole, up)) return false;
  }
  if (whole < kLowest) return false;  // not seen; the library's routine stays correct
  uint64_t digits = whole + (up ? 1 : 0);
  e = exponent + 1;
  if (digits == kBeyond) {  // all nines: the single digit 1, one place higher
    digits = kLowest;
    ++e;
  }
  // Two independent halves of 7 and 8 digits, each in pairs, keep the divisions short.
  const auto high = static_cast<uint32_t>(digits / 100000000);
  const auto low = static_cast<uint32_t>(digits % 100000000);
  d[0] = static_cast<char>('0' + high / 1000000);
  WritePair(d + 1, high / 10000 % 100);
  WritePair(d + 3, high / 100 % 100);
  WritePair(d + 5, high % 100);
  WritePair(d + 7, low / 1000000);
  WritePair(d + 9, low / 10000 % 100);
  WritePair(d + 11, low / 100 % 100);
  WritePair(d + 13, low % 100);
  return true;
}

void ExactResultDigits(double Value, char (&d)[15], int& e) {
  // d.ddddddddddddddddde±x: 18 significant digits, rounded to nearest with ties to even.
  // The build chooses the routine: std::to_chars where the C++ library has it for doubles,
  // else the C library's printf, which is exact in glibc and musl; both write the same.
  char exact[32];
#if HOBCALC_DIGITS_SNPRINTF
  const int length = std::snprintf(exact, sizeof exact, "%.17e", std::fabs(Value));
  const struct { const char* ptr; } r = {exact + length};
#else
  const std::to_chars_result r = std::to_chars(exact, exact + sizeof exact, std::fabs(Value),
                                               std::chars_format::scientific, 17);
#endif
  d[0] = exact[0];
  std::memcpy(d + 1, exact + 2, 14);
  e = 0;  // the exponent after "e+" or "e-"
  for (const char* x = exact + 21; x < r.ptr; ++x) e = e * 10 + (*x - '0');
  e = (exact[20] == '-' ? -e : e) + 1;  // Value = 0.d1...d15 * 10^e
  if (exact[16] >= '5') {
    int i = 14;
    while (i >= 0 && d[i] == '9') d[i--] = '0';
    if (i >= 0) {
      ++d[i];
    } else {  // all nines: the single digit 1, one place higher
      d[0] = '1';
      ++e;
    }
  }
}

// The number of digits without the trailing zeros; d[0] is never zero. Eight digits at a time:
// in a little-endian word the last digit is the top byte.
int SignificantDigits(const char (&d)[15]) {
  constexpr uint64_t kZeros = 0x3030303030303030;
  uint64_t last = 0, first = 0;
  std::memcpy(&last, d + 7, 8);
  std::memcpy(&first, d, 8);
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    last ^= kZeros;
    if (last != 0) return 15 - __builtin_clzll(last) / 8;
    return 8 - __builtin_clzll(first ^ kZeros) / 8;
  } else {
    int n = 15;
    while (d[n - 1] == '0') --n;
    return n;
  }
}

}  // namespace

namespace detail {

char* WriteResultText(char* out, double Value, char Point, bool WithUnit, bool Exact) {
  char* p = out;
  if (std::isnan(Value)) {
    std::memcpy(p, "NAN", 3);
    p += 3;
  } else {
    if (std::signbit(Value)) *p++ = '-';
    if (Value == 0) {
      p = out;
      *p++ = '0';
    } else if (std::isinf(Value)) {
      std::memcpy(p, "INF", 3);
      p += 3;
    } else {
      char d[15];
      int e = 0;
      if (Exact || !DigitsInIntegers(std::fabs(Value), d, e)) ExactResultDigits(Value, d, e);
      const int n = SignificantDigits(d);

      if (e > 15 || e < -3) {
        *p++ = d[0];
        if (n > 1) {
          *p++ = Point;
          std::memcpy(p, d + 1, n - 1);
          p += n - 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, out + kResultTextMax, e - 1).ptr;
      } else if (e <= 0) {
        *p++ = '0';
        *p++ = Point;
        std::memset(p, '0', -e);
        p += -e;
        std::memcpy(p, d, n);
        p += n;
      } else if (n <= e) {
        std::memcpy(p, d, n);
        std::memset(p + n, '0', e - n);
        p += e;
      } else {
        std::memcpy(p, d, e);
        p += e;
        *p++ = Point;
        std::memcpy(p, d + e, n - e);
        p += n - e;
      }
    }
  }
  if (!WithUnit) return p;
  std::memcpy(p, UnitSuffix, kSuffixLength);
  return p + kSuffixLength;
}

}  // namespace detail

char* WriteResultText(char* out, double Value, char Point, bool WithUnit) {
  return detail::WriteResultText(out, Value, Point, WithUnit, false);
}

std::string FormatResultText(double Value, char Point, bool WithUnit) {
  char out[kResultTextMax];
  return std::string(out, WriteResultText(out, Value, Point, WithUnit));
}

std::string FormatResultText(double Value) {
  return FormatResultText(Value, DecimalPoint, true);
}

}  // namespace calc
