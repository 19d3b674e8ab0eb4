// The helical-gear chart: for every variant a card with a schematic sketch, the set-up in
// words and a worked example; the mirror variants of a pair one under the other with their
// shared formula below.
#include <QPainter>
#include <utility>

#include "charts/draw.h"
#include "charts/painting.h"
#include "vocabulary/words.h"

namespace charts {

namespace {

const QColor kGearFill(0xe1, 0xe4, 0xe8);
const QColor kGearLine(0x50, 0x56, 0x5e);
const QColor kHobFill(0xcf, 0xe0, 0xf5);
const QColor kHobLine(0x2a, 0x5b, 0x9a);
const QColor kRotationColor(0xc0, 0x39, 0x2b);
const QColor kFeedColor(0x1f, 0x6f, 0xb2);
const QColor kCutColor(0x2e, 0x7d, 0x32);
const QColor kExampleFill(0xee, 0xf4, 0xea);
const QColor kFormulaFill(0xf1, 0xf3, 0xf6);

// Strokes of a hand seen from the side: on a vertical axis a right hand rises to the right,
// on a horizontal axis it falls to the right.
constexpr double kToothSlope = 2.2;

constexpr vocabulary::Language kRussian = vocabulary::Language::Russian;

QString SignedS(int sign) {
  return QString::fromUtf8(vocabulary::FeedSignWord(sign, kRussian));
}

QString HandWords(int hand) {
  return QString::fromUtf8(vocabulary::HandWord(hand, kRussian)) +
         (hand > 0 ? QString(" (+1)") : QString(" (") + QChar(0x2212) + "1)");
}

// "L_in" as L with the subscript "in".
QString LosHtml(calc::TLosVector los) {
  const QString word = QString::fromUtf8(vocabulary::LosVectorWord(los));
  const qsizetype bar = word.indexOf('_');
  return word.left(bar) + "<sub>" + word.mid(bar + 1) + "</sub>";
}

void DrawDashDot(QPainter& painter, QPointF from, QPointF to) {
  painter.save();
  painter.setPen(QPen(kGearLine, 1, Qt::DashDotLine));
  painter.drawLine(from, to);
  painter.restore();
}

// The schematic sketch: the gear with its teeth hatched by their hand, the hob across it with
// its thread hatched likewise, a circular arrow for the sense of the hob's rotation, a straight
// arrow for the sign of S (up for +S) and the cutting sequence over the hob, its negative teeth
// drawn to the left of tooth 0. Only the signs and senses come from the variant data.
void DrawSketch(QPainter& painter, const QRect& area, const calc::TVariantInfo& v) {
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
  painter.setFont(ChartFont(15, true));
  DrawText(painter, QRect(int(feedX) + 8, oy + 86, 44, 22), Qt::AlignLeft | Qt::AlignVCenter,
           SignedS(v.FeedSign));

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
  painter.setFont(ChartFont(kBodyTextSize, true));
  auto label = [&](double x, const QString& text) {
    DrawText(painter, QRect(int(x) - 20, oy, 40, 16), Qt::AlignCenter, WithMinusSign(text));
  };
  label(fromX, from);
  label(toX, to);
  label(hobCentre.x(), "0");
}

void DrawSetup(QPainter& painter, const QRect& area, const calc::TVariantInfo& v) {
  const struct {
    QString Label;
    QString Value;
  } rows[kSetupLineCount] = {
      {"Вращение фрезы",
       "<b>" + QString::fromUtf8(vocabulary::RotationWord(v.Rotation, kRussian)) + "</b>"},
      {"Подача", "<b>" + QString::fromUtf8(vocabulary::FeedWord(v.Feed, kRussian)) + ", " +
                     SignedS(v.FeedSign) + "</b>"},
      {"Фреза, K0", "<b>" + HandWords(v.K0) + "</b>"},
      {"Колесо, K1", "<b>" + HandWords(v.K1) + "</b>"},
      {"Резание", "<b>" +
                      WithMinusSign(QString::fromStdString(
                          vocabulary::CuttingSequence(v.CutFrom, v.CutTo, kRussian))) +
                      "</b>"},
      {"Los", "<b>" + LosHtml(v.Los) + "</b>"},
  };
  const int rowHeight = area.height() / kSetupLineCount;
  const int valueX = area.left() + 128;
  const QFont font = ChartFont(kBodyTextSize);
  for (int i = 0; i < kSetupLineCount; ++i) {
    const int y = area.top() + i * rowHeight;
    painter.setFont(font);
    painter.setPen(kMuted);
    DrawText(painter, QRect(area.left(), y, valueX - area.left() - 6, rowHeight),
             Qt::AlignLeft | Qt::AlignVCenter, rows[i].Label);
    painter.setPen(kInk);
    DrawRichText(painter, QRect(valueX, y + 2, area.right() + 1 - valueX, rowHeight - 2), font,
                 rows[i].Value);
  }
}

void DrawExample(QPainter& painter, const QRect& area, const ExampleResult& example) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kExampleFill);
  painter.drawRoundedRect(area, 4, 4);
  const calc::TPlungeInput& in = example.Input;
  painter.setPen(kInk);
  DrawRichText(painter, area.adjusted(8, 3, -8, 0), ChartFont(kBodyTextSize),
               QString("Пример: z = %1, β1 = %2, m = %3, S = %4:&nbsp; <b>Los = %5</b>")
                   .arg(in.Teeth)
                   .arg(in.HelixAngle)
                   .arg(in.Module)
                   .arg(SignedNumber(in.Feed))
                   .arg(QString::fromStdString(example.Text).toHtmlEscaped()));
}

