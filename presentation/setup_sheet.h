// The set-up sheet «Карта наладки» / "Setup sheet" as a document: what the sheet says, built
// from the calculation's typed outcomes (never from a table's texts) in either language, for
// every front end to lay out in its own way. The desktop draws it on one A4 page
// (ui/views/SetupSheet.h); the page's binding can hand it to JavaScript as it is, since it
// holds only strings, numbers, enums and vectors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/all_variants.h"
#include "calc/machining_time.h"
#include "calc/model.h"
#include "calc/operation.h"
#include "presentation/fields.h"
#include "presentation/language.h"

namespace presentation {

// The fields the user types on the sheet; each may stay empty. UTF-8.
struct SheetPart {
  std::string Designation;
  std::string Name;
  std::string Material;
  std::string Machine;
};

// A day of the calendar; Year 0 for none.
struct SheetDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
};

// A line of the signature block as typed on the sheet's window: the name and the date, each may
// stay empty (then the page leaves room to write it by hand).
struct SheetSignature {
  std::string Name;
  std::string Date;
};
// Prepared, checked, approved.
inline constexpr size_t kSheetSignatureCount = 3;

// The whole operation as the time tab holds it: its fields' texts, the currency typed (empty:
// the default) and the hob's designation.
struct SheetOperationSource {
  calc::TOperationRequest Request;
  std::string Currency;
  std::string HobDesignation;
};

// The operation's facts: the source, its fields converted, and its result when they converted.
struct SheetOperationFacts {
  SheetOperationSource Source;
  calc::TOperationInputs Inputs;
  std::optional<calc::TOperationResult> Result;
};

// What the sheet is made of: the converted inputs of the request with the chosen variant, the
// outcomes of every variant and of their times, the time inputs as typed, the part, the date
// and the program's version.
struct SheetFacts {
  calc::TGearType Gear = calc::gtSpur;
  calc::TPlungeInput Input;      // z, β1, m, S; VariantNo is the chosen variant
  calc::TAllVariants Variants;   // of Gear and Input
  calc::TTimeRequest Time;       // as typed; its DecimalPoint writes every figure
  calc::TTimeInputs TimeInputs;  // Time converted
  calc::TAllVariantTimes Times;  // of Variants, when TimeInputs succeeded; else empty
  SheetPart Part;
  SheetDate Date;
  std::string Version;                           // "1.0.0"
  std::optional<SheetOperationFacts> Operation;  // none: the sheet of one cut, as before
  std::array<SheetSignature, kSheetSignatureCount> Signatures;
};

// The facts of a request: every variant of gear and input, the time inputs converted and, when
// they are usable, the time of every variant.
SheetFacts CalculateSheetFacts(calc::TGearType gear, const calc::TPlungeInput& input,
                               const calc::TTimeRequest& time);

// The operation's facts of a source, for the gear and inputs of facts (its z, β1 and m).
SheetOperationFacts CalculateSheetOperation(calc::TGearType gear, const calc::TPlungeInput& input,
                                            const SheetOperationSource& source);

// A heading and its fields.
struct SheetSection {
  std::string Heading;  // may be empty
  std::vector<LabelValue> Fields;
};

// A note of the sheet, and what it says.
enum class SheetNoteKind {
  FeedSignDisagrees,    // the chosen helical variant's feed direction disagrees with the sign of S
  TimeFieldError,       // a time input is unusable: no time figures
  TimeSource,           // the formulas of the time and where they come from
  SingleCut,            // the time is that of one cut (a sheet without the operation)
  OperationFieldError,  // an operation field is unusable: no operation figures
  OperationNote,        // what the operation's result did not get, left out or stopped at
};
struct SheetNote {
  SheetNoteKind Kind;
  std::string Text;
};

