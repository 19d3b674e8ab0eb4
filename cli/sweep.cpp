#include "cli/sweep.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "calc/arithmetic.h"
#include "cli/gear.h"
#include "cli/machining.h"
#include "presentation/command_line.h"

namespace cli {

namespace {

// One cell of a row as calculated: enough to write it in any form.
struct SweepCell {
  double los = 0.0;
  ErrorKind kind = ErrorKind::None;
  bool hasStroke = false, hasTime = false;  // with the machining time
};

// Its machining time, kept apart so that a sweep without one holds 16 bytes a cell.
struct TimeCell {
  double stroke = 0.0, time = 0.0;
};

template <typename F>
void ForEachVariant(calc::TGearType gear, F f) {
  if (gear == calc::gtSpur)
    for (const int32_t v : calc::SpurVariants) f(v);
  else
    for (const int32_t v : calc::HelicalVariants) f(v);
}

size_t VariantCount(calc::TGearType gear) {
  return gear == calc::gtSpur ? calc::SpurVariants.size() : calc::HelicalVariants.size();
}

// The cells of each feed. z, beta1 and m are converted once; each row's feed is read from
// its text, so that a row equals Convert with that text and the model.
class RowCalculator {
 public:
  RowCalculator(calc::TGearType gear, const InputTexts& texts,
                const std::optional<calc::TTimeInput>& time, char point)
      : gear_(gear), time_(time), point_(point), n_(VariantCount(gear)) {
    // An unusable z, beta1 or m faults every row alike.
    base_ = Convert(texts, calc::TConvertedTexts::GearData, point);
  }

  // Returns whether a cell faulted.
  bool Calculate(const std::string& feed, SweepCell* cells, TimeCell* times) const {
    ErrorKind kind = base_.kind;
    calc::TPlungeInput input = base_.input;
    if (kind == ErrorKind::None) {
      const calc::FeedReading reading = calc::ReadFeed(feed, point_);
      input.Feed = reading.Feed;
      kind = KindOfFault(reading.Fault);
    }
    if (kind != ErrorKind::None) {
      for (size_t i = 0; i < n_; ++i) cells[i] = {0.0, kind};
      return true;
    }
    // The model for each variant, as CalcAllVariants runs it, without the result texts that
    // table writes (a sweep writes its own) or its marks.
    bool faulted = false;
    size_t i = 0;
    ForEachVariant(gear_, [&](int32_t v) {
      input.VariantNo = v;
      SweepCell& cell = cells[i++];
      try {
        cell = {calc::CalcPlungeLength(gear_, input), ErrorKind::None};
      } catch (const calc::EMathError& fault) {
        cell = {0.0, KindOfFault(calc::FaultKindOf(fault))};
        faulted = true;
      }
    });
    if (!time_) return faulted;
    for (i = 0; i < n_; ++i) {
      SweepCell& cell = cells[i];
      if (cell.kind != ErrorKind::None) continue;
      const calc::TMachiningTime t =
          calc::CalcMachiningTime(*time_, input.Teeth, input.Feed, cell.los);
      cell.hasStroke = t.HasStroke();
      cell.hasTime = t.Succeeded();
      times[i] = {t.Stroke, t.Time};
    }
    return faulted;
  }

 private:
  calc::TGearType gear_;
  const std::optional<calc::TTimeInput>& time_;
  char point_;
  size_t n_;
  Outcome base_;
};

// The texts of the cells, in the words of the form. Los may be split into its number and the
// unit every Los text ends with, so that the aligned form keeps the number alone until it
// writes the line.
class CellTexts {
 public:
  CellTexts(bool raw, char point, const presentation::CommandLineWords& words)
      : raw_(raw), point_(point), words_(words), unit_(raw ? "" : words.LengthUnit()) {
    for (const ErrorKind kind : {ErrorKind::ZeroDivide, ErrorKind::Overflow, ErrorKind::InvalidOp})
      faults_[static_cast<size_t>(kind)] = FaultMessage(kind);
  }

