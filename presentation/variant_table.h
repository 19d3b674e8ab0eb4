// The all-variants table as the front ends show it, from the calculation's typed outcomes
// (calc::TAllVariants, and calc::TAllVariantTimes once the time is worked out): its columns, a
// row per variant with a cell per column, the marks (✓ on the rows of the shortest Los and of
// the shortest time, the rows whose feed direction disagrees with S greyed with a note, a Los
// outside the formulas noted), the tooltips, and the legend under the table, in either
// language. A front end lays the table out, colours the marks and sorts the rows as each column
// says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/all_variants.h"
#include "calc/machining_time.h"
#include "calc/model.h"
#include "presentation/language.h"

namespace presentation {

enum class Alignment { Left, Centre, Right };

// What a column shows: the variant number, Los and the mark of the shortest Los; then the gear
// type's own (the spur formula, or the helical set-up); then, once the times are known, L, T_o,
// T_o in minutes and seconds and the mark of the shortest time.
enum class VariantColumn {
  Variant,
  Los,
  Shortest,
  Formula,
  Rotation,
  Feed,
  HobHand,
  GearHand,
  Sequence,
  LosVector,
  Stroke,
  Time,
  MinSec,
  ShortestTime
};

// How a column sorts: in the order the rows are offered (reversed for descending), by each
// cell's Value with the cells without one last in either order, or by the texts, equal texts
// in the offered order.
enum class ColumnSort { Offered, ByValue, ByText };

struct TableColumn {
  VariantColumn Kind;
  std::string Header;  // "Вариант" / "Variant"
  std::string Hint;    // the header's tooltip, or empty
  Alignment HeaderAlignment;
  Alignment CellAlignment;
  ColumnSort Sort;
};

struct TableCell {
  std::string Text;
  std::string Hint;             // the tooltip, or empty
  std::optional<double> Value;  // the figure the column sorts by, where the cell has one
  bool Fault = false;           // Text is the message of the fault of Los
};

struct TableRow {
  int32_t VariantNo = 0;
  bool Shortest = false;         // of the shortest Los: bold, on the shortest rows' colour
  bool Greyed = false;           // the feed direction disagrees with S
  std::vector<TableCell> Cells;  // one per column
};

struct VariantTable {
  std::vector<TableColumn> Columns;
  std::vector<TableRow> Rows;  // in the order of the calculation's rows
  std::string Legend;          // under the table: what ✓ and the grey mean
  // The column of the first time column (L), or -1 without the times.
  int StrokeColumn = -1;
};

// The table of every variant of all; with times (for the same rows), the four time columns
// too. point writes every figure, as the request the rows come from read its feed.
VariantTable MakeVariantTable(calc::TGearType gear, const calc::TAllVariants& all,
                              const calc::TAllVariantTimes* times, char point, Language language);

// Los with its unit, as the table, the plot's legend and the hover write it: "7,7259 мм" /
// "7,7259 mm", the result's 15 digits and the separator point.
std::string LosText(double los, char point, Language language);

// The inputs the window shows, above its tabs and over the plot: "Косозубое колесо: z = 40,
// β1 = 15°, m = 3 мм, S = -1,5 мм/об" / "Helical gear: z = 40, β1 = 15°, m = 3 mm, S = -1,5
// mm/rev".
std::string InputsCaption(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                          Language language);

}  // namespace presentation