// A cell of the table; Span columns wide (a fault of Los stands across L, Tₒ and min:s).
struct SheetTableCell {
  std::string Text;
  ValueKind Kind = ValueKind::Text;
  int Span = 1;
};
struct SheetTableRow {
  int32_t Variant = 0;
  std::vector<SheetTableCell> Cells;  // their spans add up to the columns
  bool Shortest = false;              // the shortest time, or without times the least Los
  bool Disagrees = false;             // the feed direction disagrees with S: shown greyed
};
// Every variant: its number, Los, L, Tₒ, Tₒ in minutes and seconds, and the mark of the
// shortest.
struct SheetTable {
  std::vector<std::string> Columns;
  std::vector<SheetTableRow> Rows;
};

// The helical variant whose sketch the sheet draws, with the words the sketch writes.
struct SheetSketch {
  int32_t Variant = 0;  // 0: no sketch (a spur gear, or a number without a helical set-up)
  calc::THobRotation Rotation = calc::THobRotation::Clockwise;
  int FeedSign = 0;  // -1 or +1, the arrow of S
  int K0 = 0;        // the hands, +1 right, -1 left
  int K1 = 0;
  std::string FeedSignText;  // "−S", "+S"
  std::string CutFrom;       // the cutting sequence's teeth with U+2212: "−A", "+B"
  std::string CutTo;
};

// The whole operation: each cut (its variant, S, n₀, v, L and Tₒ per stack), the plunge, the
// rapids and the times per piece, the hob's life and the cost, and what was left out.
struct SheetOperation {
  bool On = false;       // the sheet has the block
  std::string Heading;   // «Операция»
  SheetTable Cuts;       // a row per cut that is on; Variant is the cut's variant (0 for none)
  SheetSection Times;    // h, Tᵣ, the rapids, Tₒ, Tв, Tоп, Tшт, Tшт-к
  SheetSection HobLife;  // the hob's designation, q, the shifting, the costs
  std::vector<SheetNote> Notes;  // OperationFieldError, then OperationNote
};

// The signature block: its columns (the role's is empty) and a row per role with the name and
// the date typed, empty ones left blank for the pen.
struct SheetSignatureRow {
  std::string Role;  // «Разработал»
  std::string Name;
  std::string Date;
};
struct SheetSignatures {
  std::vector<std::string> Columns;  // role, name, signature, date
  std::vector<SheetSignatureRow> Rows;
};

struct SetupSheet {
  Language Lang = Language::Russian;
  char DecimalPoint = '.';
  std::string Title;    // «Карта наладки»
  LabelValue Date;      // «Дата: 20.12.2026»
  SheetSection Part;    // designation, name, material, machine
  SheetSection Gear;    // gear type, z, β1, m, S
  int32_t Variant = 0;  // the chosen variant
  SheetSection Setup;  // «Вариант обработки 5»: the set-up in words and the formula
  SheetSketch Sketch;
  std::vector<SheetNote> Warnings;  // FeedSignDisagrees
  SheetSection Results;             // Los, L, n₀, Tₒ: figures, faults, or dashes
  // The formulas of the time: L = b + Los + Lп, n₀ = 1000·v/(π·dₐ₀), Tₒ = z·L/(n₀·k·|S|).
  std::vector<std::string> Formulas;
  SheetSection TimeInputs;  // «Исходные данные времени»: b, Lп, k, n₀ or v and dₐ₀
  std::vector<SheetNote> TimeErrors;  // TimeFieldError, one per unusable input
  std::vector<SheetNote> Notes;       // TimeSource, SingleCut
  SheetTable Table;
  SheetOperation Operation;
  SheetSignatures Signatures;
  std::string Footer;  // the program's title and version
};

SetupSheet MakeSetupSheet(const SheetFacts& facts, Language language);

// The date as the sheet writes it ("20.12.2026" / "2026-12-20"), empty for none; and the
// pattern of that form in the letters of Qt's and Unicode's date formats ("dd.MM.yyyy" /
// "yyyy-MM-dd"), for a front end's date field.
std::string DateText(const SheetDate& date, Language language);
const char* DatePattern(Language language);

// Every text of the sheet, for the checks of its language.
std::vector<std::string> SheetTexts(const SetupSheet& sheet);

}  // namespace presentation
