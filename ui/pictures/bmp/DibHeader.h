// Checks of the device-independent bitmap headers that bitmap files, icons and metafiles carry.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures {

enum class DibCheck {
  Ok,
  Invalid,  // not a bitmap the reader can show: unknown header, depth, compression or size
  Short,    // the bytes end before what the header announces
};

struct DibLayout {
  uint32_t headerSize = 0;
  int64_t width = 0;
  int64_t height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = 0;
  size_t tableBytes = 0;  // bit-field masks and colour table after the header
  // Pixel bytes the header announces: the rows of an uncompressed bitmap, the image size of a
  // run-length coded one (0 when the header leaves it open).
  uint64_t pixelBytes = 0;
};

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;
inline constexpr uint32_t kBiRle4 = 2;
inline constexpr uint32_t kBiBitfields = 3;

// Bytes of one row of width pixels at bitCount bits, padded to 32 bits.
inline uint64_t DibStride(int64_t width, int bitCount) {
  return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
}

// Checks the BITMAPINFO (header, masks and colour table) at info, of which available bytes exist.
DibCheck CheckDibInfo(const uint8_t* info, size_t available, DibLayout& layout);

}  // namespace pictures