  // Los; the view lasts until the next call.
  std::string_view Los(double los) {
    return {los_, static_cast<size_t>(WriteLos(los_, los) - los_)};
  }
  // Los written into out, which holds kLosTextMax bytes; returns its end.
  char* WriteLos(char* out, double los) const {
    return WriteLosText(out, los, raw_, point_, unit_);
  }
  // Los without suffix(); the view lasts until the next call.
  std::string_view LosNumber(double los) {
    std::string_view text = Los(los);
    text.remove_suffix(unit_.size);
    return text;
  }
  std::string_view suffix() const { return unit_.text(); }
  char point() const { return point_; }
  std::string Stroke(double stroke) const { return StrokeText(stroke, raw_, point_, words_); }
  std::string Time(double minutes) const { return TimeText(minutes, raw_, point_, words_); }

  // The error column's text of a faulted cell; the view lasts until the next call.
  std::string_view Message(ErrorKind kind, const std::string& feed) {
    if (kind != ErrorKind::Input) return faults_[static_cast<size_t>(kind)];
    input_ = InputErrorMessage("--feed", feed, true, point_);
    return input_;
  }

 private:
  bool raw_;
  char point_;
  const presentation::CommandLineWords& words_;
  LosUnit unit_;
  char los_[kLosTextMax];
  std::string input_;
  std::string faults_[static_cast<size_t>(ErrorKind::InvalidOp) + 1];
};

// The column titles, in their order: feed, Los of each variant, [stroke, time_min,] error. The
// delimited forms title a variant's Los column with its number, the aligned form with the JSON
// key and the number, as the other columns.
std::vector<std::string> Titles(calc::TGearType gear, bool timed, bool aligned) {
  std::vector<std::string> titles = {"feed"};
  ForEachVariant(gear, [&](int32_t v) {
    titles.push_back(aligned ? "los " + std::to_string(v) : std::to_string(v));
  });
  if (timed) {
    ForEachVariant(gear, [&](int32_t v) { titles.push_back("stroke " + std::to_string(v)); });
    ForEachVariant(gear, [&](int32_t v) { titles.push_back("time_min " + std::to_string(v)); });
  }
  ForEachVariant(gear, [&](int32_t v) { titles.push_back("error " + std::to_string(v)); });
  return titles;
}

// The output in one buffer, written out in large pieces.
class Output {
 public:
  explicit Output(std::FILE* out) : out_(out) { text.reserve(kFlushAt + 4096); }
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void EndRow() {
    if (text.size() >= kFlushAt) Flush();
  }
  void Flush() {
    std::fwrite(text.data(), 1, text.size(), out_);
    text.clear();
  }

  std::string text;

