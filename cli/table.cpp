/*
 * Turns rows of cells into aligned text, CSV, TSV or JSON and writes them to a stream. WriteTable
 * shows the order of calls: Measure for the rows of aligned text, then Start, Write for each row
 * and Finish, which closes the JSON array. The constructor settles which columns the form shows,
 * and Write builds a line with the field, number and JSON helpers' conventions for separators and
 * quoting. Those helpers scan text eight bytes at a time, so that plain text, the common case, is
 * appended unchanged.
 */
#include "cli/table.h"

#include <csv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cli {

namespace {

// Byte tests eight at a time: each bit 7 of a word's bytes marks the bytes that pass.
constexpr uint64_t kOnes = ~uint64_t{0} / 255, kHighBits = kOnes * 0x80;

// The bytes of text in words, the last one filled up with pad.
template <typename F>
void ForEachWord(std::string_view text, char pad, F f) {
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    f(word);
  }
  // Without this return, seen would be 8 below and the shift by 64 bits undefined. Empty text also
  // ends here, without a call of f.
  if (i == text.size()) return;
  const uint64_t pads = kOnes * static_cast<unsigned char>(pad);
  uint64_t word;
  if (text.size() >= 8) {  // the last eight bytes, those already seen shifted out
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    // For 11 bytes, i is 8 and seen is 5: shifting right by 40 bits leaves the last three bytes,
    // and the pads fill the upper five. This counts on the first byte of the text being the lowest
    // of the word.
    const size_t seen = 8 - (text.size() - i);  // 1 to 7
    word = (word >> (8 * seen)) | (pads << (64 - 8 * seen));
  } else {
    word = pads;
    for (size_t k = 0; k < text.size(); ++k)
      word = (word & ~(uint64_t{0xFF} << (8 * k))) |
             (uint64_t{static_cast<unsigned char>(text[k])} << (8 * k));
  }
  f(word);
}

