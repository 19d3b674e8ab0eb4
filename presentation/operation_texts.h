// The whole hobbing operation as the front ends show it (calc/operation.h): the sections, each
// input's caption, unit and names, a refused field's message, the figures with their units, the
// result lines of each section and the notes of what was not given, left out or stopped, in
// Russian and English.
//
// Figures: lengths (Los, L, h) to at most 5 decimals, trailing zeros dropped ("5,9055 мм");
// the hob shifting to 4 decimals; times to 4 decimals in minutes ("6,3590 мин"); n₀ to whole
// rev/min with its value to 4 decimals ("239 об/мин (238,7324)"); q whole with its quotient to
// 3 decimals ("490 (490,397)"); money to 2 decimals with the currency the user typed, «руб.» /
// "RUB" when none ("13,39 руб."). Beyond what fixed decimals can show in 15 digits, a figure is
// written as the result text writes Los.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/operation.h"
#include "presentation/catalogue.h"
#include "presentation/fields.h"
#include "presentation/language.h"

namespace presentation {

enum class OperationSection { Hob, Roughing, Finishing, Plunge, Rapids, PieceTime, Cost };
inline constexpr size_t kOperationSectionCount = 7;

// "Фреза и пакет заготовок" / "Hob and stack of blanks", …
const char* OperationSectionTitle(OperationSection section, Language language);

// The unit a field's value is in: a catalogue unit, the currency, or the currency per hour.
enum class OperationUnitKind { None, Unit, Currency, CurrencyPerHour };

struct OperationInputDescription {
  calc::TOperationField Field;  // its rule: calc::kOperationFields
  OperationSection Section;
  TextId Caption;  // "Подача S" / "Axial feed S", without a cut's name
  OperationUnitKind UnitKind;
  std::optional<TextId> Unit;  // for UnitKind Unit
  // The command line, the batch file and the page, ASCII in every locale.
  const char* Option;  // "--roughing-feed"
  // The batch file's column and a saved part's key (presentation/part_inputs.h): the batch's own
  // name for the fields of the machining time (face_width, starts, hob_diameter, overrun,
  // hob_speed, cutting_speed, as presentation/time_inputs.h names them), the operation's for the
  // rest. The roughing cut's variant and feed are the batch's variant and feed; their columns
  // roughing_variant and roughing_feed hold them only where they differ from those.
  const char* Column;   // "roughing_approach"
  const char* PageKey;  // "roughingFeed"
};

// The inputs in the order of calc::TOperationField.
struct OperationInputList {
  const OperationInputDescription* Inputs;
  size_t Count;
  const OperationInputDescription* begin() const { return Inputs; }
  const OperationInputDescription* end() const { return Inputs + Count; }
};
OperationInputList OperationInputs();
const OperationInputDescription& FindOperationInput(calc::TOperationField field);

// The caption a field's label shows under its section: "Подача S".
const char* OperationFieldLabel(calc::TOperationField field, Language language);
// Its unit, the currency's with `currency` (empty: the default): "мм/об", "руб./ч", "" for none.
std::string OperationFieldUnit(calc::TOperationField field, Language language,
                               std::string_view currency = {});
// The field as a message names it, a cut's with the cut: "Подача S (черновой проход)".
std::string OperationFieldName(calc::TOperationField field, Language language);
// A refused field's message beside the field: "Подача S (черновой проход): не число (дробная
// часть — через «,»)".
std::string OperationFieldErrorText(const calc::TOperationFieldError& error, Language language);
// The command line's message, naming the option or column and quoting its text, English in every
// locale: "--blanks: '0' is not a whole number >= 1".
std::string CommandLineOperationFieldError(const calc::TOperationFieldError& error,
                                           std::string_view name, std::string_view text);

// The currency the user typed, or «руб.» / "RUB" for a blank one.
std::string CurrencyText(std::string_view currency, Language language);

// The figures with their units.
std::string OperationLengthText(double millimetres, char point, Language language);
std::string OperationShiftText(double millimetres, char point, Language language);
std::string OperationMinutesText(double minutes, char point, Language language);
// A figure to `decimals` places with the separator point, as the operation's lines write it.
std::string OperationFigureText(double value, int decimals, char point);
std::string OperationHobSpeedText(double hobSpeed, char point, Language language);
std::string PartsText(double parts, double quotient, char point);
std::string MoneyText(double amount, char point, std::string_view currency, Language language);
// The texts of OperationLengthText, OperationShiftText, OperationMinutesText and MoneyText, into
// out in place of what it held, so that a string kept from one figure to the next needs no
// allocation.
enum class OperationFigureKind { Length, Shift, Minutes, Money };
void AssignOperationFigure(std::string& out, OperationFigureKind kind, double value, char point,
                           std::string_view currency, Language language);

// The notes of a result: "Не задано: Радиальная подача Sᵣ, Подача S (чистовой проход)",
// "Не учтено: радиальное врезание, стоимость фрезы"; empty when there is nothing to say.
std::string NotGivenText(const std::vector<calc::TOperationField>& fields, Language language);
std::string LeftOutText(const std::vector<calc::TOperationTerm>& terms, Language language);
const char* OperationIssueText(calc::TOperationIssue issue, Language language);

// A section of the result: its lines (a figure, or "—" for one not worked out, or the fault that
// stopped it) and the warnings of a cut (the feed sign, a Los outside its formula's range).
struct OperationResultSection {
  OperationSection Section;
  std::vector<LabelValue> Lines;
  std::vector<std::string> Warnings;
};
struct OperationResultTexts {
  std::vector<OperationResultSection> Sections;  // the finishing cut's only when it is on
  std::vector<std::string> Notes;  // NotGivenText, LeftOutText and the issues, those that apply
};
OperationResultTexts MakeOperationResults(const calc::TOperationResult& result, char point,
                                          Language language, std::string_view currency = {});

}  // namespace presentation
