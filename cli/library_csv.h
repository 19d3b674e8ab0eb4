// Parts as rows of a CSV: the batch's columns with a designation. Read by --import, written by
// --show, so that a part's inputs can be fed to --batch as they are.
#pragma once

#include <csv.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/records.h"

namespace cli {

// The columns of a part's own fields, before its inputs.
extern const std::vector<std::string> kPartCsvColumns;

// Reads parts from a CSV as its bytes come, each row handed on as soon as it is complete, so
// that no more than a row is held. The delimiter is ';' or ',', whichever comes first in the
// header. `designation` is required; name, material, machine, blank_diameter and the
// signature's columns are optional, and every other column is kept as an input under its name
// in lower case (the batch's gear, variant, teeth, helix, module, feed and machining-time
// columns among them), an empty field as none; a roughing cut's field under the operation's
// name (roughing_overrun) is kept under the batch's (overrun: presentation/part_inputs.h), the
// batch's column's text first where a header has both. Rows are numbered from the header's, 1. Read
// and Finish throw CsvError, storage::Error (EmptyKey, TooLong with the row) and whatever the
// handler throws; the reader is of no further use then.
class PartsCsvReader {
 public:
  // The part handed on is the reader's own, reused for the next row.
  using Handler = std::function<void(const storage::Part& part, size_t row)>;
  explicit PartsCsvReader(Handler handler);
  ~PartsCsvReader();
  PartsCsvReader(const PartsCsvReader&) = delete;
  PartsCsvReader& operator=(const PartsCsvReader&) = delete;

  void Read(std::string_view bytes);
  // The end of the bytes: the last row, if it has no line break.
  void Finish();

 private:
  struct Column;
  void Start(std::string_view bytes);
  void Field(const char* data, size_t length);
  void EndRow();
  void Clear(size_t column);
  void Rethrow();
  static void OnField(void* data, size_t length, void* self);
  static void OnRow(int, void* self);

  Handler handler_;
  csv_parser parser_{};
  bool started_ = false;  // the delimiter is known and libcsv reads
  std::string waiting_;   // the bytes before the header's first line break, till it comes
  bool inHeader_ = true;
  bool twoSpellings_ = false;  // a field's column under each of its keys
  std::vector<std::string> header_;
  std::vector<Column> columns_;
  storage::Part part_;
  size_t column_ = 0;           // of the field being read
  size_t rows_ = 0;             // handed on
  std::exception_ptr failure_;  // never thrown across libcsv's C frames
};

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
