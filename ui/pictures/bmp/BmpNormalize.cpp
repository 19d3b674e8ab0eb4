#include "ui/pictures/bmp/BmpNormalize.h"

#include <cstring>

#include "ui/pictures/ByteOrder.h"

namespace pictures {
namespace {

std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Decodes the run-length coded pixels of a palette bitmap into rows, which hold height rows of
// DibStride(width, 8) bytes, bottom-up, set to 0 beforehand: pixels the coding skips stay 0,
// as in a new device-independent bitmap.
void ExpandRunLength(const uint8_t* data, size_t size, const DibLayout& layout, char* rows) {
  const auto width = static_cast<size_t>(layout.width);
  const auto height = static_cast<size_t>(layout.height);
  const size_t stride = static_cast<size_t>(DibStride(layout.width, 8));
  const bool four = layout.compression == kBiRle4;
  size_t x = 0, y = 0;  // y counts rows from the bottom, the order they are stored in
  const auto put = [&](uint8_t value) {
    if (x < width && y < height) rows[y * stride + x] = static_cast<char>(value);
    ++x;
  };
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  while (y < height && end - p >= 2) {
    const uint8_t count = *p++;
    const uint8_t value = *p++;
    if (count > 0) {  // a run: one value, or two nibbles taking turns
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (end - p < 2) break;
      x += p[0];
      y += p[1];
      p += 2;
    } else {  // value pixels as they are, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (static_cast<size_t>(end - p) < bytes) break;
      for (int i = 0; i < value; ++i)
        put(four ? ((i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
      p += bytes + (bytes & 1);
    }
  }
}

}  // namespace

std::string NormalizedBitmapFile(const uint8_t* info, const DibLayout& layout,
                                 const uint8_t* pixels, size_t pixelsSize) {
  if (layout.bitCount > 8) return {};
  const bool runLength = layout.compression == kBiRle8 || layout.compression == kBiRle4;
  const bool core = layout.headerSize == 12;
  const size_t entry = core ? 3 : 4;
  const size_t colors = layout.tableBytes / entry;
  const int bits = runLength ? 8 : layout.bitCount;
  const size_t fullColors = size_t{1} << bits;
  if (!runLength && colors >= fullColors) return {};

  std::string header = Bytes(info, layout.headerSize);
  std::string palette = Bytes(info + layout.headerSize, colors * entry);
  palette.resize(fullColors * entry, '\0');
  const size_t rowBytes = runLength ? static_cast<size_t>(DibStride(layout.width, 8)) *
                                          static_cast<size_t>(layout.height)
                                    : static_cast<size_t>(layout.pixelBytes);
  if (runLength) {
    PutU16(header.data() + 14, 8);                                // biBitCount
    PutU32(header.data() + 16, kBiRgb);                           // biCompression
    PutU32(header.data() + 20, static_cast<uint32_t>(rowBytes));  // biSizeImage
  }
  if (!core) PutU32(header.data() + 32, 0);  // biClrUsed: the whole palette

  // One buffer for the whole file: the rows of a large bitmap are not copied again.
  const size_t offset = 14 + header.size() + palette.size();
  std::string file(offset + rowBytes, '\0');
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file.data() + 2, static_cast<uint32_t>(file.size()));
  PutU32(file.data() + 10, static_cast<uint32_t>(offset));
  file.replace(14, header.size(), header);
  file.replace(14 + header.size(), palette.size(), palette);
  if (runLength) {
    ExpandRunLength(pixels, pixelsSize, layout, file.data() + offset);
  } else {
    file.replace(offset, rowBytes, reinterpret_cast<const char*>(pixels), rowBytes);
  }
  return file;
}

std::string NormalizedIconImage(const uint8_t* image, size_t size, int bits, size_t colors) {
  constexpr size_t kHeader = 40;
  std::string result = Bytes(image, kHeader);
  PutU32(result.data() + 32, 0);  // biClrUsed: the whole palette
  std::string palette = Bytes(image + kHeader, colors * 4);
  if (bits <= 8) palette.resize((size_t{1} << bits) * 4, '\0');
  const size_t rest = kHeader + colors * 4;
  return result + palette + Bytes(image + rest, size - rest);
}

}  // namespace pictures
