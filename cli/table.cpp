#include "cli/table.h"

#include <csv.h>

#include <cmath>
#include <cstring>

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

void AppendDelimitedField(std::string& line, std::string_view field, char delimiter) {
  if (delimiter != '\t') {
    AppendCsvField(line, field, delimiter);
    return;
  }
  for (const char c : field) line += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

void AlignedLine::Add(std::string& line, std::string_view text, size_t textWidth, size_t width,
                      std::string_view suffix) {
  if (!first_) pending_ += 2;
  first_ = false;
  if (!text.empty() || !suffix.empty()) {
    line.append(pending_, ' ');
    pending_ = 0;
    line += text;
    line += suffix;
  }
  pending_ += width - textWidth;
}

std::string JsonOpening(const JsonFrame& frame) {
  return OpenObject(frame.head, frame.pretty) + (frame.pretty ? "  \"" : "\"") + frame.rowsKey +
         (frame.pretty ? "\": [" : "\":[\n");
}

const char* JsonClosing(const JsonFrame& frame, bool anyRow) {
  if (frame.pretty) return anyRow ? "\n  ]\n}\n" : "]\n}\n";
  return anyRow ? "\n]}\n" : "]}\n";
}

bool IsPlainJsonText(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendJsonString(std::string& out, std::string_view text) {
  if (!IsPlainJsonText(text)) {  // escapes, and the check of the UTF-8, are the library's
    out += Json(std::string(text)).dump();
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The library's own shortest round-trip writer, the one its dump uses for a double.
  char digits[64];
  out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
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
    Put(JsonOpening(frame_));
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
    AlignedLine aligned;
    for (size_t i = 0; i < columns_.size(); ++i)
      if (keep_[i]) aligned.Add(line, row[i].text, DisplayWidth(row[i].text), widths_[i]);
    line += '\n';
  } else {
    const char delimiter = format_ == Format::Tsv ? '\t' : ',';
    bool first = true;
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!keep_[i]) continue;
      if (!first) line += delimiter;
      first = false;
      AppendDelimitedField(line, row[i].text, delimiter);
    }
    line += '\n';
  }
  ++written_;
  Put(line);
}

void TableWriter::Finish() {
  if (format_ != Format::Json) return;
  const char* closing = JsonClosing(frame_, written_ != 0);
  std::fwrite(closing, 1, std::strlen(closing), out_);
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