 private:
  static constexpr size_t kFlushAt = 1 << 16;
  std::FILE* out_;
};

struct Sweep {
  calc::TGearType gear;
  const calc::FeedSweep& range;
  bool timed;
  size_t n;
};

// Calculates each row from `first` on in order and hands it to write(row, feed, cells, times);
// returns whether any cell faulted.
template <typename F>
bool ForEachRow(const Sweep& s, const RowCalculator& calculator, F write, size_t first = 0) {
  std::vector<SweepCell> cells(s.n);
  std::vector<TimeCell> times(s.timed ? s.n : 0);
  bool faulted = false;
  for (size_t r = first; r < s.range.Count(); ++r) {
    const std::string feed = s.range.FeedText(r);
    faulted |= calculator.Calculate(feed, cells.data(), times.data());
    write(r, feed, cells, times);
  }
  return faulted;
}

bool WriteDelimited(Output& out, const Sweep& s, const RowCalculator& calculator, CellTexts& texts,
                    char delimiter) {
  const size_t n = s.n;
  bool first = true;
  for (const std::string& title : Titles(s.gear, s.timed, false)) {
    if (!first) out.text += delimiter;
    first = false;
    AppendDelimitedField(out.text, title, delimiter);
  }
  out.text += '\n';
  return ForEachRow(s, calculator,
                    [&](size_t, const std::string& feed, const auto& cells, const auto& times) {
                      std::string& line = out.text;
                      AppendDelimitedField(line, feed, delimiter);
                      for (const SweepCell& c : cells) {
                        line += delimiter;
                        if (c.kind != ErrorKind::None) continue;
                        AppendDelimitedField(line, texts.Los(c.los), delimiter);
                      }
                      if (s.timed) {
                        for (size_t i = 0; i < n; ++i) {
                          line += delimiter;
                          if (cells[i].hasStroke)
                            AppendDelimitedField(line, texts.Stroke(times[i].stroke), delimiter);
                        }
                        for (size_t i = 0; i < n; ++i) {
                          line += delimiter;
                          if (cells[i].hasTime)
                            AppendDelimitedField(line, texts.Time(times[i].time), delimiter);
                        }
                      }
                      for (const SweepCell& c : cells) {
                        line += delimiter;
                        if (c.kind != ErrorKind::None)
                          AppendDelimitedField(line, texts.Message(c.kind, feed), delimiter);
                      }
                      line += '\n';
                      out.EndRow();
                    });
}

bool WriteJson(Output& out, const Sweep& s, const RowCalculator& calculator, CellTexts& texts) {
  const size_t n = s.n;
  JsonFrame frame;
  frame.head["gear"] = GearName(s.gear);
  Json& variants = frame.head["variants"] = Json::array();
  ForEachVariant(s.gear, [&](int32_t v) { variants.push_back(v); });
  out.text += JsonOpening(frame);
  // A Los text holds digits, a sign, 'E' or 'e' and '+', the separator and the unit: when the
  // library writes the separator and the unit as they stand, it writes every Los text so, and
  // the text goes straight between the quotes.
  std::string unit;
  AppendJsonString(unit, texts.suffix());
  const bool losAsItStands = IsPlainJsonText(std::string(1, texts.point())) &&
                             unit == '"' + std::string(texts.suffix()) + '"';
  // The error texts as JSON strings, each made once (the input's with its row's feed).
  std::string faults[static_cast<size_t>(ErrorKind::InvalidOp) + 1];
  for (const ErrorKind kind : {ErrorKind::ZeroDivide, ErrorKind::Overflow, ErrorKind::InvalidOp})
    AppendJsonString(faults[static_cast<size_t>(kind)], texts.Message(kind, ""));
  // A Los item at its longest, with the comma before it; escaped, a byte takes six at most.
  const size_t losRoom = 1 + (losAsItStands ? 2 + kLosTextMax : 2 + 6 * kLosTextMax);
  std::string feedJson, inputJson, losJson;
  const bool faulted = ForEachRow(
      s, calculator, [&](size_t r, const std::string& feed, const auto& cells, const auto& times) {
        feedJson.clear();
        AppendJsonString(feedJson, feed);
        inputJson.clear();
        auto message = [&](ErrorKind kind) -> const std::string& {
          if (kind != ErrorKind::Input) return faults[static_cast<size_t>(kind)];
          if (inputJson.empty()) AppendJsonString(inputJson, texts.Message(kind, feed));
          return inputJson;
        };
        // Room for the row: its keys, every item at its longest, and its texts.
        size_t room = 96 + feedJson.size() + n * (losRoom + 1 + kJsonNumberMax + 5) +
                      (s.timed ? 2 * n * (kJsonNumberMax + 1) : 0);
        for (const SweepCell& c : cells)
          if (c.kind != ErrorKind::None) room += message(c.kind).size();
        std::string& text = out.text;
        const size_t at = text.size();
        text.resize(at + room);
        char* p = &text[at];
        auto put = [&p](std::string_view piece) {
          std::memcpy(p, piece.data(), piece.size());
          p += piece.size();
        };
        auto putNumber = [&p](bool has, double value) {
          if (has)
            p = WriteJsonNumber(p, value);
          else
            p = std::copy_n("null", 4, p);
        };
        // One array of the row: each cell's item.
        auto array = [&](std::string_view key, auto item) {
          put(key);
          for (size_t i = 0; i < n; ++i) {
            *p++ = i ? ',' : '[';
            item(i);
          }
          *p++ = ']';
        };
        put(r ? ",\n{\"feed\":" : "{\"feed\":");
        put(feedJson);
        array(",\"los\":", [&](size_t i) {
          if (cells[i].kind != ErrorKind::None) {
            put("null");
          } else if (losAsItStands) {
            *p++ = '"';
            p = texts.WriteLos(p, cells[i].los);
            *p++ = '"';
          } else {
            losJson.clear();
            AppendJsonString(losJson, texts.Los(cells[i].los));
            put(losJson);
          }
        });
        array(",\"value\":",
              [&](size_t i) { putNumber(cells[i].kind == ErrorKind::None, cells[i].los); });
        if (s.timed) {
          array(",\"stroke\":", [&](size_t i) { putNumber(cells[i].hasStroke, times[i].stroke); });
          array(",\"time_min\":", [&](size_t i) { putNumber(cells[i].hasTime, times[i].time); });
        }
        array(",\"error\":", [&](size_t i) {
          if (cells[i].kind == ErrorKind::None)
            put("null");
          else
            put(message(cells[i].kind));
        });
        *p++ = '}';
        text.resize(static_cast<size_t>(p - text.data()));
        out.EndRow();
      });
  out.text += JsonClosing(frame, s.range.Count() != 0);
  return faulted;
}

// The texts of one row of the aligned form as bytes: the feed text, then for each variant its
// Los number (without the unit) or its fault and, with the time, its stroke and time texts;
// each text after its length, a fault as a mark and its kind.
class RowBytes {
 public:
  static void Put(std::string& row, std::string_view text) {
    if (text.size() < kFault) {  // a length byte never reads as a fault
      row += static_cast<char>(text.size());
    } else {
      row += static_cast<char>(kLong);
      const auto size = static_cast<uint32_t>(text.size());
      row.append(reinterpret_cast<const char*>(&size), sizeof size);
    }
    row += text;
  }
  static void PutFault(std::string& row, ErrorKind kind) {
    row += static_cast<char>(kFault);
    row += static_cast<char>(kind);
  }

