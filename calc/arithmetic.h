// The two arithmetic back ends of the calculation: the x87 unit's long double (x86 only) and
// the software extended type (everywhere). They give the same bits and the same faults; the
// build picks the one the public functions use (HOBCALC_ARITHMETIC), and on x86 both are
// compiled so that they can be compared.
//
// A back end A provides the number type A::Value for evaluations that judge a fault by their
// result, A::Checked for those that stop at the first faulting operation, the conversions
// into both (an extended input, m and beta1, keeps its bits), the final rounding to double, and
// A::Scope, the environment a computation runs in.
#pragma once

#include <cmath>
#include <cstdint>

#include "calc/extended.h"
#include "calc/faults.h"

#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define HOBCALC_HAVE_X87 1
#include "calc/fp_env.h"
#endif

namespace calc::detail {

// Throws the fault whose flag the software type raised.
[[noreturn]] void RaiseSoftFault(unsigned flags);

// An extended value whose every operation throws the fault it raises.
struct SoftChecked {
  Extended v;
};

inline SoftChecked CheckSoft(Extended r, unsigned flags) {
  if (flags != 0) RaiseSoftFault(flags);
  return {r};
}
inline SoftChecked operator+(SoftChecked a, SoftChecked b) {
  unsigned flags = 0;
  const Extended r = ext::Add(a.v, b.v, flags);
  return CheckSoft(r, flags);
}
inline SoftChecked operator-(SoftChecked a, SoftChecked b) {
  unsigned flags = 0;
  const Extended r = ext::Sub(a.v, b.v, flags);
  return CheckSoft(r, flags);
}
inline SoftChecked operator*(SoftChecked a, SoftChecked b) {
  unsigned flags = 0;
  const Extended r = ext::Mul(a.v, b.v, flags);
  return CheckSoft(r, flags);
}
inline SoftChecked operator/(SoftChecked a, SoftChecked b) {
  unsigned flags = 0;
  const Extended r = ext::Div(a.v, b.v, flags);
  return CheckSoft(r, flags);
}

// No processor state is involved.
struct NoScope {
  NoScope() {}  // user-provided, so that an unused scope is not warned about
};

struct SoftArithmetic {
  using Value = Extended;
  using Checked = SoftChecked;
  using Scope = NoScope;

  static Value Whole(int32_t i) { return ExtendedFromInt32(i); }
  static Value Input(Extended x) { return x; }
  static Value Feed(double d) {
    unsigned ignored = 0;
    return ExtendedFromDouble(d, ignored);
  }
  static Value Constant(long double, Extended soft) { return soft; }
  static double Store(Value x) {
    unsigned ignored = 0;
    return ExtendedToDouble(x, ignored);
  }
  static bool IsInf(Value x) { return x.IsInf(); }
  static long double ToLongDouble(Value x) { return ExtendedToLongDouble(x); }

  static Checked CheckedWhole(int32_t i) { return {ExtendedFromInt32(i)}; }
  static Checked CheckedInput(Extended x) { return {x}; }
  static Checked CheckedFeed(double d) {
    unsigned flags = 0;
    const Extended x = ExtendedFromDouble(d, flags);
    return CheckSoft(x, flags);
  }
  static Checked CheckedConstant(long double, Extended soft) { return {soft}; }
  static double CheckedStore(Checked x) {
    unsigned flags = 0;
    const double d = ExtendedToDouble(x.v, flags);
    if (flags != 0) RaiseSoftFault(flags);
    return d;
  }
  template <typename Inputs>
  static void BeforeChecked(Inputs&) {}
  [[noreturn]] static void RaiseOverflow() { RaiseSoftFault(kExtOverflow); }
};

#if HOBCALC_HAVE_X87
struct X87Arithmetic {
  using Value = long double;
  using Checked = detail::Checked;
  using Scope = FpScope;

  static Value Whole(int32_t i) { return i; }
  static Value Input(Extended x) { return ExtendedToLongDouble(x); }
  static Value Feed(double d) { return d; }
  static Value Constant(long double x87, Extended) { return x87; }
  static double Store(Value x) { return StoreDouble(x); }
  static bool IsInf(Value x) { return std::isinf(x); }
  static long double ToLongDouble(Value x) { return x; }

  static Checked CheckedWhole(int32_t i) { return static_cast<long double>(i); }
  static Checked CheckedInput(Extended x) { return ExtendedToLongDouble(x); }
  static Checked CheckedFeed(double d) { return static_cast<long double>(d); }
  static Checked CheckedConstant(long double x87, Extended) { return x87; }
  static double CheckedStore(Checked x) { return ToDouble(x); }
  // The status is cleared before the checked evaluation, and the inputs are loaded again
  // after the clear, so that a signalling NaN feed raises its flag again.
  template <typename Inputs>
  static void BeforeChecked(Inputs& input) {
    ClearX87Flags();
    asm volatile("" : "+m"(input));
  }
  [[noreturn]] static void RaiseOverflow() { RaiseFault(FE_OVERFLOW); }
};
#endif

#if defined(HOBCALC_ARITHMETIC_SOFT) || !HOBCALC_HAVE_X87
using DefaultArithmetic = SoftArithmetic;
#else
using DefaultArithmetic = X87Arithmetic;
#endif

// The environment of the chosen back end, for code that runs the model many times.
using ArithmeticScope = DefaultArithmetic::Scope;

}  // namespace calc::detail
