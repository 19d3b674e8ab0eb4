// The helical-gear chart: for every variant a front-view sketch of hob and gear beside the
// set-up in words, mirror variants side by side with their shared formula underneath.
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

#include "charts/draw.h"
#include "charts/painting.h"

namespace charts {

namespace {

const QColor Frame(0x8a, 0x96, 0xa8);
const QColor PanelFill(0xf7, 0xf9, 0xfc);
const QColor GearFill(0xe1, 0xe4, 0xe8);
const QColor GearLine(0x50, 0x56, 0x5e);
const QColor HobFill(0xcf, 0xe0, 0xf5);
const QColor HobLine(0x2a, 0x5b, 0x9a);
const QColor RotationColor(0xc0, 0x39, 0x2b);
const QColor FeedColor(0x1f, 0x6f, 0xb2);
const QColor CutColor(0x2e, 0x7d, 0x32);
const QColor HeadingFill(0xe8, 0xee, 0xf6);

// Strokes of a hand seen from the front: on a vertical axis a right hand rises to the right,
// on a horizontal axis it falls to the right.
constexpr double ToothSlope = 2.2;

QString RotationWords(calc::THobRotation rotation) {
  return rotation == calc::THobRotation::Clockwise ? "по часовой стрелке"
                                                   : "против часовой стрелки";
}

QString FeedWords(calc::TFeedDirection feed) {
  return feed == calc::TFeedDirection::Conventional ? "встречная" : "попутная";
}

QString SignedS(int sign) {
  return sign < 0 ? QString(QChar(0x2212)) + "S" : "+S";
}

QString HandWords(int hand) {
  return hand > 0 ? "правое (+1)" : QString("левое (") + QChar(0x2212) + "1)";
}

QString LosHtml(calc::TLosVector los) {
  return los == calc::TLosVector::In ? "L<sub>in</sub>" : "L<sub>out</sub>";
}

void DrawDashDot(QPainter& painter, QPointF from, QPointF to) {
  painter.save();
  painter.setPen(QPen(GearLine, 1, Qt::DashDotLine));
  painter.drawLine(from, to);
  painter.restore();
}

// The sketch: gear with vertical axis, the hob in front of it, the hob's end face (view from
// the left) with its rotation, the axial feed, and the cutting sequence along the hob.
void DrawSketch(QPainter& painter, const QRect& area, const calc::TVariantInfo& v) {
  const int ox = area.left();
  const int oy = area.top();

  const QRect gear(ox + 78, oy + 36, 118, area.height() - 44);
  const QRect hob(ox + 46, oy + 56, 182, 40);
  const QPointF hobCentre = QRectF(hob).center();
  const QPointF face(ox + area.width() - 30, hobCentre.y());

  DrawDashDot(painter, QPointF(gear.center().x() + 0.5, gear.top() - 8),
              QPointF(gear.center().x() + 0.5, gear.bottom() + 6));

  painter.setPen(QPen(GearLine, 1.5));
  painter.setBrush(GearFill);
  painter.drawRect(gear);
  DrawHatching(painter, gear.adjusted(1, 1, -1, -1), v.K1 * ToothSlope, 14, GearLine);

  painter.setPen(QPen(HobLine, 1.5));
  painter.setBrush(HobFill);
  painter.drawRoundedRect(hob, 6, 6);
  DrawHatching(painter, hob.adjusted(2, 2, -2, -2), -v.K0 * ToothSlope, 12, HobLine);
  DrawDashDot(painter, QPointF(hob.left() - 8, hobCentre.y()),
              QPointF(face.x() + 34, hobCentre.y()));

  // End face of the hob.
  painter.setPen(QPen(HobLine, 1.5));
  painter.setBrush(HobFill);
  painter.drawEllipse(face, 17, 17);
  painter.setBrush(HobLine);
  painter.drawEllipse(face, 2.5, 2.5);
  DrawRotationArrow(painter, face, 25, v.Rotation == calc::THobRotation::Clockwise, RotationColor);
  painter.setPen(Ink);
  painter.setFont(ChartFont(12));
  DrawText(painter, QRect(int(face.x()) - 40, int(face.y()) + 30, 80, 16), Qt::AlignCenter,
           "вид слева");

  // Axial feed along the gear axis, +S upwards. Seen from the left, a clockwise hob moves its
  // gear side upwards, so the conventional feed of the clockwise set (against the cutting
  // motion, -S) points down: the sketch agrees with the signs of the variant data.
  const double feedX = ox + 16;
  const double top = oy + 44;
  const double bottom = oy + 150;
  if (v.FeedSign > 0)
    DrawArrow(painter, QPointF(feedX, bottom), QPointF(feedX, top), FeedColor, 3);
  else
    DrawArrow(painter, QPointF(feedX, top), QPointF(feedX, bottom), FeedColor, 3);
  painter.setPen(FeedColor);
  painter.setFont(ChartFont(16, true));
  DrawText(painter, QRect(int(feedX) + 8, oy + 112, 44, 22), Qt::AlignLeft | Qt::AlignVCenter,
           SignedS(v.FeedSign));

  // Cutting sequence: hob teeth numbered from the middle, negative to the left.
  const QString from = QString::fromUtf8(v.CutFrom);
  const QString to = QString::fromUtf8(v.CutTo);
  const double reach = 62;
  const double y = oy + 22;
  const double fromX = hobCentre.x() + (from.startsWith('-') ? -reach : reach);
  const double toX = hobCentre.x() + (to.startsWith('-') ? -reach : reach);
  DrawArrow(painter, QPointF(fromX, y), QPointF(toX, y), CutColor, 2);
  painter.setPen(QPen(CutColor, 1.5));
  painter.drawLine(QPointF(hobCentre.x(), y - 5), QPointF(hobCentre.x(), y + 5));
  painter.setFont(ChartFont(13, true));
  auto label = [&](double x, const QString& text) {
    DrawText(painter, QRect(int(x) - 20, oy, 40, 16), Qt::AlignCenter, WithMinusSign(text));
  };
  label(fromX, from);
  label(toX, to);
  label(hobCentre.x(), "0");
}

void DrawPanel(QPainter& painter, const TVariantPanel& panel) {
  const calc::TVariantInfo* v = calc::FindVariantInfo(panel.Variant);
  if (!v) throw std::logic_error("no set-up for helical variant " + std::to_string(panel.Variant));
  const QRect box = ToRect(panel.Box);

  painter.setPen(QPen(Frame, 1.5));
  painter.setBrush(PanelFill);
  painter.drawRoundedRect(box, 8, 8);

  painter.setPen(Ink);
  painter.setFont(ChartFont(19, true));
  DrawText(painter, QRect(box.left() + 14, box.top() + 6, 200, 26),
           Qt::AlignLeft | Qt::AlignVCenter, QString("Вариант %1").arg(v->Number));

  DrawSketch(painter, QRect(box.left() + 10, box.top() + 36, 300, box.height() - 44), *v);

  // The set-up in words.
  const QFont font = ChartFont(15);
  const QFont bold = ChartFont(15, true);
  const struct {
    QString Label;
    QString Value;
  } rows[] = {
      {"Вращение фрезы", RotationWords(v->Rotation)},
      {"Подача", FeedWords(v->Feed) + ", " + SignedS(v->FeedSign)},
      {"Фреза (K0)", HandWords(v->K0)},
      {"Колесо (K1)", HandWords(v->K1)},
      {"Резание", WithMinusSign(QString("от %1 по %2").arg(v->CutFrom, v->CutTo))},
  };
  const int labelX = box.left() + 318;
  const int valueX = labelX + 146;
  const int valueWidth = box.right() - 12 - valueX;
  int y = box.top() + 44;
  for (const auto& row : rows) {
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x5c, 0x66));
    DrawText(painter, QRect(labelX, y, valueX - labelX - 6, 24), Qt::AlignLeft | Qt::AlignVCenter,
             row.Label);
    painter.setPen(Ink);
    painter.setFont(bold);
    DrawText(painter, QRect(valueX, y, valueWidth, 24), Qt::AlignLeft | Qt::AlignVCenter,
             row.Value);
    y += 28;
  }
  painter.setPen(QColor(0x55, 0x5c, 0x66));
  painter.setFont(font);
  DrawText(painter, QRect(labelX, y, valueX - labelX - 6, 24), Qt::AlignLeft | Qt::AlignVCenter,
           "Los");
  painter.setPen(Ink);
  DrawRichText(painter, QRect(valueX, y + 1, valueWidth, 26), bold,
               "<b>" + LosHtml(v->Los) + "</b>");
}

