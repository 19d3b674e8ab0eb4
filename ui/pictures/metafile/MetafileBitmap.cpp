#include "ui/pictures/bmp/BmpPicture.h"
#include "ui/pictures/bmp/DibHeader.h"
#include "ui/pictures/metafile/MetafilePlayers.h"

namespace pictures {

QImage RecordBitmap(gdi::Canvas& canvas, const uint8_t* info, size_t infoSize, const uint8_t* bits,
                    size_t bitsSize) {
  DibLayout layout;
  if (!info || CheckDibInfo(info, infoSize, layout) != DibCheck::Ok) return {};
  if (!canvas.TakePixels(layout.width * layout.height)) return {};
  const size_t table = layout.headerSize + layout.tableBytes;
  if (!bits) {  // the pixels follow the colour table
    bits = info + table;
    bitsSize = infoSize - table;
  }
  return DecodeDib(info, table, bits, bitsSize);
}

}  // namespace pictures
