#include "cli/batch_reader.h"

#include <algorithm>
#include <stdexcept>

namespace cli {

namespace {

// Bytes given to libcsv at a time: between two pieces the current field's size is checked,
// so libcsv's buffer never holds more than this beyond the field limit.
constexpr size_t kPiece = 64 * 1024;

int NoBlanks(unsigned char) {
  return 0;
}  // keep every field exactly as written

}  // namespace

void RowBlock::Clear() {
  text.clear();
  fieldEnds.clear();
  rowEnds.clear();
  states.clear();
  out.clear();
  failed = 0;
}

RowReader::RowReader(char delimiter, const BatchLimits& limits, std::function<void()> rowDone)
    : limits_(limits), rowDone_(std::move(rowDone)) {
  if (csv_init(&parser_, 0) != 0) throw std::runtime_error("--batch: out of memory");
  csv_set_space_func(&parser_, NoBlanks);
  csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
}

RowReader::~RowReader() {
  csv_free(&parser_);
}

void RowReader::Read(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t n = std::min(bytes.size(), kPiece);
    // libcsv grows its field buffer by the block size: as large as the buffer already is, so
    // that a long field takes few copies.
    csv_set_blk_size(&parser_, std::max(kPiece, csv_get_buffer_size(&parser_)));
    if (csv_parse(&parser_, bytes.data(), n, OnField, OnRow, this) != n)
      throw std::runtime_error(std::string("--batch: ") + csv_strerror(csv_error(&parser_)));
    Rethrow();
    bytes.remove_prefix(n);
    // The field being read (libcsv's buffer, public in its header) may already be too long:
    // one more byte is allowed for the quote that may still close it.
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
}

void RowReader::Finish() {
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
  r.block_->rowEnds.push_back(r.block_->fieldEnds.size());
  r.block_->states.push_back(r.state_);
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
