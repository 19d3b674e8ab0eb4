#include "ui/kit/FitSize.h"

#include <algorithm>

QSize FitSize(QSize picture, QSize area) {
  const int w = picture.width();
  const int h = picture.height();
  if (w <= 0 || h <= 0) return QSize(0, 0);
  const int area_w = std::max(area.width(), 0);
  const int area_h = std::max(area.height(), 0);
  // The side that decides is tried first and the other derived from it, truncating; only when
  // that overflows the area is the other side taken as the limit.
  const double aspect = static_cast<double>(w) / h;
  int fit_w, fit_h;
  if (w > h) {
    fit_w = area_w;
    fit_h = static_cast<int>(area_w / aspect);
    if (fit_h > area_h) {
      fit_h = area_h;
      fit_w = static_cast<int>(area_h * aspect);
    }
  } else {
    fit_h = area_h;
    fit_w = static_cast<int>(area_h * aspect);
    if (fit_w > area_w) {
      fit_w = area_w;
      fit_h = static_cast<int>(area_w / aspect);
    }
  }
  return QSize(fit_w, fit_h);
}
