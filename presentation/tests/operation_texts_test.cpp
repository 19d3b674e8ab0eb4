/*
 * Checks the wording of a calculated operation: its result lines, notes, field errors, units and
 * figures, in Russian and English. WorkedResult() runs one fixed calculation, MakeOperationResults
 * turns it into sections of label and value lines, and Flat() joins these into plain strings to
 * compare. Many expectations find a section or line by its index, so adding or moving a result
 * line shifts them. The decimal separator is passed apart from the language, and the tests mix the
 * two freely. The later tests call the single formatting functions directly.
 */
#include "presentation/operation_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "presentation/tests/cyrillic.h"

using presentation::Language;
using F = calc::TOperationField;

namespace {

// The worked case (calc/tests/operation_test.cpp) as numbers, with each cut's Los.
calc::TOperationResult WorkedResult(const std::vector<F>& blank = {}) {
  // The list below gives the finishing cut no variant and no overrun of its own, yet its result
  // lines show variant 1 and a travel that includes 5 mm of overrun: it takes the roughing cut's.
  calc::TOperationInput in;
  in.Finishing = true;
  // Both hob speeds are derived from the cutting speed and the hob diameter: 1000·60/(π·80) =
  // 238.7324 rpm for roughing and 1000·80/(π·80) = 318.3099 rpm for finishing.
  in.SpeedSource = {calc::THobSpeedSource::CuttingSpeed, calc::THobSpeedSource::CuttingSpeed};
  const std::pair<F, double> values[] = {
      {F::FaceWidth, 30},
      {F::Starts, 1},
      {F::HobDiameter, 80},
      {F::Blanks, 2},
      {F::Spacer, 5},
      {F::RoughingVariant, 1},
      {F::RoughingFeed, -2},
      {F::RoughingOverrun, 5},
      {F::RoughingCuttingSpeed, 60},
      {F::RoughingApproach, 20},
      {F::RoughingReturn, 20},
      {F::FinishingFeed, -1},
      {F::FinishingCuttingSpeed, 80},
      {F::FinishingApproach, 20},
      {F::FinishingReturn, 20},
      {F::RadialFeed, 0.5},
      {F::RapidRate, 2000},
      {F::HandlingTime, 0.5},
      {F::ServicingAllowance, 4},
      {F::RestAllowance, 4},
      {F::SetupTime, 30},
      {F::BatchSize, 100},
      {F::Gashes, 12},
      {F::ShiftLength, 100},
      {F::AxialPitch, 7.86},
      {F::ToolLife, 4},
      {F::Sharpenings, 15},
      {F::HobPrice, 60000},
      {F::SharpeningCost, 3000},
      {F::MachineRate, 1800},
  };
  for (const auto& [field, value] : values) in.Set(field, value);
  // Must follow the loop above: clearing a field first would let its worked value be set again.
  for (const F field : blank) in.Set(field, std::nullopt);
  // Each cut's Los is handed in ready, so these texts do not depend on how the plunge length is
  // calculated.
  return calc::CalcOperationWithLos({calc::gtHelical, 40, 2.5, 15.5}, in,
                                    {calc::TCutLos{calc::TFaultKind::None, 5.9055},
                                     calc::TCutLos{calc::TFaultKind::None, 6.88975}});
}

// Every line of the result as "section / label: value".
std::vector<std::string> Flat(const presentation::OperationResultTexts& texts, Language language) {
  // Warnings and notes are not part of the lines, so the tests look at them separately.
  std::vector<std::string> lines;
  for (const presentation::OperationResultSection& section : texts.Sections)
    for (const presentation::LabelValue& line : section.Lines)
      lines.push_back(std::string(presentation::OperationSectionTitle(section.Section, language)) +
                      " / " + presentation::InlineText(line));
  return lines;
}

}  // namespace

