#include "presentation/variant_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/all_variants.h"
#include "calc/machining_time.h"
#include "presentation/time_tab.h"
#include "presentation/time_texts.h"

using presentation::Language;
using presentation::VariantColumn;

namespace {

const calc::TPlungeInput kHelical{40, 15, 3, -1.5, 1};

std::vector<std::string> Texts(const presentation::TableRow& row) {
  std::vector<std::string> texts;
  for (const presentation::TableCell& cell : row.Cells) texts.push_back(cell.Text);
  return texts;
}

std::vector<std::string> Headers(const presentation::VariantTable& table) {
  std::vector<std::string> texts;
  for (const presentation::TableColumn& column : table.Columns) texts.push_back(column.Header);
  return texts;
}

const presentation::TableRow& RowOf(const presentation::VariantTable& table, int32_t variant) {
  for (const presentation::TableRow& row : table.Rows)
    if (row.VariantNo == variant) return row;
  ADD_FAILURE() << "no row " << variant;
  return table.Rows.front();
}

std::vector<int32_t> Marked(const presentation::VariantTable& table, size_t column) {
  std::vector<int32_t> variants;
  for (const presentation::TableRow& row : table.Rows)
    if (row.Cells[column].Text == "✓") variants.push_back(row.VariantNo);
  return variants;
}

calc::TTimeInput Time(double faceWidth, double overrun, double hobSpeed) {
  calc::TTimeInput time;
  time.FaceWidth = faceWidth;
  time.Overrun = overrun;
  time.HobSpeed = hobSpeed;
  return time;
}

}  // namespace

// The headers and the cells of a helical row, in Russian as the window has written them and in
// the glossary's English; the cutting sequence with the minus sign of the other cells.
TEST(VariantTable, HelicalCellsInBothLanguages) {
  const calc::TAllVariants all = calc::CalcAllVariants(calc::gtHelical, kHelical, ',');
  const presentation::VariantTable russian =
      presentation::MakeVariantTable(calc::gtHelical, all, nullptr, ',', Language::Russian);
  const presentation::VariantTable english =
      presentation::MakeVariantTable(calc::gtHelical, all, nullptr, '.', Language::English);
  EXPECT_EQ(Headers(russian), (std::vector<std::string>{"Вариант", "Los", "Мин.", "Вращение фрезы",
                                                        "Подача", "K0 (витки фрезы)",
                                                        "K1 (зубья колеса)", "Резание", "Los ="}));
  EXPECT_EQ(Headers(english), (std::vector<std::string>{
                                  "Variant", "Los", "Shortest", "Hob rotation", "Feed direction",
                                  "K0 (hob hand)", "K1 (gear hand)", "Cutting sequence", "Los ="}));
  const struct {
    const presentation::VariantTable* table;
    int32_t variant;
    std::vector<std::string> cells;
  } rows[] = {
      {&russian,
       1,
       {"1", "7,7259 мм", "✓", "по часовой стрелке", "встречная, −S", "+1, правое", "+1, правое",
        "от −A по +B", "L_out"}},
      {&russian,
       6,
       {"6", "7,7003622 мм", "знак S не соответствует направлению подачи", "по часовой стрелке",
        "попутная, +S", "+1, правое", "−1, левое", "от −G по +H", "L_out"}},
      {&english,
       4,
       {"4", "7.7259 mm", "✓", "clockwise", "conventional, −S", "−1, left-hand", "−1, left-hand",
        "+A to −B", "L_out"}},
      {&english,
       66,
       {"66", "21.05835 mm", "", "counterclockwise", "climb, −S", "+1, right-hand", "−1, left-hand",
        "+G to −H", "L_in"}},
  };
  for (const auto& row : rows) EXPECT_EQ(Texts(RowOf(*row.table, row.variant)), row.cells);
  EXPECT_EQ(russian.Legend,
            "✓ — кратчайший Los среди рассчитанных вариантов с подходящим знаком S; серым — знак S "
            "не соответствует направлению подачи");
  EXPECT_EQ(english.Legend,
            "✓ — the shortest Los among the calculated variants whose feed direction matches the "
            "sign of S; grayed — the sign of S does not match the feed direction");
  EXPECT_EQ(russian.StrokeColumn, -1);
}

