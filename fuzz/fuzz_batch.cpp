// The batch reader on any bytes, with small limits so that they are reached: the first five
// bytes choose the block size, the worker count, the field and row limits, --raw and the
// decimal separator; the rest is the CSV input. Aborts when the output depends on the block
// size or worker count, or on whether libcsv reads every line or only those with a quote; when
// a row within the limits does not come back with its fields unchanged (read again with
// libcsv), when a longer row is not one error row, when a row has both or neither of los and
// error, or on any exception but the documented ones.
#include <csv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "cli/batch.h"
#include "cli/batch_layout.h"
#include "cli/usage_error.h"
#include "presentation/operation_texts.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_batch: %s\n", what);
    std::abort();
  }
}

int NoBlanks(unsigned char) {
  return 0;
}

struct Parsed {
  Rows rows;
  std::vector<std::string> fields;
};

void OnField(void* s, size_t len, void* data) {
  static_cast<Parsed*>(data)->fields.emplace_back(static_cast<const char*>(s), len);
}
void OnRow(int, void* data) {
  Parsed& p = *static_cast<Parsed*>(data);
  p.rows.push_back(std::move(p.fields));
  p.fields.clear();
}

// The rows as libcsv reads them, without limits.
Rows ReadCsv(const std::string& text, char delimiter) {
  csv_parser parser;
  Require(csv_init(&parser, 0) == 0, "csv_init");
  csv_set_space_func(&parser, NoBlanks);
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  Parsed parsed;
  Require(csv_parse(&parser, text.data(), text.size(), OnField, OnRow, &parsed) == text.size(),
          "libcsv refused the text");
  csv_fini(&parser, OnField, OnRow, &parsed);
  csv_free(&parser);
  return std::move(parsed.rows);
}

enum class Ending { Written, Usage, Failed };

struct Run {
  Ending ending = Ending::Written;
  std::string out;
  cli::BatchSummary summary;
};

Run Batch(const std::string& input, const cli::BatchOptions& options) {
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  Run run;
  try {
    run.summary = cli::RunBatch(in, out, options);
  } catch (const cli::UsageError&) {
    run.ending = Ending::Usage;
  } catch (const std::runtime_error&) {
    run.ending = Ending::Failed;
  }
  std::fclose(in);
  std::fclose(out);
  run.out.assign(buf, len);
  std::free(buf);
  return run;
}

bool WithinLimits(const std::vector<std::string>& row, const cli::BatchLimits& limits) {
  size_t total = 0;
  for (const std::string& field : row) {
    if (field.size() > limits.fieldBytes) return false;
    total += field.size();
  }
  return total <= limits.rowBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  cli::BatchOptions options;
  options.blockRows = 1 + data[0] % 8;
  options.workers = 1 + data[1] % 4;
  options.limits.fieldBytes = 1 + data[2];
  options.limits.rowBytes = 1 + 4 * static_cast<size_t>(data[3]);
  options.raw = data[4] & 1;
  options.point = data[4] & 2 ? ',' : '.';
  const std::string input(reinterpret_cast<const char*>(data) + 5, size - 5);

  const Run run = Batch(input, options);
  cli::BatchOptions plain = options;
  plain.blockRows = 1;
  plain.workers = 1;
  const Run one = Batch(input, plain);
  Require(run.ending == one.ending && run.out == one.out, "output depends on the sharing out");
  Require(run.summary.rows == one.summary.rows && run.summary.failed == one.summary.failed,
          "summary depends on the sharing out");
  cli::BatchOptions libcsv = options;
  libcsv.plainLines = false;
  const Run all = Batch(input, libcsv);
  Require(run.ending == all.ending && run.out == all.out,
          "lines without quotes read otherwise than libcsv reads them");
  if (run.ending != Ending::Written) {
    Require(run.out.empty(), "output before a refused header");
    return 0;
  }

  cli::LayoutSniffer sniffer(static_cast<size_t>(-1));
  if (!sniffer.Add(input)) sniffer.End();
  const char delimiter = sniffer.layout().delimiter;
  const Rows in = ReadCsv(sniffer.text(), delimiter);
  std::string out = run.out;
  if (sniffer.layout().bom) {
    Require(out.compare(0, 3, "\xEF\xBB\xBF") == 0, "byte-order mark not kept");
    out.erase(0, 3);
  }
  const Rows back = ReadCsv(out, delimiter);
  Require(!in.empty() && back.size() == in.size(), "rows lost or added");
  Require(run.summary.rows == in.size() - 1, "summary counts other rows");
  const size_t columns = in[0].size();
  // With a column of the machining time, stroke and time_min follow los; with one of the
  // operation's own, the operation's cells follow them, before error and error_kind.
  bool timed = false, operation = false;
  for (const std::string& name : in[0]) {
    std::string folded = base::AsciiLower(name);
    folded.erase(0, folded.find_first_not_of(' '));
    folded.erase(folded.find_last_not_of(' ') + 1);
    for (const char* time :
         {"face_width", "overrun", "starts", "hob_speed", "cutting_speed", "hob_diameter"})
      timed |= folded == time;
    for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
      operation |= folded == input.Column && !calc::CutOf(input.Field).has_value() &&
                   folded != "face_width" && folded != "starts" && folded != "hob_diameter";
    for (const char* cut : {"roughing_approach", "roughing_return"}) operation |= folded == cut;
    operation |= folded.rfind("finishing_", 0) == 0;
  }
  const size_t added = operation && back[0].size() > columns + 5 ? back[0].size() - columns
                       : timed                                   ? 5
                                                                 : 3;
  Require(back[0].size() == columns + added, "header not extended by the added columns");
  uint64_t failed = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const std::vector<std::string>& row = back[i];
    const bool fits = WithinLimits(in[i], options.limits);
    Require(i > 0 || fits, "an over-long header was taken");
    const size_t n = fits ? std::max(in[i].size(), columns) : columns;
    Require(row.size() == n + added, "row of the wrong length");
    for (size_t f = 0; f < n; ++f)
      Require(row[f] == (fits && f < in[i].size() ? in[i][f] : ""), "field changed");
    if (i == 0) continue;
    const std::string &los = row[n], &error = row[n + added - 2], &kind = row[n + added - 1];
    // An operation's fault keeps the figures beside its message.
    if (!operation) Require(los.empty() != error.empty(), "not exactly one of los and error");
    if (timed)
      Require(!los.empty() || (row[n + 1].empty() && row[n + 2].empty()),
              "a stroke or time without los");
    Require(error.empty() == kind.empty(), "an error without its kind, or a kind alone");
    Require(fits || kind == "row", "an over-long row that is not a row error");
    failed += !error.empty();
  }
  Require(failed == run.summary.failed, "summary counts other failures");
  return 0;
}
