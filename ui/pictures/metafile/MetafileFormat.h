// Telling the metafile formats apart and reading their headers.
#pragma once

#include <QRectF>
#include <cstddef>
#include <cstdint>

namespace pictures {

enum class MetafileKind {
  Enhanced,   // EMF: EMR_HEADER with the " EMF" signature
  Placeable,  // a Windows metafile behind the Aldus placeable header (key 0x9AC6CDD7)
};

struct MetafileInfo {
  MetafileKind kind = MetafileKind::Enhanced;
  int width = 0;  // the picture's size on a 96 dpi screen
  int height = 0;
  size_t recordsBegin = 0;  // the records played, as a byte range of the file
  size_t recordsEnd = 0;
  // Enhanced metafiles: the picture frame in pixels of the reference device, and that device's
  // resolution. Windows metafiles: the window the picture spans, in logical units.
  QRectF frame;
  double pixelsPerMmX = 96 / 25.4;
  double pixelsPerMmY = 96 / 25.4;
};

// Reads the header of an EMF or WMF file.
//  - Invalid ("Metafile is not valid"): neither kind (a Windows metafile without the placeable
//    header included); an EMF header smaller than 88 bytes or not a multiple of 4; a placeable
//    header with no units per inch or an empty box; a WMF header of another size or version; a
//    size of 0 or beyond the limits.
//  - Short ("Stream read error"): the file ends inside the placeable or the WMF header, or before
//    the EMF header's own size or the total size nBytes it gives; or a placeable file's records
//    run out before META_EOF in a file shorter than the WMF header's size in words says.
// A placeable WMF's records run to META_EOF (or the file's end).
MetafileInfo InspectMetafile(const uint8_t* data, size_t size);

// The signature and, for an EMF, the sizes its header gives, judged on the first available
// bytes of a file of fileSize bytes before the rest is read. Throws as InspectMetafile does;
// returns when these bytes refuse nothing.
void CheckMetafileStart(const uint8_t* data, size_t available, uint64_t fileSize);

}  // namespace pictures
