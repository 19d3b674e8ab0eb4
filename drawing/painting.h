// What the charts and the sketch draw with: one font family, text that must fit its box,
// arrows and hatching.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

namespace drawing {

// The drawings use this family whatever the desktop prefers; it covers Cyrillic.
inline constexpr const char* kFontFamily = "DejaVu Sans";

// kFontFamily at a size in pixels. Throws if the family is not installed.
QFont Font(int pixelSize, bool bold = false);

// Plain text with Qt alignment flags. Throws when the text needs more room than box: a
// clipped label would go unnoticed in a generated picture.
void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text);

// Rich text (b, sub, i, tables) wrapped to box's width, with the same check; at the top of the
// box, or centred in its height.
void DrawRichText(QPainter& painter, const QRect& box, const QFont& font, const QString& html,
                  bool middle = false);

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

}  // namespace drawing
