// The rows of a batch, read into blocks, with the size of a field and of a row bounded: a
// longer row is passed on as a row without fields, marked, and reading goes on after its end,
// so that memory stays bounded whatever the input. Lines without a quote character are kept as
// they were read, most of them read straight into the block, and split by the worker that
// calculates them (they give the same fields as libcsv); every other row is read with libcsv.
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

// The input is read this many bytes at a time.
inline constexpr size_t kReadPiece = 64 * 1024;
// A block is full at blockRows rows or this many bytes of input, whichever comes first, so
// that long rows do not make blocks large: two pieces read, about 2,000 rows of a parts list.
inline constexpr size_t kBlockBytes = 2 * kReadPiece;

// Bytes that grow without being filled first, so that input can be read straight into them
// and rows written straight into them. Once it holds anything, at least kSlack bytes of room
// follow its end, so that words of 8 bytes may be loaded up to the end.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  const char* data() const { return data_; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }
  void clear() { size_ = 0; }
  // Keeps the first n bytes, n at most size().
  void truncate(size_t n) { size_ = n; }
  void append(std::string_view bytes);
  // Room for n bytes in all.
  void reserve(size_t n);
  // Room for n more bytes after the end, which commit then adds, as many as were written.
  char* room(size_t n);
  void commit(size_t n) { size_ += n; }

  static constexpr size_t kSlack = 16;

 private:
  char* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

enum class RowState : uint8_t { Read, FieldTooLong, RowTooLong };

// Lines of plain, up to end, to be split after the first `rows` rows read by libcsv.
struct PlainRun {
  size_t end;
  size_t rows;
};

// Rows filled by the reading thread, then calculated by a worker into out: the rows libcsv
// read, with their fields' bytes back to back and where each field and row ends, and between
// them runs of lines as read, without a quote character, each ended by CR or LF (the last line
// of the input may have no line end). While the block is being filled, plain may end with the
// start of a line that the next block takes over.
struct RowBlock {
  std::string text;
  std::vector<size_t> fieldEnds;  // in text
  std::vector<size_t> rowEnds;    // in fieldEnds
  std::vector<RowState> states;   // one per row
  ByteBuffer plain;
  std::vector<PlainRun> runs;
  // Rows and line ends taken so far, or more (a run read straight in counts its bytes), for
  // the size of the block.
  size_t lines = 0;
  ByteBuffer out;       // the rows as written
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

  void SetBlock(RowBlock* block);
  // Before the block is handed on: the start of a line at its end is moved to next, which is
  // empty and becomes the block.
  void HandOver(RowBlock& next);
  // The bytes of the block so far.
  size_t BlockBytes() const;

  // Reads the next bytes. Throws what rowDone threw, and std::runtime_error for a fault of
  // libcsv (out of memory).
  void Read(std::string_view bytes);
  // The same for bytes read straight into the block: Room gives where at most kReadPiece bytes
  // may be written, Add reads the `got` written there.
  char* Room() { return block_->plain.room(kReadPiece); }
  void Add(size_t got);
  // The input has ended: the last row, if it has no line end.
  void Finish();

 private:
  void ReadPiece(std::string_view piece);
  void Parse(std::string_view bytes);
  void AddLines(std::string_view lines);
  void AddRun(size_t end, size_t lines);
  bool Plain() const { return plainLines_ && headerRead_ && rowStart_; }
  void GrowBuffer();
  void CheckCarry();
  void CheckPartial();
  void CarryToBlock();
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
  // Where the block's plain ends with the start of a line (no quote, no line end): the bytes
  // from there on are the carry of lines read straight into the block, where carry_ is empty.
  size_t lineStart_ = 0;
  std::string piece_;           // bytes read into the block that libcsv reads instead
  std::exception_ptr failure_;  // of rowDone; no exception may cross libcsv's C frames
};

}  // namespace cli