// The worked case as the front ends show it, to the digits it gives, in both languages.
TEST(OperationTexts, WorkedCase) {
  const calc::TOperationResult result = WorkedResult();
  const presentation::OperationResultTexts russian =
      presentation::MakeOperationResults(result, ',', Language::Russian);
  EXPECT_TRUE(russian.Notes.empty());
  // The travel is two faces, the spacer, the overrun and Los: 2·30 + 5 + 5 + 5.9055 = 75.9055 mm.
  // With 40 teeth and a feed of 2 mm/rev, roughing takes 75.9055·40/(238.7324·2) = 6.3590 min; the
  // unrounded speed is used, not the 239 shown. The infeed is 5.625/0.5 = 11.25 work revolutions
  // at the roughing speed, 1.8850 min. The three cutting times, shared by two blanks, give 8.9531
  // min per part.
  const std::vector<std::string> expected = {
      "Черновой проход / Номер варианта обработки: 1",
      "Черновой проход / Подача S: -2 мм/об",
      "Черновой проход / Величина врезания Los: 5,9055 мм",
      "Черновой проход / Частота вращения фрезы n₀: 239 об/мин (238,7324)",
      "Черновой проход / Рабочий ход L: 75,9055 мм",
      "Черновой проход / Основное время прохода на пакет: 6,3590 мин",
      "Черновой проход / Быстрые перемещения на пакет: 0,0200 мин",
      "Чистовой проход / Номер варианта обработки: 1",
      "Чистовой проход / Подача S: -1 мм/об",
      "Чистовой проход / Величина врезания Los: 6,88975 мм",
      "Чистовой проход / Частота вращения фрезы n₀: 318 об/мин (318,3099)",
      "Чистовой проход / Рабочий ход L: 76,88975 мм",
      "Чистовой проход / Основное время прохода на пакет: 9,6623 мин",
      "Чистовой проход / Быстрые перемещения на пакет: 0,0200 мин",
      "Радиальное врезание / Глубина врезания h: 5,625 мм (по умолчанию 2,25·m)",
      "Радиальное врезание / Время радиального врезания Tᵣ на пакет: 1,8850 мин",
      "Быстрые перемещения / Быстрые перемещения на пакет: 0,0400 мин",
      "Штучное время / Основное время Tₒ на деталь: 8,9531 мин",
      "Штучное время / Вспомогательное время Tв на деталь: 0,5200 мин",
      "Штучное время / Оперативное время Tоп: 9,4731 мин",
      "Штучное время / Штучное время Tшт: 10,2310 мин",
      "Штучное время / Штучно-калькуляционное время Tшт-к: 10,5310 мин",
      "Стойкость фрезы и стоимость операции / Деталей за переточку q: 490 (490,397)",
      "Стойкость фрезы и стоимость операции / Осевое передвижение фрезы на деталь: 0,2041 мм",
      "Стойкость фрезы и стоимость операции / Осевое передвижение фрезы на пакет: 0,4082 мм",
      "Стойкость фрезы и стоимость операции / Стоимость фрезы на деталь: 13,39 руб.",
      "Стойкость фрезы и стоимость операции / Стоимость станочного времени на деталь: 315,93 руб.",
      "Стойкость фрезы и стоимость операции / Стоимость операции на деталь: 329,32 руб.",
  };
  // The last figures follow from the time per part. Handling is 0.5 + 0.04/2 = 0.52 min;
  // allowances of 4 % and 4 % make 9.4731·1.08 = 10.2310, and setup adds 30/100 = 0.3. The shift
  // per part is 100/490 = 0.2041 mm, with q cut down to a whole number. The hob costs (60000 +
  // 15·3000)/(490·16) = 13.39 per part, as 15 sharpenings give 16 periods of use, and the machine
  // costs 10.5310·1800/60 = 315.93.
  EXPECT_EQ(Flat(russian, Language::Russian), expected);

  const std::vector<std::string> english = Flat(
      presentation::MakeOperationResults(result, '.', Language::English, "EUR"), Language::English);
  // Stops the test on a different number of lines, since the checks below index into them.
  ASSERT_EQ(english.size(), expected.size());
  for (const std::string& line : english) EXPECT_EQ(FirstCyrillic(line), 0u) << line;
  EXPECT_EQ(english[3], "Roughing cut / Hob speed n₀: 239 rpm (238.7324)");
  EXPECT_EQ(english[14], "Radial infeed / Infeed depth h: 5.625 mm (default 2.25·m)");
  // The default's factor is written with the request's separator, as every figure beside it.
  EXPECT_EQ(Flat(presentation::MakeOperationResults(result, '.', Language::Russian),
                 Language::Russian)[14],
            "Радиальное врезание / Глубина врезания h: 5.625 мм (по умолчанию 2.25·m)");
  EXPECT_EQ(Flat(presentation::MakeOperationResults(result, ',', Language::English),
                 Language::English)[14],
            "Radial infeed / Infeed depth h: 5,625 mm (default 2,25·m)");
  EXPECT_EQ(english[21], "Time per piece / Time per piece with setup share Tpc: 10.5310 min");
  // The currency is only a label: the amount is the same 329.32 as in roubles.
  EXPECT_EQ(english.back(), "Hob life and operation cost / Operation cost per part: 329.32 EUR");
}

