// A saved part's operation from its inputs (presentation/part_keys.h), as hobcalc-cli --part
// calculates it with the options the texts stand for: the one place that turns a part's inputs
// into the operation's requests, for the time per piece that the library keeps beside them.
//
// As the single calculation reads those options: the gear type is "spur" or "helical" in any
// letter case; a spur gear without β1 has 0; the roughing cut's speed is its hob speed n₀ when
// it has one, else its cutting speed v; the finishing cut is on when any of its fields has a
// text, its speed its cutting speed when that has one; the hob diameter is read only with a
// cutting speed. A cut that gives both n₀ and v is refused, as the command line refuses the two
// options together.
#pragma once

#include <optional>

#include "calc/operation.h"
#include "calc/request.h"
#include "presentation/part_keys.h"

namespace presentation {

struct PartRequests {
  std::optional<calc::TGearType> Gear;  // none when the gear type's text names none
  calc::TCalcRequest Plunge;            // z, β1, m, the roughing cut's feed and variant
  calc::TOperationRequest Operation;
  bool BothSpeeds = false;  // a cut gives both n₀ and v
};

// The requests of a part's inputs, with the separator its texts are read with.
PartRequests PartRequestsOf(const PartInputs& inputs, char point);

// The operation of the requests; none when the gear type names none, a cut gives both speeds,
// or a text is refused.
std::optional<calc::TOperationResult> PartOperation(const PartRequests& requests);

// Tшт-к (Tpc, the time per piece with the set-up share) of a part's inputs; none when the
// operation is none or gives none.
std::optional<double> PartPieceTime(const PartInputs& inputs, char point);

}  // namespace presentation
