#include "cli/table.h"

#include <csv.h>

namespace cli {

std::optional<Format> ParseFormat(std::string_view name) {
  if (name == "text") return Format::Text;
  if (name == "csv") return Format::Csv;
  if (name == "tsv") return Format::Tsv;
  if (name == "json") return Format::Json;
  return std::nullopt;
}

void AppendCsvField(std::string& line, std::string_view field, char delimiter) {
  bool quote = !field.empty() && (field.front() == ' ' || field.back() == ' ');
  for (size_t i = 0; i < field.size() && !quote; ++i) {
    const char c = field[i];
    quote = c == delimiter || c == '"' || c == '\n' || c == '\r';
  }
  if (!quote) {
    line += field;
    return;
  }
  const size_t at = line.size();
  line.resize(at + 2 * field.size() + 2);  // every character doubled at worst, and the quotes
  line.resize(at + csv_write(&line[at], line.size() - at, field.data(), field.size()));
}

std::string DelimitedLine(const Row& row, char delimiter, std::string_view eol) {
  std::string line;
  for (size_t i = 0; i < row.size(); ++i) {
    if (i) line += delimiter;
    if (delimiter != '\t') {
      AppendCsvField(line, row[i], delimiter);
      continue;
    }
    for (const char c : row[i]) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
  }
  line += eol;
  return line;
}

size_t DisplayWidth(std::string_view text) {
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

void Widths::Measure(const Row& row) {
  if (widths_.size() < row.size()) widths_.resize(row.size(), 0);
  for (size_t i = 0; i < row.size(); ++i)
    if (DisplayWidth(row[i]) > widths_[i]) widths_[i] = DisplayWidth(row[i]);
}

std::string AlignedLine(const Row& row, const Widths& widths, const std::vector<bool>& keep) {
  std::string line;
  size_t pending = 0;  // blanks owed before the next cell; dropped at the end of the line
  bool first = true;
  for (size_t i = 0; i < row.size(); ++i) {
    if (i < keep.size() && !keep[i]) continue;
    if (!first) pending += 2;
    first = false;
    if (!row[i].empty()) {
      line.append(pending, ' ');
      pending = 0;
      line += row[i];
    }
    pending += widths[i] - DisplayWidth(row[i]);
  }
  line += '\n';
  return line;
}

void WriteTable(std::FILE* out, Format format, const std::vector<Row>& rows) {
  Widths widths;
  if (format == Format::Text)
    for (const Row& row : rows) widths.Measure(row);
  for (const Row& row : rows) {
    const std::string line = format == Format::Text
                                 ? AlignedLine(row, widths)
                                 : DelimitedLine(row, format == Format::Tsv ? '\t' : ',');
    std::fwrite(line.data(), 1, line.size(), out);
  }
}

}  // namespace cli
