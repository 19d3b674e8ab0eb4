// The model's formulas in plain long double, written as the model groups them, without fault
// checks: the floor the benchmarks divide the model's cost by.
#pragma once

#include "calc/model.h"

namespace bench {

// Picks one closed polynomial by gear type and variant number and evaluates it in long double, so
// two switches hold the whole control flow. Variants listed together share a formula, and each
// result is proportional to the module. The two fields converted by ExtendedToLongDouble are
// converted on every call, so that cost is part of the floor.
inline long double PlainFormula(calc::TGearType gear, const calc::TPlungeInput& in) {
  const long double z = in.Teeth, b = calc::ExtendedToLongDouble(in.HelixAngle),
                    m = calc::ExtendedToLongDouble(in.Module), S = in.Feed;
  if (gear == calc::gtSpur) {
    switch (in.VariantNo) {
      case 1:
      case 2:
        return ((-0.0014L * S * S + 0.013L * S + 0.03L) * z + 0.01L * S * S + 0.2L * S + 3.4L) * m;
      case 3:
      case 4:
        return ((1e-5L * S * S + 0.011L * S + 0.01L) * z - 0.02L * S * S + 0.3L * S + 3.4L) * m;
      case 11:
      case 22:
        // Feed plays no part here: 20 teeth at module 2 give (-0.7 + 3.86) * 2 = 6.32.
        return (-14.0L / z + 3.86L) * m;
      case 33:
      case 44:
        return (0.0014L * z + 3.23L) * m;
    }
    // A spur variant without a case ends here and never reaches the helix-angle formulas below.
    return 0.0L;
  }
  switch (in.VariantNo) {
    case 1:
    case 4:
      // The feed factor scales the whole sum: z = 20, b = 10, S = 1, m = 2 give (0.346 + 3.63) *
      // 0.9 * 2 = 7.1568.
      return ((7e-5L * b * b - 0.0032L * b + 0.0423L) * z + 0.0012L * b * b - 0.044L * b + 3.95L) *
             (0.1L * S + 0.8L) * m;
    case 2:
    case 3:
      return (((-1.88e-4L * S + 0.00215L) * b + 0.0071L * S + 0.039L) * z +
              (-0.00356L * S + 0.155L) * b + 0.215L * S + 3.34L) *
             m;
    case 5:
    case 8:
      return ((-4.2e-5L * b * b + 0.0035L * b + 0.032L) * z + 0.003L * b * b + 0.05L * b + 3.8L) *
             (0.06L * S + 0.87L) * m;
    case 6:
    case 7:
      return ((-4.11e-4L * S - 4.72e-5L * b + 0.0128L * S + 0.0125L) * z +
              (0.00269L * S + 0.00269L) * b + 0.0652L * S + 2.98L +
              ((1.36e-6L * S - 2.124e-7L) * b - 4.25e-5L * S - 4.47e-5L) * z * z) *
             m;
    case 11:
    case 44:
      return ((-5e-5L * b * b + 0.0045L * b - 0.005L) * z + 0.003L * b * b + 0.06L * b + 2.8L) * m;
    case 22:
    case 33:
      return ((4.29e-4L * S + (2.1e-5L * S - 4.09e-5L * b) + 0.0045L) * z +
              (0.00156L * S + 0.0115L) * b + 0.033L * S + 3.122L) *
             m;
    case 55:
    case 88:
      // Independent of feed; the tooth count divides, so the negative term shrinks as teeth
      // increase.
      return ((-0.1L * b - 12.4L) / z + 0.021L * b + 3.73L) * m;
    case 66:
    case 77:
      return (((-1.515e-4L * S + 0.00284L) * b + 0.0053L * S + 0.00234L) * z +
              (-0.011L * S + 0.211L) * b + 0.17L * S + 2.246L) *
             m;
  }
  return 0.0L;
}

}  // namespace bench
