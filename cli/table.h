// Rows of text cells written as aligned columns, CSV or TSV.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Format { Text, Csv, Tsv, Json };

std::optional<Format> ParseFormat(std::string_view name);

using Row = std::vector<std::string>;

// Appends one field, quoted (RFC 4180, by libcsv) only when it holds the delimiter, a quote,
// a line break or a leading or trailing blank, so that plain fields stay as they were.
void AppendCsvField(std::string& line, std::string_view field, char delimiter);

// The row as one line of CSV (delimiter ',') or TSV (delimiter '\t', no quoting: tabs and line
// breaks inside a cell become blanks), ending in eol.
std::string DelimitedLine(const Row& row, char delimiter, std::string_view eol = "\n");

// The number of characters of a UTF-8 text, for lining up columns.
size_t DisplayWidth(std::string_view text);

// Column widths for aligned text, measured one row at a time so that rows need not be kept.
class Widths {
 public:
  void Measure(const Row& row);
  size_t operator[](size_t column) const { return column < widths_.size() ? widths_[column] : 0; }
  size_t size() const { return widths_.size(); }

 private:
  std::vector<size_t> widths_;
};

// The row padded to the widths, two blanks between columns, no blanks at the end; columns
// whose keep flag is false are left out.
std::string AlignedLine(const Row& row, const Widths& widths, const std::vector<bool>& keep = {});

// Writes a whole table (header first) in Text, Csv or Tsv.
void WriteTable(std::FILE* out, Format format, const std::vector<Row>& rows);

}  // namespace cli
