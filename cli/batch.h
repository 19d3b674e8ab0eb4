// Batch calculation of a CSV file, streamed: rows are read in blocks, calculated on worker
// threads and written in input order, with a bounded number of blocks in flight.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cli/batch_limits.h"

namespace cli {

struct BatchSummary {
  uint64_t rows = 0;    // data rows written
  uint64_t failed = 0;  // of them, rows with a message in the error column
};

struct BatchOptions {
  bool raw = false;    // los with FormatRaw
  char point = '.';    // the decimal separator of the feed and of los
  BatchLimits limits;  // of a field and a row
  // How the rows are shared out; the output does not depend on it.
  size_t blockRows = size_t{1} << 20;  // rows calculated together at most
  unsigned workers = 0;                // threads; 0: DefaultWorkerCount (none on one processor)
  // Lines without a quote character split without libcsv, into the same fields; false:
  // libcsv reads every line (for comparing the two).
  bool plainLines = true;
};

// Reads CSV with a header row naming the columns gear, variant, teeth, helix, module and feed
// (any order, other columns too, helix only needed by helical rows; ';' or ',' as delimiter,
// whichever comes first in the header; RFC 4180 quoting; a byte-order mark is kept) and writes
// every row in the same order with all its fields, then los, error and error_kind (with a
// column of the machining time, stroke and time_min after los). Fields are
// taken exactly as written, blanks included. Throws UsageError for a missing header or column,
// before anything is written, and std::runtime_error for a read fault or a header row beyond
// the row limit.
BatchSummary RunBatch(std::FILE* in, std::FILE* out, const BatchOptions& options);

}  // namespace cli
