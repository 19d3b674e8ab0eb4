// The pictures the generator writes.
#pragma once

#include <QImage>
#include <QString>

class QPainter;

#include "charts/layout.h"

namespace charts {

// Paint a chart onto a device of its size: a white picture (BlankChart) or DrawnTexts.
void PaintHelicalChart(QPainter& painter, const HelicalChart& chart);
void PaintSpurChart(QPainter& painter, const SpurChart& chart);

// The desktop icon, size x size pixels, rendered from the SVG at svgPath. Throws when the
// SVG cannot be read.
QImage ApplicationIcon(const QString& svgPath, int size);

}  // namespace charts
