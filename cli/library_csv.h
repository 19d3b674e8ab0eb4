// Parts as rows of a CSV: the batch's columns with a designation. Read by --import, written by
// --show, so that a part's inputs can be fed to --batch as they are.
#pragma once

#include <string>
#include <vector>

#include "storage/records.h"

namespace cli {

// The columns of a part's own fields, before its inputs.
extern const std::vector<std::string> kPartCsvColumns;

// Reads parts from a CSV, its delimiter ';' or ',' (whichever comes first in the header).
// `designation` is required; name, material, machine, blank_diameter and the signature's
// columns are optional, and every other column is kept as an input under its name in lower
// case (the batch's gear, variant, teeth, helix, module, feed and machining-time columns among
// them), an empty field as none. Rows are numbered from the header's, 1. Throws storage::Error
// (EmptyKey, TooLong with the row) and CsvError.
std::vector<storage::Part> ReadPartsCsv(const std::string& bytes);

struct CsvError {
  enum Kind { NoDesignation, RepeatedColumn, BadRow } kind;
  std::string column;
  size_t row = 0;
};

// The header of the parts' rows: their own columns, then the batch's inputs in its order, then
// any other input key of any of the parts, in byte order.
std::vector<std::string> PartCsvHeader(const std::vector<storage::Part>& parts);
// A part's fields under that header.
std::vector<std::string> PartCsvRow(const storage::Part& part,
                                    const std::vector<std::string>& header);

}  // namespace cli
