#include "cli/batch_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "calc/arithmetic.h"
#include "cli/calculation.h"
#include "cli/gear.h"
#include "cli/machining.h"
#include "cli/operation.h"
#include "cli/table.h"
#include "presentation/command_line.h"
#include "presentation/operation_texts.h"

namespace cli {

namespace {

// A figure's text held in place, so that a row's texts need no allocation.
class Figure {
 public:
  // The text write(bytes) writes, returning its end.
  template <typename Writer>
  void Write(Writer write) {
    size_ = static_cast<size_t>(write(bytes_) - bytes_);
  }
  void Set(std::string_view text) {
    size_ = std::min(text.size(), sizeof bytes_);
    std::memcpy(bytes_, text.data(), size_);
  }
  operator std::string_view() const { return {bytes_, size_}; }

 private:
  static_assert(kLosTextMax <= 64 && kFigureMax + 16 <= 64);
  char bytes_[64];
  size_t size_ = 0;
};

// One row's outcome: Los (and with the machining time's columns the stroke and the time), or
// the message and kind of what stopped it.
struct RowResult {
  ErrorKind kind = ErrorKind::None;
  std::string error;
  bool hasLos = false, hasStroke = false, hasTime = false;
  double los = 0, stroke = 0, time = 0;
  // With the operation's columns: its cells, every one empty when it was not calculated.
  bool hasOperation = false;
  std::vector<std::string> cells;
  calc::TOperationRequestView operation;  // pointed at the row's fields
};

// The texts of the fields a row's outcome adds.
struct RowTexts {
  Figure los, stroke, time;
  const std::vector<std::string>* cells = nullptr;  // the operation's, with its columns
  std::string_view error, kind;
};

// The figures of the outcome as the row writes them: Los with its unit, the stroke and the time
// with theirs (none with raw).
char* WriteLos(char* out, double los, const RowFormat& format) {
  return WriteLosText(out, los, format.raw, format.point, format.losUnit);
}
char* WriteStroke(char* out, double stroke, const RowFormat& format) {
  out = WriteStrokeFigure(out, stroke, format.raw, format.point);
  if (format.raw) return out;
  std::memcpy(out, format.lengthUnit.data(), format.lengthUnit.size());
  return out + format.lengthUnit.size();
}
char* WriteTime(char* out, double minutes, const RowFormat& format) {
  out = WriteTimeFigure(out, minutes, format.raw, format.point);
  if (format.raw) return out;
  std::memcpy(out, format.timeUnit.data(), format.timeUnit.size());
  return out + format.timeUnit.size();
}

RowTexts TextsOf(const RowResult& result, const RowFormat& format) {
  RowTexts texts;
  if (result.hasLos) texts.los.Write([&](char* out) { return WriteLos(out, result.los, format); });
  if (result.hasStroke)
    texts.stroke.Write([&](char* out) { return WriteStroke(out, result.stroke, format); });
  if (result.hasTime)
    texts.time.Write([&](char* out) { return WriteTime(out, result.time, format); });
  if (format.columns.hasOperation) texts.cells = &result.cells;
  texts.error = result.error;
  texts.kind = ErrorKindName(result.kind);
  return texts;
}

// The outcome's fields after a row's own.
void AppendResult(std::string& line, const RowTexts& texts, bool timed, const TextLayout& text) {
  AppendCsvField(line, texts.los, text.delimiter);
  line += text.delimiter;
  if (timed) {
    AppendCsvField(line, texts.stroke, text.delimiter);
    line += text.delimiter;
    AppendCsvField(line, texts.time, text.delimiter);
    line += text.delimiter;
  }
  if (texts.cells)
    for (const std::string& cell : *texts.cells) {
      AppendCsvField(line, cell, text.delimiter);
      line += text.delimiter;
    }
  AppendCsvField(line, texts.error, text.delimiter);
  line += text.delimiter;
  line += texts.kind;
  line += text.eol;
}

// The first n fields (empty ones where the row is short), then the added ones.
void AppendRow(std::string& line, const std::string_view* fields, size_t count, size_t n,
               const RowTexts& texts, bool timed, const TextLayout& text) {
  for (size_t i = 0; i < n; ++i) {
    if (i < count) AppendCsvField(line, fields[i], text.delimiter);
    line += text.delimiter;
  }
  AppendResult(line, texts, timed, text);
}

// Whether a text holds nothing AppendCsvField quotes for, wherever it stands in a field that
// starts and ends with other characters: no delimiter, quote or line end, and it does not end
// with a blank.
bool InnerPlain(std::string_view text, char delimiter) {
  for (const char c : text)
    if (c == delimiter || c == '"' || c == '\n' || c == '\r') return false;
  return text.empty() || text.back() != ' ';
}

// Whether AppendCsvField writes a field as it is: no blank at either end, and no delimiter,
// quote or line end in it.
bool PlainField(std::string_view text, char delimiter) {
  return text.empty() || (text.front() != ' ' && InnerPlain(text, delimiter));
}

// a == b, byte by byte: for the short names of the gear types, quicker than a call.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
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
  // With the operation's columns the hob diameter may serve the finishing cut's cutting speed
  // alone, as hobcalc-cli's --hob-diameter does (AddOperation checks it has one to serve).
  if (map.hasOperation && given(TTimeField::HobSpeed) && given(TTimeField::CuttingSpeed)) {
    result.error = name(TTimeField::HobSpeed) + ": give it or " + name(TTimeField::CuttingSpeed) +
                   ", not both";
  } else if (!map.hasOperation && given(TTimeField::HobSpeed) && fromCutting) {
    result.error = name(TTimeField::HobSpeed) + ": give it or " + name(TTimeField::CuttingSpeed) +
                   " with " + name(TTimeField::HobDiameter) + ", not both";
  } else {
    const bool speed = given(TTimeField::HobSpeed) ||
                       (given(TTimeField::CuttingSpeed) && given(TTimeField::HobDiameter));
    if (!given(TTimeField::FaceWidth) || !given(TTimeField::Overrun) ||
        !given(TTimeField::Starts) || !speed)
      return;  // no time asked for this row
    // The request of ReadTimeInputViews, made here from the columns; that function words the
    // first unusable text.
    calc::TTimeRequestView request;
    request.FaceWidthText = texts[TimeIndex(TTimeField::FaceWidth)];
    request.OverrunText = texts[TimeIndex(TTimeField::Overrun)];
    request.StartsText = texts[TimeIndex(TTimeField::Starts)];
    request.HobSpeedText = texts[TimeIndex(TTimeField::HobSpeed)];
    request.CuttingSpeedText = texts[TimeIndex(TTimeField::CuttingSpeed)];
    request.HobDiameterText = texts[TimeIndex(TTimeField::HobDiameter)];
    request.SpeedSource = given(TTimeField::HobSpeed) ? calc::THobSpeedSource::HobSpeed
                                                      : calc::THobSpeedSource::CuttingSpeed;
    request.DecimalPoint = format.point;
    const calc::TTimeInputs read = calc::ConvertTimeInputsView(request);
    if (read.Succeeded()) {
      const calc::TMachiningTime t =
          calc::CalcMachiningTime(read.Input, plunge.input.Teeth, plunge.input.Feed, plunge.los);
      result.hasStroke = t.HasStroke();
      result.stroke = t.Stroke;
      result.hasTime = t.Succeeded();
      result.time = t.Time;
      return;
    }
    result.error = ReadTimeInputViews(texts, format.point, format.timeNames).error;
  }
  result.hasLos = false;
  result.kind = ErrorKind::Input;
}

// The operation of a row whose Los and time were calculated: its request from the row's
// columns, mapped as hobcalc-cli's options are (cli/operation.h), its cells, and its errors as
// the single calculation words them, naming the columns.
void AddOperation(const std::string_view* fields, calc::TGearType gear, const Outcome& plunge,
                  const RowFormat& format, RowResult& result) {
  using F = calc::TOperationField;
  const ColumnMap& map = format.columns;
  calc::TOperationRequestView& request = result.operation;
  bool finishing = false;
  for (size_t f = 0; f < calc::kOperationFieldCount; ++f) {
    const size_t at = format.operationFields[f];
    const std::string_view text = at == ColumnMap::kAbsent ? std::string_view() : fields[at];
    request.Texts[f] = text;
    finishing |= format.finishingField[f] && !text.empty();
  }
  auto given = [&](F field) { return !request.Text(field).empty(); };
  auto name = [&](F field) -> const std::string& {
    return map.operationNames[static_cast<size_t>(field)];
  };
  const std::string* rule = nullptr;
  std::string message;
  if (given(F::FinishingHobSpeed) && given(F::FinishingCuttingSpeed)) {
    message = name(F::FinishingHobSpeed) + ": give it or " + name(F::FinishingCuttingSpeed) +
              ", not both";
    rule = &message;
  } else if (given(F::HobDiameter) && !given(F::RoughingCuttingSpeed) &&
             !given(F::FinishingCuttingSpeed)) {
    message = name(F::HobDiameter) + " requires " + name(F::RoughingCuttingSpeed) + " or " +
              name(F::FinishingCuttingSpeed);
    rule = &message;
  }
  if (rule) {
    result.error = std::move(message);
    result.kind = ErrorKind::Input;
    result.hasLos = result.hasStroke = result.hasTime = false;
    return;
  }
  request.SpeedSource[0] = given(F::RoughingHobSpeed) ? calc::THobSpeedSource::HobSpeed
                                                      : calc::THobSpeedSource::CuttingSpeed;
  request.SpeedSource[1] = given(F::FinishingCuttingSpeed) ? calc::THobSpeedSource::CuttingSpeed
                                                           : calc::THobSpeedSource::HobSpeed;
  request.Finishing = finishing;
  request.DecimalPoint = format.point;
  const calc::TOperationInputs inputs = calc::ConvertOperationView(request, gear);
  if (!inputs.Succeeded()) {
    // Every refused field, as the single calculation lists them; a variant the gear type does
    // not offer is the variant's kind of error, as the plunge's is.
    for (const calc::TOperationFieldError& error : inputs.Errors) {
      if (!result.error.empty()) result.error += "; ";
      result.error += presentation::CommandLineOperationFieldError(error, name(error.Field),
                                                                   request.Text(error.Field));
      if (error.Code == calc::TOperationErrorCode::NotAVariant) result.kind = ErrorKind::Variant;
    }
    if (result.kind != ErrorKind::Variant) result.kind = ErrorKind::Input;
    result.hasLos = result.hasStroke = result.hasTime = false;
    return;
  }
  const calc::TOperationResult operation = calc::CalcOperation(gear, plunge.input, inputs.Input);
  OperationCellTexts(operation, format.raw, format.point, {}, result.cells);
  result.hasOperation = true;
  for (const OperationFault& fault : OperationFaults(
           operation, {map.names[kTeeth], name(F::RoughingFeed), name(F::FinishingFeed)})) {
    if (!result.error.empty()) result.error += "; ";
    result.error += fault.message;
    if (result.kind == ErrorKind::None) result.kind = fault.kind;
  }
}

void Calculate(const std::string_view* fields, size_t count, RowState state,
               const RowFormat& format, calc::TCalcRequestView& request, RowResult& result) {
  const ColumnMap& map = format.columns;
  result.hasLos = result.hasStroke = result.hasTime = false;
  result.error.clear();
  result.kind = ErrorKind::Row;
  if (map.hasOperation) {
    result.cells.resize(OperationColumns().size());
    if (result.hasOperation)
      for (std::string& cell : result.cells) cell.clear();
    result.hasOperation = false;
  }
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
  const std::optional<calc::TGearType> gear = SameBytes(gearText, format.helical) ? calc::gtHelical
                                              : SameBytes(gearText, format.spur)
                                                  ? calc::gtSpur
                                                  : ParseGear(gearText);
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
  result.kind = o.kind;
  if (!o.ok()) {
    result.error = std::move(o.message);
    return;
  }
  result.hasLos = true;
  result.los = o.los;
  if (map.timed) AddTime(fields, map, o, format, result);
  if (map.hasOperation && result.error.empty()) AddOperation(fields, *gear, o, format, result);
}

}  // namespace

