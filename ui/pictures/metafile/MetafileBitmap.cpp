/*
 * Decodes the bitmaps in metafile records within the canvas's pixel allowance, maps their source
 * rectangles to image rows, and hands objects to the canvas by kind.
 */
#include "ui/pictures/bmp/BmpPicture.h"
#include "ui/pictures/bmp/DibHeader.h"
#include "ui/pictures/metafile/MetafilePlayers.h"

namespace pictures {

QImage RecordBitmap(gdi::Canvas& canvas, const uint8_t* info, size_t infoSize, const uint8_t* bits,
                    size_t bitsSize) {
  DibLayout layout;
  if (!info || CheckDibInfo(info, infoSize, layout) != DibCheck::Ok) return {};
  // Asked before decoding, so a refused bitmap costs no decoding.
  if (!canvas.TakePixels(layout.width * layout.height)) return {};
  const size_t table = layout.headerSize + layout.tableBytes;
  if (!bits) {  // the pixels follow the colour table
    bits = info + table;
    bitsSize = infoSize - table;
  }
  return DecodeDib(info, table, bits, bitsSize);
}

bool DibBottomUp(const MetafileRecord& r, size_t infoOffset) {
  const uint32_t headerSize = r.U32(infoOffset);
  // A 12-byte header has a 16-bit height at 6, the others a 32-bit one at 8; a positive height
  // means the bottom row comes first.
  return headerSize == 12 ? r.I16(infoOffset + 6) > 0 : r.I32(infoOffset + 8) > 0;
}

QRectF DibSource(const QImage& image, double x, double y, double width, double height,
                 bool bottomUp) {
  // Turns a y counted from the bottom row into one from the top: in a 100-row image, y 10 with
  // height 20 becomes 70.
  if (bottomUp) y = image.height() - y - height;
  return QRectF(x, y, width, height);
}

void SelectObject(gdi::Canvas& canvas, const gdi::Object& object) {
  if (const auto* pen = std::get_if<gdi::Pen>(&object)) canvas.SelectPen(*pen);
  if (const auto* brush = std::get_if<gdi::Brush>(&object)) canvas.SelectBrush(*brush);
  if (const auto* font = std::get_if<gdi::Font>(&object)) canvas.SelectFont(*font);
  if (const auto* region = std::get_if<gdi::Region>(&object)) {
    const QPainterPath area = canvas.ToDevice(region->area);
    canvas.CombineClip(&area, gdi::RGN_COPY);
  }
}

}  // namespace pictures
