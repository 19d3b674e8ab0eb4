/*
 * Builds the all-variants table from the calculated rows, together with the text of Los and the
 * caption of the inputs. The columns are chosen first, by gear type and by whether times are
 * given; then each outcome becomes a row whose cells follow those columns one for one. Los, the
 * marks and the times have cells of their own, while the helical words come from one ShowSetup
 * result per row. Rows of the outcomes and of the times are matched by position, so both must be
 * in the same order.
 */
#include "presentation/variant_table.h"

#include "calc/text.h"
#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/time_texts.h"
#include "presentation/words.h"

namespace presentation {

namespace {

constexpr const char* kCheck = "✓";

// The part of a column that does not depend on the language; MakeVariantTable looks up the header
// text when it copies a shape into the table.
struct ColumnShape {
  VariantColumn Kind;
  TextId Header;
  Alignment HeaderAlignment;
  Alignment CellAlignment;
  ColumnSort Sort;
};

// The mark's column has to stay last here, because MakeVariantTable puts the mark's tooltip on the
// column added last from this list.
constexpr ColumnShape kLeading[] = {
    {VariantColumn::Variant, TextId::ColumnVariant, Alignment::Left, Alignment::Centre,
     ColumnSort::Offered},
    {VariantColumn::Los, TextId::ColumnLos, Alignment::Right, Alignment::Right,
     ColumnSort::ByValue},
    // Centred over its marks, which the notes can make a wide column.
    {VariantColumn::Shortest, TextId::ColumnShortest, Alignment::Centre, Alignment::Centre,
     ColumnSort::ByText},
};
constexpr ColumnShape kSpur[] = {
    {VariantColumn::Formula, TextId::ColumnFormula, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
};
// Each kind listed here needs its own case in HelicalText, or its cells come out empty.
constexpr ColumnShape kHelical[] = {
    {VariantColumn::Rotation, TextId::ColumnRotation, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
    {VariantColumn::Feed, TextId::ColumnFeed, Alignment::Left, Alignment::Left, ColumnSort::ByText},
    {VariantColumn::HobHand, TextId::ColumnHobHand, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
    {VariantColumn::GearHand, TextId::ColumnGearHand, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
    {VariantColumn::Sequence, TextId::ColumnSequence, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
    {VariantColumn::LosVector, TextId::ColumnLosVector, Alignment::Left, Alignment::Left,
     ColumnSort::ByText},
};
// Minutes and seconds sort by the time they write.
constexpr ColumnShape kTimes[] = {
    {VariantColumn::Stroke, TextId::ColumnStroke, Alignment::Left, Alignment::Right,
     ColumnSort::ByValue},
    {VariantColumn::Time, TextId::ColumnTime, Alignment::Left, Alignment::Right,
     ColumnSort::ByValue},
    {VariantColumn::MinSec, TextId::ColumnMinSec, Alignment::Left, Alignment::Right,
     ColumnSort::ByValue},
    {VariantColumn::ShortestTime, TextId::ColumnShortestTime, Alignment::Left, Alignment::Centre,
     ColumnSort::ByText},
};

std::string HelicalText(const ShownSetup& setup, VariantColumn column) {
  switch (column) {
    case VariantColumn::Rotation:
      return setup.Rotation;
    case VariantColumn::Feed:
      return setup.Feed;
    case VariantColumn::HobHand:
      return setup.K0;
    case VariantColumn::GearHand:
      return setup.K1;
    case VariantColumn::Sequence:
      return setup.SignedCut;
    case VariantColumn::LosVector:
      return setup.Los;
    default:
      return {};
  }
}

// The mark of the shortest Los, or why the row is not compared.
std::string ShortestMark(const calc::TVariantOutcome& row, Language language) {
  // A shortest row gets the mark alone; the notes below are for the other rows.
  if (row.Shortest) return kCheck;
  std::string note;
  if (!row.FeedSignMatches) note = Text(TextId::SignNote, language);
  // Los is tested only where it was worked out, since a failed row shows its fault in the Los
  // column. Both notes can apply to one row and are then joined with "; ".
  if (row.Succeeded && !calc::LosInFormulaRange(row.Los)) {
    if (!note.empty()) note += "; ";
    note += Text(TextId::LosOutsideFormula, language);
  }
  return note;
}

// Gives one time cell. Value is set only beside a real figure, so a row with a fault has none and
// sorts last in either direction.
TableCell TimeCell(const calc::TMachiningTime& t, bool shortest, VariantColumn column, char point,
                   Language language) {
  TableCell cell;
  switch (column) {
    case VariantColumn::Stroke:  // L, or the fault of Los in its place
      cell.Text =
          t.HasStroke() ? StrokeText(t.Stroke, point, language) : TimeFaultText(t, language);
      if (t.HasStroke()) cell.Value = t.Stroke;
      break;
    case VariantColumn::Time:
      cell.Text = t.Succeeded() ? TimeText(t.Time, point, language) : TimeFaultText(t, language);
      if (t.Succeeded()) cell.Value = t.Time;
      break;
    case VariantColumn::MinSec:
      // A failed row stays blank here, as the T_o column already gives the fault. Value is the
      // same T_o as in that column, so both sort alike whatever the text looks like.
      if (t.Succeeded()) {
        cell.Text = calc::FormatMinSecText(t.Time);
        cell.Value = t.Time;
      }
      break;
    // MakeVariantTable passes the four time kinds only, so what is left here is the mark of the
    // shortest time.
    default:
      cell.Text = shortest ? kCheck : "";
      break;
  }
  return cell;
}

}  // namespace

std::string LosText(double los, char point, Language language) {
  // The unit of the stroke, written alike.
  return StrokeText(los, point, language);
}

std::string InputsCaption(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                          Language language) {
  return TextWith(
      TextId::InputsCaption, language,
      {GearTypeWord(gear, language, Spelling::Shown), std::to_string(input.Teeth),
       calc::FormatInputText(input.HelixAngle, point), calc::FormatInputText(input.Module, point),
       calc::FormatResultText(input.Feed, point, false)});
}

VariantTable MakeVariantTable(calc::TGearType gear, const calc::TAllVariants& all,
                              const calc::TAllVariantTimes* times, char point, Language language) {
  const bool spur = gear == calc::gtSpur;
  // A null pointer and an empty list both mean no time columns. The time cases further down use
  // times without a test of their own, relying on those columns being absent then.
  const bool timed = times && !times->Rows.empty();
  VariantTable table;
  // Taking the list as const auto& keeps its array type, so one lambda serves lists of different
  // lengths.
  auto add = [&](const auto& shapes) {
    for (const ColumnShape& shape : shapes)
      table.Columns.push_back({shape.Kind, Text(shape.Header, language), "", shape.HeaderAlignment,
                               shape.CellAlignment, shape.Sort});
  };
  add(kLeading);
  // This has to come straight after the leading columns, while the mark's column is still the last
  // one.
  table.Columns.back().Hint = Text(TextId::ShortestHint, language);
  if (spur)
    add(kSpur);
  else
    add(kHelical);
  if (timed) {
    // Taken before the time columns are added, so it is the index of L: 3 + 1 = 4 for a spur gear,
    // 3 + 6 = 9 for a helical one.
    table.StrokeColumn = static_cast<int>(table.Columns.size());
    add(kTimes);
  }
  table.Legend =
      spur ? Text(TextId::TableLegend, language)
           : TextWith(TextId::TableLegendHelical, language, {Text(TextId::SignNote, language)});

  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const calc::TVariantOutcome& outcome = all.Rows[i];
    TableRow row;
    row.VariantNo = outcome.VariantNo;
    row.Shortest = outcome.Shortest;
    row.Greyed = !outcome.FeedSignMatches;
    const calc::TFormulaPair* pair = calc::FindFormula(gear, outcome.VariantNo);
    const calc::TVariantInfo* info = spur ? nullptr : calc::FindVariantInfo(outcome.VariantNo);
    // Composed once per row, since six helical cells draw on it; without info it stays empty and
    // those cells are left blank.
    const ShownSetup setup = info ? ShowSetup(*info, language) : ShownSetup{};
    const std::string greyedHint =
        row.Greyed ? TextWith(TextId::SignNoteOfVariant, language,
                              {std::to_string(outcome.VariantNo), Text(TextId::SignNote, language)})
                   : std::string();
    for (const TableColumn& column : table.Columns) {
      TableCell cell;
      switch (column.Kind) {
        case VariantColumn::Variant:
          cell.Text = std::to_string(outcome.VariantNo);
          break;
        case VariantColumn::Los:
          cell.Fault = !outcome.Succeeded;
          cell.Text =
              outcome.Succeeded ? LosText(outcome.Los, point, language) : FaultText(outcome.Fault);
          if (outcome.Succeeded) cell.Value = outcome.Los;
          break;
        case VariantColumn::Shortest:
          cell.Text = ShortestMark(outcome, language);
          break;
        case VariantColumn::Formula:
          cell.Text = pair ? pair->Formula : "";
          break;
        case VariantColumn::Stroke:
        case VariantColumn::Time:
        case VariantColumn::MinSec:
        case VariantColumn::ShortestTime:
          // A row beyond the end of times keeps empty time cells. The marks are a separate list
          // with its own length, hence the second bound.
          if (i < times->Rows.size())
            cell = TimeCell(times->Rows[i], i < times->Shortest.size() && times->Shortest[i],
                            column.Kind, point, language);
          break;
        default:
          if (info) cell.Text = HelicalText(setup, column.Kind);
          break;
      }
      // The mark's meaning, the greyed row's note on every cell, and a spur formula (which
      // may be long) in full.
      if (column.Kind == VariantColumn::Shortest && row.Shortest)
        cell.Hint = Text(TextId::ShortestHint, language);
      else if (row.Greyed)
        cell.Hint = greyedHint;
      else if (spur && column.Kind != VariantColumn::Variant && column.Kind != VariantColumn::Los &&
               column.Kind != VariantColumn::Shortest)
        cell.Hint = cell.Text;
      // Pushed even when blank, so that a cell's index is always its column's index.
      row.Cells.push_back(std::move(cell));
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace presentation
