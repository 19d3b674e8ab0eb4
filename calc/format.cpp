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

// What decides the 15 digits of x: floor(x), and whether frac(x) >= 0.4995 = 999 / 2000 and
// frac(x) >= 0.995 = 199 / 200 (the second for x / 10).
struct Scale {
  uint64_t whole;
  bool up;
  bool upTenth;
};

// Scale for x = m · 2^q · 10^k, m < 2^53, exactly. False when |k| is beyond the table or x is
// plainly outside [10^14, 10^16).
bool Scaled(uint64_t m, int q, int k, Scale& s) {
  u128 w = 0, rest = 0, divisor = 0;  // x = w + rest / divisor
  if (k >= 0) {
    // x = m · 5^k · 2^(q + k), a numerator below 2^116 over a power of two.
    if (k > kMaxFivePower) return false;
    const u128 n = static_cast<u128>(m) * kPowersOfFive[k];
    const int shift = -(q + k);
    // n >= 2^52 and x < 2^54 need a shift of at least 0; past 116 x is below 1.
    if (shift < 0 || shift > 116) return false;
    w = n >> shift;
    rest = n & ((u128{1} << shift) - 1);
    divisor = u128{1} << shift;
  } else {
    // x = m · 2^(q - j) / 5^j with j = -k.
    const int j = -k;
    if (j > kMaxFivePower) return false;
    const uint64_t five = kPowersOfFive[j];
    const int shift = q - j;
    if (shift >= 0) {
      // x < 2^54 needs a numerator below 2^54 · 5^j < 2^117.
      if (shift > 64) return false;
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
  }
  // The divisor is below 2^117 and the rest below it: the products stay inside 128 bits.
  if (w >= 10 * kBeyond) return false;
  s = {static_cast<uint64_t>(w), rest * 2000 >= divisor * 999, rest * 200 >= divisor * 199};
  return true;
}

constexpr uint64_t kZeroDigits = 0x3030303030303030;  // "00000000"

// The eight decimal digits of v < 10^8 as the bytes of a word, the first digit in the lowest
// byte: the halves of four digits, their pairs and the pairs' digits each split at once, every
// part in its own lane of the word.
constexpr uint64_t EightDigits(uint32_t v) {
  const uint64_t halves = v / 10000 | uint64_t{v % 10000} << 32;
  const uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007f0000007f;  // a half / 100
  const uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const uint64_t tens = (pairs * 103 >> 10) & 0x000f000f000f000f;  // a pair / 10
  return (tens | (pairs - tens * 10) << 8) | kZeroDigits;
}
static_assert(EightDigits(12345678) == 0x3837363534333231 && EightDigits(0) == kZeroDigits &&
              EightDigits(99999999) == 0x3939393939393939 &&
              EightDigits(90807) == 0x3730383039303030);

// Sixteen bytes of text as one integer, the first byte lowest, and back.
u128 LoadBytes(const char* in) {
  u128 x = 0;
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    std::memcpy(&x, in, sizeof x);
  } else {
    for (int i = 15; i >= 0; --i) x = x << 8 | static_cast<unsigned char>(in[i]);
  }
  return x;
}

void StoreBytes(char* out, u128 x) {
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    std::memcpy(out, &x, sizeof x);
  } else {
    for (int i = 0; i < 16; ++i, x >>= 8) out[i] = static_cast<char>(x & 0xff);
  }
}

// The bytes with c put in at index at (1 to 14), the rest moved up by one; the last is lost.
u128 Inserted(u128 bytes, int at, char c) {
  const int shift = 8 * at;
  return (bytes & ((u128{1} << shift) - 1)) | u128{static_cast<unsigned char>(c)} << shift |
         (bytes >> shift) << (shift + 8);
}

