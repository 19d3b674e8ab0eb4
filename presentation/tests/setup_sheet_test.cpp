/*
 * Checks the setup sheet as data, before it is drawn in any format. The helpers build a time
 * request, run CalculateSheetFacts, fill in a fixed part, date and version, and pass the facts to
 * MakeSetupSheet; others flatten its sections to strings. The tests then cover the figures and the
 * table of variants, the set-up in words with its sketch, the remaining texts of the page, and the
 * absence of Cyrillic letters from the English sheet. Expected figures are literals, while the
 * table is also compared with a separate CalcAllVariants run.
 */
#include "presentation/setup_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/variants.h"
#include "presentation/tests/cyrillic.h"

using presentation::Language;
using presentation::ValueKind;

namespace {

// The time fields: usable ones, or a blank face width and an overtravel that is no number.
enum class TimeFields { Usable, Broken };

// The Broken fields spoil only the face width and the overtravel, so exactly those two messages
// are expected. The starts, cutting speed and hob diameter stay valid in both cases.
calc::TTimeRequest Time(TimeFields fields, char point) {
  calc::TTimeRequest time;
  // A single space rather than an empty text: it must be reported as a missing value, not as
  // something that is no number.
  time.FaceWidthText = fields == TimeFields::Usable ? "30" : " ";
  time.OverrunText = fields == TimeFields::Usable ? "5" : "x";
  time.StartsText = "1";
  time.SpeedSource = calc::THobSpeedSource::CuttingSpeed;
  // The fraction is typed with the request's own separator; with the other one the speed would be
  // refused and the Usable fields would give no time.
  time.CuttingSpeedText = point == ',' ? "60,5" : "60.5";
  time.HobDiameterText = "80";
  time.DecimalPoint = point;
  return time;
}

// The part, date and version are constants, so the texts built from them can be expected
// literally. They are set after the calculation, which does not need them.
presentation::SetupSheet Sheet(calc::TGearType gear, const calc::TPlungeInput& input,
                               TimeFields fields, char point, Language language) {
  presentation::SheetFacts facts =
      presentation::CalculateSheetFacts(gear, input, Time(fields, point));
  facts.Part = {"SH-20.01.003", "Gear wheel", "40Kh", "5K324"};
  facts.Date = {2026, 12, 20};
  facts.Version = "1.2.3";
  return presentation::MakeSetupSheet(facts, language);
}

std::vector<std::string> Values(const presentation::SheetSection& section) {
  std::vector<std::string> values;
  for (const presentation::LabelValue& field : section.Fields) values.push_back(field.Value);
  return values;
}

// Joins label and value as the sheet prints them on one line, for instance "Module m: 3 mm" or "b
// = 30 mm"; Values above drops the label.
std::vector<std::string> Lines(const presentation::SheetSection& section) {
  std::vector<std::string> lines;
  for (const presentation::LabelValue& field : section.Fields)
    lines.push_back(presentation::InlineText(field));
  return lines;
}

std::vector<std::string> Texts(const std::vector<presentation::SheetNote>& notes) {
  std::vector<std::string> texts;
  for (const presentation::SheetNote& note : notes) texts.push_back(note.Text);
  return texts;
}

}  // namespace

