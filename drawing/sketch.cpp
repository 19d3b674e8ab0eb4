// The schematic sketch of a helical variant's set-up, the same on the helical chart's cards and
// on the set-up sheet.
#include "drawing/sketch.h"

#include <QPainter>

#include "drawing/measures.h"
#include "drawing/painting.h"
#include "presentation/words.h"

namespace drawing {

namespace {

const QColor kGearFill(0xe1, 0xe4, 0xe8);
const QColor kGearLine(0x50, 0x56, 0x5e);
const QColor kHobFill(0xcf, 0xe0, 0xf5);
const QColor kHobLine(0x2a, 0x5b, 0x9a);
const QColor kRotationColor(0xc0, 0x39, 0x2b);
const QColor kFeedColor(0x1f, 0x6f, 0xb2);
const QColor kCutColor(0x2e, 0x7d, 0x32);

// Strokes of a hand seen from the side: on a vertical axis a right hand rises to the right,
// on a horizontal axis it falls to the right.
constexpr double kToothSlope = 2.2;

void DrawDashDot(QPainter& painter, QPointF from, QPointF to) {
  painter.save();
  painter.setPen(QPen(kGearLine, 1, Qt::DashDotLine));
  painter.drawLine(from, to);
  painter.restore();
}

}  // namespace

// The schematic sketch: the gear with its teeth hatched by their hand, the hob across it with
// its thread hatched likewise, a circular arrow for the sense of the hob's rotation, a straight
// arrow for the sign of S (up for +S) and the cutting sequence over the hob, its negative teeth
// drawn to the left of tooth 0. Only the signs and senses come from the variant data.
void DrawSketch(QPainter& painter, const QRect& area, const calc::TVariantInfo& v,
                presentation::Language language) {
  const int ox = area.left();
  const int oy = area.top();

  const QRect gear(ox + 70, oy + 32, 96, area.height() - 36);
  const QRect hob(ox + 44, oy + 42, 148, 32);
  const QPointF hobCentre = QRectF(hob).center();
  const QPointF face(ox + area.width() - 16, hobCentre.y());

  DrawDashDot(painter, QPointF(gear.center().x() + 0.5, gear.top() - 6),
              QPointF(gear.center().x() + 0.5, gear.bottom() + 4));
  painter.setPen(QPen(kGearLine, 1.5));
  painter.setBrush(kGearFill);
  painter.drawRect(gear);
  DrawHatching(painter, gear.adjusted(1, 1, -1, -1), v.K1 * kToothSlope, 12, kGearLine);

  painter.setPen(QPen(kHobLine, 1.5));
  painter.setBrush(kHobFill);
  painter.drawRoundedRect(hob, 6, 6);
  DrawHatching(painter, hob.adjusted(2, 2, -2, -2), -v.K0 * kToothSlope, 10, kHobLine);
  DrawDashDot(painter, QPointF(hob.left() - 8, hobCentre.y()),
              QPointF(face.x() + 14, hobCentre.y()));

  // The hob's rotation, drawn at its end.
  painter.setPen(QPen(kHobLine, 1.5));
  painter.setBrush(kHobFill);
  painter.drawEllipse(face, 9, 9);
  painter.setBrush(kHobLine);
  painter.drawEllipse(face, 2, 2);
  DrawRotationArrow(painter, face, 15, v.Rotation == calc::THobRotation::Clockwise, kRotationColor);

  // The sign of the axial feed.
  const double feedX = ox + 14;
  const double top = oy + 40;
  const double bottom = oy + area.height() - 8;
  if (v.FeedSign > 0)
    DrawArrow(painter, QPointF(feedX, bottom), QPointF(feedX, top), kFeedColor, 3);
  else
    DrawArrow(painter, QPointF(feedX, top), QPointF(feedX, bottom), kFeedColor, 3);
  painter.setPen(kFeedColor);
  painter.setFont(Font(15, true));
  DrawText(painter, QRect(int(feedX) + 8, oy + 86, 44, 22), Qt::AlignLeft | Qt::AlignVCenter,
           QString::fromUtf8(
               presentation::FeedSignWord(v.FeedSign, language, presentation::Spelling::Shown)));

  // The cutting sequence along the hob.
  const QString from = QString::fromUtf8(v.CutFrom);
  const QString to = QString::fromUtf8(v.CutTo);
  const double reach = 54;
  const double y = oy + 22;
  const double fromX = hobCentre.x() + (from.startsWith('-') ? -reach : reach);
  const double toX = hobCentre.x() + (to.startsWith('-') ? -reach : reach);
  DrawArrow(painter, QPointF(fromX, y), QPointF(toX, y), kCutColor, 2);
  painter.setPen(QPen(kCutColor, 1.5));
  painter.drawLine(QPointF(hobCentre.x(), y - 5), QPointF(hobCentre.x(), y + 5));
  painter.setFont(Font(kBodyTextSize, true));
  auto label = [&](double x, const QString& text) {
    DrawText(painter, QRect(int(x) - 20, oy, 40, 16), Qt::AlignCenter, WithMinusSign(text));
  };
  label(fromX, from);
  label(toX, to);
  label(hobCentre.x(), "0");
}

QSize SketchSize() {
  return QSize(kSketchWidth, kSketchHeight);
}

}  // namespace drawing
