/*
 * Paints decoded pixels into a rectangle; TRasterGraphic hands its stored image to the shared
 * helper.
 */
#include "ui/pictures/RasterPicture.h"

#include <QPainter>

namespace pictures {

void DrawUnsmoothed(QPainter& painter, const QRect& target, const QImage& image) {
  if (image.isNull() || target.isEmpty()) return;
  // Keeps the hint change from leaking into the caller's later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image);
  painter.restore();
}

void TRasterGraphic::Draw(QPainter& painter, const QRect& target) {
  DrawUnsmoothed(painter, target, image_);
}

}  // namespace pictures