std::string HeaderLine(const std::vector<std::string>& names, const RowFormat& format) {
  std::string line = format.text.bom ? "\xEF\xBB\xBF" : "";
  std::vector<std::string_view> fields(names.begin(), names.end());
  RowTexts titles;
  titles.los.Set("los");
  titles.stroke.Set("stroke");
  titles.time.Set("time_min");
  std::vector<std::string> operation;
  if (format.columns.hasOperation) {
    for (const Column& column : OperationColumns()) operation.push_back(column.title);
    titles.cells = &operation;
  }
  titles.error = "error";
  titles.kind = "error_kind";
  AppendRow(line, fields.data(), fields.size(), fields.size(), titles, format.columns.timed,
            format.text);
  return line;
}

namespace {

// Where the bytes of a scan hold the delimiter, a line end and a blank: the marks of each, the
// first byte's lowest. With SSE2 sixteen bytes are scanned at a time, a bit for each byte;
// elsewhere eight, in a word, bit 7 of each byte.
struct Marks {
  uint64_t stops, splits, blanks;
};

#if defined(__SSE2__)
constexpr size_t kScanBytes = 16;

class Scanner {
 public:
  explicit Scanner(char delimiter)
      : delimiter_(_mm_set1_epi8(delimiter)),
        lf_(_mm_set1_epi8('\n')),
        cr_(_mm_set1_epi8('\r')),
        blank_(_mm_set1_epi8(' ')) {}
  Marks At(const char* p) const {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(v, lf_), _mm_cmpeq_epi8(v, cr_));
    return {Bits(stops), Bits(_mm_cmpeq_epi8(v, delimiter_)), Bits(_mm_cmpeq_epi8(v, blank_))};
  }
  static uint64_t MarkOf(size_t i) { return uint64_t{1} << i; }
  static size_t IndexOf(uint64_t marks) { return static_cast<size_t>(__builtin_ctzll(marks)); }

