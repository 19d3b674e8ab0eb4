// The rows of a batch, read with libcsv into blocks, with the size of a field and of a row
// bounded: a longer row is passed on as a row without fields, marked, and reading goes on
// after its end, so that memory stays bounded whatever the input.
#pragma once

#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_limits.h"

namespace cli {

enum class RowState : uint8_t { Read, FieldTooLong, RowTooLong };

// Rows with their fields' bytes back to back, and where each field and row ends; filled by
// the reading thread, then calculated by a worker into out.
struct RowBlock {
  std::string text;
  std::vector<size_t> fieldEnds;  // in text
  std::vector<size_t> rowEnds;    // in fieldEnds
  std::vector<RowState> states;   // one per row
  std::string out;                // the rows as written
  uint64_t failed = 0;            // rows with a message in the error column

  void Clear();
};

class RowReader {
 public:
  // rowDone runs after each row has been added to the block; it may change the block. The
  // delimiter is ';' or ','; fields are taken exactly as written, blanks included.
  RowReader(char delimiter, const BatchLimits& limits, std::function<void()> rowDone);
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  void SetBlock(RowBlock* block) { block_ = block; }
  // Reads the next bytes. Throws what rowDone threw, and std::runtime_error for a fault of
  // libcsv (out of memory).
  void Read(std::string_view bytes);
  // The input has ended: the last row, if it has no line end.
  void Finish();

 private:
  static void OnField(void* data, size_t length, void* self);
  static void OnRow(int, void* self);
  void Drop(RowState why);
  void Rethrow();

  csv_parser parser_;
  const BatchLimits limits_;
  std::function<void()> rowDone_;
  RowBlock* block_ = nullptr;
  size_t rowText_ = 0, rowFields_ = 0;  // where the current row starts in the block
  size_t rowBytes_ = 0;                 // of its fields so far
  RowState state_ = RowState::Read;     // of the current row
  std::exception_ptr failure_;          // of rowDone; no exception may cross libcsv's C frames
};

}  // namespace cli
