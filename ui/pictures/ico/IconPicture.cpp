// Windows icons: the directory and each image's header are checked, then Qt's reader decodes
// the largest image.
//  - Invalid: not starting with reserved 0 and type 1 (cursors and other files), no images, an
//    image whose header is not a 40-byte BI_RGB header at 1, 4, 8, 24 or 32 bits with planes 1,
//    more than 256 colours, a size of 0 or beyond the limits, a PNG image without its IHDR
//    chunk; or Qt refusing the chosen image.
// Qt's reader gets the chosen image alone, its palette filled up (see BmpNormalize.h).
//  - Short: the file ends inside the directory, before the end of an image as its directory
//    entry gives it, or before the colour table, pixel rows and mask its header announce.
#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/pictures/ByteOrder.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"
#include "ui/pictures/RasterPicture.h"
#include "ui/pictures/bmp/BmpNormalize.h"
#include "ui/pictures/bmp/DibHeader.h"
#include "ui/pictures/ico/IconPicture.h"

namespace pictures {
namespace {

constexpr size_t kDirHeader = 6;
constexpr size_t kDirEntry = 16;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct IconImage {
  int64_t width = 0;
  int64_t height = 0;
  int bitCount = 0;
  bool png = false;
  size_t colors = 0;  // palette entries present
  uint64_t size = 0;  // bytes of the image from its offset
};

[[noreturn]] void Invalid() {
  throw EInvalidGraphic("Icon image is not valid");
}

uint32_t U32BigEndian(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

IconImage CheckPngImage(const uint8_t* image, uint64_t available) {
  // Signature, then the IHDR chunk's length and type, width and height.
  if (available < 24) throw EReadError();
  if (std::memcmp(image + 12, "IHDR", 4) != 0) Invalid();
  IconImage result;
  result.width = U32BigEndian(image + 16);
  result.height = U32BigEndian(image + 20);
  result.bitCount = 32;
  result.png = true;
  if (!SizeAcceptable(result.width, result.height)) Invalid();
  return result;
}

// Sizes as Qt's reader takes them: the directory's, where 0 stands for the header's.
IconImage CheckDibImage(const uint8_t* entry, const uint8_t* image, uint64_t available) {
  if (available < 40) throw EReadError();
  if (U32(image) != 40 || U16(image + 12) != 1 || U32(image + 16) != kBiRgb) Invalid();
  IconImage result;
  result.bitCount = U16(image + 14);
  const int bits = result.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) Invalid();
  result.width = entry[0] ? entry[0] : I32(image + 4);
  result.height = entry[1] ? entry[1] : I32(image + 8) / 2;
  if (!SizeAcceptable(result.width, result.height)) Invalid();
  uint64_t colors = 0;
  if (bits <= 8) {
    const uint32_t used = U32(image + 32);
    colors = used ? used : (1u << bits);
    if (colors > 256) Invalid();
  }
  const auto rows = static_cast<uint64_t>(result.height);
  const uint64_t needed =
      40 + colors * 4 + (DibStride(result.width, bits) + DibStride(result.width, 1)) * rows;
  if (needed > available) throw EReadError();
  result.colors = static_cast<size_t>(colors);
  result.size = needed;
  return result;
}

// Qt's reader takes a 24-bit image without its AND mask: where a mask bit is set the pixel is
// transparent. The mask's rows follow the colour rows, bottom-up unless the height is negative.
void ApplyMask(QImage& image, const uint8_t* stored, const IconImage& chosen) {
  const int64_t width = std::min<int64_t>(chosen.width, image.width());
  const int64_t height = std::min<int64_t>(chosen.height, image.height());
  const uint64_t stride = DibStride(chosen.width, 1);
  const uint8_t* mask = stored + 40 + DibStride(chosen.width, chosen.bitCount) * chosen.height;
  const bool topDown = I32(stored + 8) < 0;
  image.convertTo(QImage::Format_ARGB32);
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = mask + stride * static_cast<uint64_t>(topDown ? y : chosen.height - 1 - y);
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (int64_t x = 0; x < width; ++x) {
      if (row[x / 8] & (0x80 >> (x % 8))) pixels[x] = qRgba(0, 0, 0, 0);
    }
  }
}

}  // namespace

void CheckIconStart(const uint8_t* data, size_t available, uint64_t fileSize) {
  if (available < 4 && available < fileSize) return;
  if (available < 4 || U16(data) != 0 || U16(data + 2) != 1) Invalid();
  if (fileSize < kDirHeader) throw EReadError();
  if (available < kDirHeader) return;
  const int count = U16(data + 4);
  if (count == 0) Invalid();
  if (fileSize < kDirHeader + kDirEntry * count) throw EReadError();
  for (int i = 0; i < count && kDirHeader + kDirEntry * (i + 1) <= available; ++i) {
    const uint8_t* entry = data + kDirHeader + kDirEntry * i;
    const uint64_t length = U32(entry + 8);
    const uint64_t offset = U32(entry + 12);
    if (offset + length > fileSize || offset >= fileSize) throw EReadError();
  }
}

std::unique_ptr<TGraphic> ReadIcon(std::string bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const uint64_t size = bytes.size();
  CheckIconStart(data, bytes.size(), size);
  const int count = U16(data + 4);

  int best = -1;
  IconImage bestImage;
  for (int i = 0; i < count; ++i) {
    const uint8_t* entry = data + kDirHeader + kDirEntry * i;
    const uint64_t length = U32(entry + 8);
    const uint64_t offset = U32(entry + 12);
    const uint8_t* image = data + offset;
    const uint64_t available = size - offset;
    const bool png = available >= 8 && std::memcmp(image, kPngSignature, 8) == 0;
    IconImage found =
        png ? CheckPngImage(image, available) : CheckDibImage(entry, image, available);
    if (png) found.size = length;
    // The largest image shows the chart best; among equals the deepest, then the first.
    const int64_t area = found.width * found.height;
    const int64_t bestArea = bestImage.width * bestImage.height;
    if (best < 0 || area > bestArea || (area == bestArea && found.bitCount > bestImage.bitCount)) {
      best = i;
      bestImage = found;
    }
  }

  const uint8_t* entry = data + kDirHeader + kDirEntry * best;
  const uint8_t* stored = data + U32(entry + 12);
  const std::string chosen =
      bestImage.png
          ? std::string(reinterpret_cast<const char*>(stored), bestImage.size)
          : NormalizedIconImage(stored, bestImage.size, bestImage.bitCount, bestImage.colors);
  std::string icon = bytes.substr(0, 4) + std::string("\x01\x00", 2) +
                     std::string(reinterpret_cast<const char*>(entry), 8);
  for (uint32_t field : {static_cast<uint32_t>(chosen.size()), uint32_t{kDirHeader + kDirEntry}}) {
    char bytes[4];
    PutU32(bytes, field);
    icon.append(bytes, sizeof bytes);
  }
  icon += chosen;

  QBuffer buffer;
  buffer.setData(QByteArray::fromRawData(icon.data(), static_cast<qsizetype>(icon.size())));
  if (!buffer.open(QIODevice::ReadOnly)) Invalid();
  QImageReader reader(&buffer, "ico");
  QImage decoded = reader.read();
  if (decoded.isNull()) Invalid();
  if (!bestImage.png && bestImage.bitCount == 24) ApplyMask(decoded, stored, bestImage);
  return std::make_unique<TRasterGraphic>(std::move(decoded));
}

}  // namespace pictures
