#include "cli/batch.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/batch_header.h"
#include "cli/batch_layout.h"
#include "cli/batch_reader.h"
#include "cli/batch_writer.h"
#include "cli/ordered_pipeline.h"
#include "cli/usage_error.h"
#include "cli/worker_count.h"
#include "presentation/command_line.h"

namespace cli {

namespace {

constexpr size_t kMaxInFlight = 16;

// The header row first, then blocks of rows handed to the pipeline.
class Batch {
 public:
  Batch(std::FILE* out, const BatchOptions& options, const TextLayout& layout)
      : out_(out),
        blockRows_(options.blockRows ? options.blockRows : 1),
        reader_(layout.delimiter, options.limits, blockRows_, options.plainLines,
                [this] { RowDone(); }),
        pipeline_(
            Workers(options), InFlight(Workers(options)),
            [this](RowBlock& b) { CalculateBlock(b, format_); }, [this](RowBlock& b) { Write(b); }),
        block_(pipeline_.Spare()) {
    format_.text = layout;
    format_.limits = options.limits;
    format_.raw = options.raw;
    format_.point = options.point;
    const presentation::CommandLineWords& words = presentation::CommandLineWords::Data();
    format_.losUnit = LosUnit(words.LengthUnit());
    format_.lengthUnit = words.LengthUnit();
    format_.timeUnit = words.TimeUnit();
    reader_.SetBlock(block_.get());
  }

  RowReader& reader() { return reader_; }
  bool started() const { return started_; }
  const BatchSummary& summary() const { return summary_; }

  // Calculates and writes the rows still pending.
  void Finish() {
    std::unique_ptr<RowBlock> next = NextBlock();
    pipeline_.Finish(std::move(block_));
    Take(std::move(next));
  }

 private:
  // The worker threads; none on a single processor, where the reading thread calculates the
  // rows itself (threads taking turns on it only add their switches).
  static unsigned Workers(const BatchOptions& options) {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) == 1) return 0;
    return options.workers ? options.workers : DefaultWorkerCount();
  }
  // A block for each worker, as many again queued (so that the reading thread may work on one
  // of them, see OrderedPipeline::Submit), the one being written and the one being read, and
  // more for the unevenness of the rows and of the processors' other work: done blocks wait
  // behind one that a worker has not finished. But no more than kMaxInFlight, or one a worker
  // and two where there are more, so that the memory stays bounded on many processors.
  static size_t InFlight(unsigned workers) {
    return std::min<size_t>(2 * size_t{workers} + 6, std::max<size_t>(workers + 2, kMaxInFlight));
  }

  void RowDone() {
    if (!started_) return Header();
    if (block_->lines < blockRows_ && reader_.BlockBytes() < kBlockBytes) return;
    std::unique_ptr<RowBlock> next = NextBlock();
    pipeline_.Submit(std::move(block_));
    Take(std::move(next));
  }

  // An empty block, given what the reader carries at the end of the current one.
  std::unique_ptr<RowBlock> NextBlock() {
    std::unique_ptr<RowBlock> next = pipeline_.Spare();
    next->Clear();
    reader_.HandOver(*next);
    return next;
  }
  void Take(std::unique_ptr<RowBlock> next) {
    block_ = std::move(next);
    reader_.SetBlock(block_.get());
  }

  void Header() {
    RowBlock& b = *block_;
    if (b.states[0] != RowState::Read)
      throw std::runtime_error("--batch: the header row is longer than " +
                               SizeText(b.states[0] == RowState::FieldTooLong
                                            ? format_.limits.fieldBytes
                                            : format_.limits.rowBytes));
    std::vector<std::string> names;
    size_t start = 0;
    for (const size_t end : b.fieldEnds) {
      names.emplace_back(b.text, start, end - start);
      start = end;
    }
    b.Clear();
    format_.columns = MapHeader(names);
    CompleteFormat(format_);
    started_ = true;
    const std::string line = HeaderLine(names, format_);
    std::fwrite(line.data(), 1, line.size(), out_);
  }

  void Write(const RowBlock& b) {
    std::fwrite(b.out.data(), 1, b.out.size(), out_);
    summary_.rows += b.rows;
    summary_.failed += b.failed;
  }

  std::FILE* out_;
  const size_t blockRows_;
  RowFormat format_;
  bool started_ = false;
  BatchSummary summary_;  // written by the delivering thread
  RowReader reader_;
  // Its threads are stopped before the members they use go.
  OrderedPipeline<RowBlock> pipeline_;
  std::unique_ptr<RowBlock> block_;  // the rows being read
};

[[noreturn]] void ReadFault(int error) {
  throw std::runtime_error(std::string("--batch: cannot read: ") + std::strerror(error));
}

}  // namespace

BatchSummary RunBatch(std::FILE* in, std::FILE* out, const BatchOptions& options) {
  // The header line's layout first.
  LayoutSniffer sniffer(options.limits.rowBytes);
  {
    std::vector<char> chunk(kReadPiece);
    for (;;) {
      const size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
      if (got == 0) {
        if (std::ferror(in)) ReadFault(errno);
        sniffer.End();
        break;
      }
      if (sniffer.Add(std::string_view(chunk.data(), got))) break;
    }
  }
  const auto batch = std::make_unique<Batch>(out, options, sniffer.layout());
  batch->reader().Read(sniffer.text());
  sniffer.text() = std::string();
  // The rest is read straight into the blocks.
  for (RowReader& reader = batch->reader();;) {
    const size_t got = std::fread(reader.Room(), 1, kReadPiece, in);
    if (got == 0) {
      if (std::ferror(in)) {
        const int error = errno;
        batch->Finish();
        ReadFault(error);
      }
      break;
    }
    reader.Add(got);
  }
  batch->reader().Finish();
  batch->Finish();
  if (!batch->started()) throw UsageError("--batch: the input has no header row");
  return batch->summary();
}

}  // namespace cli
