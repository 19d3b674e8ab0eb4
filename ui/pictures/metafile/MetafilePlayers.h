// The record players: each walks its records in order, bounds-checking every one, and stops at
// the end record or at the first record that does not fit in the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/gdi/GdiCanvas.h"

namespace pictures {

// records holds the whole enhanced metafile, its header record first.
void PlayEnhancedMetafile(gdi::Canvas& canvas, const uint8_t* records, size_t size);

// records holds the records after the Windows metafile header.
void PlayWindowsMetafile(gdi::Canvas& canvas, const uint8_t* records, size_t size);

// A device-independent bitmap inside a record: BITMAPINFO, then (at bitsOffset, or right after
// the colour table when bitsOffset is 0) the pixels. Null when it is unusable or the drawing's
// bitmap budget is spent.
QImage RecordBitmap(gdi::Canvas& canvas, const uint8_t* info, size_t infoSize, const uint8_t* bits,
                    size_t bitsSize);

}  // namespace pictures
