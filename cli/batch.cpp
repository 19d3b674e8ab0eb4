#include "cli/batch.h"

#include <csv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/single.h"
#include "cli/table.h"
#include "cli/usage_error.h"

namespace cli {

namespace {

constexpr std::array<const char*, 6> kColumns = {"gear",  "variant", "teeth",
                                                 "helix", "module",  "feed"};
constexpr std::string_view kBom = "\xEF\xBB\xBF";

int NoBlanks(unsigned char) {
  return 0;
}  // keep every field exactly as written

std::string Lowered(std::string_view text) {
  std::string out;
  for (const char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? "" : out.substr(first, out.find_last_not_of(' ') - first + 1);
}

class Batch {
 public:
  Batch(std::FILE* out, bool raw) : out_(out), raw_(raw) {}

  // The delimiter and line end are those of the header line, which starts the text.
  void Begin(std::string_view first) {
    if (first.substr(0, kBom.size()) == kBom) bom_ = true;
    bool quoted = false;
    for (size_t i = 0; i < first.size(); ++i) {
      const char c = first[i];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if ((c == ';' || c == ',') && !delimiter_) delimiter_ = c;
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < first.size() && first[i + 1] == '\n') eol_ = "\r\n";
        break;
      }
    }
    if (!delimiter_) delimiter_ = ',';
  }
  char delimiter() const { return delimiter_; }

  static void OnField(void* s, size_t len, void* self) {
    Batch& b = *static_cast<Batch*>(self);
    if (b.count_ == b.fields_.size()) b.fields_.emplace_back();
    b.fields_[b.count_++].assign(static_cast<const char*>(s), len);
  }
  // No exception may cross libcsv's C frames: the first one is kept, later rows are ignored,
  // and Rethrow raises it once csv_parse has returned.
  static void OnRow(int, void* self) {
    Batch& b = *static_cast<Batch*>(self);
    if (!b.failure_) try {
        b.header_.empty() ? b.Header() : b.Data();
      } catch (...) {
        b.failure_ = std::current_exception();
      }
    b.count_ = 0;
  }
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  bool started() const { return !header_.empty(); }
  const BatchSummary& summary() const { return summary_; }

 private:
  void Header() {
    if (bom_ && fields_[0].compare(0, kBom.size(), kBom) == 0) fields_[0].erase(0, kBom.size());
    header_.assign(fields_.begin(), fields_.begin() + count_);
    for (size_t c = 0; c < kColumns.size(); ++c) {
      index_[c] = SIZE_MAX;
      for (size_t i = 0; i < header_.size(); ++i)
        if (Lowered(header_[i]) == kColumns[c]) {
          if (index_[c] != SIZE_MAX)
            throw UsageError(std::string("--batch: the header has two '") + kColumns[c] +
                             "' columns");
          index_[c] = i;
        }
      if (index_[c] == SIZE_MAX)
        throw UsageError(std::string("--batch: the header has no '") + kColumns[c] + "' column");
    }
    line_ = bom_ ? std::string(kBom) : "";
    Write(header_, header_.size(), "los", "error");
  }

  void Data() {
    std::string los, error;
    if (count_ != header_.size()) {
      error = "the row has " + std::to_string(count_) + " fields, the header " +
              std::to_string(header_.size());
    } else if (const auto gear = ParseGear(fields_[index_[0]])) {
      Outcome o = CalculateOne(*gear, fields_[index_[1]], fields_[index_[2]], fields_[index_[3]],
                               fields_[index_[4]], fields_[index_[5]], raw_);
      (o.status == Status::Ok ? los : error) = std::move(o.text);
    } else {
      error = "unknown gear '" + fields_[index_[0]] + "' (spur or helical)";
    }
    ++summary_.rows;
    if (!error.empty()) ++summary_.failed;
    Write(fields_, std::max(count_, header_.size()), los, error);
  }

  // The first n fields (empty ones where the row is short), then the two added ones.
  void Write(const std::vector<std::string>& fields, size_t n, std::string_view los,
             std::string_view error) {
    for (size_t i = 0; i < n; ++i) {
      if (i < count_) AppendCsvField(line_, fields[i], delimiter_);
      line_ += delimiter_;
    }
    AppendCsvField(line_, los, delimiter_);
    line_ += delimiter_;
    AppendCsvField(line_, error, delimiter_);
    line_ += eol_;
    if (line_.size() >= (1 << 16)) Flush();
  }

 public:
  // Rows are written in blocks; the last block when the input ends.
  void Flush() {
    std::fwrite(line_.data(), 1, line_.size(), out_);
    line_.clear();
  }

 private:
  std::FILE* out_;
  bool raw_;
  bool bom_ = false;
  char delimiter_ = 0;
  std::string eol_ = "\n";
  std::vector<std::string> fields_;  // reused from row to row
  size_t count_ = 0;                 // fields of the current row
  std::vector<std::string> header_;
  std::array<size_t, kColumns.size()> index_{};
  std::string line_;
  BatchSummary summary_;
  std::exception_ptr failure_;
};

class Parser {
 public:
  Parser() {
    if (csv_init(&p_, 0) != 0) throw std::runtime_error("--batch: out of memory");
    csv_set_space_func(&p_, NoBlanks);
  }
  ~Parser() { csv_free(&p_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  csv_parser* get() { return &p_; }

 private:
  csv_parser p_;
};

void Feed(csv_parser* p, std::string_view bytes, Batch& batch) {
  if (csv_parse(p, bytes.data(), bytes.size(), Batch::OnField, Batch::OnRow, &batch) !=
      bytes.size())
    throw std::runtime_error(std::string("--batch: ") + csv_strerror(csv_error(p)));
  batch.Rethrow();
}

}  // namespace

BatchSummary RunBatch(std::FILE* in, std::FILE* out, bool raw) {
  Batch batch(out, raw);
  Parser parser;
  std::vector<char> chunk(1 << 16);
  std::string first;  // the text up to the end of the header line, to find its delimiter
  bool begun = false;
  for (;;) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
    if (got == 0) {
      if (std::ferror(in)) {
        batch.Flush();
        throw std::runtime_error(std::string("--batch: cannot read: ") + std::strerror(errno));
      }
      break;
    }
    std::string_view bytes(chunk.data(), got);
    if (!begun) {
      first.append(bytes);
      if (first.find_first_of("\r\n") == std::string::npos) continue;
      batch.Begin(first);
      csv_set_delim(parser.get(), batch.delimiter());
      begun = true;
      bytes = first;
    }
    Feed(parser.get(), bytes, batch);
    if (!first.empty()) first = std::string();
  }
  if (!begun) {
    batch.Begin(first);
    csv_set_delim(parser.get(), batch.delimiter());
    Feed(parser.get(), first, batch);
  }
  csv_fini(parser.get(), Batch::OnField, Batch::OnRow, &batch);
  batch.Rethrow();
  batch.Flush();
  if (!batch.started()) throw UsageError("--batch: the input has no header row");
  return batch.summary();
}

}  // namespace cli
