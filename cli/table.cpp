#include "cli/table.h"

#include <csv.h>

namespace cli {

namespace {

unsigned FormOf(Format format) {
  switch (format) {
    case Format::Text:
      return kInText;
    case Format::Json:
      return kInJson;
    default:
      return kInDelimited;
  }
}

// A document dumped with its closing brace cut off, so that rows can follow it.
std::string OpenObject(const Json& head, bool pretty) {
  if (head.empty()) return pretty ? "{\n" : "{";
  std::string text = pretty ? head.dump(2) : head.dump();
  text.erase(text.size() - (pretty ? 2 : 1));  // "\n}" or "}"
  return text + (pretty ? ",\n" : ",");
}

// Indents every line but the first by the given blanks.
std::string Indented(const std::string& text, size_t by) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '\n') out.append(by, ' ');
  }
  return out;
}

}  // namespace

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

size_t DisplayWidth(std::string_view text) {
  size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TableWriter::TableWriter(std::FILE* out, Format format, std::vector<Column> columns,
                         JsonFrame frame)
    : out_(out), format_(format), columns_(std::move(columns)), frame_(std::move(frame)) {
  widths_.resize(columns_.size());
  filled_.assign(columns_.size(), false);
  keep_.resize(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    keep_[i] = (columns_[i].forms & FormOf(format_)) != 0;
    widths_[i] = DisplayWidth(columns_[i].title);
  }
}

void TableWriter::Measure(const std::vector<Cell>& row) {
  for (size_t i = 0; i < columns_.size(); ++i) {
    const size_t width = DisplayWidth(row[i].text);
    if (width > widths_[i]) widths_[i] = width;
    if (width) filled_[i] = true;
  }
}

void TableWriter::Put(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

void TableWriter::Start() {
  if (format_ == Format::Json) {
    Put(OpenObject(frame_.head, frame_.pretty) + (frame_.pretty ? "  \"" : "\"") + frame_.rowsKey +
        (frame_.pretty ? "\": [" : "\":[\n"));
    return;
  }
  if (format_ == Format::Text)
    for (size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].dropEmptyText && !filled_[i]) keep_[i] = false;
  std::vector<Cell> header(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) header[i].text = columns_[i].title;
  Write(header);
  written_ = 0;
}

void TableWriter::Write(const std::vector<Cell>& row) {
  std::string line;
  if (format_ == Format::Json) {
    Json item = Json::object();
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!keep_[i]) continue;
      if (columns_[i].inArray)
        item[columns_[i].key].push_back(row[i].value);
      else
        item[columns_[i].key] = row[i].value;
    }
    if (frame_.pretty)
      line = (written_ ? ",\n    " : "\n    ") + Indented(item.dump(2), 4);
    else
      line = (written_ ? ",\n" : "") + item.dump();
  } else if (format_ == Format::Text) {
    size_t pending = 0;  // blanks owed before the next cell; dropped at the end of the line
    bool first = true;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!keep_[i]) continue;
      if (!first) pending += 2;
      first = false;
      if (!row[i].text.empty()) {
        line.append(pending, ' ');
        pending = 0;
        line += row[i].text;
      }
      pending += widths_[i] - DisplayWidth(row[i].text);
    }
    line += '\n';
  } else {
    const char delimiter = format_ == Format::Tsv ? '\t' : ',';
    bool first = true;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!keep_[i]) continue;
      if (!first) line += delimiter;
      first = false;
      if (delimiter != '\t') {
        AppendCsvField(line, row[i].text, delimiter);
        continue;
      }
      // TSV has no quoting: tabs and line breaks inside a cell become blanks.
      for (const char c : row[i].text) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    line += '\n';
  }
  ++written_;
  Put(line);
}

void TableWriter::Finish() {
  if (format_ != Format::Json) return;
  if (frame_.pretty)
    Put(written_ ? "\n  ]\n}\n" : "]\n}\n");
  else
    Put(written_ ? "\n]}\n" : "]}\n");
}

void WriteTable(std::FILE* out, Format format, const std::vector<Column>& columns,
                const std::vector<std::vector<Cell>>& rows, const JsonFrame& frame) {
  TableWriter writer(out, format, columns, frame);
  if (format == Format::Text)
    for (const std::vector<Cell>& row : rows) writer.Measure(row);
  writer.Start();
  for (const std::vector<Cell>& row : rows) writer.Write(row);
  writer.Finish();
}

}  // namespace cli
