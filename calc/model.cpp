// The plunge-length formulas. Each is written exactly as it is evaluated: C++ groups products
// and sums from the left, a leading minus is part of the constant, and every operation rounds
// in extended precision. With finite inputs only a division (by z = 0) can fault inside a
// formula and only the final rounding can overflow; an infinite feed can only make operations
// invalid. So the order in which C++ evaluates the operands of one operator cannot change
// which fault is reported.
//
// A formula is first evaluated in plain long double, without looking at the status. Every
// fault leaves a result that is not finite: the one divisor is the input z, so an infinity
// from a division by zero or an overflow, or a NaN from an invalid operation, can only pass
// on through +, - and ·, which keep it infinite or make it a NaN, and the final rounding
// overflows to an infinity. Only for a result that is not finite (also an infinite feed that
// faults nowhere) is the formula evaluated again with every operation checked, which finds
// the first fault, the one reported. Both evaluations perform the same operations on the same
// values, so a result that did not fault is the same to the bit. Reading or clearing the x87
// status waits for every x87 operation in flight, which would cost more than the formula.
#include <cmath>

#include "calc/fp_env.h"
#include "calc/model.h"

namespace calc {

namespace {

// T is long double or detail::Checked. The feed is converted only by the formulas that use
// it, so that a signalling NaN feed faults only where it takes part.
template <typename T>
T Spur(const TPlungeInput& in) {
  const T z = in.Teeth, m = in.Module;
  switch (in.VariantNo) {
    case 1:
    case 2: {
      const T S = in.Feed;
      return ((-0.0014L * S * S + 0.013L * S + 0.03L) * z + 0.01L * S * S + 0.2L * S + 3.4L) * m;
    }
    case 3:
    case 4: {
      const T S = in.Feed;
      return ((1e-5L * S * S + 0.011L * S + 0.01L) * z - 0.02L * S * S + 0.3L * S + 3.4L) * m;
    }
    case 11:
    case 22:
      return (-14.0L / z + 3.86L) * m;
    case 33:
    case 44:
      return (0.0014L * z + 3.23L) * m;
  }
  return 0.0L;
}

template <typename T>
T Helical(const TPlungeInput& in) {
  const T z = in.Teeth, b = in.HelixAngle, m = in.Module;
  switch (in.VariantNo) {
    case 1:
    case 4: {
      const T S = in.Feed;
      return ((7e-5L * b * b - 0.0032L * b + 0.0423L) * z + 0.0012L * b * b - 0.044L * b + 3.95L) *
             (0.1L * S + 0.8L) * m;
    }
    case 2:
    case 3: {
      const T S = in.Feed;
      return (((-1.88e-4L * S + 0.00215L) * b + 0.0071L * S + 0.039L) * z +
              (-0.00356L * S + 0.155L) * b + 0.215L * S + 3.34L) *
             m;
    }
    case 5:
    case 8: {
      const T S = in.Feed;
      return ((-4.2e-5L * b * b + 0.0035L * b + 0.032L) * z + 0.003L * b * b + 0.05L * b + 3.8L) *
             (0.06L * S + 0.87L) * m;
    }
    case 6:
    case 7: {
      const T S = in.Feed;
      return ((-4.11e-4L * S - 4.72e-5L * b + 0.0128L * S + 0.0125L) * z +
              (0.00269L * S + 0.00269L) * b + 0.0652L * S + 2.98L +
              ((1.36e-6L * S - 2.124e-7L) * b - 4.25e-5L * S - 4.47e-5L) * z * z) *
             m;
    }
    case 11:
    case 44:
      return ((-5e-5L * b * b + 0.0045L * b - 0.005L) * z + 0.003L * b * b + 0.06L * b + 2.8L) * m;
    case 22:
    case 33: {
      const T S = in.Feed;
      return ((4.29e-4L * S + (2.1e-5L * S - 4.09e-5L * b) + 0.0045L) * z +
              (0.00156L * S + 0.0115L) * b + 0.033L * S + 3.122L) *
             m;
    }
    case 55:
    case 88:
      return ((-0.1L * b - 12.4L) / z + 0.021L * b + 3.73L) * m;
    case 66:
    case 77: {
      const T S = in.Feed;
      return (((-1.515e-4L * S + 0.00284L) * b + 0.0053L * S + 0.00234L) * z +
              (-0.011L * S + 0.211L) * b + 0.17L * S + 2.246L) *
             m;
    }
  }
  return 0.0L;
}

}  // namespace

double CalcPlungeLength(TGearType GearType, const TPlungeInput& Input) {
  detail::FpScope scope;
  const double los = detail::StoreDouble(GearType == gtSpur ? Spur<long double>(Input)
                                                            : Helical<long double>(Input));
  if (std::isfinite(los)) return los;
  detail::ClearX87Flags();
  TPlungeInput in = Input;
  asm volatile("" : "+m"(in));  // the feed is loaded again, and may fault, after the clear
  return detail::ToDouble(GearType == gtSpur ? Spur<detail::Checked>(in)
                                             : Helical<detail::Checked>(in));
}

}  // namespace calc
