// The desktop icon at one of the theme's sizes, rendered from its SVG drawing.
#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>

#include "charts/draw.h"

namespace charts {

QImage ApplicationIcon(const QString& svgPath, int size) {
  if (size < 1 || size > 1024) throw std::runtime_error("icon size out of range");
  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid())
    throw std::runtime_error("cannot read the icon " + svgPath.toStdString());
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  painter.end();
  return image;
}

}  // namespace charts
