// The pictures the generator writes.
#pragma once

#include <QImage>
#include <QString>

#include "charts/layout.h"

namespace charts {

QImage DrawHelicalChart(const THelicalChart& chart);
QImage DrawSpurChart(const TSpurChart& chart);

// The desktop icon, size x size pixels, rendered from the SVG at svgPath. Throws when the
// SVG cannot be read.
QImage ApplicationIcon(const QString& svgPath, int size);

}  // namespace charts