  // Reads a row's items back in order.
  explicit RowBytes(std::string_view row) : at_(row.data()) {}
  // Whether the next item is a fault, and its kind.
  bool Fault(ErrorKind& kind) {
    if (static_cast<unsigned char>(*at_) != kFault) return false;
    kind = static_cast<ErrorKind>(at_[1]);
    at_ += 2;
    return true;
  }
  std::string_view Text() {
    size_t size = static_cast<unsigned char>(*at_++);
    if (size == kLong) {
      uint32_t longSize = 0;
      std::memcpy(&longSize, at_, sizeof longSize);
      at_ += sizeof longSize;
      size = longSize;
    }
    const std::string_view text(at_, size);
    at_ += size;
    return text;
  }

 private:
  static constexpr unsigned kFault = 0xFE, kLong = 0xFF;
  const char* at_;
};

// The rows kept between measuring and writing: each row's bytes after its length, back to back
// in blocks that are never moved, the blocks together at most `capacity` bytes. Once a row does
// not fit, neither it nor any later row is kept, so that the kept rows are the first ones.
class TextStore {
 public:
  explicit TextStore(size_t capacity) : left_(capacity) {}

  // Keeps the row and returns true, or returns false when it is left out.
  bool Keep(std::string_view row) {
    const size_t size = sizeof(uint32_t) + row.size();
    if (full_) return false;
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
      const size_t block = std::min(left_, std::max(kBlock, size));
      if (block < size) {
        full_ = true;
        return false;
      }
      left_ -= block;
      blocks_.emplace_back();
      blocks_.back().reserve(block);
    }
    const auto length = static_cast<uint32_t>(row.size());
    blocks_.back().append(reinterpret_cast<const char*>(&length), sizeof length) += row;
    return true;
  }

