#include "ui/kit/DesignScale.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

int Scaled(int design, double factor) {
  return static_cast<int>(std::lround(design * factor));
}

DesignScale DesignScaleFor(const QFont& designFont, double dpi) {
  DesignScale scale;
  scale.font = designFont;
  scale.font.setPixelSize(std::max(1, Scaled(designFont.pixelSize(), dpi / kDesignDpi)));
  // The same font has the same text height: the layout stays as designed, and the font need
  // not be resolved for it.
  if (scale.font.pixelSize() == designFont.pixelSize()) return scale;
  const int designHeight = QFontMetrics(designFont).height();
  if (designHeight > 0) {
    scale.factor = static_cast<double>(QFontMetrics(scale.font).height()) / designHeight;
  }
  return scale;
}
