#include "cli/batch_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "calc/arithmetic.h"
#include "cli/calculation.h"
#include "cli/gear.h"
#include "cli/machining.h"
#include "cli/table.h"
#include "presentation/command_line.h"

namespace cli {

namespace {

// A figure's text held in place, so that a row's texts need no allocation.
class Figure {
 public:
  void Clear() { size_ = 0; }
  // The text write(bytes) writes, returning its end.
  template <typename Writer>
  void Write(Writer write) {
    size_ = static_cast<size_t>(write(bytes_) - bytes_);
  }
  // The text, then suffix.
  void Set(std::string_view text, std::string_view suffix = {}) {
    size_ = 0;
    Append(text);
    Append(suffix);
  }
  void Append(std::string_view suffix) {
    // An empty view may have no data at all, which memcpy must not be given.
    const size_t more = std::min(suffix.size(), sizeof bytes_ - size_);
    if (more != 0) std::memcpy(bytes_ + size_, suffix.data(), more);
    size_ += more;
  }
  operator std::string_view() const { return {bytes_, size_}; }

 private:
  static_assert(kLosTextMax <= 64 && kFigureMax + 16 <= 64);
  char bytes_[64];
  size_t size_ = 0;
};

// One row's outcome: the los text (and with the machining time's columns its stroke and time),
// or the message and kind of what stopped it.
struct RowResult {
  Figure los, stroke, time;
  std::string error;
  std::string_view kind;
};

// Copies a field to p when it needs no quotes (AppendCsvField's rule); false when it does.
bool PutPlain(char*& p, std::string_view field, char delimiter) {
  if (!field.empty() && (field.front() == ' ' || field.back() == ' ')) return false;
  for (const char c : field)
    if (c == delimiter || c == '"' || c == '\n' || c == '\r') return false;
  std::memcpy(p, field.data(), field.size());
  p += field.size();
  return true;
}

// The outcome's fields after a row's own, as AppendResult writes them, in one append where no
// field needs quotes and there is no message (the figures of most rows); false, with nothing
// written, otherwise.
bool AppendPlainResult(std::string& line, const RowResult& result, bool timed,
                       const TextLayout& text) {
  constexpr size_t kMaxKind = 16, kMaxEol = 2;
  if (!result.error.empty() || result.kind.size() > kMaxKind || text.eol.size() > kMaxEol)
    return false;
  char tail[3 * sizeof(Figure) + kMaxKind + kMaxEol + 8];
  char* p = tail;
  const char d = text.delimiter;
  if (!PutPlain(p, result.los, d)) return false;
  *p++ = d;
  if (timed) {
    if (!PutPlain(p, result.stroke, d)) return false;
    *p++ = d;
    if (!PutPlain(p, result.time, d)) return false;
    *p++ = d;
  }
  *p++ = d;
  std::memcpy(p, result.kind.data(), result.kind.size());
  p += result.kind.size();
  std::memcpy(p, text.eol.data(), text.eol.size());
  p += text.eol.size();
  line.append(tail, static_cast<size_t>(p - tail));
  return true;
}

// The outcome's fields after a row's own.
void AppendResult(std::string& line, const RowResult& result, bool timed, const TextLayout& text) {
  if (AppendPlainResult(line, result, timed, text)) return;
  AppendCsvField(line, result.los, text.delimiter);
  line += text.delimiter;
  if (timed) {
    AppendCsvField(line, result.stroke, text.delimiter);
    line += text.delimiter;
    AppendCsvField(line, result.time, text.delimiter);
    line += text.delimiter;
  }
  AppendCsvField(line, result.error, text.delimiter);
  line += text.delimiter;
  line += result.kind;
  line += text.eol;
}

// The first n fields (empty ones where the row is short), then the added ones.
void AppendRow(std::string& line, const std::string_view* fields, size_t count, size_t n,
               const RowResult& result, bool timed, const TextLayout& text) {
  for (size_t i = 0; i < n; ++i) {
    if (i < count) AppendCsvField(line, fields[i], text.delimiter);
    line += text.delimiter;
  }
  AppendResult(line, result, timed, text);
}

// The row's machining time into result, when every time input it needs is written; an
// unusable one fails the row.
void AddTime(const std::string_view* fields, const ColumnMap& map, const Outcome& plunge,
             const RowFormat& format, RowResult& result) {
  using calc::TTimeField;
  auto text = [&](BatchInput input) {
    return map.index[input] == ColumnMap::kAbsent ? std::string_view() : fields[map.index[input]];
  };
  TimeViews texts;
  for (const calc::TTimeInputField& field : calc::kTimeInputFields)
    texts[TimeIndex(field.Field)] = text(TimeColumn(field.Field));
  auto given = [&](TTimeField field) { return !texts[TimeIndex(field)].empty(); };
  auto name = [&](TTimeField field) -> const std::string& { return map.names[TimeColumn(field)]; };
  const bool fromCutting = given(TTimeField::CuttingSpeed) || given(TTimeField::HobDiameter);
  if (given(TTimeField::HobSpeed) && fromCutting) {
    result.error = name(TTimeField::HobSpeed) + ": give it or " + name(TTimeField::CuttingSpeed) +
                   " with " + name(TTimeField::HobDiameter) + ", not both";
  } else {
    const bool speed = fromCutting
                           ? given(TTimeField::CuttingSpeed) && given(TTimeField::HobDiameter)
                           : given(TTimeField::HobSpeed);
    if (!given(TTimeField::FaceWidth) || !given(TTimeField::Overrun) ||
        !given(TTimeField::Starts) || !speed)
      return;  // no time asked for this row
    TimeNames names;
    for (const calc::TTimeInputField& field : calc::kTimeInputFields)
      names[TimeIndex(field.Field)] = name(field.Field);
    const TimeReading reading = ReadTimeInputViews(texts, format.point, names);
    if (reading.input) {
      const calc::TMachiningTime t = calc::CalcMachiningTime(*reading.input, plunge.input.Teeth,
                                                             plunge.input.Feed, plunge.los);
      if (t.HasStroke()) {
        result.stroke.Write(
            [&](char* out) { return WriteStrokeFigure(out, t.Stroke, format.raw, format.point); });
        if (!format.raw) result.stroke.Append(format.lengthUnit);
      }
      if (t.Succeeded()) {
        result.time.Write(
            [&](char* out) { return WriteTimeFigure(out, t.Time, format.raw, format.point); });
        if (!format.raw) result.time.Append(format.timeUnit);
      }
      return;
    }
    result.error = reading.error;
  }
  result.los.Clear();
  result.kind = ErrorKindName(ErrorKind::Input);
}

void Calculate(const std::string_view* fields, size_t count, RowState state,
               const RowFormat& format, calc::TCalcRequestView& request, RowResult& result) {
  const ColumnMap& map = format.columns;
  result.los.Clear();
  result.stroke.Clear();
  result.time.Clear();
  result.error.clear();
  result.kind = ErrorKindName(ErrorKind::Row);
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
    result.kind = ErrorKindName(ErrorKind::Gear);
    result.error = "unknown gear '";
    result.error += gearText;
    result.error += "' (" + GearChoices() + ")";
    return;
  }
  if (map.index[kHelix] == ColumnMap::kAbsent && *gear == calc::gtHelical) {
    result.kind = ErrorKindName(ErrorKind::Input);
    result.error = "helix: a helical gear needs a 'helix' column";
    return;
  }
  request.GearIndex = *gear == calc::gtSpur ? 0 : 1;
  request.VariantText = fields[map.index[kVariant]];
  request.TeethText = fields[map.index[kTeeth]];
  // A spur gear's formulas do not use the helix angle.
  request.HelixAngleText =
      map.index[kHelix] == ColumnMap::kAbsent ? std::string_view("0") : fields[map.index[kHelix]];
  request.ModuleText = fields[map.index[kModule]];
  request.FeedText = fields[map.index[kFeed]];
  request.DecimalPoint = format.point;
  const FieldNames names{map.names[kTeeth], map.names[kHelix], map.names[kModule], map.names[kFeed],
                         map.names[kVariant]};
  Outcome o = CalculateOne(*gear, request, names);
  result.kind = ErrorKindName(o.kind);
  if (!o.ok()) {
    result.error = std::move(o.message);
    return;
  }
  result.los.Write([&](char* out) {
    return WriteLosText(out, o.los, format.raw, format.point, format.losUnit);
  });
  if (map.timed) AddTime(fields, map, o, format, result);
}

}  // namespace

