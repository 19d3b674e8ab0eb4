// A part of the library and the windows' texts, both ways, under the part's keys
// (presentation/part_inputs.h): the main window's inputs under the batch's columns, the
// operation's and the record's own fields as the all-variants window holds them, as typed.
#pragma once

#include <optional>
#include <string>

#include "calc/request.h"
#include "presentation/equipment_checks.h"
#include "storage/library.h"
#include "storage/records.h"
#include "ui/windows/Parts.h"

// The part's inputs from the main window's request and the operation's texts (a text left
// empty is not kept), its blank's diameter and signatures from theirs where given (the
// designation, name, material and machine are the caller's); Tpc (the time per piece with
// setup share) as the library works it out from them (presentation::PartPieceTime), when it can.
void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation);

// The main window's request of a stored part (the decimal separator is the caller's), and its
// operation's texts with the record's own fields.
calc::TCalcRequest RequestOf(const storage::Part& part, char point);
OperationTexts OperationOf(const storage::Part& part);

// Tpc of the operation a part's inputs hold for the request's gear, as the library keeps it
// (presentation::PartPieceTime); none when a text is refused or the operation gives none.
std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const std::map<std::string, std::string>& inputs);

// The library's hobs and machines as the operation's tab chooses them.
presentation::EquipmentChoices EquipmentOf(storage::Library& library);
// The same read from a location now; a fault is said in the result's fault.
presentation::EquipmentChoices LoadEquipment(const storage::Location& location,
                                             presentation::Language language);
