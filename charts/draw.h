// The pictures the generator writes.
#pragma once

#include <QImage>
#include <QString>

#include "charts/layout.h"

namespace charts {

QImage DrawHelicalChart(const HelicalChart& chart);
QImage DrawSpurChart(const SpurChart& chart);

// The desktop icon, size x size pixels, rendered from the SVG at svgPath. Throws when the
// SVG cannot be read.
QImage ApplicationIcon(const QString& svgPath, int size);

}  // namespace charts
