#include "cli/batch.h"

#include <csv.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/ordered_pipeline.h"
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

// The rows of a block: their fields' bytes back to back, and where each field and row ends.
// Filled by the reading thread, then calculated into out by a worker.
struct RowBlock {
  std::string text;
  std::vector<size_t> fieldEnds;  // in text
  std::vector<size_t> rowEnds;    // in fieldEnds
  std::string out;                // the rows as written
  uint64_t failed = 0;            // rows with a message in the error column

  void Clear() {
    text.clear();
    fieldEnds.clear();
    rowEnds.clear();
    out.clear();
    failed = 0;
  }
};

// What every row is read and written by, fixed by the header before the first block.
struct Layout {
  char delimiter = 0;
  std::string eol = "\n";
  size_t columns = 0;                           // of the header
  std::array<size_t, kColumns.size()> index{};  // of gear, variant, ... in the header
  bool raw = false;
};

// The first n fields (empty ones where the row is short), then the two added ones.
void AppendRow(std::string& line, const std::string_view* fields, size_t count, size_t n,
               std::string_view los, std::string_view error, const Layout& layout) {
  for (size_t i = 0; i < n; ++i) {
    if (i < count) AppendCsvField(line, fields[i], layout.delimiter);
    line += layout.delimiter;
  }
  AppendCsvField(line, los, layout.delimiter);
  line += layout.delimiter;
  AppendCsvField(line, error, layout.delimiter);
  line += layout.eol;
}

// Calculates every row of the block into its out.
void CalculateBlock(RowBlock& block, const Layout& layout) {
  std::vector<std::string_view> fields;
  std::array<std::string, 5> inputs;  // variant, teeth, helix, module, feed: reused row to row
  std::string los, error;
  size_t field = 0, start = 0;
  for (const size_t rowEnd : block.rowEnds) {
    fields.clear();
    for (; field < rowEnd; ++field) {
      fields.emplace_back(block.text.data() + start, block.fieldEnds[field] - start);
      start = block.fieldEnds[field];
    }
    los.clear();
    error.clear();
    const size_t count = fields.size();
    if (count != layout.columns) {
      error = "the row has " + std::to_string(count) + " fields, the header " +
              std::to_string(layout.columns);
    } else if (const auto gear = ParseGear(fields[layout.index[0]])) {
      for (size_t c = 0; c < inputs.size(); ++c) inputs[c].assign(fields[layout.index[c + 1]]);
      Outcome o =
          CalculateOne(*gear, inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], layout.raw);
      (o.status == Status::Ok ? los : error) = std::move(o.text);
    } else {
      error = "unknown gear '";
      error += fields[layout.index[0]];
      error += "' (spur or helical)";
    }
    if (!error.empty()) ++block.failed;
    AppendRow(block.out, fields.data(), count, std::max(count, layout.columns), los, error, layout);
  }
}

// The reading side: libcsv's callbacks gather rows into blocks, which a pipeline calculates on
// worker threads and writes in input order.
class Batch {
 public:
  Batch(std::FILE* out, bool raw, const BatchTuning& tuning)
      : out_(out),
        blockRows_(tuning.blockRows ? tuning.blockRows : 1),
        pipeline_(
            Workers(tuning), 2 * Workers(tuning) + 2,
            [this](RowBlock& b) { CalculateBlock(b, layout_); }, [this](RowBlock& b) { Write(b); }),
        block_(pipeline_.Spare()) {
    layout_.raw = raw;
  }

