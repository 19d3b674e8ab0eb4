/*
 * Measures and paints onto a caller's QPainter. Both text functions compare the measured size with
 * the box before painting, so a text that does not fit throws with nothing drawn. Plain text takes
 * the painter's current font and pen, which the caller sets first, while rich text gets its font
 * as an argument. The functions that change the pen, clip or origin restore the painter before
 * they return.
 */
#include "drawing/painting.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QtMath>
#include <stdexcept>

namespace drawing {

QFont Font(int pixelSize, bool bold) {
  QFont font(kFontFamily);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  // Qt silently substitutes another family for a missing one; QFontInfo tells which was really
  // chosen.
  if (QFontInfo(font).family() != kFontFamily)
    throw std::runtime_error(std::string("font not installed: ") + kFontFamily);
  return font;
}

// Half a pixel of excess is let through, since rich text measures in fractions.
static void CheckFits(const QRect& box, const QSizeF& need, const QString& text) {
  if (need.width() > box.width() + 0.5 || need.height() > box.height() + 0.5)
    throw std::runtime_error("text needs " + std::to_string(qCeil(need.width())) + "x" +
                             std::to_string(qCeil(need.height())) + ", its box is " +
                             std::to_string(box.width()) + "x" + std::to_string(box.height()) +
                             ": " + text.toStdString());
}

void DrawText(QPainter& painter, const QRect& box, int flags, const QString& text) {
  const QRect need = painter.boundingRect(box, flags, text);
  CheckFits(box, need.size(), text);
  painter.drawText(box, flags, text);
}

void DrawRichText(QPainter& painter, const QRect& box, const QFont& font, const QString& html,
                  bool middle) {
  QTextDocument document;
  document.setDefaultFont(font);
  document.setDocumentMargin(0);
  document.setHtml(html);
  // The width must be set before measuring: it fixes the wrapping, and so the height. An
  // unbreakable word can still make idealWidth exceed the box.
  document.setTextWidth(box.width());
  CheckFits(box, QSizeF(document.idealWidth(), document.size().height()), html);
  painter.save();
  painter.translate(box.topLeft());
  if (middle) painter.translate(0, (box.height() - document.size().height()) / 2);
  QAbstractTextDocumentLayout::PaintContext context;
  // The layout takes its default text colour from this palette, not from the pen.
  context.palette.setColor(QPalette::Text, painter.pen().color());
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

static void DrawHead(QPainter& painter, QPointF tip, double angle, const QColor& color,
                     double size) {
  // angle: direction the arrow travels, in radians, y pointing down.
  const QPointF back(std::cos(angle) * size, std::sin(angle) * size);
  // The direction turned a quarter, so the base is 0.9 of the length.
  const QPointF side(-std::sin(angle) * size * 0.45, std::cos(angle) * size * 0.45);
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - back + side);
  head.lineTo(tip - back - side);
  head.closeSubpath();
  painter.fillPath(head, color);
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, const QColor& color, double width) {
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double head = 4 * width + 4;
  // The shaft stops inside the head, so its flat end does not blunt the tip: width 2.5 gives a
  // head of 14 and a shaft 11.2 short.
  const QPointF shaftEnd = to - QPointF(std::cos(angle) * head * 0.8, std::sin(angle) * head * 0.8);
  painter.save();
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(from, shaftEnd);
  DrawHead(painter, to, angle, color, head);
  painter.restore();
}

void DrawRotationArrow(QPainter& painter, QPointF centre, double radius, bool clockwise,
                       const QColor& color) {
  // Qt's arc angles run anticlockwise on the screen; start at the top left and sweep 270°.
  const double startDeg = 135;
  const double sweepDeg = clockwise ? -270 : 270;
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  painter.save();
  painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::FlatCap));
  painter.setBrush(Qt::NoBrush);
  // Qt counts sixteenths of a degree. The arc ends 14° early, under the head.
  painter.drawArc(circle, qRound(startDeg * 16), qRound((sweepDeg + (clockwise ? 14 : -14)) * 16));
  const double end = qDegreesToRadians(startDeg + sweepDeg);
  const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  // Tangent of the travel at the tip, in screen coordinates (y down).
  const double sign = clockwise ? 1 : -1;
  // Clockwise ends at -135°, the lower left, and the head points up and left.
  const double travel = std::atan2(sign * std::cos(end), sign * std::sin(end));
  DrawHead(painter, tip, travel, color, 12);
  painter.restore();
}

// Needs a nonzero slope and a positive spacing, or the loop would not end.
void DrawHatching(QPainter& painter, const QRect& box, double slope, double spacing,
                  const QColor& color) {
  painter.save();
  painter.setClipRect(box);
  painter.setPen(QPen(color, 1.6));
  const double run = box.height() / std::abs(slope);  // horizontal run of one stroke
  // Starting one run outside the left edge fills the corners; the clip trims the overhang.
  for (double x = box.left() - run; x < box.right() + run; x += spacing) {
    if (slope > 0)
      painter.drawLine(QPointF(x, box.bottom() + 1), QPointF(x + run, box.top()));
    else
      painter.drawLine(QPointF(x, box.top()), QPointF(x + run, box.bottom() + 1));
  }
  painter.restore();
}

QString WithMinusSign(const QString& text) {
  QString result = text;
  // Replaces every hyphen, not just a leading one.
  result.replace(QLatin1Char('-'), QChar(0x2212));
  return result;
}

}  // namespace drawing
