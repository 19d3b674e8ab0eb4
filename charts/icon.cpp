// The application icon for the desktop, converted from the program's own XPM.
#include <stdexcept>

#include "charts/draw.h"

namespace charts {

QImage ApplicationIcon(const QString& xpmPath) {
  QImage image(xpmPath, "XPM");
  if (image.isNull()) throw std::runtime_error("cannot read the icon " + xpmPath.toStdString());
  // It is installed as the theme's 32 x 32 size.
  if (image.size() != QSize(32, 32))
    image = image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace charts