// Which rows carry the mark, which are greyed and what the mark's column and the tooltips say:
// a set-up against the sign of S is greyed and noted on every cell, a Los <= 0 is shown but
// noted and never marked.
TEST(VariantTable, MarksAndNotes) {
  const struct {
    calc::TGearType gear;
    calc::TPlungeInput input;
    std::vector<int32_t> marked, greyed, outside;
  } rows[] = {
      {calc::gtHelical, {40, 15, 3, -1.5, 1}, {1, 4}, {5, 6, 7, 8, 11, 22, 33, 44}, {}},
      {calc::gtHelical, {40, 15, 3, 2.0, 1}, {22, 33}, {1, 2, 3, 4, 55, 66, 77, 88}, {}},
      {calc::gtHelical, {40, 15, 3, 0.0, 1}, {1, 4}, {}, {}},
      // 1 and 4 give Los = -2.3772 mm, 6 and 7 (against the sign) -6.7262628 mm: outside the
      // formulas, never the shortest.
      {calc::gtHelical,
       {40, 15, 3, -10.0, 1},
       {55, 88},
       {5, 6, 7, 8, 11, 22, 33, 44},
       {1, 4, 6, 7}},
      {calc::gtSpur, {30, 0, 4, -2.0, 1}, {3, 4}, {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input.Feed);
    const calc::TAllVariants all = calc::CalcAllVariants(row.gear, row.input, ',');
    const presentation::VariantTable table =
        presentation::MakeVariantTable(row.gear, all, nullptr, ',', Language::English);
    std::vector<int32_t> greyed, outside, bold;
    for (const presentation::TableRow& r : table.Rows) {
      if (r.Greyed) greyed.push_back(r.VariantNo);
      if (r.Shortest) bold.push_back(r.VariantNo);
      const std::string& mark = r.Cells[2].Text;
      if (mark.find("outside the formula's domain") != std::string::npos)
        outside.push_back(r.VariantNo);
      EXPECT_EQ(mark.find("the sign of S") != std::string::npos, r.Greyed) << r.VariantNo;
      if (!r.Greyed) continue;
      for (const presentation::TableCell& cell : r.Cells)
        EXPECT_EQ(cell.Hint, "Variant " + std::to_string(r.VariantNo) +
                                 ": the sign of S does not match the feed direction");
    }
    EXPECT_EQ(Marked(table, 2), row.marked);
    EXPECT_EQ(bold, row.marked);
    EXPECT_EQ(greyed, row.greyed);
    EXPECT_EQ(outside, row.outside);
  }
  // A row both against the sign and outside the formulas says both; the mark's tooltip and the
  // Russian note.
  const calc::TAllVariants steep =
      calc::CalcAllVariants(calc::gtHelical, {40, 15, 3, -10.0, 1}, ',');
  const presentation::VariantTable russian =
      presentation::MakeVariantTable(calc::gtHelical, steep, nullptr, ',', Language::Russian);
  EXPECT_EQ(RowOf(russian, 1).Cells[1].Text, "-2,3772 мм");
  EXPECT_EQ(RowOf(russian, 1).Cells[2].Text, "вне области формулы");
  EXPECT_EQ(RowOf(russian, 6).Cells[2].Text,
            "знак S не соответствует направлению подачи; вне области формулы");
  EXPECT_EQ(RowOf(russian, 55).Cells[2].Hint,
            "Кратчайший Los среди рассчитанных вариантов; равные отмечены все");
  EXPECT_EQ(russian.Columns[2].Hint, RowOf(russian, 55).Cells[2].Hint);
  EXPECT_EQ(RowOf(russian, 6).Cells[0].Hint,
            "Вариант 6: знак S не соответствует направлению подачи");
}

// A spur row names its formula, in full also in its tooltip; a faulted Los shows its fault's
// message, marked as one, with no value to sort by.
TEST(VariantTable, SpurFormulaAndFaults) {
  const calc::TAllVariants all = calc::CalcAllVariants(calc::gtSpur, {0, 0, 4, -2.0, 1}, ',');
  const presentation::VariantTable table =
      presentation::MakeVariantTable(calc::gtSpur, all, nullptr, ',', Language::Russian);
  ASSERT_EQ(table.Columns.size(), 4u);
  EXPECT_EQ(table.Columns[3].Header, "Формула");
  EXPECT_EQ(table.Legend, "✓ — кратчайший Los среди рассчитанных вариантов");
  const presentation::TableRow& row11 = RowOf(table, 11);
  EXPECT_EQ(row11.Cells[1].Text, "Floating point division by zero");
  EXPECT_TRUE(row11.Cells[1].Fault);
  EXPECT_FALSE(row11.Cells[1].Value);
  EXPECT_EQ(row11.Cells[3].Text, calc::FindFormula(calc::gtSpur, 11)->Formula);
  EXPECT_EQ(row11.Cells[3].Hint, row11.Cells[3].Text);
  const presentation::TableRow& row1 = RowOf(table, 1);
  EXPECT_FALSE(row1.Cells[1].Fault);
  ASSERT_TRUE(row1.Cells[1].Value);
  EXPECT_EQ(*row1.Cells[1].Value, all.Rows[0].Los);
  EXPECT_EQ(row1.Cells[1].Text, all.Rows[0].Text);  // as the calculate command writes it
}

// With the times: L, T_o, min:s and the mark of the shortest time after the gear type's
// columns, sorting by their figures; a Los fault stands in L's place and T_o's.
TEST(VariantTable, TimeColumns) {
  const calc::TPlungeInput input{0, 15, 3, 2.0, 1};  // z = 0: 55 and 88 divide by zero
  const calc::TAllVariants all = calc::CalcAllVariants(calc::gtHelical, input, ',');
  calc::TPlungeInput timed = input;
  timed.Teeth = 40;
  const calc::TAllVariants all40 = calc::CalcAllVariants(calc::gtHelical, timed, ',');
  const calc::TAllVariantTimes times = calc::CalcAllVariantTimes(timed, all40, Time(30, 5, 240));
  const presentation::VariantTable table =
      presentation::MakeVariantTable(calc::gtHelical, all40, &times, ',', Language::English);
  ASSERT_EQ(table.StrokeColumn, 9);
  const std::vector<std::string> headers = Headers(table);
  EXPECT_EQ(std::vector<std::string>(headers.begin() + 9, headers.end()),
            (std::vector<std::string>{"L", "Tₒ", "min:s", "Shortest Tₒ"}));
  for (size_t c = 9; c < 12; ++c)
    EXPECT_EQ(table.Columns[c].Sort, presentation::ColumnSort::ByValue);
  for (size_t i = 0; i < table.Rows.size(); ++i) {
    const presentation::TableRow& row = table.Rows[i];
    const calc::TMachiningTime& t = times.Rows[i];
    EXPECT_EQ(row.Cells[9].Text, presentation::StrokeText(t.Stroke, ',', Language::English));
    EXPECT_EQ(row.Cells[10].Text, presentation::TimeText(t.Time, ',', Language::English));
    EXPECT_EQ(row.Cells[11].Text, calc::FormatMinSecText(t.Time));
    EXPECT_EQ(*row.Cells[10].Value, t.Time);
    EXPECT_EQ(*row.Cells[11].Value, t.Time);
    EXPECT_EQ(row.Cells[12].Text, times.Shortest[i] ? "✓" : "");
  }
  EXPECT_EQ(Marked(table, 12), (std::vector<int32_t>{22, 33}));

  const calc::TAllVariantTimes faulted = calc::CalcAllVariantTimes(input, all, Time(30, 5, 240));
  const presentation::VariantTable russian =
      presentation::MakeVariantTable(calc::gtHelical, all, &faulted, ',', Language::Russian);
  const presentation::TableRow& row55 = RowOf(russian, 55);
  EXPECT_EQ(row55.Cells[9].Text, "Floating point division by zero");
  EXPECT_FALSE(row55.Cells[9].Value);
  EXPECT_EQ(row55.Cells[11].Text, "");
  // z = 0 gives the others a stroke but no time: the rule says why.
  const presentation::TableRow& row1 = RowOf(russian, 1);
  EXPECT_TRUE(row1.Cells[9].Value);
  EXPECT_EQ(row1.Cells[10].Text, "Число зубьев z: для основного времени нужно больше нуля");
  EXPECT_FALSE(row1.Cells[10].Value);
}

// The time tab's results: the chosen variant's figures, n₀ to whole rev/min beside its exact
// value, the variants of the shortest time; "—" for a variant the rows do not have.
TEST(VariantTable, TimeResults) {
  const calc::TPlungeInput input{40, 15, 3, 2.5, 22};
  const calc::TAllVariants all = calc::CalcAllVariants(calc::gtHelical, input, ',');
  const calc::TTimeInput time = Time(30, 5, 1000.0 * 60 / (3.141592653589793 * 80));
  const calc::TAllVariantTimes times = calc::CalcAllVariantTimes(input, all, time);
  const calc::TMachiningTime& t22 = times.Rows[9];
  const struct {
    int32_t chosen;
    Language language;
    const char *speed, *exact, *shortest;
  } rows[] = {
      {22, Language::Russian, "239 об/мин", "238,732414637843 об/мин", "вариант 22, 33 — "},
      {22, Language::English, "239 rpm", "238,732414637843 rpm", "variants 22, 33 — "},
      {99, Language::English, "239 rpm", "238,732414637843 rpm", "variants 22, 33 — "},
  };
  for (const auto& row : rows) {
    const presentation::TimeResults r =
        presentation::MakeTimeResults(all, times, time, row.chosen, ',', row.language);
    const std::string minutes = presentation::MinutesText(t22.Time, ',', row.language);
    EXPECT_EQ(r.HobSpeed, row.speed);
    EXPECT_EQ(r.HobSpeedExact, row.exact);
    EXPECT_EQ(r.Shortest, row.shortest + minutes);  // 22 is among the shortest
    EXPECT_EQ(r.Stroke,
              row.chosen == 22 ? presentation::StrokeText(t22.Stroke, ',', row.language) : "—");
    EXPECT_EQ(r.Time, row.chosen == 22 ? minutes : "—");
  }
  EXPECT_EQ(presentation::MinutesText(t22.Time, ',', Language::Russian),
            presentation::TimeText(t22.Time, ',', Language::Russian) + " (" +
                calc::FormatMinSecText(t22.Time) + ")");
}
