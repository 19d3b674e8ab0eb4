// A part of the library and the windows' texts, both ways: the main window's inputs under the
// keys of storage/records.h, the operation's under the batch's column names, as typed.
#pragma once

#include <optional>
#include <string>

#include "calc/request.h"
#include "storage/records.h"
#include "ui/windows/Parts.h"

// The keys of a part's inputs that the set-up sheet's part fields travel under to the
// all-variants window; never stored among the inputs (the part's own columns hold them).
inline constexpr const char* kSheetFields[] = {"designation", "name", "material", "machine"};

// The part's record fields from the window, its inputs from the main window's request and the
// operation's texts; Tpc (the time per piece with setup share) as the operation works it out from
// them, when it can.
void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation);

// The main window's request of a stored part (the decimal separator is the caller's), and its
// operation's texts with the sheet's part fields.
calc::TCalcRequest RequestOf(const storage::Part& part, char point);
OperationTexts OperationOf(const storage::Part& part);

// Tpc of the operation for the request's gear, roughing variant and feed (the operation's own
// roughing_variant and roughing_feed where given); none when a text is refused or the operation
// gives none.
std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const OperationTexts& operation);
