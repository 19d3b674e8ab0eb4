// The pictures the generator writes.
#pragma once

#include <QImage>
#include <QString>

#include "charts/layout.h"

namespace charts {

QImage DrawHelicalChart(const THelicalChart& chart);
QImage DrawSpurChart(const TSpurChart& chart);

// The application icon, 32 x 32: the XPM at xpmPath, or a plain gear while there is none
// (empty path). Throws when the XPM cannot be read.
QImage ApplicationIcon(const QString& xpmPath);

}  // namespace charts