std::string HeaderLine(const std::vector<std::string>& names, const RowFormat& format) {
  std::string line = format.text.bom ? "\xEF\xBB\xBF" : "";
  std::vector<std::string_view> fields(names.begin(), names.end());
  RowResult titles;
  titles.los.Set("los");
  titles.stroke.Set("stroke");
  titles.time.Set("time_min");
  titles.error = "error";
  titles.kind = "error_kind";
  AppendRow(line, fields.data(), fields.size(), fields.size(), titles, format.columns.timed,
            format.text);
  return line;
}

namespace {

// The first byte of [p, end) that is the delimiter, CR or LF, or end; eight bytes at a time,
// where the lowest byte that compares equal is exact (a borrow only marks bytes above it).
const char* FieldEnd(const char* p, const char* end, char delimiter) {
  constexpr uint64_t kOnes = ~uint64_t{0} / 255, kHigh = kOnes * 0x80;
  const uint64_t d = kOnes * static_cast<unsigned char>(delimiter);
  if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
    for (; end - p >= 8; p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t a = w ^ d, b = w ^ (kOnes * '\n'), c = w ^ (kOnes * '\r');
      const uint64_t hit = (((a - kOnes) & ~a) | ((b - kOnes) & ~b) | ((c - kOnes) & ~c)) & kHigh;
      if (hit) return p + (__builtin_ctzll(hit) >> 3);
    }
  }
  while (p < end && *p != delimiter && *p != '\n' && *p != '\r') ++p;
  return p;
}

