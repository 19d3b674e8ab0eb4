/*
 * Checks the Russian and English wording shown for a calculation: the note on a refused input, the
 * warnings on a result and the line that lists a result's inputs. The tests compare the
 * presentation functions with literal strings, mostly from hand-made arguments, so a change of
 * wording has to be made here as well. Only the end of the first test runs calc::Calculate, to
 * show that a note can also be taken from a real outcome.
 */
#include "presentation/request_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/request.h"

using calc::TInputField;
using calc::TInputReason;
using presentation::Language;
using presentation::RefusedFieldNote;
using presentation::ResultInputsText;
using presentation::ResultOfOtherInputsText;
using presentation::ResultWarning;
using presentation::ResultWarningText;

// The note of each field for each reason it can be refused for, in the words of the machining
// time's field messages.
TEST(RequestTexts, RefusedFieldNotes) {
  // The separator appears only in the NotANumber notes, which is why Feed has that reason with
  // both ',' and '.'. In the last two rows either the field or the reason is None, and the note
  // must be empty, not a field name with nothing after it.
  const struct {
    TInputField field;
    TInputReason reason;
    char point;
    const char *russian, *english;
  } rows[] = {
      {TInputField::Teeth, TInputReason::Empty, ',', "Число зубьев z: введите значение",
       "Number of teeth z: enter a value"},
      {TInputField::Teeth, TInputReason::NotWhole, ',', "Число зубьев z: нужно целое число",
       "Number of teeth z: must be a whole number"},
      {TInputField::Teeth, TInputReason::TooLarge, ',', "Число зубьев z: слишком большое значение",
       "Number of teeth z: the value is too large"},
      {TInputField::HelixAngle, TInputReason::NotANumber, ',',
       "Угол наклона зубьев β1: не число (дробная часть — через «,»)",
       "Helix angle β1: not a number (the decimal separator is “,”)"},
      {TInputField::HelixAngle, TInputReason::TooLarge, ',',
       "Угол наклона зубьев β1: слишком большое значение",
       "Helix angle β1: the value is too large"},
      {TInputField::Module, TInputReason::Empty, '.', "Модуль m: введите значение",
       "Module m: enter a value"},
      {TInputField::Module, TInputReason::NotANumber, '.',
       "Модуль m: не число (дробная часть — через «.»)",
       "Module m: not a number (the decimal separator is “.”)"},
      {TInputField::Feed, TInputReason::Empty, ',', "Подача S: введите значение",
       "Axial feed S: enter a value"},
      {TInputField::Feed, TInputReason::NotANumber, ',',
       "Подача S: не число (дробная часть — через «,»)",
       "Axial feed S: not a number (the decimal separator is “,”)"},
      {TInputField::Feed, TInputReason::NotANumber, '.',
       "Подача S: не число (дробная часть — через «.»)",
       "Axial feed S: not a number (the decimal separator is “.”)"},
      {TInputField::Feed, TInputReason::TooLarge, '.', "Подача S: слишком большое значение",
       "Axial feed S: the value is too large"},
      {TInputField::Variant, TInputReason::NotWhole, ',',
       "Номер варианта обработки: нужно целое число", "Machining variant: must be a whole number"},
      {TInputField::None, TInputReason::None, ',', "", ""},
      {TInputField::Feed, TInputReason::None, ',', "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.english);
    EXPECT_EQ(RefusedFieldNote(row.field, row.reason, row.point, Language::Russian), row.russian);
    EXPECT_EQ(RefusedFieldNote(row.field, row.reason, row.point, Language::English), row.english);
  }
  // From a request's outcome, with the request's separator.
  const calc::TCalcOutcome refused = calc::Calculate({0, "40", "0", "3", "1,5", "1", '.'});
  // The feed "1,5" was typed with a comma while the request's separator is '.', so it is refused
  // as not a number and the note names the separator expected.
  EXPECT_EQ(RefusedFieldNote(refused, '.', Language::Russian),
            "Подача S: не число (дробная часть — через «.»)");
  // 1e400 is well formed but beyond the largest double, about 1.8e308, so the reason is TooLarge
  // and not NotANumber.
  const calc::TCalcOutcome overflow = calc::Calculate({0, "40", "0", "3", "1e400", "1", '.'});
  EXPECT_EQ(RefusedFieldNote(overflow, '.', Language::English),
            "Axial feed S: the value is too large");
  EXPECT_EQ(
      RefusedFieldNote(calc::Calculate({0, "0", "0", "4", "1", "11", '.'}), '.', Language::Russian),
      "");  // a fault of the model names no field
}

// The warnings of a result: the feed sign as the variant table judges it, and Los <= 0.
TEST(RequestTexts, ResultWarnings) {
  using W = std::vector<ResultWarning>;
  // Los is given by hand and not calculated, so each feed can be paired with any Los. A zero of
  // either sign counts as outside the formula, while 1e-300 is still positive and gives no
  // warning. Where both warnings apply, the feed sign comes first, and the vectors are compared in
  // order.
  const struct {
    calc::TGearType gear;
    int32_t variant;
    double feed, los;
    W warnings;
  } rows[] = {
      {calc::gtHelical, 1, -1.5, 7.7, W{}},  // conventional, S negative
      {calc::gtHelical, 1, 1.5, 7.7, W{ResultWarning::FeedSign}},
      {calc::gtHelical, 6, 1.5, 7.7, W{}},  // climb, S positive
      {calc::gtHelical, 6, -1.5, 7.7, W{ResultWarning::FeedSign}},
      {calc::gtHelical, 6, -0.0, 7.7, W{}},  // ±0 agrees with both
      {calc::gtHelical, 1, 0.0, 7.7, W{}},
      {calc::gtHelical, 1, -10, -2.3772, W{ResultWarning::OutsideFormula}},
      {calc::gtHelical, 1, 10, -0.0, W{ResultWarning::FeedSign, ResultWarning::OutsideFormula}},
      {calc::gtSpur, 1, 1.5, 0.0, W{ResultWarning::OutsideFormula}},  // no sign for spur gears
      {calc::gtSpur, 33, -1.5, 1e-300, W{}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.variant) + " " + std::to_string(row.feed));
    // The braces hold z, β1, m, S and the variant, in that order.
    EXPECT_EQ(presentation::ResultWarnings(row.gear, {40, 15, 3, row.feed, row.variant}, row.los),
              row.warnings);
  }
  EXPECT_STREQ(ResultWarningText(ResultWarning::FeedSign, Language::Russian),
               "знак S не соответствует направлению подачи");
  EXPECT_STREQ(ResultWarningText(ResultWarning::OutsideFormula, Language::English),
               "outside the formula's range");
}

