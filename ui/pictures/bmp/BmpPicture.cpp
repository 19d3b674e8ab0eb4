/*
 * Checks a bitmap's headers against the bytes at hand, then lets Qt decode it. One prefix check
 * serves both a whole file and its first bytes, and also finds where the pixels start. Decoding
 * repeats that check, normalizes the bitmap if needed and reads it from memory. A metafile's
 * bitmap first gets a file header so that it can take the same path.
 */
#include "ui/pictures/bmp/BmpPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>

#include "ui/pictures/ByteOrder.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"
#include "ui/pictures/RasterPicture.h"
#include "ui/pictures/bmp/BmpNormalize.h"

namespace pictures {
namespace {

constexpr size_t kFileHeader = 14;

// Qt's readers refuse images above their allocation limit; ours is the pixel limit.
constexpr int kAllocationLimitMb = static_cast<int>(kMaxPixels * 4 / (1024 * 1024)) + 1;

// The checks on the first available bytes of a file of fileSize bytes; see CheckBitmapStart.
DibCheck CheckBitmapPrefix(const uint8_t* data, size_t available, uint64_t fileSize,
                           size_t* pixelStart) {
  if (available < 2 && available < fileSize) return DibCheck::Ok;
  if (available < 2 || data[0] != 'B' || data[1] != 'M') return DibCheck::Invalid;
  if (fileSize < kFileHeader) return DibCheck::Short;
  if (available < kFileHeader) return DibCheck::Ok;
  DibLayout layout;
  const DibCheck info = CheckDibInfo(data + kFileHeader, available - kFileHeader, layout);
  // Headers cut off by the prefix alone are no fault yet; with the whole file at hand Short
  // stands.
  if (info == DibCheck::Short && available < fileSize) return DibCheck::Ok;
  if (info != DibCheck::Ok) return info;

  // Like Qt's reader: the pixels start at bfOffBits unless it points into the headers.
  const uint64_t headersEnd = kFileHeader + layout.headerSize + layout.tableBytes;
  const uint32_t offBits = U32(data + 10);
  // With a 40-byte header and 256 colours the headers end at 14 + 40 + 1024 = 1078, so an offset
  // of 54 gives 1078 and one of 1100 is kept.
  const uint64_t start = offBits <= INT32_MAX && offBits > headersEnd ? offBits : headersEnd;
  if (start >= fileSize) return DibCheck::Short;
  // The test above keeps this subtraction from wrapping.
  if (layout.pixelBytes > fileSize - start) return DibCheck::Short;
  if (pixelStart) *pixelStart = static_cast<size_t>(start);
  return DibCheck::Ok;
}

}  // namespace

DibCheck CheckBitmapFile(const uint8_t* data, size_t size, size_t* pixelStart) {
  return CheckBitmapPrefix(data, size, size, pixelStart);
}

DibCheck CheckBitmapStart(const uint8_t* data, size_t available, uint64_t fileSize) {
  return CheckBitmapPrefix(data, available, fileSize, nullptr);
}

QImage DecodeBitmapFile(const uint8_t* data, size_t size) {
  size_t start = 0;
  if (CheckBitmapFile(data, size, &start) != DibCheck::Ok) return {};
  DibLayout layout;
  CheckDibInfo(data + kFileHeader, size - kFileHeader, layout);
  size_t pixels = size - start;
  // Bytes after the announced pixels are dropped; an RLE size of 0 keeps everything up to the end
  // of the file.
  if (layout.pixelBytes && layout.pixelBytes < pixels)
    pixels = static_cast<size_t>(layout.pixelBytes);
  const std::string normalized =
      NormalizedBitmapFile(data + kFileHeader, layout, data + start, pixels);
  if (!normalized.empty()) {
    data = reinterpret_cast<const uint8_t*>(normalized.data());
    size = normalized.size();
  }
  // fromRawData does not copy, so normalized or the caller's data must outlive the reader.
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, "bmp");
  reader.setAllocationLimit(kAllocationLimitMb);
  return reader.read();
}

QImage DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize) {
  // The first test keeps the subtraction in the second from wrapping, and the total stays within
  // INT32_MAX.
  if (infoSize > static_cast<size_t>(INT32_MAX) - kFileHeader ||
      bitsSize > static_cast<size_t>(INT32_MAX) - kFileHeader - infoSize) {
    return {};
  }
  std::string file(kFileHeader + infoSize + bitsSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(file.data());
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out + 2, static_cast<uint32_t>(file.size()));
  PutU32(out + 10, static_cast<uint32_t>(kFileHeader + infoSize));
  // memcpy must not get a null pointer even for zero bytes, hence the test.
  if (infoSize) std::memcpy(out + kFileHeader, info, infoSize);
  if (bitsSize) std::memcpy(out + kFileHeader + infoSize, bits, bitsSize);
  return DecodeBitmapFile(out, file.size());
}

std::unique_ptr<TGraphic> ReadBitmap(std::string bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // Checked here as well because DecodeBitmapFile returns the same null image for Short and
  // Invalid, which throw different exceptions here.
  switch (CheckBitmapFile(data, bytes.size())) {
    case DibCheck::Ok:
      break;
    case DibCheck::Short:
      throw EReadError();
    case DibCheck::Invalid:
      throw EInvalidGraphic("Bitmap image is not valid");
  }
  QImage image = DecodeBitmapFile(data, bytes.size());
  if (image.isNull()) throw EInvalidGraphic("Bitmap image is not valid");
  return std::make_unique<TRasterGraphic>(std::move(image));
}

}  // namespace pictures
