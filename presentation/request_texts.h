// The calculation request as the front ends show it beside their fields and their result: the
// note of a refused field, in the words of the machining time's field messages, the warnings
// that go with a result, and the inputs a result came from, in either language.
#pragma once

#include <string>
#include <vector>

#include "calc/model.h"
#include "calc/request.h"
#include "presentation/language.h"

namespace presentation {

// The caption a message names a field of the request by: "Число зубьев z", "Угол наклона зубьев
// β1", "Модуль m", "Подача S", "Номер варианта обработки" / "Number of teeth z", …; empty for
// None.
std::string RequestFieldCaption(calc::TInputField field, Language language);

// The note beside a field whose text the request refused, "caption: rule" as the machining
// time's fields have it: "Модуль m: нужно целое число", "Подача S: не число (дробная часть —
// через «,»)" with the request's separator point; empty for no field or no reason.
std::string RefusedFieldNote(calc::TInputField field, calc::TInputReason reason, char point,
                             Language language);
// The note of a request's outcome: of its refused field, or of the feed beyond the double range;
// empty when the texts converted.
std::string RefusedFieldNote(const calc::TCalcOutcome& outcome, char point, Language language);

// What a result is warned of, in this order: the chosen helical variant's feed direction
// disagrees with the sign of S (as in the variant table, calc::FeedSignMatches: S = ±0 agrees
// with both), and Los <= 0, outside the range where the formula describes a plunge.
enum class ResultWarning { FeedSign, OutsideFormula };
std::vector<ResultWarning> ResultWarnings(calc::TGearType gear, const calc::TPlungeInput& input,
                                          double los);
// "знак S не соответствует направлению подачи", "вне области формулы" / "the sign of S does not
// match the feed direction", "outside the formula's range".
const char* ResultWarningText(ResultWarning warning, Language language);

// The inputs a result came from, the numbers as the program writes them with the separator
// point: "Косозубое колесо, вариант 1, z = 40, β1 = 15°, m = 3 мм, S = -1,5 мм/об" / "Helical
// gear, variant 1, z = 40, β1 = 15°, m = 3 mm, S = -1,5 mm/rev".
std::string ResultInputsText(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                             Language language);
// The description of a result shown beside inputs it does not belong to: "Длина вектора Los для
// других исходных данных: " and ResultInputsText.
std::string ResultOfOtherInputsText(const std::string& caption, calc::TGearType gear,
                                    const calc::TPlungeInput& input, char point, Language language);

}  // namespace presentation
