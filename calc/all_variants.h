// Every variant of a gear type for one set of inputs, to compare the set-ups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/model.h"

namespace calc {

struct TVariantOutcome {
  int32_t VariantNo = 0;
  bool Succeeded = false;  // false when the model faulted for this variant
  double Los = 0.0;        // meaningful only when Succeeded
  std::string Text;        // the result text as the calculate command writes it, or the
                           // message of the fault
};

struct TAllVariants {
  std::vector<TVariantOutcome> Rows;  // one per variant number, in the offered order
  int Shortest = -1;                  // index of the least Los among the rows that succeeded
                                      // (the first of equals), or -1 when none did
};

// Runs the model for each variant of the gear type with Input's z, beta1, m and S; a fault ends
// only its own row.
TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input);

}  // namespace calc