  // The delimiter and line end are those of the header line, which starts the text.
  void Begin(std::string_view first) {
    if (first.substr(0, kBom.size()) == kBom) bom_ = true;
    bool quoted = false;
    for (size_t i = 0; i < first.size(); ++i) {
      const char c = first[i];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if ((c == ';' || c == ',') && !layout_.delimiter) layout_.delimiter = c;
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < first.size() && first[i + 1] == '\n') layout_.eol = "\r\n";
        break;
      }
    }
    if (!layout_.delimiter) layout_.delimiter = ',';
  }
  char delimiter() const { return layout_.delimiter; }

  static void OnField(void* s, size_t len, void* self) {
    RowBlock& b = *static_cast<Batch*>(self)->block_;
    b.text.append(static_cast<const char*>(s), len);
    b.fieldEnds.push_back(b.text.size());
  }
  // No exception may cross libcsv's C frames: the first one is kept, later rows are ignored,
  // and Rethrow raises it once csv_parse has returned.
  static void OnRow(int, void* self) {
    Batch& b = *static_cast<Batch*>(self);
    if (!b.failure_) try {
        b.started_ ? b.Data() : b.Header();
      } catch (...) {
        b.failure_ = std::current_exception();
      }
  }
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

  // Calculates and writes the rows still pending, unless a row has failed.
  void Finish() {
    if (failure_) return;
    pipeline_.Finish(std::move(block_));
    block_ = pipeline_.Spare();
    block_->Clear();
  }

  bool started() const { return started_; }
  const BatchSummary& summary() const { return summary_; }

 private:
  static unsigned Workers(const BatchTuning& tuning) {
    if (tuning.workers) return tuning.workers;
    unsigned threads = std::thread::hardware_concurrency();
    // The processors this process may run on, which taskset or a container may make fewer.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
      threads = std::min(threads ? threads : UINT_MAX, static_cast<unsigned>(CPU_COUNT(&allowed)));
    return threads > 1 ? threads - 1 : 1;  // the reading thread keeps one
  }

  void Header() {
    RowBlock& b = *block_;
    std::vector<std::string> header;
    size_t start = 0;
    for (const size_t end : b.fieldEnds) {
      header.emplace_back(b.text, start, end - start);
      start = end;
    }
    b.Clear();
    if (bom_ && header[0].compare(0, kBom.size(), kBom) == 0) header[0].erase(0, kBom.size());
    for (size_t c = 0; c < kColumns.size(); ++c) {
      layout_.index[c] = SIZE_MAX;
      for (size_t i = 0; i < header.size(); ++i)
        if (Lowered(header[i]) == kColumns[c]) {
          if (layout_.index[c] != SIZE_MAX)
            throw UsageError(std::string("--batch: the header has two '") + kColumns[c] +
                             "' columns");
          layout_.index[c] = i;
        }
      if (layout_.index[c] == SIZE_MAX)
        throw UsageError(std::string("--batch: the header has no '") + kColumns[c] + "' column");
    }
    layout_.columns = header.size();
    started_ = true;
    std::string line = bom_ ? std::string(kBom) : "";
    const std::vector<std::string_view> fields(header.begin(), header.end());
    AppendRow(line, fields.data(), fields.size(), fields.size(), "los", "error", layout_);
    std::fwrite(line.data(), 1, line.size(), out_);
  }

  void Data() {
    RowBlock& b = *block_;
    b.rowEnds.push_back(b.fieldEnds.size());
    if (b.rowEnds.size() < blockRows_ && b.text.size() < kBlockBytes) return;
    pipeline_.Submit(std::move(block_));
    block_ = pipeline_.Spare();
    block_->Clear();
  }

  void Write(const RowBlock& b) {
    std::fwrite(b.out.data(), 1, b.out.size(), out_);
    summary_.rows += b.rowEnds.size();
    summary_.failed += b.failed;
  }

  // A block is full at blockRows_ rows or this many bytes of fields, whichever comes first, so
  // that long rows do not make blocks large.
  static constexpr size_t kBlockBytes = 1 << 20;

  std::FILE* out_;
  const size_t blockRows_;
  Layout layout_;
  bool bom_ = false;
  bool started_ = false;
  OrderedPipeline<RowBlock> pipeline_;
  std::unique_ptr<RowBlock> block_;  // the rows being read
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

BatchSummary RunBatch(std::FILE* in, std::FILE* out, bool raw, const BatchTuning& tuning) {
  Batch batch(out, raw, tuning);
  Parser parser;
  std::vector<char> chunk(1 << 16);
  std::string first;  // the text up to the end of the header line, to find its delimiter
  bool begun = false;
  for (;;) {
    const size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
    if (got == 0) {
      if (std::ferror(in)) {
        const int error = errno;
        batch.Finish();
        throw std::runtime_error(std::string("--batch: cannot read: ") + std::strerror(error));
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
  batch.Finish();
  if (!batch.started()) throw UsageError("--batch: the input has no header row");
  return batch.summary();
}

}  // namespace cli
