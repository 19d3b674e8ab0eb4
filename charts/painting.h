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
inline const QColor Ink(0x20, 0x24, 0x2a);

// ChartFontFamily at a size in pixels. Throws if the family is not installed.
QFont ChartFont(int pixelSize, bool bold = false);

QRect ToRect(const TBox& box);

// A white picture of the layout's size.
QImage BlankChart(const TChartLayout& layout);

// Plain text with Qt alignment flags. Throws when the text needs more room than box: a
// clipped label would go unnoticed in a generated picture.
void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text);

// Rich text (b, sub, i) wrapped to box's width, with the same check.
void DrawRichText(QPainter& painter, const QRect& box, const QFont& font, const QString& html);

// Each formula line of the layout: "Варианты a и b: Los = …" in the pen's colour.
void DrawFormulaLines(QPainter& painter, const TChartLayout& layout, int pixelSize);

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
