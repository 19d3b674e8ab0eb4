// A saved part's operation from its texts (presentation/part_inputs.h), read as the windows and
// hobcalc-cli --part read them: the one place that turns a part's texts into the operation's
// requests, for the time per piece that the library keeps beside them.
//
// The plunge calculation takes the main window's inputs (gear, variant, teeth, helix, module,
// feed): the gear type is "spur" or "helical" in any letter case, and a spur gear without β1 has
// 0. The operation is ReadOperation's: the roughing cut's own variant and feed where given, the
// finishing cut as its switch says, each cut's speed as its source says; the hob diameter is
// read only with a cut whose speed is its cutting speed.
#pragma once

#include <optional>

#include "calc/operation.h"
#include "calc/request.h"
#include "presentation/part_inputs.h"

namespace presentation {

struct PartRequests {
  std::optional<calc::TGearType> Gear;  // none when the gear type's text names none
  calc::TCalcRequest Plunge;            // z, β1, m, the main window's feed and variant
  calc::TOperationRequest Operation;
};

// The requests of a part's texts, with the separator its texts are read with.
PartRequests PartRequestsOf(const PartTexts& texts, char point);

// The operation of the requests; none when the gear type names none or a text is refused.
std::optional<calc::TOperationResult> PartOperation(const PartRequests& requests);

// Tшт-к (Tpc, the time per piece with the set-up share) of a part's texts; none when the
// operation is none or gives none.
std::optional<double> PartPieceTime(const PartTexts& texts, char point);

}  // namespace presentation
