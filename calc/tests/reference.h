// Independent reference arithmetic for the tests: extended precision (64-bit significand,
// the x87 exponent range with subnormals) emulated with MPFR, a reader for the formula texts
// of the variant data, and the documented reading of decimal texts.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <string>

namespace reference {

class Ext {
 public:
  Ext();
  explicit Ext(const std::string& decimal);  // nearest extended value
  explicit Ext(long double value);
  Ext(const Ext& other);
  Ext& operator=(const Ext& other);
  ~Ext();

  friend Ext operator+(const Ext& a, const Ext& b);
  friend Ext operator-(const Ext& a, const Ext& b);
  friend Ext operator*(const Ext& a, const Ext& b);
  friend Ext operator/(const Ext& a, const Ext& b);
  Ext operator-() const;

  double ToDouble() const;  // rounded to nearest; an infinity when beyond the double range
  long double ToLongDouble() const;
  bool IsInf() const { return mpfr_inf_p(v_) != 0; }
  bool IsNan() const { return mpfr_nan_p(v_) != 0; }
  bool IsZero() const { return mpfr_zero_p(v_) != 0; }
  // The extended value nearest to q.
  static Ext FromRational(const mpq_t q);

 private:
  mpfr_t v_;
};

// Evaluates a formula text of the variant data ("·" and "/" before "+" and "-", both from the
// left, a leading minus belonging to its constant) in emulated extended precision. Returns the
// extended value before the final rounding to double. A division by zero sets *zero_divide.
// beta1 and m are extended values, which a long double holds exactly.
Ext EvalFormula(const std::string& formula, int32_t z, long double beta1, long double m, double S,
                bool* zero_divide);

// Reads a valid decimal text (optional sign, digits, point, digits, optional exponent with
// at most three digits) the way the input fields do: v * 10 + d stepwise, then the factors
// 10^(k mod 32), 10^(32 ((k div 32) mod 16)), 10^(512 (k div 512)).
Ext ReadDecimal(const std::string& text, char point);

// The angle degrees + minutes / 60 + seconds / 3600 as a GMP rational, rounded once to the
// nearest extended value: degrees and minutes whole digits, seconds digits with an optional '.'.
Ext Sexagesimal(bool negative, const std::string& degrees, const std::string& minutes,
                const std::string& seconds);

}  // namespace reference