// The inputs line is built from the numbers of a TPlungeInput, not from typed text, so the
// separator argument decides how a fraction is printed.
TEST(RequestTexts, InputsOfAResult) {
  const calc::TPlungeInput helical{40, 15, 3, -1.5, 1};
  // Whole values are printed without a fraction: 15 gives "15°", while -1.5 gives "-1,5" with the
  // comma asked for.
  EXPECT_EQ(ResultInputsText(calc::gtHelical, helical, ',', Language::Russian),
            "Косозубое колесо, вариант 1, z = 40, β1 = 15°, m = 3 мм, S = -1,5 мм/об");
  // The helix angle is listed for a spur gear too, with its sign, just as the input holds it.
  EXPECT_EQ(ResultInputsText(calc::gtSpur, {40, -7, 3, 2.25, 33}, '.', Language::English),
            "Spur gear, variant 33, z = 40, β1 = -7°, m = 3 mm, S = 2.25 mm/rev");
  // The caller's name of the figure comes first, then the phrase about other inputs, then the same
  // line that ResultInputsText gives.
  EXPECT_EQ(ResultOfOtherInputsText("Длина вектора Los", calc::gtHelical, helical, ',',
                                    Language::Russian),
            "Длина вектора Los для других исходных данных: Косозубое колесо, вариант 1, z = 40, "
            "β1 = 15°, m = 3 мм, S = -1,5 мм/об");
  EXPECT_EQ(ResultOfOtherInputsText("Approach length Los", calc::gtHelical, helical, '.',
                                    Language::English),
            "Approach length Los for other inputs: Helical gear, variant 1, z = 40, β1 = 15°, "
            "m = 3 mm, S = -1.5 mm/rev");
}
