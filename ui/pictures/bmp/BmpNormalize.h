// Bitmaps rewritten into the shape Qt's readers handle safely. Qt's reader leaves the pixels a
// run-length stream skips uninitialized and indexes palettes without bounds, so a palette
// bitmap reaches it uncompressed, with every pixel written, and with a full palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/pictures/bmp/DibHeader.h"

namespace pictures {

// info (the header and palette of a checked bitmap) and its pixels as a bitmap file with the
// palette filled up to 2^bits entries with black and run-length coding expanded to 8 bits a
// pixel; empty when the bitmap needs no change.
std::string NormalizedBitmapFile(const uint8_t* info, const DibLayout& layout,
                                 const uint8_t* pixels, size_t pixelsSize);

// The header and palette of an icon image, its palette filled up to 2^bits entries; the image
// data after the palette follows unchanged.
std::string NormalizedIconImage(const uint8_t* image, size_t size, int bits, size_t colors);

}  // namespace pictures
