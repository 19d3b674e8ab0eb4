// The result text: at most 15 significant digits, taken from the exact 18-digit value so that
// the cut to 15 digits is made on the digits the user would see in a longer form.
#include <algorithm>
#include <cmath>

#include "calc/calc.h"
#include "calc/exact_digits.h"

namespace calc {

std::string FormatResultText(double Value) {
  std::string text;
  if (std::isnan(Value)) return "NAN" + std::string(UnitSuffix);
  if (std::signbit(Value)) text += '-';
  if (std::isinf(Value)) return text + "INF" + UnitSuffix;
  if (Value == 0) return "0" + std::string(UnitSuffix);

  const detail::TDecimal18 exact = detail::ExactDigits18(std::fabs(Value));
  uint64_t digits = exact.Digits / 1000;
  if (exact.Digits % 1000 >= 500) ++digits;
  int e = exact.Exponent + 18;  // Value = 0.d1...d15 * 10^e
  if (digits == 1000000000000000u) {
    digits = 100000000000000u;
    ++e;
  }
  char d[16];
  for (int i = 14; i >= 0; --i, digits /= 10) d[i] = static_cast<char>('0' + digits % 10);
  int n = 15;
  while (d[n - 1] == '0') --n;

  if (e > 15 || e < -3) {
    text += d[0];
    if (n > 1) {
      text += DecimalPoint;
      text.append(d + 1, n - 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
  } else if (e <= 0) {
    text += '0';
    text += DecimalPoint;
    text.append(-e, '0');
    text.append(d, n);
  } else {
    text.append(d, std::min(n, e));
    if (n < e) text.append(e - n, '0');
    if (n > e) {
      text += DecimalPoint;
      text.append(d + e, n - e);
    }
  }
  return text + UnitSuffix;
}

}  // namespace calc