 private:
  static uint64_t Bits(__m128i bytes) { return static_cast<uint32_t>(_mm_movemask_epi8(bytes)); }
  __m128i delimiter_, lf_, cr_, blank_;
};
#else
constexpr size_t kScanBytes = 8;

class Scanner {
 public:
  explicit Scanner(char delimiter) : delimiter_(kOnes * static_cast<unsigned char>(delimiter)) {}
  Marks At(const char* p) const {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) w = __builtin_bswap64(w);
    return {ZeroBytes(w ^ (kOnes * '\n')) | ZeroBytes(w ^ (kOnes * '\r')),
            ZeroBytes(w ^ delimiter_), ZeroBytes(w ^ (kOnes * ' '))};
  }
  static uint64_t MarkOf(size_t i) { return uint64_t{0x80} << (8 * i); }
  static size_t IndexOf(uint64_t marks) { return static_cast<size_t>(__builtin_ctzll(marks)) >> 3; }

 private:
  static constexpr uint64_t kOnes = ~uint64_t{0} / 255, kLow7 = kOnes * 0x7f;
  // Bit 7 of every byte of w that is zero, and of no other (nothing carries between bytes).
  static constexpr uint64_t ZeroBytes(uint64_t w) { return ~(((w & kLow7) + kLow7) | w | kLow7); }
  uint64_t delimiter_;
};
#endif
static_assert(kScanBytes <= ByteBuffer::kSlack, "a scan may reach into the slack");

