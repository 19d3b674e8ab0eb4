// The result text: at most 15 significant digits, cut from the correctly rounded 18-digit
// value, so that the cut is made on the digits the user would see in a longer form. Cutting
// those 18 digits differs from one rounding straight to 15 digits near a tie: 2.4210724937694449
// has the 18 digits 242107249376944500 and is written 2.42107249376945.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/text.h"

namespace calc {

namespace {

constexpr size_t kSuffixLength = std::char_traits<char>::length(UnitSuffix);

}  // namespace

std::string FormatResultText(double Value, char Point, bool WithUnit) {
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
      char d[15];
      d[0] = exact[0];
      std::memcpy(d + 1, exact + 2, 14);
      int e = 0;  // the exponent after "e+" or "e-"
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
      int n = 15;
      while (d[n - 1] == '0') --n;

      if (e > 15 || e < -3) {
        *p++ = d[0];
        if (n > 1) {
          *p++ = Point;
          std::memcpy(p, d + 1, n - 1);
          p += n - 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, out + sizeof out, e - 1).ptr;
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
  if (!WithUnit) return std::string(out, p);
  std::memcpy(p, UnitSuffix, kSuffixLength);
  return std::string(out, p + kSuffixLength);
}

std::string FormatResultText(double Value) {
  return FormatResultText(Value, DecimalPoint, true);
}

}  // namespace calc
