#include "ui/pictures/metafile/MetafileFormat.h"

#include <cmath>

#include "ui/pictures/ByteOrder.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"

namespace pictures {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr size_t kPlaceableSize = 22;
constexpr size_t kWmfHeaderSize = 18;
constexpr size_t kEmfHeaderMin = 88;

[[noreturn]] void Invalid() {
  throw EInvalidGraphic("Metafile is not valid");
}

bool LooksLikeWmfHeader(const uint8_t* p) {
  const uint16_t type = U16(p);
  return (type == 1 || type == 2) && U16(p + 2) == 9 &&
         (U16(p + 4) == 0x0100 || U16(p + 4) == 0x0300);
}

// Whether the records from offset on run, each inside the file, up to a META_EOF record.
bool EndRecordFollows(const uint8_t* data, size_t size, size_t offset) {
  while (offset + 6 <= size) {
    const uint64_t words = U32(data + offset);
    if (U16(data + offset + 4) == 0) return true;
    if (words < 3 || words * 2 > size - offset) return false;
    offset += static_cast<size_t>(words * 2);
  }
  return false;
}

int Pixels(double value) {
  if (!std::isfinite(value) || value < 0.5 || value > 2.0 * kMaxSide) return 0;
  return static_cast<int>(std::lround(value));
}

void SetSize(MetafileInfo& info, double width, double height) {
  info.width = Pixels(width);
  info.height = Pixels(height);
  if (!SizeAcceptable(info.width, info.height)) Invalid();
}

MetafileInfo InspectEnhanced(const uint8_t* data, size_t size) {
  const uint32_t headerSize = U32(data + 4);
  if (headerSize < kEmfHeaderMin || headerSize % 4 != 0) Invalid();
  if (headerSize > size) throw EReadError();
  const uint32_t total = U32(data + 48);
  if (total < headerSize) Invalid();
  if (total > size) throw EReadError();

  MetafileInfo info;
  info.kind = MetafileKind::Enhanced;
  info.recordsBegin = 0;
  info.recordsEnd = total;
  const double deviceX = I32(data + 72), deviceY = I32(data + 76);
  double mmX = I32(data + 80), mmY = I32(data + 84);
  if (headerSize >= 108 && I32(data + 100) > 0 && I32(data + 104) > 0) {
    mmX = I32(data + 100) / 1000.0;  // szlMicrometers, the finer measure
    mmY = I32(data + 104) / 1000.0;
  }
  // A reference device between 2.5 and 25400 dpi, about as fine in both directions; other
  // values come from broken headers, and the screen's resolution stands in for them.
  if (deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0) {
    const double x = deviceX / mmX, y = deviceY / mmY;
    if (x >= 0.1 && x <= 1000 && y >= 0.1 && y <= 1000 && x < 16 * y && y < 16 * x) {
      info.pixelsPerMmX = x;
      info.pixelsPerMmY = y;
    }
  }
  // The frame, in hundredths of a millimetre, says how large the picture is; without one the
  // bounds of what it draws, in device pixels, stand in.
  const double frameLeft = I32(data + 24), frameTop = I32(data + 28);
  const double frameRight = I32(data + 32), frameBottom = I32(data + 36);
  if (frameRight > frameLeft && frameBottom > frameTop) {
    info.frame = QRectF(
        QPointF(frameLeft * info.pixelsPerMmX / 100, frameTop * info.pixelsPerMmY / 100),
        QPointF(frameRight * info.pixelsPerMmX / 100, frameBottom * info.pixelsPerMmY / 100));
    SetSize(info, (frameRight - frameLeft) * 96 / 2540, (frameBottom - frameTop) * 96 / 2540);
  } else {
    const double left = I32(data + 8), top = I32(data + 12);
    const double right = I32(data + 16) + 1.0, bottom = I32(data + 20) + 1.0;
    if (right <= left || bottom <= top) Invalid();
    info.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    SetSize(info, (right - left) / info.pixelsPerMmX * 96 / 25.4,
            (bottom - top) / info.pixelsPerMmY * 96 / 25.4);
  }
  return info;
}

MetafileInfo InspectPlaceable(const uint8_t* data, size_t size) {
  if (size < kPlaceableSize + kWmfHeaderSize) throw EReadError();
  const double left = I16(data + 6), top = I16(data + 8);
  const double right = I16(data + 10), bottom = I16(data + 12);
  const double inch = U16(data + 14);
  if (inch == 0 || left == right || top == bottom) Invalid();
  if (!LooksLikeWmfHeader(data + kPlaceableSize)) Invalid();
  // Producers count the header's size in words diversely (Inkscape's includes the placeable
  // header), so only a file shorter than either reading, whose records run out before the end
  // record, is cut.
  const uint64_t claimed = uint64_t{U32(data + kPlaceableSize + 6)} * 2;
  if (size < claimed && !EndRecordFollows(data, size, kPlaceableSize + kWmfHeaderSize)) {
    throw EReadError();
  }
  MetafileInfo info;
  info.kind = MetafileKind::Placeable;
  info.recordsBegin = kPlaceableSize + kWmfHeaderSize;
  info.recordsEnd = size;
  info.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
  SetSize(info, std::fabs(right - left) * 96 / inch, std::fabs(bottom - top) * 96 / inch);
  return info;
}

}  // namespace

void CheckMetafileStart(const uint8_t* data, size_t available, uint64_t fileSize) {
  if (available < 44 && available < fileSize) return;  // too few bytes to tell the kind
  if (available >= 4 && U32(data) == kPlaceableKey) {
    if (fileSize < kPlaceableSize + kWmfHeaderSize) throw EReadError();
    return;
  }
  if (available < 44 || U32(data) != 1 || U32(data + 40) != kEmfSignature) Invalid();
  const uint32_t headerSize = U32(data + 4);
  if (headerSize < kEmfHeaderMin || headerSize % 4 != 0) Invalid();
  if (headerSize > fileSize) throw EReadError();
  if (available < 52) return;
  const uint32_t total = U32(data + 48);
  if (total < headerSize) Invalid();
  if (total > fileSize) throw EReadError();
}

MetafileInfo InspectMetafile(const uint8_t* data, size_t size) {
  if (size >= 4 && U32(data) == kPlaceableKey) return InspectPlaceable(data, size);
  if (size >= 44 && U32(data) == 1 && U32(data + 40) == kEmfSignature) {
    return InspectEnhanced(data, size);
  }
  Invalid();
}

}  // namespace pictures
