// Windows bitmaps: checking a bitmap's structure before Qt's reader decodes it.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/pictures/Picture.h"
#include "ui/pictures/bmp/DibHeader.h"

namespace pictures {

// Checks a bitmap file's content: "BM", the file header, the info header, the colour table and
// the pixel data they announce.
//  - Invalid: no "BM" signature (an empty file included); an info header of unknown size; planes
//    other than 1; a depth other than 1, 4, 8, 16, 24, 32; a compression Qt cannot decode or that
//    does not fit the depth (JPEG, PNG, RLE at the wrong depth); a top-down RLE bitmap; a width
//    or height of 0 or beyond the size limits; more than 256 colours in a palette.
//  - Short: the file ends inside the 14-byte file header, the info header, the masks or the
//    colour table, or before the rows of an uncompressed bitmap (from bfOffBits, or right after
//    the colour table when that offset points inside the headers), or before the image size an
//    RLE bitmap announces (or with no RLE data at all).
// pixelStart, when given, receives the offset of the pixels.
DibCheck CheckBitmapFile(const uint8_t* data, size_t size, size_t* pixelStart = nullptr);

// The same checks on the first available bytes of a file of fileSize bytes, before the rest is
// read: Invalid and Short are the whole file's verdict; Ok says that the first bytes refuse
// nothing (the headers may reach beyond them, where the whole file decides).
DibCheck CheckBitmapStart(const uint8_t* data, size_t available, uint64_t fileSize);

// Checks the content, rewrites palette bitmaps (see BmpNormalize.h) and runs Qt's bitmap reader
// on it; a null image when the checks fail or Qt refuses it.
QImage DecodeBitmapFile(const uint8_t* data, size_t size);

// A bitmap as metafiles carry it, its BITMAPINFO and pixel bits apart; a null image when it
// fails the checks above or Qt refuses it.
QImage DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize);

// The reader of BMP files: throws EInvalidGraphic ("Bitmap image is not valid") or EReadError.
std::unique_ptr<TGraphic> ReadBitmap(std::string bytes);

}  // namespace pictures
