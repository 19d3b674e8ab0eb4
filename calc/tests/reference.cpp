/*
 * Emulates extended arithmetic on 64-bit MPFR numbers and builds three readers on top of it.
 * Constructing a value first puts MPFR's exponent range in force, and the binary operators then
 * round their results onto the subnormal grid where needed. A formula is evaluated while it is
 * parsed by recursive descent, with no tree in between; a decimal text is accumulated with a
 * rounding at each step; an angle is summed exactly and rounded once. Division by zero yields an
 * infinity or NaN rather than a trap, so the formula reader records it in a flag beside the value.
 */
#include "reference.h"

#include <stdexcept>

namespace reference {

namespace {

// x87 extended: 64-bit significand, largest exponent 16384, smallest subnormal 2^-16445.
struct ExtendedRange {
  // MPFR keeps significands in [0.5, 1), so the smallest positive value is 0.5 · 2^-16444 =
  // 2^-16445 and the largest lies just below 2^16384.
  ExtendedRange() {
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
  }
};

void UseExtendedRange() {
  static ExtendedRange range;
}

}  // namespace

// The other constructors delegate here, so v_ is initialized and the range set before they store
// anything; mpfr_init2 alone would leave NaN.
Ext::Ext() {
  UseExtendedRange();
  mpfr_init2(v_, 64);
  mpfr_set_zero(v_, 1);
}
Ext::Ext(const std::string& decimal) : Ext() {
  int t = mpfr_set_str(v_, decimal.c_str(), 10, MPFR_RNDN);
  mpfr_subnormalize(v_, t, MPFR_RNDN);
}
Ext::Ext(long double value) : Ext() {
  mpfr_set_ld(v_, value, MPFR_RNDN);
}
Ext::Ext(const Ext& other) : Ext() {
  mpfr_set(v_, other.v_, MPFR_RNDN);
}
Ext& Ext::operator=(const Ext& other) {
  mpfr_set(v_, other.v_, MPFR_RNDN);
  return *this;
}
Ext::~Ext() {
  mpfr_clear(v_);
}

// The return value t tells which way fn rounded; mpfr_subnormalize needs it to give a subnormal
// result as if rounded once, not twice.
#define REFERENCE_OP(op, fn)                    \
  Ext operator op(const Ext& a, const Ext& b) { \
    Ext r;                                      \
    int t = fn(r.v_, a.v_, b.v_, MPFR_RNDN);    \
    mpfr_subnormalize(r.v_, t, MPFR_RNDN);      \
    return r;                                   \
  }
REFERENCE_OP(+, mpfr_add)
REFERENCE_OP(-, mpfr_sub)
REFERENCE_OP(*, mpfr_mul)
REFERENCE_OP(/, mpfr_div)
#undef REFERENCE_OP

Ext Ext::operator-() const {
  Ext r;
  mpfr_neg(r.v_, v_, MPFR_RNDN);
  return r;
}

Ext Ext::FromRational(const mpq_t q) {
  Ext r;
  const int t = mpfr_set_q(r.v_, q, MPFR_RNDN);
  mpfr_subnormalize(r.v_, t, MPFR_RNDN);
  return r;
}

double Ext::ToDouble() const {
  return mpfr_get_d(v_, MPFR_RNDN);
}
long double Ext::ToLongDouble() const {
  return mpfr_get_ld(v_, MPFR_RNDN);
}

namespace {

class FormulaReader {
 public:
  FormulaReader(const std::string& text, int32_t z, long double beta1, long double m, double S)
      : s_(text),
        z_(static_cast<long double>(z)),
        b_(beta1),
        m_(m),
        S_(static_cast<long double>(S)) {}

  Ext Read(bool* zero_divide) {
    Ext r = Sum();
    Blanks();
    if (i_ != s_.size()) Fail();
    *zero_divide = zero_divide_;
    return r;
  }

