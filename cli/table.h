// Tables of the command line: aligned columns, CSV, TSV or JSON, from one description of the
// columns and one set of cells, written row by row.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Format { Text, Csv, Tsv, Json };

std::optional<Format> ParseFormat(std::string_view name);

using Json = nlohmann::ordered_json;

// Which forms show a column.
enum FormMask : unsigned { kInText = 1, kInDelimited = 2, kInJson = 4, kInAll = 7 };

struct Column {
  std::string title;  // the header of the delimited forms
  std::string key;    // the JSON key, and the header of the aligned form
  unsigned forms = kInAll;
};

// One cell: its text for the aligned and delimited forms, its value for JSON.
struct Cell {
  std::string text;
  Json value;
};

// Appends one field, quoted (RFC 4180, by libcsv) only when it holds the delimiter, a quote,
// a line break or a leading or trailing blank, so that plain fields stay as they were.
void AppendCsvField(std::string& line, std::string_view field, char delimiter);
// One field of the delimited forms: CSV as AppendCsvField, TSV with the tabs and line breaks
// of the field as blanks (TSV has no quoting).
void AppendDelimitedField(std::string& line, std::string_view field, char delimiter);

// The number of characters of a UTF-8 text, for lining up columns.
size_t DisplayWidth(std::string_view text);

// One line of the aligned form: each cell left-aligned in its column, two blanks between
// columns, no blanks at the end of the line.
class AlignedLine {
 public:
  // text (then suffix) of display width textWidth in a column of display width width.
  void Add(std::string& line, std::string_view text, size_t textWidth, size_t width,
           std::string_view suffix = {});

 private:
  size_t pending_ = 0;  // blanks owed before the next cell; dropped at the end of the line
  bool first_ = true;
};

// The frame of the JSON form: head's members, then the rows as an array under rowsKey.
// pretty: the whole document indented by two; otherwise one row per line.
struct JsonFrame {
  Json head = Json::object();
  std::string rowsKey = "rows";
  bool pretty = false;
};

// The JSON form's text before the first row and after the last, as TableWriter writes them;
// a row is written as one Json::dump line, rows joined by ",\n".
std::string JsonOpening(const JsonFrame& frame);
const char* JsonClosing(const JsonFrame& frame, bool anyRow);

// Whether Json::dump writes text as it stands between the quotes: printable ASCII without '"'
// and '\\'.
bool IsPlainJsonText(std::string_view text);
// Appends text as a JSON string, as Json::dump writes it.
void AppendJsonString(std::string& out, std::string_view text);
// Appends a finite double as Json::dump writes it, null for any other.
void AppendJsonNumber(std::string& out, double value);
// The same written into out, which holds kJsonNumberMax bytes; returns its end.
inline constexpr size_t kJsonNumberMax = 64;
char* WriteJsonNumber(char* out, double value);

// Writes a table row by row. Aligned text needs the widths first: Measure every row, then
// Start, then Write them again.
class TableWriter {
 public:
  TableWriter(std::FILE* out, Format format, std::vector<Column> columns, JsonFrame frame = {});

  void Measure(const std::vector<Cell>& row);
  void Start();  // writes the header, or the JSON frame's head
  void Write(const std::vector<Cell>& row);
  void Finish();

 private:
  void Put(const std::string& text);
  const std::string& Header(size_t column) const;  // in this form

  std::FILE* out_;
  Format format_;
  std::vector<Column> columns_;
  JsonFrame frame_;
  std::vector<size_t> widths_;  // aligned text: of title and cells
  std::vector<bool> keep_;      // the columns this form shows
  size_t written_ = 0;
};

// A whole table, held in memory: measured, then written.
void WriteTable(std::FILE* out, Format format, const std::vector<Column>& columns,
                const std::vector<std::vector<Cell>>& rows, const JsonFrame& frame = {});

}  // namespace cli
