// One record of a metafile, with reads that stay inside it: a field beyond its end reads as 0,
// and arrays are taken only when the whole array lies inside.
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <cstddef>
#include <cstdint>

#include "ui/pictures/ByteOrder.h"

namespace pictures {

class MetafileRecord {
 public:
  MetafileRecord(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Size() const { return size_; }
  const uint8_t* At(size_t offset) const { return data_ + offset; }
  bool Has(size_t offset, uint64_t bytes) const {
    return offset <= size_ && bytes <= size_ - offset;
  }
  uint8_t U8(size_t offset) const { return Has(offset, 1) ? data_[offset] : 0; }
  uint16_t U16(size_t offset) const { return Has(offset, 2) ? pictures::U16(data_ + offset) : 0; }
  int16_t I16(size_t offset) const { return Has(offset, 2) ? pictures::I16(data_ + offset) : 0; }
  uint32_t U32(size_t offset) const { return Has(offset, 4) ? pictures::U32(data_ + offset) : 0; }
  int32_t I32(size_t offset) const { return Has(offset, 4) ? pictures::I32(data_ + offset) : 0; }
  float F32(size_t offset) const { return Has(offset, 4) ? pictures::F32(data_ + offset) : 0.0f; }

  // count points of two 32-bit or two 16-bit coordinates (x first); empty when they overrun.
  QPolygonF Points32(size_t offset, uint64_t count) const {
    return Points(offset, count, 4, &MetafileRecord::I32);
  }
  QPolygonF Points16(size_t offset, uint64_t count) const {
    return Points(offset, count, 2, &MetafileRecord::I16);
  }
  // A rectangle of four 32-bit edges: left, top, right, bottom.
  QRectF Rect32(size_t offset) const {
    return QRectF(QPointF(I32(offset), I32(offset + 4)),
                  QPointF(I32(offset + 8), I32(offset + 12)));
  }

 private:
  // Coordinates of width bytes each, read by read.
  template <typename Coordinate>
  QPolygonF Points(size_t offset, uint64_t count, size_t width,
                   Coordinate (MetafileRecord::*read)(size_t) const) const {
    QPolygonF points;
    if (!Has(offset, count * 2 * width)) return points;
    points.reserve(static_cast<qsizetype>(count));
    for (uint64_t i = 0; i < count; ++i) {
      const size_t at = offset + 2 * width * i;
      points.append(QPointF((this->*read)(at), (this->*read)(at + width)));
    }
    return points;
  }

  const uint8_t* data_;
  size_t size_;
};

}  // namespace pictures
