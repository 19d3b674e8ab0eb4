// A saved part's texts under the one list of keys that the windows, hobcalc-cli and the page
// store and read them by, every text as typed:
// - the main window's inputs under the batch's columns: gear, variant, teeth, helix, module,
//   feed;
// - every field of the operation under its column (OperationInputs(), which gives the machining
//   time's fields the batch's own names: face_width, overrun, starts, hob_speed, cutting_speed,
//   hob_diameter); the roughing cut's variant and feed are the batch's variant and feed, and
//   roughing_variant and roughing_feed hold them only where the operation's differ;
// - what the operation has beside its fields: the finishing cut's switch, each cut's speed
//   source, the currency and the hob's designation;
// - the record's own columns (designation, name, material, machine, blank_diameter and the
//   set-up sheet's signatures), which the library keeps beside the inputs, not among them.
// A text left empty is the same as a key not given.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "calc/operation.h"
#include "presentation/setup_sheet.h"

namespace presentation {

using PartTexts = std::map<std::string, std::string>;

namespace part_key {
// The main window's inputs.
inline constexpr char kGear[] = "gear";  // "spur" or "helical"
inline constexpr char kVariant[] = "variant";
inline constexpr char kTeeth[] = "teeth";
inline constexpr char kHelix[] = "helix";
inline constexpr char kModule[] = "module";
inline constexpr char kFeed[] = "feed";
// The operation's beside its fields.
inline constexpr char kFinishing[] = "finishing";  // "yes" or "no"
// "hob_speed" or "cutting_speed": the column a cut's speed is read from.
inline constexpr char kRoughingSpeedSource[] = "roughing_speed_source";
inline constexpr char kFinishingSpeedSource[] = "finishing_speed_source";
inline constexpr char kCurrency[] = "currency";
inline constexpr char kHobDesignation[] = "hob_designation";
// The record's own columns.
inline constexpr char kDesignation[] = "designation";
inline constexpr char kName[] = "name";
inline constexpr char kMaterial[] = "material";
inline constexpr char kMachine[] = "machine";
inline constexpr char kBlankDiameter[] = "blank_diameter";
inline constexpr char kPreparedBy[] = "prepared_by";
inline constexpr char kPreparedOn[] = "prepared_on";
inline constexpr char kCheckedBy[] = "checked_by";
inline constexpr char kCheckedOn[] = "checked_on";
inline constexpr char kApprovedBy[] = "approved_by";
inline constexpr char kApprovedOn[] = "approved_on";
}  // namespace part_key

// The record's own columns, in the order a part's CSV row starts with them.
inline constexpr std::array<const char*, 11> kPartColumns = {
    part_key::kDesignation,   part_key::kName,       part_key::kMaterial,   part_key::kMachine,
    part_key::kBlankDiameter, part_key::kPreparedBy, part_key::kPreparedOn, part_key::kCheckedBy,
    part_key::kCheckedOn,     part_key::kApprovedBy, part_key::kApprovedOn};
// The signature's name and date keys of prepared, checked and approved, in the sheet's order.
struct SignatureKeys {
  const char* Name;
  const char* Date;
};
inline constexpr std::array<SignatureKeys, kSheetSignatureCount> kSignatureKeys = {{
    {part_key::kPreparedBy, part_key::kPreparedOn},
    {part_key::kCheckedBy, part_key::kCheckedOn},
    {part_key::kApprovedBy, part_key::kApprovedOn},
}};

bool IsPartColumn(std::string_view key);
// Whether a key is one of the main window's inputs.
bool IsMainWindowInput(std::string_view key);

// The key of an operation field (its column, OperationInputs()).
const char* OperationFieldKey(calc::TOperationField field);

// The keys earlier files wrote the roughing cut's overtravel and speeds under
// (roughing_overrun, roughing_hob_speed, roughing_cutting_speed): read where the field's own key
// (overrun, hob_speed, cutting_speed) has no text, never written.
// The earlier key of a field; nullptr for a field that has none.
const char* EarlierFieldKey(calc::TOperationField field);
// The key a text read under `key` is written under: "overrun" for "roughing_overrun", `key`
// itself for every other.
std::string_view WrittenPartKey(std::string_view key);

// The text of a key; empty when the part has none.
std::string PartText(const PartTexts& texts, std::string_view key);
// The text of a field: under its key, else under its earlier key; empty when neither has one.
std::string PartText(const PartTexts& texts, calc::TOperationField field);

// The texts as they are written: each text of an earlier key moved to its field's key, where
// that has no text of its own; every other key kept as it is.
PartTexts WrittenPartTexts(PartTexts texts);

// Writes an operation under its keys: every field's text, but the speed its cut's source does
// not choose (written empty, as a batch row and the command line give one of the two), the
// switch, each cut's source, the currency and the hob's designation. Every key is written, an
// empty text too, so that the texts written over older ones leave none of those behind.
void WriteOperation(const SheetOperationSource& source, PartTexts& texts);

// The operation a part's texts hold, as it is calculated from them: each field from its key, the
// roughing cut's variant and feed from roughing_variant and roughing_feed where given and from
// the main window's variant and feed otherwise, the roughing cut's overtravel and speeds under
// their earlier keys where their own have none; a cut's speed source from its key, else the
// cutting speed where only that is given and the hob speed otherwise; the finishing cut as its
// switch says, or, without the switch, when a field of the finishing cut is given (as a
// --finishing-* option asks for it). The texts are read with point.
SheetOperationSource ReadOperation(const PartTexts& texts, char point);

}  // namespace presentation