// What was not given, what was left out and what stopped a figure, each said; a missing figure
// is a dash, a fault stands in its place.
TEST(OperationTexts, Notes) {
  // The finishing cut's time needs its feed, and the infeed's time needs the radial feed. The
  // machine cost rests on the whole time per piece, so it is left out as well.
  const calc::TOperationResult result = WorkedResult({F::RadialFeed, F::FinishingFeed});
  const presentation::OperationResultTexts russian =
      presentation::MakeOperationResults(result, ',', Language::Russian);
  // The missing fields are named in the calculation's field order, not in the order they were
  // cleared above.
  EXPECT_EQ(russian.Notes, (std::vector<std::string>{
                               "Не задано: Подача S (чистовой проход), Радиальная подача Sᵣ",
                               "Не учтено: радиальное врезание, стоимость станочного времени",
                           }));
  // The finishing cut's Los line. WorkedResult() still hands in 6.88975 for it, but without a feed
  // the figure is shown as missing.
  const presentation::LabelValue& los = russian.Sections[1].Lines[2];
  EXPECT_EQ(los.Value, "—");
  EXPECT_EQ(los.Kind, presentation::ValueKind::Missing);
  const presentation::OperationResultTexts english =
      presentation::MakeOperationResults(result, '.', Language::English);
  EXPECT_EQ(english.Notes[0],
            "Not given: Axial feed S (finishing cut), Radial feed per work "
            "revolution Sr");
  EXPECT_EQ(english.Notes[1], "Left out: radial infeed, machine cost");

  // The finished result is edited by hand and nothing is calculated again, so the other figures
  // keep their worked values. Each cleared figure gets its fault beside it, which is what
  // separates a fault from a figure that is merely missing.
  calc::TOperationResult faulted = WorkedResult();
  faulted.Cuts[0].Los.reset();
  faulted.Cuts[0].LosFault = calc::TFaultKind::ZeroDivide;
  faulted.Cuts[1].Time.reset();
  faulted.Cuts[1].TimeFault = calc::TTimeFault::ZeroFeed;
  faulted.Cuts[1].FeedSignMatches = false;
  faulted.Issues = {calc::TOperationIssue::HobLifeBelowOnePart};
  const presentation::OperationResultTexts f =
      presentation::MakeOperationResults(faulted, ',', Language::Russian);
  EXPECT_EQ(f.Sections[0].Lines[2].Kind, presentation::ValueKind::Fault);
  // The calculation's own fault message is shown as it is, in English even among Russian texts.
  EXPECT_EQ(f.Sections[0].Lines[2].Value, "Floating point division by zero");
  EXPECT_EQ(f.Sections[1].Lines[5].Value, "Подача S: при S = 0 основное время не определено");
  // A feed of the wrong sign is a warning of its cut's section and does not replace any figure.
  EXPECT_EQ(f.Sections[1].Warnings,
            std::vector<std::string>{"знак S не соответствует направлению подачи"});
  // The only note: figures stopped by a fault are told in their own lines and add nothing to the
  // lists of what was not given or left out.
  EXPECT_EQ(f.Notes, std::vector<std::string>{"стойкости фрезы не хватает на одну деталь (q = 0)"});
}