// A row's fields: room is made for a scan's worth at a time, so that adding one checks nothing.
class FieldList {
 public:
  void clear() { size_ = 0; }
  void Room(size_t n) {
    if (store_.size() < size_ + n) store_.resize(std::max(2 * store_.size(), size_ + n));
  }
  // After Room.
  void Add(const char* p, size_t n) { store_[size_++] = std::string_view(p, n); }
  const std::string_view* data() const { return store_.data(); }
  size_t size() const { return size_; }
  const std::string_view* begin() const { return store_.data(); }
  const std::string_view* end() const { return store_.data() + size_; }

 private:
  std::vector<std::string_view> store_;
  size_t size_ = 0;
};

// What a block's rows are calculated with, reused row to row.
struct BlockWork {
  BlockWork(RowBlock& b, const RowFormat& f)
      : block(b),
        format(f),
        // A sign, 15 digits, a point and an exponent, or FormatRaw's text, each with its unit.
        tailMax(kLosTextMax + kLosUnitMax + 2 * kFigureMax + f.lengthUnit.size() +
                f.timeUnit.size() + 8 + f.text.eol.size()) {}

  RowBlock& block;
  const RowFormat& format;
  const size_t tailMax;  // the most the fields of a row's outcome take, delimiters included
  FieldList fields;
  calc::TCalcRequestView request;  // pointed at each row's fields
  RowResult result;
  std::string line;  // a row written field by field

