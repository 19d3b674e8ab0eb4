#include "cli/batch_reader.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace cli {

namespace {

// Bytes given to libcsv at a time: between two pieces the current field's size is checked,
// so libcsv's buffer never holds more than this beyond the field limit.
constexpr size_t kPiece = kReadPiece;

int NoBlanks(unsigned char) {
  return 0;
}  // keep every field exactly as written

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// One past the first line end at or after from, or the end.
size_t PastLineEnd(std::string_view bytes, size_t from) {
  while (from < bytes.size() && !IsLineEnd(bytes[from])) ++from;
  return std::min(from + 1, bytes.size());
}

// One past the last line end in [from, to), or from when there is none.
size_t PastLastLineEnd(std::string_view bytes, size_t from, size_t to) {
  size_t past = from;
  for (const int end : {'\n', '\r'})
    if (const void* at = memrchr(bytes.data() + from, end, to - from))
      past = std::max(past, static_cast<size_t>(static_cast<const char*>(at) - bytes.data()) + 1);
  return past;
}

}  // namespace

void ByteBuffer::append(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  size_ += bytes.size();
}

ByteBuffer::~ByteBuffer() {
  delete[] data_;
}

// Growing by half at least, so that a buffer reused for blocks of about the same size soon
// stops growing.
void ByteBuffer::reserve(size_t n) {
  if (capacity_ >= n + kSlack) return;
  const size_t capacity = std::max(n + kSlack, capacity_ + capacity_ / 2);
  char* grown = new char[capacity];
  if (size_) std::memcpy(grown, data_, size_);
  delete[] data_;
  data_ = grown;
  capacity_ = capacity;
}

char* ByteBuffer::room(size_t n) {
  if (capacity_ - size_ < n + kSlack) reserve(size_ + n);
  return data_ + size_;
}

void RowBlock::Clear() {
  text.clear();
  fieldEnds.clear();
  rowEnds.clear();
  states.clear();
  plain.clear();
  runs.clear();
  lines = 0;
  out.clear();
  rows = 0;
  failed = 0;
}

RowReader::RowReader(char delimiter, const BatchLimits& limits, size_t blockRows, bool plainLines,
                     std::function<void()> rowDone)
    : limits_(limits),
      blockRows_(blockRows ? blockRows : 1),
      plainLines_(plainLines),
      rowDone_(std::move(rowDone)) {
  if (csv_init(&parser_, 0) != 0) throw std::runtime_error("--batch: out of memory");
  csv_set_space_func(&parser_, NoBlanks);
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
}

RowReader::~RowReader() {
  csv_free(&parser_);
}

// The bytes read into a block reach kBlockBytes with the piece read last: room for them from
// the start, the same for every block, so that a reused buffer does not grow.
void RowReader::SetBlock(RowBlock* block) {
  block_ = block;
  block_->plain.reserve(kBlockBytes + kReadPiece);
}

void RowReader::HandOver(RowBlock& next) {
  RowBlock& b = *block_;
  next.plain.reserve(kBlockBytes + kReadPiece);
  next.plain.append(b.plain.view().substr(lineStart_));
  b.plain.truncate(lineStart_);
  lineStart_ = 0;
}

size_t RowReader::BlockBytes() const {
  return block_->text.size() + block_->plain.size();
}

// Bytes read into the block are taken as they lie while libcsv is between rows, they hold no
// quote character and their line ends cannot take the block beyond its rows: up to their last
// line end they are a run of lines, the rest is carried at the block's end. Else they are read
// as Read reads them, the carried start of a line first.
void RowReader::Add(size_t got) {
  RowBlock& b = *block_;
  const size_t from = b.plain.size();
  b.plain.commit(got);
  const char* const data = b.plain.data();
  if (Plain() && carry_.empty() && b.lines + got <= blockRows_ &&
      !std::memchr(data + from, '"', got)) {
    const char* end = data + from + got;
    while (end > data + from && !IsLineEnd(end[-1])) --end;
    if (end > data + from)
      AddRun(static_cast<size_t>(end - data), static_cast<size_t>(end - data) - from);
    if (block_->plain.size() - lineStart_ > std::min(limits_.fieldBytes, limits_.rowBytes)) {
      carry_.assign(block_->plain.view().substr(lineStart_));
      block_->plain.truncate(lineStart_);
      GrowBuffer();
      CheckCarry();
      CheckPartial();
    }
    return;
  }
  piece_.assign(data + from, got);
  carry_.append(data + lineStart_, from - lineStart_);
  b.plain.truncate(lineStart_);
  Read(piece_);
}

void RowReader::Read(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), kPiece);
    GrowBuffer();
    ReadPiece(bytes.substr(0, n));
    bytes.remove_prefix(n);
    CheckPartial();
  }
  CarryToBlock();
}

// libcsv grows its field buffer by the block size: as large as the buffer already is, so that
// a long field takes few copies.
void RowReader::GrowBuffer() {
  csv_set_blk_size(&parser_, std::max(kPiece, csv_get_buffer_size(&parser_)));
}

// At the end of a piece, the field being read (libcsv's buffer, public in its header) may
// already be too long: one more byte is allowed for the quote that may still close it.
void RowReader::CheckPartial() {
  const size_t partial = parser_.entry_pos;
  if (state_ == RowState::Read) {
    if (partial > limits_.fieldBytes + 1)
      Drop(RowState::FieldTooLong);
    else if (partial > 1 && rowBytes_ + partial - 1 > limits_.rowBytes)
      Drop(RowState::RowTooLong);
  }
  // While a row is dropped, libcsv goes on reading it, so that it ends where the CSV row
  // ends; its buffer is rewound, keeping at most the quote that may close the field.
  if (state_ != RowState::Read && parser_.entry_pos > 1) parser_.entry_pos = 1;
}

