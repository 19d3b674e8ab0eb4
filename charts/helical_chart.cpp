// The helical-gear chart: for every variant a card with a schematic sketch, the set-up in
// words and a worked example; the mirror variants of a pair one under the other with their
// shared formula below.
#include <QPainter>
#include <utility>

#include "charts/draw.h"
#include "charts/painting.h"
#include "drawing/painting.h"
#include "drawing/sketch.h"
#include "presentation/words.h"

namespace charts {

namespace {

const QColor kExampleFill(0xee, 0xf4, 0xea);
const QColor kFormulaFill(0xf1, 0xf3, 0xf6);

constexpr presentation::Language kRussian = presentation::Language::Russian;

QString SignedS(int sign) {
  return QString::fromUtf8(presentation::FeedSignWord(sign, kRussian));
}

QString HandWords(int hand) {
  return QString::fromUtf8(presentation::HandWord(hand, kRussian)) +
         (hand > 0 ? QString(" (+1)") : QString(" (") + QChar(0x2212) + "1)");
}

// "L_in" as L with the subscript "in".
QString LosHtml(calc::TLosVector los) {
  const QString word = QString::fromUtf8(presentation::LosVectorWord(los));
  const qsizetype bar = word.indexOf('_');
  return word.left(bar) + "<sub>" + word.mid(bar + 1) + "</sub>";
}

void DrawSetup(QPainter& painter, const QRect& area, const calc::TVariantInfo& v) {
  const struct {
    QString Label;
    QString Value;
  } rows[kSetupLineCount] = {
      {"Вращение фрезы",
       "<b>" + QString::fromUtf8(presentation::RotationWord(v.Rotation, kRussian)) + "</b>"},
      {"Подача", "<b>" + QString::fromUtf8(presentation::FeedWord(v.Feed, kRussian)) + ", " +
                     SignedS(v.FeedSign) + "</b>"},
      {"Фреза, K0", "<b>" + HandWords(v.K0) + "</b>"},
      {"Колесо, K1", "<b>" + HandWords(v.K1) + "</b>"},
      {"Резание", "<b>" +
                      drawing::WithMinusSign(QString::fromStdString(
                          presentation::CuttingSequence(v.CutFrom, v.CutTo, kRussian))) +
                      "</b>"},
      {"Los", "<b>" + LosHtml(v.Los) + "</b>"},
  };
  const int rowHeight = area.height() / kSetupLineCount;
  const int valueX = area.left() + 128;
  const QFont font = drawing::Font(kBodyTextSize);
  for (int i = 0; i < kSetupLineCount; ++i) {
    const int y = area.top() + i * rowHeight;
    painter.setFont(font);
    painter.setPen(kMuted);
    drawing::DrawText(painter, QRect(area.left(), y, valueX - area.left() - 6, rowHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, rows[i].Label);
    painter.setPen(kInk);
    drawing::DrawRichText(painter, QRect(valueX, y + 2, area.right() + 1 - valueX, rowHeight - 2),
                          font, rows[i].Value);
  }
}

void DrawExample(QPainter& painter, const QRect& area, const ExampleResult& example) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kExampleFill);
  painter.drawRoundedRect(area, 4, 4);
  const calc::TPlungeInput& in = example.Input;
  painter.setPen(kInk);
  drawing::DrawRichText(painter, area.adjusted(8, 3, -8, 0), drawing::Font(kBodyTextSize),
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
  painter.setFont(drawing::Font(17, true));
  drawing::DrawText(painter, ToRect(card.Caption), Qt::AlignLeft | Qt::AlignVCenter,
                    QString("Вариант %1").arg(card.Variant->Number));
  drawing::DrawSketch(painter, ToRect(card.Sketch), *card.Variant);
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
  painter.setFont(drawing::Font(14, true));
  drawing::DrawText(
      painter, box.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
      "Фреза " + QString::fromUtf8(presentation::RotationWord(heading.Rotation, kRussian)) + ": " +
          QString::fromUtf8(presentation::FeedWord(calc::TFeedDirection::Conventional, kRussian)) +
          " подача " + SignedS(conventional) + ", " +
          QString::fromUtf8(presentation::FeedWord(calc::TFeedDirection::Climb, kRussian)) + " " +
          SignedS(climb));
}

void DrawFormula(QPainter& painter, const FormulaLine& line) {
  const QRect box = ToRect(line.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFormulaFill);
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(kInk);
  drawing::DrawRichText(painter, box.adjusted(8, 4, -8, -4), drawing::Font(kBodyTextSize),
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
  const QString hands = "+1 " + QString::fromUtf8(presentation::HandWord(+1, kRussian)) + ", " +
                        minus + "1 " + QString::fromUtf8(presentation::HandWord(-1, kRussian));
  const std::pair<QString, QString> terms[] = {
      {"z", "число зубьев колеса"},
      {"β1", "угол наклона зубьев колеса, град"},
      {"m", "модуль, мм"},
      {"S", "осевая подача, мм/об; ее знак задает направление подачи"},
      {"K0", "направление витков фрезы: " + hands},
      {"K1", "направление зубьев колеса: " + hands},
      {QString::fromStdString(
           presentation::CuttingSequence((minus + "A").toStdString(), "+B", kRussian)),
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
