/*
 * Reads a bitmap's info header into a DibLayout and judges whether it can be shown and whether its
 * tables fit the available bytes. Fields are read only once the header size is known and present;
 * depth, compression and size are settled before the table and pixel sizes are derived from them.
 * Pixel bytes are only computed, so the caller compares them with what it has.
 */
#include "ui/pictures/bmp/DibHeader.h"

#include "ui/pictures/ByteOrder.h"
#include "ui/pictures/PictureLimits.h"

namespace pictures {
namespace {

constexpr uint32_t kCoreHeader = 12;  // OS/2 1.x: 16-bit sizes, 3-byte colour entries

bool KnownHeaderSize(uint32_t size) {
  switch (size) {
    case kCoreHeader:
    case 40:   // BITMAPINFOHEADER
    case 52:   // with RGB masks
    case 56:   // with RGBA masks
    case 64:   // OS/2 2.x
    case 108:  // BITMAPV4HEADER
    case 124:  // BITMAPV5HEADER
      return true;
    default:
      return false;
  }
}

bool CompressionFits(uint32_t compression, int bitCount) {
  switch (compression) {
    case kBiRgb:
      return true;
    case kBiRle8:
      return bitCount == 8;
    case kBiRle4:
      return bitCount == 4;
    case kBiBitfields:
      return bitCount == 16 || bitCount == 32;
    default:  // embedded JPEG or PNG and the rarer codings
      return false;
  }
}

}  // namespace

DibCheck CheckDibInfo(const uint8_t* info, size_t available, DibLayout& layout) {
  if (available < 4) return DibCheck::Short;
  layout = DibLayout{};
  layout.headerSize = U32(info);
  if (!KnownHeaderSize(layout.headerSize)) return DibCheck::Invalid;
  // Every accepted size but the 12-byte one is at least 40, so the fixed offsets read below, up to
  // byte 36, lie inside the header.
  if (available < layout.headerSize) return DibCheck::Short;

  const bool core = layout.headerSize == kCoreHeader;
  int64_t height;
  int planes;
  uint32_t colorsUsed = 0;
  uint32_t imageSize = 0;
  // The short header has no compression field; the layout's default of 0 is kBiRgb.
  if (core) {
    layout.width = I16(info + 4);
    height = I16(info + 6);
    planes = U16(info + 8);
    layout.bitCount = U16(info + 10);
  } else {
    layout.width = I32(info + 4);
    height = I32(info + 8);
    planes = U16(info + 12);
    layout.bitCount = U16(info + 14);
    layout.compression = U32(info + 16);
    imageSize = U32(info + 20);
    colorsUsed = U32(info + 32);
  }
  const int bits = layout.bitCount;
  if (planes != 1) return DibCheck::Invalid;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return DibCheck::Invalid;
  }
  if (!CompressionFits(layout.compression, bits)) return DibCheck::Invalid;
  layout.topDown = height < 0;
  // In 64 bits even INT32_MIN can be negated without overflow.
  layout.height = height < 0 ? -height : height;
  // Run-length coded rows always run bottom-up.
  if (layout.topDown && layout.compression != kBiRgb && layout.compression != kBiBitfields) {
    return DibCheck::Invalid;
  }
  if (!SizeAcceptable(layout.width, layout.height)) return DibCheck::Invalid;

  uint64_t colors = 0;
  if (bits <= 8) {
    // A count of 0 means the full palette, 16 entries at 4 bits.
    colors = colorsUsed ? colorsUsed : (1u << bits);
    if (colors > 256) return DibCheck::Invalid;
  } else {
    colors = colorsUsed;  // an optional palette before the pixels
  }
  // A plain 40-byte header keeps its bit-field masks after it; the larger headers inside.
  const uint64_t masks = layout.headerSize == 40 && layout.compression == kBiBitfields ? 12 : 0;
  const uint64_t table = masks + colors * (core ? 3 : 4);
  // Cannot wrap, since the header is known to fit; 64-bit arithmetic holds even the largest colour
  // count times 4.
  if (table > available - layout.headerSize) return DibCheck::Short;
  layout.tableBytes = static_cast<size_t>(table);

  if (layout.compression == kBiRle8 || layout.compression == kBiRle4) {
    layout.pixelBytes = imageSize;
  } else {
    // Five pixels at 24 bits are 120 bits, padded to 16 bytes a row; ten rows take 160.
    layout.pixelBytes = DibStride(layout.width, bits) * static_cast<uint64_t>(layout.height);
  }
  return DibCheck::Ok;
}

}  // namespace pictures
