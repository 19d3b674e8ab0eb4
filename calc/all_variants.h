// Every variant of a gear type for one set of inputs, to compare the set-ups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/model.h"
#include "calc/request.h"

namespace calc {

struct TVariantOutcome {
  int32_t VariantNo = 0;
  bool Succeeded = false;               // false when the model faulted for this variant
  TFaultKind Fault = TFaultKind::None;  // the kind of that fault
  double Los = 0.0;                     // meaningful only when Succeeded
  std::string Text;  // the result text as the calculate command writes it, or the
                     // message of the fault
  // Whether the sign of S agrees with the feed direction of the variant's set-up: always for a
  // spur gear and for S = ±0. A variant whose sign disagrees still has its value, as the model
  // gives it, but is not compared for the shortest.
  bool FeedSignMatches = true;
  bool Shortest = false;  // one of the rows with the least Los among those compared
};

// Whether a Los lies where the formulas describe an approach: above zero. A Los <= 0 (a feed
// too large for the gear, say) is shown as the model gives it, but never compared for the
// shortest Los or the shortest time.
inline bool LosInFormulaRange(double Los) {
  return Los > 0;
}

// Whether a row is compared for the shortest: it succeeded, its feed sign matches and its Los
// is above zero.
inline bool ComparedForShortest(const TVariantOutcome& Row) {
  return Row.Succeeded && Row.FeedSignMatches && LosInFormulaRange(Row.Los);
}

struct TAllVariants {
  std::vector<TVariantOutcome> Rows;  // one per variant number, in the offered order
  int Shortest = -1;                  // index of the first row marked Shortest, or -1 when no
                                      // compared row succeeded
};

// Whether S of this sign agrees with the feed direction of the variant's set-up: always for a
// spur gear, for S = ±0 and for a number without a helical set-up.
bool FeedSignMatches(TGearType GearType, int32_t VariantNo, double Feed);

// Runs the model for each variant of the gear type with Input's z, beta1, m and S; a fault ends
// only its own row. The shortest Los is judged among the rows ComparedForShortest, and every
// row that ties for it is marked. The result texts use the separator
// Point; the form without it uses DecimalPoint.
TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input, char Point);
TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input);

}  // namespace calc
