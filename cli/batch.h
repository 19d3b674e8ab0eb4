// Batch calculation of a CSV file, streamed: each row is written as soon as it is read.
#pragma once

#include <cstdint>
#include <cstdio>

namespace cli {

struct BatchSummary {
  uint64_t rows = 0;    // data rows written
  uint64_t failed = 0;  // of them, rows with a message in the error column
};

// Reads CSV with a header row naming the columns gear, variant, teeth, helix, module and feed
// (any order, other columns too; ';' or ',' as delimiter, whichever comes first in the header;
// RFC 4180 quoting) and writes every row in the same order with all its fields, then los and
// error. Fields are taken exactly as written, blanks included. Throws UsageError for a missing
// header or column, before anything is written, and std::runtime_error for a read fault.
BatchSummary RunBatch(std::FILE* in, std::FILE* out, bool raw);

}  // namespace cli
