// The set-up sheet «Карта наладки» / "Setup sheet" as a document: what the sheet says, built
// from the calculation's typed outcomes (never from a table's texts) in either language, for
// every front end to lay out in its own way. The desktop draws it on one A4 page
// (ui/views/SetupSheet.h); the page's binding can hand it to JavaScript as it is, since it
// holds only strings, numbers, enums and vectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/all_variants.h"
#include "calc/machining_time.h"
#include "calc/model.h"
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
  std::string Version;  // "1.0.0"
};

// The facts of a request: every variant of gear and input, the time inputs converted and, when
// they are usable, the time of every variant.
SheetFacts CalculateSheetFacts(calc::TGearType gear, const calc::TPlungeInput& input,
                               const calc::TTimeRequest& time);

// A heading and its fields.
struct SheetSection {
  std::string Heading;  // may be empty
  std::vector<LabelValue> Fields;
};

// A note of the sheet, and what it says.
enum class SheetNoteKind {
  FeedSignDisagrees,  // the chosen helical variant's feed direction disagrees with the sign of S
  TimeFieldError,     // a time input is unusable: no time figures
  TimeSource,         // the formulas of the time and where they come from
  SingleCut,          // the time is that of one cut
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