void DrawCard(QPainter& painter, const HelicalCard& card) {
  painter.setPen(QPen(kLineColor, 1.5));
  painter.setBrush(kPanelFill);
  painter.drawRoundedRect(QRectF(ToRect(card.Box)).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

  painter.setPen(kInk);
  painter.setFont(ChartFont(17, true));
  DrawText(painter, ToRect(card.Caption), Qt::AlignLeft | Qt::AlignVCenter,
           QString("Вариант %1").arg(card.Variant->Number));
  DrawSketch(painter, ToRect(card.Sketch), *card.Variant);
  DrawSetup(painter, ToRect(card.Lines), *card.Variant);
  DrawExample(painter, ToRect(card.ExampleLine), card.Example);
}

void DrawHeading(QPainter& painter, const Heading& heading) {
  // The signs S carries in this group, taken from its variants.
  int conventional = 0;
  int climb = 0;
  for (const calc::TVariantInfo& v : calc::HelicalVariantInfo) {
    if (v.Rotation != heading.Rotation) continue;
    (v.Feed == calc::TFeedDirection::Conventional ? conventional : climb) = v.FeedSign;
  }
  const QRect box = ToRect(heading.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kHeadingFill);
  painter.drawRect(box);
  painter.setPen(kInk);
  painter.setFont(ChartFont(14, true));
  DrawText(
      painter, box.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
      "Фреза " + QString::fromUtf8(vocabulary::RotationWord(heading.Rotation, kRussian)) + ": " +
          QString::fromUtf8(vocabulary::FeedWord(calc::TFeedDirection::Conventional, kRussian)) +
          " подача " + SignedS(conventional) + ", " +
          QString::fromUtf8(vocabulary::FeedWord(calc::TFeedDirection::Climb, kRussian)) + " " +
          SignedS(climb));
}

void DrawFormula(QPainter& painter, const FormulaLine& line) {
  const QRect box = ToRect(line.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFormulaFill);
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(kInk);
  DrawRichText(painter, box.adjusted(8, 4, -8, -4), ChartFont(kBodyTextSize),
               QString("<b>Варианты %1 и %2:</b>&nbsp; Los = %3")
                   .arg(line.Pair->First)
                   .arg(line.Pair->Second)
                   .arg(FormulaHtml(*line.Pair)));
}

// Every symbol the cards use, and what the sketch does and does not show.
QString LegendHtml() {
  const QString minus(QChar(0x2212));
  const QString example = QString("z = %1, β1 = %2, m = %3, S = ±%4")
                              .arg(kHelicalExampleTeeth)
                              .arg(kHelicalExampleHelix)
                              .arg(kHelicalExampleModule)
                              .arg(kHelicalExampleFeed);
  const QString hands = "+1 " + QString::fromUtf8(vocabulary::HandWord(+1, kRussian)) + ", " +
                        minus + "1 " + QString::fromUtf8(vocabulary::HandWord(-1, kRussian));
  const std::pair<QString, QString> terms[] = {
      {"z", "число зубьев колеса"},
      {"β1", "угол наклона зубьев колеса, град"},
      {"m", "модуль, мм"},
      {"S", "осевая подача, мм/об; ее знак задает направление подачи"},
      {"K0", "направление витков фрезы: " + hands},
      {"K1", "направление зубьев колеса: " + hands},
      {QString::fromStdString(
           vocabulary::CuttingSequence((minus + "A").toStdString(), "+B", kRussian)),
       "установившийся порядок резания впадины колеса: от зуба фрезы " + minus +
           "A до зуба +B; A…H — номера зубьев фрезы без знака"},
      {"Los", "длина пути врезания фрезы, мм: вектор " + LosHtml(calc::TLosVector::In) + " или " +
                  LosHtml(calc::TLosVector::Out) + ", как указано в карточке"},
      {"Пример", example + " со знаком подачи варианта; числа записаны с десятичной "
                           "запятой, программа же пишет Los с разделителем из региональных "
                           "настроек пользователя"},
      {"Эскиз",
       "условный, положений и направлений на станке не задает: круговая стрелка — "
       "вращение фрезы, прямая — знак подачи (вверх +S, вниз " +
           minus +
           "S), штриховка — направление витков фрезы и зубьев колеса, зеленая "
           "стрелка — порядок резания (зубья со знаком минус — слева от зуба 0)"},
  };
  QString html = "<table cellspacing=0 cellpadding=1>";
  for (const auto& [term, meaning] : terms)
    html += "<tr><td width=112><b>" + term + "</b></td><td>" + meaning + "</td></tr>";
  return html + "</table>";
}

}  // namespace

QImage DrawHelicalChart(const HelicalChart& chart) {
  QImage image = BlankChart(chart.Width, chart.Height);
  QPainter painter(&image);
  DrawTitleAndLegend(painter, chart.Title, "Косозубые колеса: схемы обработки", chart.Legend,
                     LegendHtml());

  for (const Heading& heading : chart.Headings) DrawHeading(painter, heading);
  for (const HelicalCard& card : chart.Cards) DrawCard(painter, card);
  for (const FormulaLine& line : chart.Formulas) DrawFormula(painter, line);
  return image;
}

}  // namespace charts