void DrawHeading(QPainter& painter, const THeading& heading) {
  // The signs S carries in this group, taken from its variants.
  int conventional = 0;
  int climb = 0;
  for (const calc::TVariantInfo& v : calc::HelicalVariantInfo) {
    if (v.Rotation != heading.Rotation) continue;
    (v.Feed == calc::TFeedDirection::Conventional ? conventional : climb) = v.FeedSign;
  }
  const QRect box = ToRect(heading.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(HeadingFill);
  painter.drawRect(box);
  painter.setPen(Ink);
  painter.setFont(ChartFont(19, true));
  DrawText(painter, box.adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
           "Вращение фрезы " + RotationWords(heading.Rotation) + ": встречная подача " +
               SignedS(conventional) + ", попутная " + SignedS(climb));
}

}  // namespace

QImage DrawHelicalChart(const TChartLayout& layout) {
  QImage image = BlankChart(layout);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Ink);
  painter.setFont(ChartFont(26, true));
  DrawText(painter, ToRect(layout.Title), Qt::AlignLeft | Qt::AlignVCenter,
           "Косозубые колеса: схемы обработки");

  const QString minus(QChar(0x2212));
  DrawRichText(painter, ToRect(layout.Legend), ChartFont(15),
               "Эскиз — вид спереди: колесо с вертикальной осью, перед ним фреза; справа — "
               "торец фрезы (вид слева) со стрелкой вращения.<br>Осевая подача S — вдоль оси "
               "колеса: +S вверх, " +
                   minus +
                   "S вниз. K0 — направление витков фрезы, K1 — направление зубьев колеса: "
                   "+1 правое, " +
                   minus + "1 левое.<br>«от " + minus +
                   "A по +B» — установившийся порядок резания впадины колеса: от зуба фрезы " +
                   minus +
                   "A до зуба +B (зуб 0 — средний). Los — вектор L<sub>in</sub> или "
                   "L<sub>out</sub>.");

  for (const THeading& heading : layout.Headings) DrawHeading(painter, heading);
  for (const TVariantPanel& panel : layout.Panels) DrawPanel(painter, panel);
  painter.setPen(Ink);
  DrawFormulaLines(painter, layout, 15);
  return image;
}

}  // namespace charts