// The bytes below n (n at most 128); exact for bytes below 128.
uint64_t Below(uint64_t word, unsigned n) {
  // A byte below n borrows from the byte above it, which can then be marked too. The result is
  // nonzero exactly when some byte passes, which is all the callers ask; it is no reliable count
  // or position.
  return (word - kOnes * n) & ~word & kHighBits;
}
uint64_t Equal(uint64_t word, char c) {
  // The XOR turns the bytes equal to c into zero, the one value below 1.
  return Below(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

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
  // An empty object has no member to put a comma after, so it is opened by hand.
  if (head.empty()) return pretty ? "{\n" : "{";
  std::string text = pretty ? head.dump(2) : head.dump();
  text.erase(text.size() - (pretty ? 2 : 1));  // "\n}" or "}"
  return text + (pretty ? ",\n" : ",");
}

// Indents every line but the first by the given blanks.
std::string Indented(const std::string& text, size_t by) {
  // A dump escapes the line breaks inside strings, so every '\n' met here is layout and no value
  // changes.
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
  if (!quote) {
    uint64_t found = 0;
    const char pad = delimiter == 'a' ? 'b' : 'a';  // a byte that never asks for quotes
    ForEachWord(field, pad, [&](uint64_t w) {
      found |= Equal(w, delimiter) | Equal(w, '"') | Equal(w, '\n') | Equal(w, '\r');
    });
    quote = found != 0;
  }
  if (!quote) {
    line += field;
    return;
  }
  const size_t at = line.size();
  // For a"b the line grows by 8 bytes, csv_write fills 6 of them with "a""b", and the second
  // resize cuts off the rest.
  line.resize(at + 2 * field.size() + 2);  // every character doubled at worst, and the quotes
  line.resize(at + csv_write(&line[at], line.size() - at, field.data(), field.size()));
}

void AppendDelimitedField(std::string& line, std::string_view field, char delimiter) {
  if (delimiter != '\t') {
    AppendCsvField(line, field, delimiter);
    return;
  }
  uint64_t found = 0;
  ForEachWord(field, 'a',
              [&](uint64_t w) { found |= Equal(w, '\t') | Equal(w, '\n') | Equal(w, '\r'); });
  if (!found) {
    line += field;
    return;
  }
  // Each character is replaced by one blank, so "\r\n" becomes two.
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
  // The width must be at least textWidth, or the unsigned difference wraps. With "ab" in a column
  // of 5, three blanks are owed, and the next cell adds its two: five in all, written only once a
  // later cell has something to show.
  pending_ += width - textWidth;
}

std::string JsonOpening(const JsonFrame& frame) {
  return OpenObject(frame.head, frame.pretty) + (frame.pretty ? "  \"" : "\"") + frame.rowsKey +
         (frame.pretty ? "\": [" : "\":[\n");
}

const char* JsonClosing(const JsonFrame& frame, bool anyRow) {
  // Must match JsonOpening: its compact form already ends in a line break, its pretty form stops
  // at the bracket, so a pretty table without rows closes as [].
  if (frame.pretty) return anyRow ? "\n  ]\n}\n" : "]\n}\n";
  return anyRow ? "\n]}\n" : "]}\n";
}

bool IsPlainJsonText(std::string_view text) {
  uint64_t found = 0;
  ForEachWord(text, 'a', [&](uint64_t w) {
    found |= (w & kHighBits) | Below(w, 0x20) | Equal(w, '"') | Equal(w, '\\');
  });
  return found == 0;
}

void AppendJsonString(std::string& out, std::string_view text) {
  if (!IsPlainJsonText(text)) {  // escapes, and the check of the UTF-8, are the library's
    // The dump throws on invalid UTF-8, before anything is added to out.
    out += Json(std::string(text)).dump();
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  char text[kJsonNumberMax];
  // The writer adds no terminating null; the end it returns sets the length.
  out.append(text, WriteJsonNumber(text, value));
}

char* WriteJsonNumber(char* out, double value) {
  if (!std::isfinite(value)) return std::copy_n("null", 4, out);
  // The library's own shortest round-trip writer, the one its dump uses for a double.
  return nlohmann::detail::to_chars(out, out + kJsonNumberMax, value);
}

size_t DisplayWidth(std::string_view text) {
  // Every byte but the continuation bytes of UTF-8 (10xxxxxx) starts a character.
  size_t continuations = 0;
  // The pad 'a' is no continuation byte, so it adds nothing. Two Cyrillic letters take 4 bytes, 2
  // of them continuations, giving a width of 2.
  ForEachWord(text, 'a', [&](uint64_t w) {
    // One per marked byte, summed into the top byte by the multiplication.
    continuations += static_cast<size_t>((((w & ~(w << 1) & kHighBits) >> 7) * kOnes) >> 56);
  });
  return text.size() - continuations;
}

TableWriter::TableWriter(std::FILE* out, Format format, std::vector<Column> columns,
                         JsonFrame frame)
    : out_(out), format_(format), columns_(std::move(columns)), frame_(std::move(frame)) {
  widths_.resize(columns_.size());
  keep_.resize(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    keep_[i] = (columns_[i].forms & FormOf(format_)) != 0;
    // Starting from the header's width, Measure only ever has to widen a column.
    widths_[i] = DisplayWidth(Header(i));
  }
}

const std::string& TableWriter::Header(size_t column) const {
  return format_ == Format::Text ? columns_[column].key : columns_[column].title;
}

void TableWriter::Measure(const std::vector<Cell>& row) {
  // A row needs a cell for every column, including those this form hides.
  for (size_t i = 0; i < columns_.size(); ++i) {
    const size_t width = DisplayWidth(row[i].text);
    if (width > widths_[i]) widths_[i] = width;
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
  std::vector<Cell> header(columns_.size());
  for (size_t i = 0; i < columns_.size(); ++i) header[i].text = Header(i);
  Write(header);
  // The header went through Write, which counted it; written_ is to count rows only.
  written_ = 0;
}

void TableWriter::Write(const std::vector<Cell>& row) {
  std::string line;
  if (format_ == Format::Json) {
    Json item = Json::object();
    for (size_t i = 0; i < columns_.size(); ++i)
      if (keep_[i]) item[columns_[i].key] = row[i].value;
    // The separator goes before a row, not after it, since Write cannot know which row is the
    // last.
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
      // Hidden columns may come first, so the delimiter depends on first and not on i.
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