// A refused field named with its cut, in the window's words and the command line's.
TEST(OperationTexts, FieldErrors) {
  using C = calc::TOperationErrorCode;
  // The error holds the field, the code and the decimal separator in force. The window's text has
  // two languages; the command line's has one and names the option instead of the caption.
  struct Row {
    calc::TOperationFieldError error;
    const char *russian, *english, *commandLine;
  };
  // One code can be worded differently in the two places. The window says only that the value must
  // be greater than zero, while the command line also names the separator, and for the number of
  // blanks it asks for a whole number.
  const Row rows[] = {
      {{F::FinishingFeed, C::NotANumber, ','},
       "Подача S (чистовой проход): не число (дробная часть — через «,»)",
       "Axial feed S (finishing cut): not a number (the decimal separator is “,”)",
       "--finishing-feed: 'x' is not a number with the decimal separator ','"},
      {{F::Blanks, C::LessThanOne, '.'},
       "Заготовок в пакете p: нужно не меньше 1",
       "Blanks in the stack p: must be at least 1",
       "--blanks: 'x' is not a whole number >= 1"},
      {{F::Sharpenings, C::Negative, '.'},
       "Число переточек Nₛ: значение не может быть отрицательным",
       "Number of sharpenings Ns: the value cannot be negative",
       "--sharpenings: 'x' is not a whole number >= 0"},
      {{F::RoughingVariant, C::NotAVariant, '.'},
       "Номер варианта обработки (черновой проход): нет такого варианта для этого типа колеса",
       "Machining variant (roughing cut): no such variant for this gear type",
       "--roughing-variant: 'x' is not a machining variant of the gear type"},
      {{F::RadialFeed, C::NotPositive, '.'},
       "Радиальная подача Sᵣ: значение должно быть больше нуля",
       "Radial feed per work revolution Sr: the value must be greater than zero",
       "--radial-feed: 'x' is not a number > 0 with the decimal separator '.'"},
      {{F::RoughingCuttingSpeed, C::HobSpeedOutOfRange, '.'},
       "Скорость резания v (черновой проход): частота n₀ = 1000·v/(π·dₐ₀) выходит за пределы "
       "чисел",
       "Cutting speed v (roughing cut): the hob speed n₀ = 1000·v/(π·dₐ₀) is beyond the range of "
       "numbers",
       "--roughing-cutting-speed: 'x' gives no hob speed with the hob diameter"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(presentation::OperationFieldErrorText(row.error, Language::Russian), row.russian);
    EXPECT_EQ(presentation::OperationFieldErrorText(row.error, Language::English), row.english);
    const auto& input = presentation::FindOperationInput(row.error.Field);
    // The "x" stands for what was typed; it is quoted in the message as given.
    EXPECT_EQ(presentation::CommandLineOperationFieldError(row.error, input.Option, "x"),
              row.commandLine);
  }
}

// One description per field, in the calculation's order: a unit wherever the value has one,
// money in the currency typed or «руб.», and names each given once.
TEST(OperationTexts, InputsDescribedOnce) {
  std::set<std::string> names;
  size_t i = 0;
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    SCOPED_TRACE(input.Column);
    // A field's enumerator value is its position in the list, so a description out of place fails
    // here.
    EXPECT_EQ(static_cast<size_t>(input.Field), i++);
    // Holds in both directions: a field belongs to a cut exactly when it is listed under the
    // roughing or the finishing section.
    EXPECT_EQ(calc::CutOf(input.Field).has_value(),
              input.Section == presentation::OperationSection::Roughing ||
                  input.Section == presentation::OperationSection::Finishing);
    for (const char* name : {input.Option, input.Column, input.PageKey})
      EXPECT_EQ(FirstCyrillic(name), 0u);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the option begins with two dashes.
    EXPECT_EQ(std::string(input.Option).rfind("--", 0), 0u);
    // Options and columns share one set, so neither may repeat the other. Page keys go in with a
    // prefix, which lets a page key equal a column's name but not another page key.
    EXPECT_TRUE(names.insert(input.Option).second);
    EXPECT_TRUE(names.insert(input.Column).second);
    EXPECT_TRUE(names.insert(std::string("page:") + input.PageKey).second);
  }
  // Catches descriptions missing from the end of the list, which the loop alone would pass over.
  EXPECT_EQ(i, calc::kOperationFieldCount);
  EXPECT_EQ(presentation::OperationFieldUnit(F::MachineRate, Language::Russian), "руб./ч");
  // A currency given by the caller replaces the default, which is "руб." in Russian and "RUB" in
  // English.
  EXPECT_EQ(presentation::OperationFieldUnit(F::MachineRate, Language::English, "USD"), "USD/h");
  EXPECT_EQ(presentation::OperationFieldUnit(F::HobPrice, Language::English), "RUB");
  EXPECT_EQ(presentation::OperationFieldUnit(F::Starts, Language::Russian), "");
  EXPECT_EQ(presentation::OperationFieldUnit(F::ServicingAllowance, Language::Russian), "%");
}

