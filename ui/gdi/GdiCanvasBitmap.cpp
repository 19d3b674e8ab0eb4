// Bit-block transfers of the metafile canvas: bitmaps placed by the mapping, with their raster
// operations, and pattern fills.

#include "ui/gdi/GdiCanvas.h"

namespace gdi {

// A request larger than what is left is refused whole and takes nothing, so a later, smaller
// bitmap can still fit.
bool Canvas::TakePixels(int64_t pixels) {
  if (pixels > pixelsLeft_) return false;
  pixelsLeft_ -= pixels;
  return true;
}

void Canvas::DrawImage(const QRectF& destination, const QImage& image, const QRectF& source,
                       uint32_t rop, double opacity) {
  if (image.isNull() || destination.width() == 0 || destination.height() == 0) return;
  if (source.isEmpty()) return;
  // Maps the unit square onto the destination, so the image is drawn at 0..1 and the sign of the
  // extent does the mirroring: at x 10 with width -5, 0 lands on 10 and 1 on 5.
  QTransform place = QTransform::fromTranslate(destination.x(), destination.y());
  place.scale(destination.width(), destination.height());
  const QTransform full = place * Logical() * setup_.deviceToTarget * base_;
  if (!Finite(full)) return;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case SRCAND:
      mode = QPainter::RasterOp_SourceAndDestination;
      break;
    case SRCPAINT:
      mode = QPainter::RasterOp_SourceOrDestination;
      break;
    case SRCINVERT:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case NOTSRCCOPY:
      mode = QPainter::RasterOp_NotSource;
      break;
    // SRCCOPY and codes without a case here are painted source-over.
    default:
      break;
  }
  painter_.setWorldTransform(full);
  SetRasterMode(mode);
  painter_.setOpacity(opacity);
  painter_.drawImage(QRectF(0, 0, 1, 1), image, source);
  painter_.setOpacity(1);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Other drawing calls hand over device-space paths, so the painter has to go back to the device
  // transform.
  painter_.setWorldTransform(setup_.deviceToTarget * base_);
}

void Canvas::PatBlt(const QRectF& destination, uint32_t rop) {
  QPainterPath box;
  box.addRect(destination.normalized());
  const QPainterPath area = ToDevice(box);
  Brush brush = state_.brush;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case BLACKNESS:
      brush = Brush{BS_SOLID, Qt::black, 0, {}};
      break;
    case WHITENESS:
      brush = Brush{BS_SOLID, Qt::white, 0, {}};
      break;
    case DSTINVERT:
      InvertArea(area);
      return;
    case PATINVERT:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case 0x00AA0029:  // the destination unchanged
      return;
    default:
      break;
  }
  // FillArea does not touch the composition mode, so it is set around the call and put back for
  // later drawing.
  SetRasterMode(mode);
  FillArea(area, brush);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace gdi
