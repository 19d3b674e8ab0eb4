// The plunge-length model: the gear type, the numeric inputs and Los.
#pragma once

#include <cstdint>

#include "calc/extended.h"
#include "calc/faults.h"

namespace calc {

enum TGearType { gtSpur = 0, gtHelical = 1 };

struct TPlungeInput {
  int32_t Teeth = 0;    // z
  Extended HelixAngle;  // beta1 in degrees, a plain number, at the model's extended precision
  Extended Module;      // m in millimetres, at the model's extended precision
  double Feed = 0.0;    // S in mm per revolution; the sign gives the feed direction
  int32_t VariantNo = 0;
};

// Los in millimetres. A variant number outside the gear type's list gives +0.
// Throws EZeroDivide, EInvalidOp or EOverflow at the operation that faults; the floating-point
// status is clear again afterwards.
double CalcPlungeLength(TGearType GearType, const TPlungeInput& Input);

namespace detail {
// The model on arithmetic back end A (calc/arithmetic.h); CalcPlungeLength uses the one the
// build chose.
template <typename A>
double PlungeLength(TGearType gear, const TPlungeInput& input);
}  // namespace detail

}  // namespace calc