  // The row's fields, or none for a row beyond the limits. A line whose fields need no
  // quotes (no blank at either end; it holds no quote, delimiter or line end) is written as
  // it was read, and so are the figures of a row without a message when they need no quotes.
  void Row(RowState state, std::string_view text, bool asRead) {
    const size_t count = fields.size();
    Calculate(fields.data(), count, state, format, request, result);
    ++block.rows;
    if (!result.error.empty()) ++block.failed;
    const size_t n = std::max(count, format.columns.columns);
    const bool timed = format.columns.timed;
    // The operation's cells go in as they are when none needs quotes.
    size_t cellBytes = 0;
    bool cellsPlain = true;
    if (format.columns.hasOperation)
      for (const std::string& cell : result.cells) {
        cellBytes += cell.size() + 1;
        cellsPlain = cellsPlain && PlainField(cell, format.text.delimiter);
      }
    if (asRead && result.kind == ErrorKind::None && result.error.empty() && format.figuresPlain &&
        cellsPlain) {
      const char d = format.text.delimiter;
      char* const start = block.out.room(text.size() + (n - count + 1) + tailMax + cellBytes);
      char* p = start;
      std::memcpy(p, text.data(), text.size());
      p += text.size();
      std::memset(p, d, n - count + 1);
      p += n - count + 1;
      if (result.hasLos) p = WriteLos(p, result.los, format);
      *p++ = d;
      if (timed) {
        if (result.hasStroke) p = WriteStroke(p, result.stroke, format);
        *p++ = d;
        if (result.hasTime) p = WriteTime(p, result.time, format);
        *p++ = d;
      }
      if (format.columns.hasOperation)
        for (const std::string& cell : result.cells) {
          std::memcpy(p, cell.data(), cell.size());
          p += cell.size();
          *p++ = d;
        }
      *p++ = d;  // no message, and so no kind
      std::memcpy(p, format.text.eol.data(), format.text.eol.size());
      p += format.text.eol.size();
      block.out.commit(static_cast<size_t>(p - start));
      return;
    }
    const RowTexts texts = TextsOf(result, format);
    line.clear();
    if (asRead) {
      line += text;
      line.append(n - count + 1, format.text.delimiter);
      AppendResult(line, texts, timed, format.text);
    } else {
      AppendRow(line, fields.data(), count, n, texts, timed, format.text);
    }
    block.out.append(line);
  }