// Figures beyond what fixed decimals show in 15 digits are written as a result text; no "-0".
TEST(OperationTexts, LargeAndZeroFigures) {
  // Minutes keep all four decimals even at zero, and the sign of a negative zero is dropped.
  EXPECT_EQ(presentation::OperationMinutesText(-0.0, ',', Language::Russian), "0,0000 мин");
  // Twelve digits before the point and four decimals would need 16 digits, one more than the 15
  // allowed, so the decimals go.
  EXPECT_EQ(presentation::OperationMinutesText(2.5e11, '.', Language::English), "250000000000 min");
  // Unlike minutes, a length loses its trailing zeros.
  EXPECT_EQ(presentation::OperationLengthText(75.0, ',', Language::Russian), "75 мм");
  // An empty currency falls back to the language's default.
  EXPECT_EQ(presentation::MoneyText(1e300, '.', "", Language::English), "1E300 RUB");
}

// The batch's form, into a string that held another figure, writes the texts' own bytes.
TEST(OperationTexts, AssignedFiguresAreTheTexts) {
  using K = presentation::OperationFigureKind;
  // Covers both zeros, a whole number, values that need rounding, a negative one, and two too
  // large for fixed decimals, so that each way of writing a figure is compared.
  const double values[] = {0.0, -0.0, 75.0, 5.9055, 0.20408, 10.53104, -2.5, 2.5e11, 1e300};
  for (const Language language : {Language::Russian, Language::English})
    for (const char point : {',', '.'})
      for (const double v : values) {
        // Old content shows up in the comparison if a call appends or leaves a tail. The later
        // calls reuse the same string, so each one overwrites the figure before it.
        std::string out = "left over from the figure before";
        presentation::AssignOperationFigure(out, K::Length, v, point, "", language);
        EXPECT_EQ(out, presentation::OperationLengthText(v, point, language)) << v;
        presentation::AssignOperationFigure(out, K::Shift, v, point, "", language);
        EXPECT_EQ(out, presentation::OperationShiftText(v, point, language)) << v;
        presentation::AssignOperationFigure(out, K::Minutes, v, point, "", language);
        EXPECT_EQ(out, presentation::OperationMinutesText(v, point, language)) << v;
        // A currency of spaces alone is tried beside the empty one and a real one; both functions
        // must treat it alike.
        for (const std::string_view currency : {"", "  ", "USD"}) {
          presentation::AssignOperationFigure(out, K::Money, v, point, currency, language);
          EXPECT_EQ(out, presentation::MoneyText(v, point, currency, language)) << v;
        }
      }
}