// The 15 digits of a positive finite value found in integers, Value = 0.d1...d15 · 10^e, as
// the first 15 bytes of d (the last is '0'), and how many of them are left without the trailing
// zeros; false where it is left to the library.
bool DigitsInIntegers(double value, u128& d, int& n, int& e) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) return false;  // subnormal: far below the range of the table
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int q = biased - 1075;  // value = m · 2^q
  // 2^top <= value < 2^(top + 1), so 10^E <= value < 10^(E + 1) for E = floor(top · log10 2)
  // or one more (78913 / 2^18 is log10 2 closely enough for every double exponent): x is
  // first taken for the smaller one.
  const int top = q + 52;
  int exponent = static_cast<int>((static_cast<int64_t>(top) * 78913) >> 18);
  Scale s{};
  if (!Scaled(m, q, 14 - exponent, s)) return false;
  if (s.whole >= kBeyond) {
    // x / 10 = floor(x) / 10 + frac(x) / 10: its fraction reaches 0.4995 from a last digit 5
    // of floor(x) on, or from 4 with frac(x) >= 0.995.
    const uint64_t last = s.whole % 10;
    s.whole /= 10;
    s.up = last >= 5 || (last == 4 && s.upTenth);
    ++exponent;
  }
  if (s.whole < kLowest) return false;  // not seen; the library's routine stays correct
  uint64_t digits = s.whole + (s.up ? 1 : 0);
  e = exponent + 1;
  if (digits == kBeyond) {  // all nines: the single digit 1, one place higher
    digits = kLowest;
    ++e;
  }
  // The first 7 and the last 8 digits, each made whole; the count without the trailing zeros
  // from the highest digit that is not '0' (the top byte of the first word is 0).
  const uint64_t first = EightDigits(static_cast<uint32_t>(digits / 100000000)) >> 8;
  const uint64_t last = EightDigits(static_cast<uint32_t>(digits % 100000000));
  d = first | u128{last} << 56 | u128{'0'} << 120;
  const uint64_t lastDigits = last ^ kZeroDigits;
  n = lastDigits != 0 ? 15 - __builtin_clzll(lastDigits) / 8
                      : 8 - __builtin_clzll(first ^ (kZeroDigits >> 8)) / 8;
  return true;
}

void ExactResultDigits(double Value, u128& digits, int& n, int& e) {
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
  char d[16];
  d[0] = exact[0];
  std::memcpy(d + 1, exact + 2, 14);
  d[15] = '0';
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
  n = 15;
  while (d[n - 1] == '0') --n;
  digits = LoadBytes(d);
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
      // The digits are written 16 bytes at a time, their count then setting the end: every
      // write stays inside the kResultTextMax bytes of out.
      u128 d = 0;
      int n = 0, e = 0;
      if (Exact || !DigitsInIntegers(std::fabs(Value), d, n, e)) ExactResultDigits(Value, d, n, e);

      if (e > 15 || e < -3) {
        if (n > 1) {
          StoreBytes(p, Inserted(d, 1, Point));
          p += n + 1;
        } else {
          *p++ = static_cast<char>(d & 0xff);
        }
        *p++ = 'E';
        p = std::to_chars(p, out + kResultTextMax, e - 1).ptr;
      } else if (e <= 0) {
        *p++ = '0';
        *p++ = Point;
        std::memset(p, '0', 4);
        p += -e;
        StoreBytes(p, d);
        p += n;
      } else if (n <= e) {  // the digits from n on are zeros
        StoreBytes(p, d);
        p += e;
      } else {
        StoreBytes(p, Inserted(d, e, Point));
        p += n + 1;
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

std::string FormatInputText(Extended Value, char Point) {
  unsigned flags = 0;
  const double d = ExtendedToDouble(Value, flags);
  if (std::isfinite(d)) return FormatResultText(d, Point, false);
  // Beyond the double range: 15 digits of the long double, which holds the value exactly, in
  // the same form (d,ddE4000).
  char exact[48];
  std::snprintf(exact, sizeof exact, "%.14LE", ExtendedToLongDouble(Value));
  std::string text(exact);
  const size_t e = text.find('E');
  std::string digits = text.substr(0, e), exponent = text.substr(e + 1);
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  for (char& c : digits)
    if (c == '.') c = Point;
  if (exponent[0] == '+') exponent.erase(0, 1);
  return digits + 'E' + exponent;
}

}  // namespace calc
