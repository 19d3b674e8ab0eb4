// The plunge-length formulas. Each is written exactly as it is evaluated: C++ groups products
// and sums from the left, a leading minus is part of the constant, and every operation rounds
// in extended precision. With finite inputs only a division (by z = 0) and an overflow can
// fault: the final rounding, or, for an m or beta1 far beyond the double range, a product
// inside the formula. The formulas that divide take beta1 only in products with a constant
// below 1 and m last, so nothing overflows before their division. An invalid operation needs
// an infinity: with a finite feed only an earlier overflow gives one, and where an infinite
// feed makes an operation invalid nothing can overflow (the formulas with beta1 squared take
// the feed only in a factor 0.1 S + 0.8 or 0.06 S + 0.87, which stays valid). So the order in
// which C++ evaluates the operands of one operator cannot change which fault is reported.
//
// A formula is first evaluated plainly, without looking at the status or the flags. Every
// fault leaves a result that is not finite: the one divisor is the input z, so an infinity
// from a division by zero or an overflow, or a NaN from an invalid operation, can only pass
// on through +, - and ·, which keep it infinite or make it a NaN, and the final rounding
// overflows to an infinity. Only for a result that is not finite (also an infinite feed that
// faults nowhere) is the formula evaluated again with every operation checked, which finds
// the first fault, the one reported. Both evaluations perform the same operations on the same
// values, so a result that did not fault is the same to the bit. Reading or clearing the x87
// status waits for every x87 operation in flight, which would cost more than the formula; the
// software type's flags cost a test after every operation.
#include <cmath>

#include "calc/arithmetic.h"
#include "calc/extended_decimal.h"
#include "calc/model.h"