 private:
  Ext Sum() {
    Blanks();
    // The minus is taken only with a number directly after it: "-2·z" becomes (-2)·z, while "-z"
    // fails in Number.
    Ext r = ProductFrom(Eat("-") ? -Number() : Primary());
    for (;;) {
      Blanks();
      if (Eat("+"))
        r = r + Product();
      else if (Eat("-"))
        r = r - Product();
      else
        return r;
    }
  }
  Ext Product() { return ProductFrom(Primary()); }
  Ext ProductFrom(Ext r) {
    for (;;) {
      Blanks();
      if (Eat("·")) {
        r = r * Primary();
      } else if (Eat("/")) {
        Ext d = Primary();
        // 0/0 leaves the flag down and gives NaN; once raised, the flag stays up while the
        // evaluation goes on.
        if (d.IsZero() && !r.IsZero()) zero_divide_ = true;
        r = r / d;
      } else {
        return r;
      }
    }
  }
  Ext Primary() {
    Blanks();
    if (Eat("(")) {
      Ext r = Sum();
      Blanks();
      if (!Eat(")")) Fail();
      return r;
    }
    if (Eat("z")) return z_;
    if (Eat("β1")) return b_;
    if (Eat("m")) return m_;
    if (Eat("S")) return S_;
    return Number();
  }
  Ext Number() {
    const size_t start = i_;
    while (i_ < s_.size() && (isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
    if (i_ < s_.size() && s_[i_] == 'e') {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
      while (i_ < s_.size() && isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    if (i_ == start) Fail();
    return Ext(s_.substr(start, i_ - start));
  }
  void Blanks() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  bool Peek(const char* t) const {
    return s_.compare(i_, std::char_traits<char>::length(t), t) == 0;
  }
  bool Eat(const char* t) {
    if (!Peek(t)) return false;
    i_ += std::char_traits<char>::length(t);
    return true;
  }
  [[noreturn]] void Fail() const {
    throw std::runtime_error("cannot read formula at " + std::to_string(i_) + ": " + s_);
  }

  const std::string s_;
  size_t i_ = 0;
  bool zero_divide_ = false;
  const Ext z_, b_, m_, S_;
};

}  // namespace

Ext EvalFormula(const std::string& formula, int32_t z, long double beta1, long double m, double S,
                bool* zero_divide) {
  return FormulaReader(formula, z, beta1, m, S).Read(zero_divide);
}

Ext ReadDecimal(const std::string& text, char point) {
  size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const Ext ten("10");
  Ext v;
  long k = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == point) {
      fraction = true;
      continue;
    }
    v = v * ten + Ext(std::string(1, text[i]));
    if (fraction) --k;
  }
  // "1.25e3" arrives here with v = 125 and k = -2, and the exponent makes k = 1.
  if (i < text.size()) k += std::stol(text.substr(i + 1));
  const long magnitude = k < 0 ? -k : k;
  // For k = -700 the powers are 28, 160 and 512, and v is divided by each in turn; the order
  // matters because each step rounds.
  const long powers[3] = {magnitude % 32, 32 * ((magnitude / 32) % 16), 512 * (magnitude / 512)};
  for (long p : powers) {
    const Ext f("1e" + std::to_string(p));
    v = k > 0 ? v * f : v / f;
  }
  return negative ? -v : v;
}

Ext Sexagesimal(bool negative, const std::string& degrees, const std::string& minutes,
                const std::string& seconds) {
  const size_t point = seconds.find('.');
  // Seconds "7.25" become 725/360000: the point is dropped and the denominator gains a zero per
  // fractional digit.
  std::string digits = seconds, denominator = "3600";
  if (point != std::string::npos) {
    digits.erase(point, 1);
    denominator += std::string(seconds.size() - point - 1, '0');
  }
  mpq_t sum, part;
  mpq_init(sum);
  mpq_init(part);
  mpq_set_str(sum, (digits + "/" + denominator).c_str(), 10);
  // mpq_set_str does not reduce the fraction, and GMP's rational arithmetic requires canonical
  // operands.
  mpq_canonicalize(sum);
  mpq_set_str(part, (minutes + "/60").c_str(), 10);
  mpq_canonicalize(part);
  mpq_add(sum, sum, part);
  mpq_set_str(part, degrees.c_str(), 10);
  mpq_add(sum, sum, part);
  // The sign covers the whole sum, so minus 8 degrees 6 minutes is -8.1 and not -7.9; a separate
  // flag also keeps it for 0 degrees.
  if (negative) mpq_neg(sum, sum);
  const Ext r = Ext::FromRational(sum);
  mpq_clear(sum);
  mpq_clear(part);
  return r;
}

}  // namespace reference
