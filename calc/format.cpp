// The result text: at most 15 significant digits, cut from the correctly rounded 18-digit
// value, so that the cut is made on the digits the user would see in a longer form. Cutting
// those 18 digits differs from one rounding straight to 15 digits near a tie: 2.4210724937694449
// has the 18 digits 242107249376944500 and is written 2.42107249376945.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/calc.h"

namespace calc {

namespace {

constexpr size_t SuffixLength = std::char_traits<char>::length(UnitSuffix);

__extension__ typedef unsigned __int128 Wide;

// 10^0 ... 10^21, enough to scale 2^-10 up to 18 digits.
constexpr Wide Pow10(int k) {
  Wide p = 1;
  while (k-- > 0) p *= 10;
  return p;
}
constexpr Wide kPow10[22] = {Pow10(0),  Pow10(1),  Pow10(2),  Pow10(3),  Pow10(4),  Pow10(5),
                             Pow10(6),  Pow10(7),  Pow10(8),  Pow10(9),  Pow10(10), Pow10(11),
                             Pow10(12), Pow10(13), Pow10(14), Pow10(15), Pow10(16), Pow10(17),
                             Pow10(18), Pow10(19), Pow10(20), Pow10(21)};
constexpr uint64_t kLow18 = 100000000000000000u;  // 10^17, the smallest 18-digit number

// The 18 significant digits of a positive value, correctly rounded with ties to even, and its
// decimal exponent (value = d1.d2...d18 * 10^exponent). Between 2^-10 and 2^49 (where the
// results of the formulas lie) the digits come straight from the value's integer significand
// and power of two, m * 2^q * 10^k in 128 bits; elsewhere from the library.
void EighteenDigits(double value, char digits[18], int& exponent) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  if (biased >= 1023 - 10 && biased < 1023 + 49) {
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int shift = 1075 - biased;  // value = m / 2^shift, shift in 3 ... 62
    // floor(log10(value)) or one less (78913 / 2^18 is log10(2) closely enough for these
    // exponents); an integer part of 19 digits tells the latter.
    int e = (biased - 1023) * 78913 >> 18;
    Wide scaled = m * kPow10[17 - e];
    if ((scaled >> shift) >= Wide{kLow18} * 10) scaled = m * kPow10[17 - ++e];
    uint64_t n = static_cast<uint64_t>(scaled >> shift);
    const Wide rest = scaled & ((Wide{1} << shift) - 1), half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (n & 1))) ++n;
    if (n == kLow18 * 10) {  // rounded up to 10^18
      n = kLow18;
      ++e;
    }
    std::to_chars(digits, digits + 18, n);
    exponent = e;
    return;
  }
  // d.ddddddddddddddddde±x
  char exact[32];
  const std::to_chars_result r =
      std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 17);
  digits[0] = exact[0];
  std::memcpy(digits + 1, exact + 2, 17);
  int e = 0;  // the exponent after "e+" or "e-"
  for (const char* x = exact + 21; x < r.ptr; ++x) e = e * 10 + (*x - '0');
  exponent = exact[20] == '-' ? -e : e;
}

}  // namespace

std::string FormatResultText(double Value) {
  // Sign, 15 digits, the point, three leading zeros or "E-324", the suffix: under 32 bytes.
  char out[32];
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
      char d[18];
      int e;
      EighteenDigits(std::fabs(Value), d, e);
      ++e;  // Value = 0.d1...d15 * 10^e
      if (d[15] >= '5') {
        int i = 14;
        while (i >= 0 && d[i] == '9') d[i--] = '0';
        if (i >= 0) {
          ++d[i];
        } else {  // all nines: the single digit 1, one place higher
          d[0] = '1';
          ++e;
        }
      }
      int n = 15;
      while (d[n - 1] == '0') --n;

      if (e > 15 || e < -3) {
        *p++ = d[0];
        if (n > 1) {
          *p++ = DecimalPoint;
          std::memcpy(p, d + 1, n - 1);
          p += n - 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, out + sizeof out, e - 1).ptr;
      } else if (e <= 0) {
        *p++ = '0';
        *p++ = DecimalPoint;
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
        *p++ = DecimalPoint;
        std::memcpy(p, d + e, n - e);
        p += n - e;
      }
    }
  }
  std::memcpy(p, UnitSuffix, SuffixLength);
  return std::string(out, p + SuffixLength);
}

}  // namespace calc