  // Hands out the kept rows in order.
  class Reader {
   public:
    explicit Reader(const TextStore& store) : blocks_(store.blocks_) {}
    std::string_view Next() {
      while (at_ == blocks_[block_].size()) {
        ++block_;
        at_ = 0;
      }
      const std::string& b = blocks_[block_];
      uint32_t length = 0;
      std::memcpy(&length, &b[at_], sizeof length);
      const std::string_view row(&b[at_ + sizeof length], length);
      at_ += sizeof length + length;
      return row;
    }

   private:
    const std::vector<std::string>& blocks_;
    size_t block_ = 0, at_ = 0;
  };

 private:
  static constexpr size_t kBlock = 1 << 20;
  std::vector<std::string> blocks_;
  size_t left_;
  bool full_ = false;
};

// The aligned form: every row is calculated and its texts measured for the widths of the
// columns, and kept while the store holds them; then the header and the kept rows are written,
// and the rows past them calculated again, which gives the same texts, and written.
class AlignedWriter {
 public:
  AlignedWriter(const Sweep& s, CellTexts& texts)
      : s_(s),
        texts_(texts),
        titles_(Titles(s.gear, s.timed, true)),
        widths_(titles_.size()),
        errorAt_(titles_.size() - s.n),
        filled_(s.n, false),
        suffixWidth_(DisplayWidth(texts.suffix())),
        strokes_(s.timed ? s.n : 0),
        minutes_(s.timed ? s.n : 0),
        kinds_(s.n) {
    for (size_t i = 0; i < titles_.size(); ++i) widths_[i] = DisplayWidth(titles_[i]);
  }

  // The row's texts into row; with measure, the columns widened to them.
  template <bool measure>
  void Encode(std::string& row, const std::string& feed, const std::vector<SweepCell>& cells,
              const std::vector<TimeCell>& times) {
    auto put = [&](size_t column, std::string_view text, size_t extra = 0) {
      RowBytes::Put(row, text);
      if (measure) Widen(column, DisplayWidth(text) + extra);
    };
    const size_t n = s_.n;
    row.clear();
    put(0, feed);
    for (size_t i = 0; i < n; ++i) {
      const SweepCell& c = cells[i];
      if (c.kind != ErrorKind::None) {
        RowBytes::PutFault(row, c.kind);
        if (!measure) continue;
        const size_t width = DisplayWidth(texts_.Message(c.kind, feed));
        Widen(errorAt_ + i, width);
        if (width) filled_[i] = true;
        continue;
      }
      put(kLosAt + i, texts_.LosNumber(c.los), suffixWidth_);
      if (!s_.timed) continue;
      put(kLosAt + n + i, c.hasStroke ? texts_.Stroke(times[i].stroke) : std::string());
      put(kLosAt + 2 * n + i, c.hasTime ? texts_.Time(times[i].time) : std::string());
    }
  }

  // The header, each title padded to its column.
  void WriteHeader(std::string& line) const {
    AlignedLine header;
    for (size_t i = 0; i < titles_.size(); ++i)
      if (i < errorAt_ || filled_[i - errorAt_])
        header.Add(line, titles_[i], DisplayWidth(titles_[i]), widths_[i]);
    line += '\n';
  }

