#include "ui/kit/FitSize.h"

#include <algorithm>

QSize FitSize(QSize picture, QSize area) {
  const int w = picture.width();
  const int h = picture.height();
  if (w <= 0 || h <= 0) return QSize(0, 0);
  const int areaW = std::max(area.width(), 0);
  const int areaH = std::max(area.height(), 0);
  // The side that decides is tried first and the other derived from it, truncating; only when
  // that overflows the area is the other side taken as the limit.
  const double aspect = static_cast<double>(w) / h;
  int fitW, fitH;
  if (w > h) {
    fitW = areaW;
    fitH = static_cast<int>(areaW / aspect);
    if (fitH > areaH) {
      fitH = areaH;
      fitW = static_cast<int>(areaH * aspect);
    }
  } else {
    fitH = areaH;
    fitW = static_cast<int>(areaH * aspect);
    if (fitW > areaW) {
      fitW = areaW;
      fitH = static_cast<int>(areaW / aspect);
    }
  }
  return QSize(fitW, fitH);
}