// What a block's rows are calculated with, reused row to row.
struct BlockWork {
  RowBlock& block;
  const RowFormat& format;
  std::vector<std::string_view> fields;
  calc::TCalcRequestView request;  // pointed at each row's fields
  RowResult result;

  // The row's fields, or none for a row beyond the limits. A line whose fields need no
  // quotes (no blank at either end; it holds no quote, delimiter or line end) is written as
  // it was read.
  void Row(RowState state, std::string_view line, bool asRead) {
    const size_t count = fields.size();
    Calculate(fields.data(), count, state, format, request, result);
    ++block.rows;
    if (!result.error.empty()) ++block.failed;
    const size_t n = std::max(count, format.columns.columns);
    if (!asRead) {
      AppendRow(block.out, fields.data(), count, n, result, format.columns.timed, format.text);
      return;
    }
    block.out += line;
    block.out.append(n - count + 1, format.text.delimiter);
    AppendResult(block.out, result, format.columns.timed, format.text);
  }

  // Lines without a quote character: as libcsv reads them, a row for each line that is not
  // empty, split at every delimiter, each field checked against the limits in turn.
  void Lines(std::string_view lines) {
    const char delimiter = format.text.delimiter;
    const BatchLimits& limits = format.limits;
    const char* p = lines.data();
    const char* const end = p + lines.size();
    while (p < end) {
      if (*p == '\n' || *p == '\r') {
        ++p;
        continue;
      }
      const char* const line = p;
      fields.clear();
      RowState state = RowState::Read;
      size_t rowBytes = 0;
      bool asRead = true;
      for (;;) {
        const char* const field = p;
        p = FieldEnd(p, end, delimiter);
        const size_t length = static_cast<size_t>(p - field);
        if (state == RowState::Read) {
          if (length > limits.fieldBytes) {
            state = RowState::FieldTooLong;
          } else if (rowBytes + length > limits.rowBytes) {
            state = RowState::RowTooLong;
          } else {
            rowBytes += length;
            fields.emplace_back(field, length);
            asRead &= length == 0 || (field[0] != ' ' && p[-1] != ' ');
          }
        }
        if (p == end || *p != delimiter) break;
        ++p;
      }
      const std::string_view text(line, static_cast<size_t>(p - line));
      if (p < end) ++p;  // the line end
      if (state != RowState::Read) {
        fields.clear();
        asRead = false;
      }
      Row(state, text, asRead);
    }
  }
};

}  // namespace

void CalculateBlock(RowBlock& block, const RowFormat& format) {
  calc::detail::ArithmeticScope scope;  // one floating-point environment for the whole block
  BlockWork work{block, format, {}, {}, {}};
  size_t field = 0, start = 0, run = 0, plain = 0;
  for (size_t row = 0;; ++row) {
    for (; run < block.runs.size() && block.runs[run].rows == row; ++run) {
      work.Lines(std::string_view(block.plain).substr(plain, block.runs[run].end - plain));
      plain = block.runs[run].end;
    }
    if (row == block.rowEnds.size()) break;
    work.fields.clear();
    for (; field < block.rowEnds[row]; ++field) {
      work.fields.emplace_back(block.text.data() + start, block.fieldEnds[field] - start);
      start = block.fieldEnds[field];
    }
    work.Row(block.states[row], {}, false);
  }
}

}  // namespace cli