  // The row's line, each cell padded to its column.
  void WriteLine(std::string& line, std::string_view row) {
    const size_t n = s_.n;
    RowBytes items(row);
    AlignedLine aligned;
    const std::string_view feedText = items.Text();
    aligned.Add(line, feedText, DisplayWidth(feedText), widths_[0]);
    for (size_t i = 0; i < n; ++i) {
      kinds_[i] = ErrorKind::None;
      if (items.Fault(kinds_[i])) {
        aligned.Add(line, {}, 0, widths_[kLosAt + i]);
        if (s_.timed) strokes_[i] = minutes_[i] = {};
        continue;
      }
      const std::string_view number = items.Text();
      aligned.Add(line, number, DisplayWidth(number) + suffixWidth_, widths_[kLosAt + i],
                  texts_.suffix());
      if (!s_.timed) continue;
      strokes_[i] = items.Text();
      minutes_[i] = items.Text();
    }
    if (s_.timed) {
      for (size_t i = 0; i < n; ++i)
        aligned.Add(line, strokes_[i], DisplayWidth(strokes_[i]), widths_[kLosAt + n + i]);
      for (size_t i = 0; i < n; ++i)
        aligned.Add(line, minutes_[i], DisplayWidth(minutes_[i]), widths_[kLosAt + 2 * n + i]);
    }
    const std::string feed(feedText);
    for (size_t i = 0; i < n; ++i) {
      if (!filled_[i]) continue;
      const std::string_view message =
          kinds_[i] == ErrorKind::None ? std::string_view() : texts_.Message(kinds_[i], feed);
      aligned.Add(line, message, DisplayWidth(message), widths_[errorAt_ + i]);
    }
    line += '\n';
  }

 private:
  static constexpr size_t kLosAt = 1;

  void Widen(size_t column, size_t width) {
    if (width > widths_[column]) widths_[column] = width;
  }

  const Sweep& s_;
  CellTexts& texts_;
  const std::vector<std::string> titles_;
  std::vector<size_t> widths_;
  const size_t errorAt_;
  std::vector<bool> filled_;  // the error columns that hold a message
  const size_t suffixWidth_;
  std::vector<std::string_view> strokes_, minutes_;
  std::vector<ErrorKind> kinds_;
};

bool WriteAligned(Output& out, const Sweep& s, const RowCalculator& calculator, CellTexts& texts,
                  size_t storeBytes) {
  AlignedWriter writer(s, texts);
  TextStore store(storeBytes);
  size_t kept = 0;
  std::string row;
  const bool faulted = ForEachRow(
      s, calculator, [&](size_t, const std::string& feed, const auto& cells, const auto& times) {
        writer.Encode<true>(row, feed, cells, times);
        kept += store.Keep(row);
      });
  writer.WriteHeader(out.text);
  TextStore::Reader reader(store);
  for (size_t r = 0; r < kept; ++r) {
    writer.WriteLine(out.text, reader.Next());
    out.EndRow();
  }
  ForEachRow(
      s, calculator,
      [&](size_t, const std::string& feed, const auto& cells, const auto& times) {
        writer.Encode<false>(row, feed, cells, times);
        writer.WriteLine(out.text, row);
        out.EndRow();
      },
      kept);
  return faulted;
}

}  // namespace

bool WriteSweep(std::FILE* out, Format format, calc::TGearType gear, const InputTexts& inputs,
                const calc::FeedSweep& range, const std::optional<calc::TTimeInput>& time, bool raw,
                char point, presentation::Language language, size_t textStore) {
  const Sweep sweep{gear, range, time.has_value(), VariantCount(gear)};
  calc::detail::ArithmeticScope scope;  // one floating-point environment for every row
  const RowCalculator calculator(gear, inputs, time, point);
  CellTexts texts(raw, point,
                  format == Format::Text ? presentation::CommandLineWords::Output(language)
                                         : presentation::CommandLineWords::Data());
  Output output(out);
  switch (format) {
    case Format::Csv:
      return WriteDelimited(output, sweep, calculator, texts, ',');
    case Format::Tsv:
      return WriteDelimited(output, sweep, calculator, texts, '\t');
    case Format::Json:
      return WriteJson(output, sweep, calculator, texts);
    case Format::Text:
      break;
  }
  return WriteAligned(output, sweep, calculator, texts, textStore);
}

}  // namespace cli
