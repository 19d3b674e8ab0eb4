// The rows of a batch, read into blocks, with the size of a field and of a row bounded: a
// longer row is passed on as a row without fields, marked, and reading goes on after its end,
// so that memory stays bounded whatever the input. Lines without a quote character are kept as
// they were read and split by the worker that calculates them (they give the same fields as
// libcsv); every other row is read with libcsv.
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

// Lines of plain, up to end, to be split after the first `rows` rows read by libcsv.
struct PlainRun {
  size_t end;
  size_t rows;
};

// Rows filled by the reading thread, then calculated by a worker into out: the rows libcsv
// read, with their fields' bytes back to back and where each field and row ends, and between
// them runs of lines as read, without a quote character, each ended by CR or LF (the last line
// of the input may have no line end).
struct RowBlock {
  std::string text;
  std::vector<size_t> fieldEnds;  // in text
  std::vector<size_t> rowEnds;    // in fieldEnds
  std::vector<RowState> states;   // one per row
  std::string plain;
  std::vector<PlainRun> runs;
  size_t lines = 0;     // rows and line ends taken so far, for the size of the block
  std::string out;      // the rows as written
  uint64_t rows = 0;    // written into out
  uint64_t failed = 0;  // of them, rows with a message in the error column

  void Clear();
};

class RowReader {
 public:
  // rowDone runs after each row or run of lines has been added to the block; it may change the
  // block. A run holds at most blockRows line ends beyond the block's lines. The delimiter is
  // ';' or ','; fields are taken exactly as written, blanks included. With plainLines false
  // libcsv reads every row (the same rows, more slowly).
  RowReader(char delimiter, const BatchLimits& limits, size_t blockRows, bool plainLines,
            std::function<void()> rowDone);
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
  void ReadPiece(std::string_view piece);
  void Parse(std::string_view bytes);
  void AddLines(std::string_view lines);
  static void OnField(void* data, size_t length, void* self);
  static void OnRow(int, void* self);
  void Drop(RowState why);
  void Rethrow();

  csv_parser parser_;
  const BatchLimits limits_;
  const size_t blockRows_;
  const bool plainLines_;
  std::function<void()> rowDone_;
  RowBlock* block_ = nullptr;
  size_t rowText_ = 0, rowFields_ = 0;  // where the current row starts in the block
  size_t rowBytes_ = 0;                 // of its fields so far
  RowState state_ = RowState::Read;     // of the current row
  bool rowStart_ = true;                // libcsv is between rows
  bool rowEnded_ = false;               // a row ended in the last Parse
  bool headerRead_ = false;             // the first row has ended
  std::string carry_;                   // the start of a plain line, libcsv between rows
  std::exception_ptr failure_;          // of rowDone; no exception may cross libcsv's C frames
};

}  // namespace cli