  // Lines without a quote character: as libcsv reads them, a row for each line that is not
  // empty, split at every delimiter, each field checked against the limits in turn. The words
  // loaded may reach past the lines' end, into the block's slack.
  void Lines(std::string_view lines) {
    const Scanner scanner(format.text.delimiter);
    const BatchLimits& limits = format.limits;
    const size_t shortest = std::min(limits.fieldBytes, limits.rowBytes);
    const char* p = lines.data();
    const char* const end = p + lines.size();
    while (p < end) {
      if (*p == '\n' || *p == '\r') {
        ++p;
        continue;
      }
      const char* const line = p;
      fields.clear();
      const char* field = p;
      uint64_t blank = 0;  // the line's blanks
      const char* lineEnd;
      for (const char* w = p;; w += kScanBytes) {
        fields.Room(kScanBytes + 1);  // the fields ended here and the last one
        Marks m = scanner.At(w);
        const size_t left = static_cast<size_t>(end - w);
        if (left < kScanBytes) m.stops |= Scanner::MarkOf(left);  // the end stops the line too
        if (m.stops) {
          const uint64_t before = (m.stops & (~m.stops + 1)) - 1;  // the marks before the stop
          m.splits &= before;
          m.blanks &= before;
        }
        blank |= m.blanks;
        for (; m.splits; m.splits &= m.splits - 1) {
          const char* const at = w + Scanner::IndexOf(m.splits);
          fields.Add(field, static_cast<size_t>(at - field));
          field = at + 1;
        }
        if (m.stops) {
          lineEnd = w + Scanner::IndexOf(m.stops);
          break;
        }
      }
      fields.Add(field, static_cast<size_t>(lineEnd - field));
      RowState state = RowState::Read;
      if (static_cast<size_t>(lineEnd - line) > shortest) {
        size_t rowBytes = 0;
        for (const std::string_view f : fields) {
          if (f.size() > limits.fieldBytes) {
            state = RowState::FieldTooLong;
            break;
          }
          if (rowBytes + f.size() > limits.rowBytes) {
            state = RowState::RowTooLong;
            break;
          }
          rowBytes += f.size();
        }
      }
      bool asRead = true;
      if (state != RowState::Read) {
        fields.clear();
        asRead = false;
      } else if (blank) {
        for (const std::string_view f : fields)
          if (!f.empty() && (f.front() == ' ' || f.back() == ' ')) asRead = false;
      }
      p = lineEnd < end ? lineEnd + 1 : end;
      Row(state, std::string_view(line, static_cast<size_t>(lineEnd - line)), asRead);
    }
  }
};

}  // namespace

void CompleteFormat(RowFormat& format) {
  format.helical = GearName(calc::gtHelical);
  format.spur = GearName(calc::gtSpur);
  for (const calc::TTimeInputField& field : calc::kTimeInputFields)
    format.timeNames[TimeIndex(field.Field)] = format.columns.names[TimeColumn(field.Field)];
  for (size_t f = 0; f < calc::kOperationFieldCount; ++f) {
    const auto field = static_cast<calc::TOperationField>(f);
    const std::optional<BatchInput> other = OperationFieldColumn(field);
    format.operationFields[f] = other ? format.columns.index[*other] : format.columns.operation[f];
    format.finishingField[f] = calc::CutOf(field) == calc::TCut::Finishing;
  }
  // A figure is digits, a sign, the point inside, an exponent, "NAN" or "INF", then its unit;
  // with raw, std::to_chars's text with '.' and no unit.
  const char d = format.text.delimiter, point = format.point;
  format.figuresPlain =
      format.raw || (point != d && point != '"' && point != '\n' && point != '\r' &&
                     InnerPlain(format.losUnit.text(), d) && InnerPlain(format.lengthUnit, d) &&
                     InnerPlain(format.timeUnit, d));
}

void CalculateBlock(RowBlock& block, const RowFormat& format) {
  calc::detail::ArithmeticScope scope;  // one floating-point environment for the whole block
  // The rows of a parts list take about 2.3 times their bytes with the time's columns. The
  // same room for every block up to the most the reader puts in one as a rule, so that a
  // reused buffer does not grow (and no buffer is freed, which would make malloc keep the next
  // ones on its heaps rather than map them, resident only where written).
  const size_t read = block.plain.size() + block.text.size();
  // With the operation's columns they take about 4.5 times.
  block.out.reserve((format.columns.hasOperation ? 5 : 3) *
                    std::max(read, kBlockBytes + kReadPiece));
  BlockWork work(block, format);
  size_t field = 0, start = 0, run = 0, plain = 0;
  for (size_t row = 0;; ++row) {
    for (; run < block.runs.size() && block.runs[run].rows == row; ++run) {
      work.Lines(block.plain.view().substr(plain, block.runs[run].end - plain));
      plain = block.runs[run].end;
    }
    if (row == block.rowEnds.size()) break;
    work.fields.clear();
    for (; field < block.rowEnds[row]; ++field) {
      work.fields.Room(1);
      work.fields.Add(block.text.data() + start, block.fieldEnds[field] - start);
      start = block.fieldEnds[field];
    }
    work.Row(block.states[row], {}, false);
  }
}

}  // namespace cli