// The carried start of a plain line moves to the block's end, where bytes read straight into
// the block continue it.
void RowReader::CarryToBlock() {
  if (carry_.empty() || !Plain()) return;
  lineStart_ = block_->plain.size();
  block_->plain.append(carry_);
  carry_.clear();
}

// A carried line beyond the limits is read by libcsv, which drops it.
void RowReader::CheckCarry() {
  if (carry_.size() > std::min(limits_.fieldBytes, limits_.rowBytes)) {
    Parse(carry_);
    carry_.clear();
  }
}

// Between rows, the lines up to the next quote character are plain: without a quote, libcsv
// ends a row at each CR or LF, skips empty lines and splits the rest at every delimiter,
// which is what the worker does. A plain line not yet ended is carried to the next piece while
// it is within the limits, so that the check at the end of a piece would have found nothing in
// it; beyond them, and from the line that holds a quote, libcsv reads on, a line at a time.
void RowReader::ReadPiece(std::string_view piece) {
  size_t at = 0;
  while (at < piece.size()) {
    if (!rowStart_ || !headerRead_ || !plainLines_) {
      const size_t end = PastLineEnd(piece, at);
      Parse(piece.substr(at, end - at));
      at = end;
      continue;
    }
    const void* q = std::memchr(piece.data() + at, '"', piece.size() - at);
    const size_t quote =
        q ? static_cast<size_t>(static_cast<const char*>(q) - piece.data()) : piece.size();
    const size_t lines = PastLastLineEnd(piece, at, quote);
    if (lines > at) {
      AddLines(piece.substr(at, lines - at));
      at = lines;
    }
    if (quote == piece.size()) {
      carry_.append(piece.substr(at));
      break;
    }
    if (!carry_.empty()) {
      Parse(carry_);
      carry_.clear();
    }
    const size_t end = PastLineEnd(piece, quote);
    Parse(piece.substr(at, end - at));
    at = end;
  }
  CheckCarry();
}

// Holds at most one line end, as its last byte, so that libcsv is between rows afterwards if a
// row ended in it, or if it was between rows before and the bytes are one empty line's end.
void RowReader::Parse(std::string_view bytes) {
  rowEnded_ = false;
  if (csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRow, this) != bytes.size())
    throw std::runtime_error(std::string("--batch: ") + csv_strerror(csv_error(&parser_)));
  Rethrow();
  rowStart_ = rowEnded_ || (rowStart_ && bytes.size() == 1 && IsLineEnd(bytes[0]));
}

// The carried start of a line, then lines, in runs of at most the block's room in line ends.
void RowReader::AddLines(std::string_view lines) {
  size_t at = 0;
  do {
    RowBlock& b = *block_;
    const size_t room = b.lines < blockRows_ ? blockRows_ - b.lines : 1;
    size_t end = at, ends = 0;
    while (ends < room && end < lines.size()) {
      const void* lf = std::memchr(lines.data() + end, '\n', lines.size() - end);
      end =
          lf ? static_cast<size_t>(static_cast<const char*>(lf) - lines.data()) + 1 : lines.size();
      ++ends;
    }
    b.plain.append(carry_);
    carry_.clear();
    b.plain.append(lines.substr(at, end - at));
    at = end;
    AddRun(b.plain.size(), std::max<size_t>(ends, 1));
  } while (at < lines.size());
}

// The block's plain bytes up to end, from the last run's end or the last row on, are a run of
// lines.
void RowReader::AddRun(size_t end, size_t lines) {
  RowBlock& b = *block_;
  if (!b.runs.empty() && b.runs.back().rows == b.rowEnds.size())
    b.runs.back().end = end;
  else
    b.runs.push_back({end, b.rowEnds.size()});
  b.lines += lines;
  lineStart_ = end;
  rowDone_();
  rowText_ = block_->text.size();
  rowFields_ = block_->fieldEnds.size();
}

void RowReader::Finish() {
  // The last line, without a line end.
  if (lineStart_ < block_->plain.size()) AddRun(block_->plain.size(), 1);
  if (!carry_.empty()) AddLines({});
  csv_fini(&parser_, OnField, OnRow, this);
  Rethrow();
}

void RowReader::Drop(RowState why) {
  state_ = why;
  block_->text.resize(rowText_);
  block_->fieldEnds.resize(rowFields_);
}

void RowReader::OnField(void* data, size_t length, void* self) {
  RowReader& r = *static_cast<RowReader*>(self);
  if (r.failure_ || r.state_ != RowState::Read) return;
  if (length > r.limits_.fieldBytes) return r.Drop(RowState::FieldTooLong);
  if (r.rowBytes_ + length > r.limits_.rowBytes) return r.Drop(RowState::RowTooLong);
  r.rowBytes_ += length;
  RowBlock& b = *r.block_;
  b.text.append(static_cast<const char*>(data), length);
  b.fieldEnds.push_back(b.text.size());
}

void RowReader::OnRow(int, void* self) {
  RowReader& r = *static_cast<RowReader*>(self);
  if (r.failure_) return;
  r.rowEnded_ = true;
  r.headerRead_ = true;
  r.block_->rowEnds.push_back(r.block_->fieldEnds.size());
  r.block_->states.push_back(r.state_);
  ++r.block_->lines;
  r.state_ = RowState::Read;
  r.rowBytes_ = 0;
  try {
    r.rowDone_();
  } catch (...) {
    r.failure_ = std::current_exception();
  }
  r.rowText_ = r.block_->text.size();
  r.rowFields_ = r.block_->fieldEnds.size();
}

void RowReader::Rethrow() {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace cli
