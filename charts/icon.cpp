// The application icon for the desktop: converted from the program's XPM, or a stand-in.
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <stdexcept>

#include "charts/draw.h"

namespace charts {

namespace {

// A gear of 10 teeth.
QImage PlaceholderIcon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  const int teeth = 10;
  for (int i = 0; i < 2 * teeth; ++i) {
    const double a0 = i * M_PI / teeth;
    const double a1 = (i + 1) * M_PI / teeth;
    const double r = (i % 2 == 0) ? 15.0 : 11.5;
    const QPointF p0(16 + r * std::cos(a0), 16 + r * std::sin(a0));
    const QPointF p1(16 + r * std::cos(a1), 16 + r * std::sin(a1));
    if (i == 0)
      outline.moveTo(p0);
    else
      outline.lineTo(p0);
    outline.lineTo(p1);
  }
  outline.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(QPointF(16, 16), 4, 4);
  painter.fillPath(outline.subtracted(hole), QColor(0x2a, 0x5b, 0x9a));
  return image;
}

}  // namespace

QImage ApplicationIcon(const QString& xpmPath) {
  if (xpmPath.isEmpty()) return PlaceholderIcon();
  QImage image(xpmPath, "XPM");
  if (image.isNull()) throw std::runtime_error("cannot read the icon " + xpmPath.toStdString());
  // It is installed as the theme's 32 x 32 size.
  if (image.size() != QSize(32, 32))
    image = image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace charts
