/*
 * Lays out the outcomes of all variants as one table and hands it to WriteTable. WriteAllVariants
 * picks the words, has Cells build one row per outcome and lets Columns name what the rows hold. A
 * cell carries no key, so the two lists match by position alone: whatever Columns adds for helical
 * or timed, Cells must add under the same condition, in the same order. A value that does not
 * apply still gets an empty cell, which keeps the later ones in place.
 */
#include "cli/all_table.h"

#include "cli/calculation.h"
#include "cli/gear.h"
#include "cli/machining.h"
#include "presentation/command_line.h"
#include "presentation/words.h"

namespace cli {

namespace {

std::string Hand(int k) {
  return k > 0 ? "+1" : "-1";
}

Cell Text(std::string text) {
  // The copy has to come before the return, which moves text away.
  Json value = text;
  return {std::move(text), std::move(value)};
}

// The columns: the aligned text shows a fault in the Los column, the delimited forms keep it
// apart, JSON adds the value as a number. The aligned text's header is the JSON key, the
// delimited forms' their title.
std::vector<Column> Columns(bool helical, bool timed) {
  // Seven columns for every table; a timed one has 9, a helical one 15, and one that is both 17.
  std::vector<Column> columns = {
      {"variant", "variant"},
      {"", "los", kInText},
      {"los", "los", kInDelimited | kInJson},
      {"", "value", kInJson},
      {"error", "error", kInDelimited | kInJson},
      {"shortest", "shortest"},
      {"feed_sign_matches", "feed_sign_matches", kInDelimited | kInJson},
  };
  if (timed) columns.insert(columns.end(), {{"stroke", "stroke"}, {"time_min", "time_min"}});
  // The second feed_sign_matches is for the aligned text, which shows a word there; the one above
  // gives true or false to the other formats.
  if (helical)
    columns.insert(columns.end(), {{"", "feed_sign_matches", kInText},
                                   {"rotation", "rotation"},
                                   {"feed", "feed"},
                                   {"feed sign", "feed_sign"},
                                   {"K0", "k0"},
                                   {"K1", "k1"},
                                   {"sequence", "sequence"},
                                   {"los is", "los_is"}});
  return columns;
}

std::vector<Cell> Cells(const calc::TVariantOutcome& row, const calc::TMachiningTime* time,
                        bool helical, bool raw, char point,
                        const presentation::CommandLineWords& words) {
  // Of los and fault at most one is filled, so the text column can show either without losing
  // anything.
  const std::string los =
      row.Succeeded ? LosText(row.Los, raw, point, LosUnit(words.LengthUnit())) : "";
  const std::string fault = row.Succeeded ? "" : FaultMessage(KindOfFault(row.Fault));
  std::vector<Cell> cells = {
      {std::to_string(row.VariantNo), row.VariantNo},
      {row.Succeeded ? los : fault, Json()},
      {los, row.Succeeded ? Json(los) : Json()},
      {"", row.Succeeded ? Json(row.Los) : Json()},
      {fault, row.Succeeded ? Json() : Json(fault)},
      {row.Shortest ? "*" : "", row.Shortest},
      {row.FeedSignMatches ? "true" : "false", row.FeedSignMatches},
  };
  if (time) {
    // Stroke and time are tested separately, so a row can show a stroke and still have no time.
    cells.push_back(time->HasStroke()
                        ? Cell{StrokeText(time->Stroke, raw, point, words), time->Stroke}
                        : Cell{"", Json()});
    cells.push_back(time->Succeeded() ? Cell{TimeText(time->Time, raw, point, words), time->Time}
                                      : Cell{"", Json()});
  }
  if (!helical) return cells;
  cells.push_back({std::string(words.Agreement(row.FeedSignMatches)), Json()});
  // The pointer is used unchecked, so row.VariantNo must be one that FindVariantInfo knows.
  const calc::TVariantInfo* info = calc::FindVariantInfo(row.VariantNo);
  cells.insert(cells.end(), {Text(words.Rotation(info->Rotation)),
                             Text(words.Feed(info->Feed)),
                             Text(words.FeedSign(info->FeedSign)),
                             {Hand(info->K0), info->K0},
                             {Hand(info->K1), info->K1},
                             Text(words.Sequence(info->CutFrom, info->CutTo)),
                             Text(presentation::LosVectorWord(info->Los))});
  return cells;
}

}  // namespace

void WriteAllVariants(std::FILE* out, Format format, calc::TGearType gear,
                      const calc::TAllVariants& all, const calc::TAllVariantTimes* times, bool raw,
                      char point, presentation::Language language) {
  const bool helical = gear == calc::gtHelical;
  // The language reaches the aligned text only; the other formats take the fixed data words.
  const presentation::CommandLineWords& words =
      format == Format::Text ? presentation::CommandLineWords::Output(language)
                             : presentation::CommandLineWords::Data();
  std::vector<std::vector<Cell>> rows;
  // Times are paired with outcomes by index, so times->Rows needs an entry for every row of
  // all.Rows.
  for (size_t i = 0; i < all.Rows.size(); ++i)
    rows.push_back(
        Cells(all.Rows[i], times ? &times->Rows[i] : nullptr, helical, raw, point, words));
  JsonFrame frame;
  frame.head["gear"] = GearName(gear);
  // Shortest is an index into Rows, negative when there is none: 2 yields the VariantNo of the
  // third row, not 2 itself.
  frame.head["shortest"] = all.Shortest < 0 ? Json() : Json(all.Rows[all.Shortest].VariantNo);
  frame.rowsKey = "variants";
  frame.pretty = true;
  WriteTable(out, format, Columns(helical, times != nullptr), rows, frame);
}

}  // namespace cli
