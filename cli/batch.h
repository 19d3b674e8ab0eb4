// Batch calculation of a CSV file, streamed: rows are read in blocks, calculated on worker
// threads and written in input order, with a bounded number of blocks in flight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace cli {

struct BatchSummary {
  uint64_t rows = 0;    // data rows written
  uint64_t failed = 0;  // of them, rows with a message in the error column
};

// How the rows are shared out; the output does not depend on it.
struct BatchTuning {
  size_t blockRows = 4096;  // rows calculated together
  unsigned workers = 0;     // threads; 0: one fewer than the hardware runs at once, at least one
};

// Reads CSV with a header row naming the columns gear, variant, teeth, helix, module and feed
// (any order, other columns too; ';' or ',' as delimiter, whichever comes first in the header;
// RFC 4180 quoting) and writes every row in the same order with all its fields, then los and
// error. Fields are taken exactly as written, blanks included. Throws UsageError for a missing
// header or column, before anything is written, and std::runtime_error for a read fault.
BatchSummary RunBatch(std::FILE* in, std::FILE* out, bool raw, const BatchTuning& tuning = {});

}  // namespace cli