// The chosen variant's figures, the warning, the time inputs' messages and the marks, from the
// calculation: with usable time fields, with a faulted Los, with unusable time fields (no time
// figure anywhere, the mark on the least Los), and with S of either sign, in both languages.
TEST(SetupSheet, FiguresWarningsAndMarks) {
  const std::string dash = "—";
  // The fault's text is shown in place of a figure, and it is the same in a Russian sheet.
  const std::string zeroDivide = "Floating point division by zero";
  // The first row can be followed by hand. Los is 12.4803, and L adds the face width 30 and the
  // overtravel 5, giving 47.4803. n0 = 1000·60.5/(π·80) = 240.72, printed as 241. T_o =
  // 40·47.4803/(240.72·2.5) = 3.156 min, printed as 3.16 and 3:09. The unrounded n0 has to be
  // used: 241 would give 3.15.
  const struct {
    const char* name;
    Language language;
    calc::TGearType gear;
    calc::TPlungeInput input;
    TimeFields time;
    char point;
    // When Los faults, L and T_o show the same fault, but n0 keeps its figure because it depends
    // only on the cutting speed and the hob diameter.
    std::vector<std::string> results;  // Los, L, n0, T_o
    std::string warning;
    std::vector<std::string> timeErrors;
    // Variant numbers in table order. More than one row may carry the mark, as 22 and 33 do.
    std::vector<int32_t> shortest;
    std::vector<int32_t> losFaults;  // rows whose L, T_o and min:s are the fault of Los
  } rows[] = {
      {"helical, S against the variant",
       Language::Russian,
       calc::gtHelical,
       {40, 15, 3, 2.5, 1},
       TimeFields::Usable,
       ',',
       {"12,4803 мм", "47,4803 мм", "241 об/мин", "3,16 мин (3:09)"},
       "Внимание: знак S не соответствует направлению подачи варианта 1",
       {},
       {22, 33},
       {}},
      {"the same in English",
       Language::English,
       calc::gtHelical,
       {40, 15, 3, 2.5, 1},
       TimeFields::Usable,
       '.',
       {"12.4803 mm", "47.4803 mm", "241 rpm", "3.16 min (3:09)"},
       "Caution: the sign of S does not match the feed direction of variant 1",
       {},
       {22, 33},
       {}},
      {"helical, S with the variant",
       Language::English,
       calc::gtHelical,
       {40, 15, 3, 2.5, 6},
       TimeFields::Usable,
       ',',
       {"14,4893622 mm", "49,4893622 mm", "241 rpm", "3,29 min (3:17)"},
       "",
       {},
       {22, 33},
       {}},
      {"Los divides by z = 0",
       Language::Russian,
       calc::gtHelical,
       {0, 15, 3, -2.5, 55},
       TimeFields::Usable,
       ',',
       {zeroDivide, zeroDivide, "241 об/мин", zeroDivide},
       "",
       {},
       {1, 4},
       {55, 88}},
      {"unusable time fields",
       Language::Russian,
       calc::gtHelical,
       {0, 15, 3, 2.5, 1},
       TimeFields::Broken,
       ',',
       {"11,214 мм", dash, dash, dash},
       "Внимание: знак S не соответствует направлению подачи варианта 1",
       {"Ширина венца b: введите значение", "Перебег Lп: не число (дробная часть — через «,»)"},
       {6, 7},
       {55, 88}},
      {"unusable time fields in English",
       Language::English,
       calc::gtSpur,
       {40, 0, 3, 0, 33},
       TimeFields::Broken,
       '.',
       {"9.858 mm", dash, dash, dash},
       "",
       {"Face width b: enter a value",
        "Overtravel Lov: not a number (the decimal separator is “.”)"},
       {33, 44},
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const presentation::SetupSheet sheet =
        Sheet(row.gear, row.input, row.time, row.point, row.language);
    EXPECT_EQ(Values(sheet.Results), row.results);
    // An empty expected warning means that the sheet has no warning note at all, not one with an
    // empty text.
    EXPECT_EQ(Texts(sheet.Warnings),
              row.warning.empty() ? std::vector<std::string>{} : std::vector{row.warning});
    EXPECT_EQ(Texts(sheet.TimeErrors), row.timeErrors);

    // A second calculation from the same inputs supplies the expected order of the variants and
    // which of them the sign of S disagrees with.
    const calc::TAllVariants all = calc::CalcAllVariants(row.gear, row.input, row.point);
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(sheet.Table.Rows.size(), all.Rows.size());
    std::vector<int32_t> shortest;
    for (size_t i = 0; i < all.Rows.size(); ++i) {
      const presentation::SheetTableRow& line = sheet.Table.Rows[i];
      SCOPED_TRACE(line.Variant);
      EXPECT_EQ(line.Variant, all.Rows[i].VariantNo);
      EXPECT_EQ(line.Disagrees, !all.Rows[i].FeedSignMatches);
      if (line.Shortest) shortest.push_back(line.Variant);
      // A row may merge cells, but its spans must still fill every column. With six columns, a row
      // with a faulted Los has 1 + 1 + 3 + 1.
      int columns = 0;
      for (const presentation::SheetTableCell& cell : line.Cells) columns += cell.Span;
      EXPECT_EQ(columns, int(sheet.Table.Columns.size()));
      // Guards the fixed indices below: cell 0 is the variant, cell 1 Los, and the last one the
      // mark. A merged row is the shortest, with four cells.
      ASSERT_GE(line.Cells.size(), 4u);
      EXPECT_EQ(line.Cells.back().Text, line.Shortest ? "✓" : "");
      const bool losFault = std::find(row.losFaults.begin(), row.losFaults.end(), line.Variant) !=
                            row.losFaults.end();
      EXPECT_EQ(line.Cells[1].Kind, losFault ? ValueKind::Fault : ValueKind::Figure);
      // Tested before the broken time fields, because a row can have both: with z = 0, variants 55
      // and 88 show the division fault merged over L, T_o and min:s, not dashes.
      if (losFault) {
        ASSERT_EQ(line.Cells.size(), 4u);
        EXPECT_EQ(line.Cells[2].Text, zeroDivide);
        EXPECT_EQ(line.Cells[2].Span, 3);
      } else if (row.time == TimeFields::Broken) {  // no time figures
        // Without usable time fields nothing is merged. L and T_o are dashes of the kind Missing,
        // and the min:s cell is left empty.
        ASSERT_EQ(line.Cells.size(), 6u);
        EXPECT_EQ(line.Cells[2].Text, dash);
        EXPECT_EQ(line.Cells[3].Text, dash);
        EXPECT_EQ(line.Cells[2].Kind, ValueKind::Missing);
        EXPECT_EQ(line.Cells[4].Text, "");
      }
    }
    // Collected while walking the table, so both the marked variants and their order must match.
    EXPECT_EQ(shortest, row.shortest);
  }
}

// The chosen variant's set-up in words, its formula and its sketch: a helical variant in
// either language, a spur variant without a sketch.
TEST(SetupSheet, SetupInWords) {
  // The lines are expected in the order of the sheet: rotation, feed, K0, K1, cutting sequence,
  // which length Los is, and the formula. A spur variant has the formula alone.
  const struct {
    Language language;
    calc::TGearType gear;
    int32_t variant;
    std::string heading;
    std::vector<std::string> lines;
    // The sketch carries the variant's number; 0 means that there is no sketch, and then its sign
    // and cut ends are empty as well.
    int32_t sketch;
    std::string sign, from, to;
  } rows[] = {
      {Language::Russian,
       calc::gtHelical,
       1,
       "Вариант обработки 1",
       {"Вращение фрезы: по часовой стрелке", "Подача: встречная, −S",
        "K0 (витки фрезы): +1, правое", "K1 (зубья колеса): +1, правое", "Резание: от −A по +B",
        "Los = L_out",
        "Формула: ((7e-5·β1·β1 - 0.0032·β1 + 0.0423)·z + 0.0012·β1·β1 - 0.044·β1 + 3.95)·(0.1·S "
        "+ 0.8)·m"},
       1,
       "−S",
       "−A",
       "+B"},
      {Language::English,
       calc::gtHelical,
       66,
       "Machining variant 66",
       {"Hob rotation: counterclockwise", "Feed direction: climb, −S",
        "K0 (hob hand): +1, right-hand", "K1 (gear hand): −1, left-hand",
        "Cutting sequence: +G to −H", "Los = L_in",
        std::string("Formula: ") + calc::FindFormula(calc::gtHelical, 66)->Formula},
       66,
       "−S",
       "+G",
       "−H"},
      {Language::Russian,
       calc::gtSpur,
       33,
       "Вариант обработки 33",
       {"Формула: (0.0014·z + 3.23)·m"},
       0,
       "",
       "",
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.variant);
    const presentation::SetupSheet sheet =
        Sheet(row.gear, {40, 15, 3, -2, row.variant}, TimeFields::Usable, '.', row.language);
    // The feed is -2 in each row, but the heading, lines and sketch checked here describe the
    // variant and do not quote that number.
    EXPECT_EQ(sheet.Setup.Heading, row.heading);
    EXPECT_EQ(Lines(sheet.Setup), row.lines);
    EXPECT_EQ(sheet.Sketch.Variant, row.sketch);
    EXPECT_EQ(sheet.Sketch.FeedSignText, row.sign);
    EXPECT_EQ(sheet.Sketch.CutFrom, row.from);
    EXPECT_EQ(sheet.Sketch.CutTo, row.to);
  }
}

// The rest of the page in either language: the title and date, the gear's inputs, the time
// inputs as typed, the notes, the table's columns and the footer.
TEST(SetupSheet, Document) {
  // Both rows describe the same gear and time inputs, so the differences between them are those of
  // language and separator: the date is 20.12.2026 in Russian and 2026-12-20 in English, and the
  // speed is 60,5 or 60.5.
  const struct {
    Language language;
    char point;
    std::vector<std::string> head, gear, timeInputs, notes, columns;
    std::string footer;
  } rows[] = {
      {Language::Russian,
       ',',
       {"Карта наладки", "Дата: 20.12.2026"},
       {"Тип колеса: Косозубое колесо", "Число зубьев z: 40 шт.",
        "Угол наклона зубьев β1: 15 град.", "Модуль m: 3 мм", "Подача S: -2 мм/об"},
       {"b = 30 мм", "Lп = 5 мм", "k = 1", "v = 60,5 м/мин", "dₐ₀ = 80 мм"},
       {"Tₒ = z·L/(n₀·k·|S|), n₀ = 1000·v/(π·dₐ₀): R. Endoy, «Estimating Hobbing Times», Gear "
        "Technology, ур. 1; Machinery's Handbook.",
        "Время одного прохода: второй (чистовой) проход не учтён — его время рассчитывается так "
        "же и складывается с этим."},
       {"Вариант", "Los", "L", "Tₒ", "мин:с", "Мин."},
       "Расчёт величины врезания при радиально-осевом зубофрезеровании — hobcalc 1.2.3"},
      {Language::English,
       '.',
       {"Setup sheet", "Date: 2026-12-20"},
       {"Gear type: Helical gear", "Number of teeth z: 40 teeth", "Helix angle β1: 15 deg",
        "Module m: 3 mm", "Axial feed S: -2 mm/rev"},
       {"b = 30 mm", "Lov = 5 mm", "k = 1", "v = 60.5 m/min", "dₐ₀ = 80 mm"},
       {"Tₒ = z·L/(n₀·k·|S|), n₀ = 1000·v/(π·dₐ₀): R. Endoy, “Estimating Hobbing Times”, Gear "
        "Technology, eq. 1; Machinery's Handbook.",
        "The time of a single cut: a second (finishing) cut is not included; its time is worked "
        "out the same way and added to this one."},
       {"Variant", "Los", "L", "Tₒ", "min:s", "Shortest"},
       "Hob approach length for radial-axial hobbing — hobcalc 1.2.3"},
  };
  for (const auto& row : rows) {
    const presentation::SetupSheet sheet =
        Sheet(calc::gtHelical, {40, 15, 3, -2, 7}, TimeFields::Usable, row.point, row.language);
    // The title and the date are put into one vector to be compared with head in a single check.
    EXPECT_EQ((std::vector{sheet.Title, presentation::InlineText(sheet.Date)}), row.head);
    EXPECT_EQ(Lines(sheet.Gear), row.gear);
    EXPECT_EQ(Lines(sheet.TimeInputs), row.timeInputs);
    EXPECT_EQ(Texts(sheet.Notes), row.notes);
    EXPECT_EQ(sheet.Table.Columns, row.columns);
    EXPECT_EQ(sheet.Footer, row.footer);
  }
  // The hob speed given itself, and no date.
  presentation::SheetFacts facts = presentation::CalculateSheetFacts(
      calc::gtSpur, {40, 0, 3, 1, 11}, Time(TimeFields::Usable, '.'));
  // Changed after the calculation, so only the list of time inputs is checked below and not the
  // figures. That list follows the facts' request as it stands when the sheet is made.
  facts.Time.SpeedSource = calc::THobSpeedSource::HobSpeed;
  facts.Time.HobSpeedText = " 250 ";
  const presentation::SetupSheet sheet = presentation::MakeSetupSheet(facts, Language::English);
  // The typed " 250 " is shown without its spaces. With the hob speed given, both v and the hob
  // diameter drop out of the list, since the diameter serves only to turn v into n₀.
  EXPECT_EQ(Lines(sheet.TimeInputs),
            (std::vector<std::string>{"b = 30 mm", "Lov = 5 mm", "k = 1", "n₀ = 250 rpm"}));
  // The date was never set in these facts, so the label stands with nothing after it.
  EXPECT_EQ(presentation::InlineText(sheet.Date), "Date: ");
}

// In English no text of the sheet holds a Cyrillic character, whatever the gear, the variant,
// the faults and the time fields.
TEST(SetupSheet, EnglishHoldsNoCyrillic) {
  // Two gears, 17 variant numbers, three inputs and two kinds of time fields make 204 sheets. Of
  // the inputs, one is ordinary, one has z = 0 and S = 0 to bring fault texts onto the sheet, and
  // one has an extreme feed of 1e300.
  for (const calc::TGearType gear : {calc::gtSpur, calc::gtHelical})
    for (const int32_t variant : {1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 77, 88, 9})
      for (const calc::TPlungeInput input :
           {calc::TPlungeInput{40, 15, 3, -2, variant}, calc::TPlungeInput{0, 15, 3, 0, variant},
            calc::TPlungeInput{40, 15, 3, 1e300, variant}})
        for (const TimeFields time : {TimeFields::Usable, TimeFields::Broken}) {
          const presentation::SetupSheet sheet = Sheet(gear, input, time, '.', Language::English);
          // SheetTexts gives the sheet's strings as one list, so they need not be named here one
          // by one. A result of 0 from FirstCyrillic is taken as none found; a failure prints the
          // variant and the whole text.
          for (const std::string& text : presentation::SheetTexts(sheet))
            EXPECT_EQ(FirstCyrillic(text), 0u) << variant << ": " << text;
        }
}
