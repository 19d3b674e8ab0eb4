// A part of the library and the windows' texts, both ways: the main window's inputs and the
// operation's under the keys of presentation/part_keys.h, as typed.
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
// operation's texts, each under the key it is written under; Tpc (the time per piece with setup
// share) as hobcalc-cli --part works it out from them (presentation/part_operation.h), when it
// can.
void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation);

// The main window's request of a stored part (the decimal separator is the caller's), and its
// operation's texts with the sheet's part fields, each under the key it is written under.
calc::TCalcRequest RequestOf(const storage::Part& part, char point);
OperationTexts OperationOf(const storage::Part& part);

// Tpc of the part that FillPart makes of the request and the operation's texts; none when a text
// is refused or the operation gives none.
std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const OperationTexts& operation);
