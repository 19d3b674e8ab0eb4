// What both charts draw with, besides the helpers of drawing/painting.h: their palette, the
// title and legend, formulas and the numbers of the worked examples.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "charts/layout.h"
#include "presentation/catalogue.h"

class QImage;
class QPainter;

namespace charts {

// The colour of the charts' text and outlines.
inline const QColor kInk(0x20, 0x24, 0x2a);
// The palette both charts share: frames and grid lines, heading bands, the light fill of
// panels and table stripes, and secondary text.
inline const QColor kLineColor(0x8a, 0x96, 0xa8);
inline const QColor kHeadingFill(0xe8, 0xee, 0xf6);
inline const QColor kPanelFill(0xf7, 0xf9, 0xfc);
inline const QColor kMuted(0x55, 0x5c, 0x66);

QRect ToRect(const Area& box);

// A text of the catalogue, as it stands and escaped for rich text.
QString TextOf(presentation::TextId id, presentation::Language language);
QString HtmlOf(presentation::TextId id, presentation::Language language);

// A white picture of this size.
QImage BlankChart(int width, int height);

// What every chart starts with on its painter: antialiasing, the title in the title box and the
// legend (rich text) in the legend box.
void DrawTitleAndLegend(QPainter& painter, const Area& titleBox, const QString& title,
                        const Area& legendBox, const QString& legendHtml);

// A formula as rich text, HTML-escaped, with the typographic minus.
QString FormulaHtml(const calc::TFormulaPair& pair);

// A sample value of a worked example: "−2", "+2", "15".
QString SignedNumber(double value);

}  // namespace charts
