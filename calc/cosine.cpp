#include "calc/cosine.h"

#include <cfloat>
#include <cmath>

namespace calc {

// Dekker's exact product assumes that every double operation rounds once to double.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

namespace {

// π/180 = kRadHi + kRadLo to about 2⁻¹¹⁸.
constexpr double kRadHi = 0x1.1df46a2529d39p-6;
constexpr double kRadLo = 0x1.5c1d8becdd291p-62;

// 1/n!, each rounded once at compile time.
constexpr double InverseFactorial(int n) {
  double f = 1.0;
  for (int i = 2; i <= n; ++i) f *= i;  // exact up to 22!
  return 1.0 / f;
}

struct Pair {
  double Hi;
  double Lo;
};

// a + b = s + e exactly (Knuth).
Pair TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// |a| >= |b|: a + b = s + e exactly.
Pair FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo, each with at most 26 significant bits (Veltkamp).
Pair Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a·b = p + e exactly (Dekker).
Pair TwoProduct(double a, double b) {
  const double p = a * b;
  const Pair x = Split(a);
  const Pair y = Split(b);
  const double e = ((x.Hi * y.Hi - p) + x.Hi * y.Lo + x.Lo * y.Hi) + x.Lo * y.Lo;
  return {p, e};
}

// Degrees in 0..45 to radians as a double-double.
Pair Radians(double degrees) {
  const Pair p = TwoProduct(degrees, kRadHi);
  return FastTwoSum(p.Hi, p.Lo + degrees * kRadLo);
}

// r² of a double-double r, as a double-double (to far below an ulp of the result).
Pair Square(Pair r) {
  const Pair s = TwoProduct(r.Hi, r.Hi);
  return FastTwoSum(s.Hi, s.Lo + 2.0 * r.Hi * r.Lo);
}

// cos r for r = the radians of 0..45 degrees:
// 1 − r²/2 + r⁴·(1/4! − r²·(1/6! − r²·(… − r²/18!))).
double CosRadians(Pair r) {
  const Pair r2 = Square(r);
  const double x = r2.Hi;
  double tail = InverseFactorial(18);
  for (int n = 16; n >= 4; n -= 2) tail = InverseFactorial(n) - x * tail;
  tail = tail * x * x;  // r⁴/4! − r⁶/6! + … (below 0.016)
  // 1 − r²/2, the halving exact, the subtraction's error carried.
  const Pair head = TwoSum(1.0, -0.5 * r2.Hi);
  return head.Hi + ((head.Lo - 0.5 * r2.Lo) + tail);
}

// sin r for the same r: r − r³/3! + r⁵·(1/5! − r²·(… + r²/19!)), with r³/6 as a double-double
// (the division's remainder exact by Dekker's product) and r − r³/6 summed with its error.
double SinRadians(Pair r) {
  const Pair r2 = Square(r);
  const double x = r2.Hi;
  double tail = InverseFactorial(19);
  for (int n = 17; n >= 5; n -= 2) tail = InverseFactorial(n) - x * tail;
  tail = tail * x * x * r.Hi;  // r⁵/5! − r⁷/7! + … (below 0.0026)
  Pair cube = TwoProduct(r2.Hi, r.Hi);
  cube.Lo += r2.Lo * r.Hi + r2.Hi * r.Lo;
  const double sixth = cube.Hi / 6.0;
  const Pair back = TwoProduct(sixth, 6.0);
  const double sixthLo = (((cube.Hi - back.Hi) - back.Lo) + cube.Lo) / 6.0;
  const Pair head = TwoSum(r.Hi, -sixth);
  return head.Hi + (((head.Lo + r.Lo) - sixthLo) + tail);
}

}  // namespace

double CosDegrees(double Degrees) {
  if (!std::isfinite(Degrees)) return Degrees - Degrees;  // NaN
  double x = std::fmod(std::fabs(Degrees), 360.0);        // exact
  if (x > 180.0) x = 360.0 - x;                           // exact: 180 < x < 360
  double sign = 1.0;
  if (x > 90.0) {
    x = 180.0 - x;  // exact: 90 < x <= 180
    sign = -1.0;
  }
  if (x == 90.0) return 0.0;
  const double value = x > 45.0 ? SinRadians(Radians(90.0 - x)) : CosRadians(Radians(x));
  return sign * value;
}

}  // namespace calc