namespace calc::detail {

namespace {

// The number type of one evaluation on back end A and its conversions: plain, where a fault
// shows in the result, or checked, where the first faulting operation throws.
template <typename A, bool kChecked>
struct Numbers {
  using N = typename A::Value;
  static N Whole(int32_t i) { return A::Whole(i); }
  static N Input(Extended x) { return A::Input(x); }
  static N Feed(double d) { return A::Feed(d); }
  static N Constant(long double x87, Extended soft) { return A::Constant(x87, soft); }
};
template <typename A>
struct Numbers<A, true> {
  using N = typename A::Checked;
  static N Whole(int32_t i) { return A::CheckedWhole(i); }
  static N Input(Extended x) { return A::CheckedInput(x); }
  static N Feed(double d) { return A::CheckedFeed(d); }
  static N Constant(long double x87, Extended soft) { return A::CheckedConstant(x87, soft); }
};

// A coefficient, written once as its decimal text: the x87 back end takes the compiler's
// literal, the software one the value its own conversion gives the same text at compile
// time; on x86 the build checks that the two agree bit for bit.
#define K(x)                                             \
  C::Constant(x##L, [] {                                 \
    constexpr Extended kValue = ExtendedFromDecimal(#x); \
    static_assert(SameAsX87Literal(kValue, x##L), #x);   \
    return kValue;                                       \
  }())

// C gives the number type and its conversions. The feed is converted only by the formulas that
// use it, so that a signalling NaN feed faults only where it takes part.
template <typename C>
typename C::N Spur(const TPlungeInput& in) {
  using T = typename C::N;
  const T z = C::Whole(in.Teeth), m = C::Input(in.Module);
  switch (in.VariantNo) {
    case 1:
    case 2: {
      const T S = C::Feed(in.Feed);
      return ((K(-0.0014) * S * S + K(0.013) * S + K(0.03)) * z + K(0.01) * S * S + K(0.2) * S +
              K(3.4)) *
             m;
    }
    case 3:
    case 4: {
      const T S = C::Feed(in.Feed);
      return ((K(1e-5) * S * S + K(0.011) * S + K(0.01)) * z - K(0.02) * S * S + K(0.3) * S +
              K(3.4)) *
             m;
    }
    case 11:
    case 22:
      return (K(-14.0) / z + K(3.86)) * m;
    case 33:
    case 44:
      return (K(0.0014) * z + K(3.23)) * m;
  }
  return K(0.0);
}

template <typename C>
typename C::N Helical(const TPlungeInput& in) {
  using T = typename C::N;
  const T z = C::Whole(in.Teeth), b = C::Input(in.HelixAngle), m = C::Input(in.Module);
  switch (in.VariantNo) {
    case 1:
    case 4: {
      const T S = C::Feed(in.Feed);
      return ((K(7e-5) * b * b - K(0.0032) * b + K(0.0423)) * z + K(0.0012) * b * b - K(0.044) * b +
              K(3.95)) *
             (K(0.1) * S + K(0.8)) * m;
    }
    case 2:
    case 3: {
      const T S = C::Feed(in.Feed);
      return (((K(-1.88e-4) * S + K(0.00215)) * b + K(0.0071) * S + K(0.039)) * z +
              (K(-0.00356) * S + K(0.155)) * b + K(0.215) * S + K(3.34)) *
             m;
    }
    case 5:
    case 8: {
      const T S = C::Feed(in.Feed);
      return ((K(-4.2e-5) * b * b + K(0.0035) * b + K(0.032)) * z + K(0.003) * b * b + K(0.05) * b +
              K(3.8)) *
             (K(0.06) * S + K(0.87)) * m;
    }
    case 6:
    case 7: {
      const T S = C::Feed(in.Feed);
      return ((K(-4.11e-4) * S - K(4.72e-5) * b + K(0.0128) * S + K(0.0125)) * z +
              (K(0.00269) * S + K(0.00269)) * b + K(0.0652) * S + K(2.98) +
              ((K(1.36e-6) * S - K(2.124e-7)) * b - K(4.25e-5) * S - K(4.47e-5)) * z * z) *
             m;
    }
    case 11:
    case 44:
      return ((K(-5e-5) * b * b + K(0.0045) * b - K(0.005)) * z + K(0.003) * b * b + K(0.06) * b +
              K(2.8)) *
             m;
    case 22:
    case 33: {
      const T S = C::Feed(in.Feed);
      return ((K(4.29e-4) * S + (K(2.1e-5) * S - K(4.09e-5) * b) + K(0.0045)) * z +
              (K(0.00156) * S + K(0.0115)) * b + K(0.033) * S + K(3.122)) *
             m;
    }
    case 55:
    case 88:
      return ((K(-0.1) * b - K(12.4)) / z + K(0.021) * b + K(3.73)) * m;
    case 66:
    case 77: {
      const T S = C::Feed(in.Feed);
      return (((K(-1.515e-4) * S + K(0.00284)) * b + K(0.0053) * S + K(0.00234)) * z +
              (K(-0.011) * S + K(0.211)) * b + K(0.17) * S + K(2.246)) *
             m;
    }
  }
  return K(0.0);
}

}  // namespace

template <typename A>
double PlungeLength(TGearType gear, const TPlungeInput& input) {
  typename A::Scope scope;
  using Plain = Numbers<A, false>;
  const double los = A::Store(gear == gtSpur ? Spur<Plain>(input) : Helical<Plain>(input));
  if (std::isfinite(los)) return los;
  TPlungeInput in = input;
  A::BeforeChecked(in);
  using Checked = Numbers<A, true>;
  return A::CheckedStore(gear == gtSpur ? Spur<Checked>(in) : Helical<Checked>(in));
}

template double PlungeLength<SoftArithmetic>(TGearType, const TPlungeInput&);
#if HOBCALC_HAVE_X87
template double PlungeLength<X87Arithmetic>(TGearType, const TPlungeInput&);
#endif

}  // namespace calc::detail

namespace calc {

double CalcPlungeLength(TGearType GearType, const TPlungeInput& Input) {
  return detail::PlungeLength<detail::DefaultArithmetic>(GearType, Input);
}

}  // namespace calc
