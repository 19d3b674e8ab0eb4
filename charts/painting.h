// Drawing helpers shared by the charts: one font family, text that must fit its box, arrows.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

#include "charts/layout.h"

class QImage;
class QPainter;

namespace charts {

// The charts are drawn with this family whatever the desktop prefers; it covers Cyrillic.
inline constexpr const char* ChartFontFamily = "DejaVu Sans";

// The colour of the charts' text and outlines.
inline const QColor kInk(0x20, 0x24, 0x2a);
// The palette both charts share: frames and grid lines, heading bands, the light fill of
// panels and table stripes, and secondary text.
inline const QColor kLineColor(0x8a, 0x96, 0xa8);
inline const QColor kHeadingFill(0xe8, 0xee, 0xf6);
inline const QColor kPanelFill(0xf7, 0xf9, 0xfc);
inline const QColor kMuted(0x55, 0x5c, 0x66);

// ChartFontFamily at a size in pixels. Throws if the family is not installed.
QFont ChartFont(int pixelSize, bool bold = false);

QRect ToRect(const Area& box);

// A white picture of this size.
QImage BlankChart(int width, int height);

// What every chart starts with on its painter: antialiasing, the title in the title box and the
// legend (rich text) in the legend box.
void DrawTitleAndLegend(QPainter& painter, const Area& titleBox, const QString& title,
                        const Area& legendBox, const QString& legendHtml);

// Plain text with Qt alignment flags. Throws when the text needs more room than box: a
// clipped label would go unnoticed in a generated picture.
void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text);

// Rich text (b, sub, i, tables) wrapped to box's width, with the same check; at the top of the
// box, or centred in its height.
void DrawRichText(QPainter& painter, const QRect& box, const QFont& font, const QString& html,
                  bool middle = false);

// A formula as rich text, HTML-escaped, with the typographic minus.
QString FormulaHtml(const calc::TFormulaPair& pair);

// A sample value of a worked example: "−2", "+2", "15".
QString SignedNumber(double value);

// A straight arrow with its head at to.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& color,
               double width = 2.5);

// An arc of about three quarters of a turn around centre with its head showing the sense of
// rotation as seen on the picture.
void DrawRotationArrow(QPainter& painter, QPointF centre, double radius, bool clockwise,
                       const QColor& color);

// Parallel slanted strokes inside box: slope > 0 rises to the right ("/"), < 0 falls ("\").
void DrawHatching(QPainter& painter, const QRect& box, double slope, double spacing,
                  const QColor& color);

// Turns the ASCII minus of data texts ("-A") into the typographic minus.
QString WithMinusSign(const QString& text);

}  // namespace charts
