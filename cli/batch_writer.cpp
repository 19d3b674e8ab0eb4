#include "cli/batch_writer.h"

#include <algorithm>
#include <array>

#include "cli/calculation.h"
#include "cli/gear.h"
#include "cli/table.h"

namespace cli {

namespace {

// The first n fields (empty ones where the row is short), then the three added ones.
void AppendRow(std::string& line, const std::string_view* fields, size_t count, size_t n,
               std::string_view los, std::string_view error, std::string_view kind,
               const TextLayout& text) {
  for (size_t i = 0; i < n; ++i) {
    if (i < count) AppendCsvField(line, fields[i], text.delimiter);
    line += text.delimiter;
  }
  AppendCsvField(line, los, text.delimiter);
  line += text.delimiter;
  AppendCsvField(line, error, text.delimiter);
  line += text.delimiter;
  line += kind;
  line += text.eol;
}

// One row's outcome: the los text, or the message and kind of what stopped it.
struct RowResult {
  std::string los, error;
  ErrorKind kind = ErrorKind::None;
};

void Calculate(const std::string_view* fields, size_t count, RowState state,
               const RowFormat& format, InputTexts& texts, RowResult& result) {
  const ColumnMap& map = format.columns;
  result.los.clear();
  result.error.clear();
  result.kind = ErrorKind::Row;
  if (state == RowState::FieldTooLong) {
    result.error = "a field is longer than " + SizeText(format.limits.fieldBytes);
    return;
  }
  if (state == RowState::RowTooLong) {
    result.error = "the row is longer than " + SizeText(format.limits.rowBytes);
    return;
  }
  if (count != map.columns) {
    result.error = "the row has " + std::to_string(count) + " fields, the header " +
                   std::to_string(map.columns);
    return;
  }
  const std::string_view gearText = fields[map.index[kGear]];
  const std::optional<calc::TGearType> gear = ParseGear(gearText);
  if (!gear) {
    result.kind = ErrorKind::Gear;
    result.error = "unknown gear '";
    result.error += gearText;
    result.error += "' (" + GearChoices() + ")";
    return;
  }
  if (map.index[kHelix] == ColumnMap::kAbsent && *gear == calc::gtHelical) {
    result.kind = ErrorKind::Input;
    result.error = "helix: a helical gear needs a 'helix' column";
    return;
  }
  texts.variant.assign(fields[map.index[kVariant]]);
  texts.teeth.assign(fields[map.index[kTeeth]]);
  if (map.index[kHelix] == ColumnMap::kAbsent)
    texts.helix = "0";  // a spur gear's formulas do not use it
  else
    texts.helix.assign(fields[map.index[kHelix]]);
  texts.module.assign(fields[map.index[kModule]]);
  texts.feed.assign(fields[map.index[kFeed]]);
  const FieldNames names{map.names[kTeeth], map.names[kHelix], map.names[kModule], map.names[kFeed],
                         map.names[kVariant]};
  Outcome o = CalculateOne(*gear, texts, format.point, names);
  result.kind = o.kind;
  if (o.ok())
    result.los = LosText(o.los, format.raw, format.point);
  else
    result.error = std::move(o.message);
}

}  // namespace

std::string HeaderLine(const std::vector<std::string>& names, const RowFormat& format) {
  std::string line = format.text.bom ? "\xEF\xBB\xBF" : "";
  std::vector<std::string_view> fields(names.begin(), names.end());
  AppendRow(line, fields.data(), fields.size(), fields.size(), "los", "error", "error_kind",
            format.text);
  return line;
}

void CalculateBlock(RowBlock& block, const RowFormat& format) {
  std::vector<std::string_view> fields;
  InputTexts texts;  // reused row to row
  RowResult result;
  size_t field = 0, start = 0;
  for (size_t row = 0; row < block.rowEnds.size(); ++row) {
    fields.clear();
    for (; field < block.rowEnds[row]; ++field) {
      fields.emplace_back(block.text.data() + start, block.fieldEnds[field] - start);
      start = block.fieldEnds[field];
    }
    const size_t count = fields.size();
    Calculate(fields.data(), count, block.states[row], format, texts, result);
    if (result.kind != ErrorKind::None) ++block.failed;
    AppendRow(block.out, fields.data(), count, std::max(count, format.columns.columns), result.los,
              result.error, ErrorKindName(result.kind), format.text);
  }
}

}  // namespace cli
