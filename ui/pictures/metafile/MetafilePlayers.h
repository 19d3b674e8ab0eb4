// The record players: each walks its records in order, bounds-checking every one, and stops at
// the end record, at the first record that does not fit in the file, or once the canvas's
// drawing is called off.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/gdi/GdiCanvas.h"
#include "ui/gdi/GdiObjects.h"
#include "ui/pictures/metafile/MetafileRecord.h"

namespace pictures {

// records holds the whole enhanced metafile, its header record first.
void PlayEnhancedMetafile(gdi::Canvas& canvas, const uint8_t* records, size_t size);

// records holds the records after the Windows metafile header.
void PlayWindowsMetafile(gdi::Canvas& canvas, const uint8_t* records, size_t size);

// A device-independent bitmap inside a record: BITMAPINFO (infoSize bytes at info), then the
// pixels (bitsSize bytes at bits, or the rest of the info bytes after the colour table when
// bits is null). Null when it is unusable or the drawing's bitmap budget is spent.
QImage RecordBitmap(gdi::Canvas& canvas, const uint8_t* info, size_t infoSize, const uint8_t* bits,
                    size_t bitsSize);

// Whether the DIB whose BITMAPINFO starts at infoOffset of r stores its rows bottom-up, as the
// bitmap reader decodes it (a negative height, in a core header too, runs top-down).
bool DibBottomUp(const MetafileRecord& r, size_t infoOffset);

// The source rectangle of the DIB calls, whose y counts rows from the bottom of a bottom-up
// bitmap.
QRectF DibSource(const QImage& image, double x, double y, double width, double height,
                 bool bottomUp);

// Selects a pen, brush or font into the canvas; a region becomes the clip region. Palettes and
// empty slots select nothing.
void SelectObject(gdi::Canvas& canvas, const gdi::Object& object);

}  // namespace pictures
