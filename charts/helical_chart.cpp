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

using presentation::Language;
using presentation::TextId;

QString SignedS(int sign, Language language) {
  return QString::fromUtf8(
      presentation::FeedSignWord(sign, language, presentation::Spelling::Shown));
}

// A positive hand gives its word and " (+1)"; any other value gets " (−1)", written with the real
// minus sign U+2212 instead of a hyphen.
QString HandWords(int hand, Language language) {
  return QString::fromUtf8(presentation::HandWord(hand, language, presentation::Spelling::Shown)) +
         (hand > 0 ? QString(" (+1)") : QString(" (") + QChar(0x2212) + "1)");
}

QString Rotation(calc::THobRotation rotation, Language language) {
  return QString::fromUtf8(
      presentation::RotationWord(rotation, language, presentation::Spelling::Shown));
}

QString Feed(calc::TFeedDirection feed, Language language) {
  return QString::fromUtf8(presentation::FeedWord(feed, language));
}

// "L_in" as L with the subscript "in".
QString LosHtml(calc::TLosVector los) {
  const QString word = QString::fromUtf8(presentation::LosVectorWord(los));
  // For "L_in" bar is 1, so left(1) is "L" and mid(2) is "in". The word must contain an
  // underscore: with bar at -1 both left() and mid() would return the whole word.
  const qsizetype bar = word.indexOf('_');
  return word.left(bar) + "<sub>" + word.mid(bar + 1) + "</sub>";
}

// Draws the set-up as two columns in rows of equal height, labels in the first labelWidth pixels
// and values in the rest.
void DrawSetup(QPainter& painter, const QRect& area, int labelWidth, const calc::TVariantInfo& v,
               Language language) {
  // Label is drawn as plain text but Value as rich text, which is why the plain words placed in a
  // Value are escaped first. The order here is the order on the card, and a row more or less has
  // to go with a change of kSetupLineCount, which also divides the height.
  const struct {
    QString Label;
    QString Value;
  } rows[kSetupLineCount] = {
      {TextOf(TextId::HelicalChartRotationLine, language),
       "<b>" + Rotation(v.Rotation, language).toHtmlEscaped() + "</b>"},
      {TextOf(TextId::HelicalChartFeedLine, language),
       "<b>" + Feed(v.Feed, language).toHtmlEscaped() + ", " + SignedS(v.FeedSign, language) +
           "</b>"},
      {TextOf(TextId::HelicalChartHobHandLine, language),
       "<b>" + HandWords(v.K0, language).toHtmlEscaped() + "</b>"},
      {TextOf(TextId::HelicalChartGearHandLine, language),
       "<b>" + HandWords(v.K1, language).toHtmlEscaped() + "</b>"},
      {TextOf(TextId::HelicalChartSequenceLine, language),
       "<b>" +
           drawing::WithMinusSign(QString::fromStdString(
               presentation::CuttingSequence(v.CutFrom, v.CutTo, language))) +
           "</b>"},
      {"Los", "<b>" + LosHtml(v.Los) + "</b>"},
  };
  // The layout gives this area the sketch's height, 6 x 22 = 132 pixels, so each row gets 22 and
  // the integer division loses nothing.
  const int rowHeight = area.height() / kSetupLineCount;
  const int valueX = area.left() + labelWidth;
  const QFont font = drawing::Font(kBodyTextSize);
  for (int i = 0; i < kSetupLineCount; ++i) {
    const int y = area.top() + i * rowHeight;
    painter.setFont(font);
    painter.setPen(kMuted);
    // Six pixels are left free between the label and the value column.
    drawing::DrawText(painter, QRect(area.left(), y, valueX - area.left() - 6, rowHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, rows[i].Label);
    painter.setPen(kInk);
    // QRect::right() is the last pixel inside the area, hence the + 1 to reach the full width. The
    // box starts two pixels lower and is two pixels shorter, so it still ends on the row's lower
    // edge.
    drawing::DrawRichText(painter, QRect(valueX, y + 2, area.right() + 1 - valueX, rowHeight - 2),
                          font, rows[i].Value);
  }
}

// Prints the inputs stored with the example and the result text the layout has already computed,
// so nothing is calculated here and the two cannot disagree.
void DrawExample(QPainter& painter, const QRect& area, const ExampleResult& example,
                 Language language) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kExampleFill);
  painter.drawRoundedRect(area, 4, 4);
  const calc::TPlungeInput& in = example.Input;
  painter.setPen(kInk);
  // The two strings number their place markers separately: each chain of arg() calls is finished
  // before + joins them, so the second one starts again at %1.
  drawing::DrawRichText(
      painter, area.adjusted(8, 3, -8, 0), drawing::Font(kBodyTextSize),
      HtmlOf(TextId::HelicalChartExample, language)
              .arg(in.Teeth)
              .arg(QString::fromStdString(calc::FormatInputText(in.HelixAngle, '.')))
              .arg(QString::fromStdString(calc::FormatInputText(in.Module, '.')))
              .arg(SignedNumber(in.Feed)) +
          QString("&nbsp; <b>Los = %1</b>")
              .arg(QString::fromStdString(example.Text).toHtmlEscaped()));
}

void DrawCard(QPainter& painter, const HelicalChart& chart, const HelicalCard& card) {
  // The filled panel has to be painted first, as it would cover anything already drawn in the
  // card.
  painter.setPen(QPen(kLineColor, 1.5));
  painter.setBrush(kPanelFill);
  // The 1.5 pixel pen is centred on the outline, so an inset of half its width, 0.75, keeps the
  // whole border inside the card's box.
  painter.drawRoundedRect(QRectF(ToRect(card.Box)).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);

  const Language language = chart.TextLanguage;
  painter.setPen(kInk);
  painter.setFont(drawing::Font(17, true));
  drawing::DrawText(painter, ToRect(card.Caption), Qt::AlignLeft | Qt::AlignVCenter,
                    TextOf(TextId::HelicalChartCard, language).arg(card.Variant->Number));
  drawing::DrawSketch(painter, ToRect(card.Sketch), *card.Variant, language);
  DrawSetup(painter, ToRect(card.Lines), chart.LabelWidth, *card.Variant, language);
  DrawExample(painter, ToRect(card.ExampleLine), card.Example, language);
}

void DrawHeading(QPainter& painter, const Heading& heading, Language language) {
  // The signs S carries in this group, taken from its variants.
  int conventional = 0;
  int climb = 0;
  for (const calc::TVariantInfo& v : calc::HelicalVariantInfo) {
    // A later variant overwrites the sign of an earlier one, so the heading relies on all variants
    // with the same rotation and feed direction carrying the same FeedSign. A direction without a
    // variant would leave 0.
    if (v.Rotation != heading.Rotation) continue;
    (v.Feed == calc::TFeedDirection::Conventional ? conventional : climb) = v.FeedSign;
  }
  const QRect box = ToRect(heading.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kHeadingFill);
  painter.drawRect(box);
  painter.setPen(kInk);
  painter.setFont(drawing::Font(14, true));
  // All five words go into one arg() call, which fills the markers in a single pass and does not
  // search the inserted words for further markers.
  drawing::DrawText(
      painter, box.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
      TextOf(TextId::HelicalChartHeading, language)
          .arg(Rotation(heading.Rotation, language),
               Feed(calc::TFeedDirection::Conventional, language), SignedS(conventional, language),
               Feed(calc::TFeedDirection::Climb, language), SignedS(climb, language)));
}

void DrawFormula(QPainter& painter, const FormulaLine& line, Language language) {
  const QRect box = ToRect(line.Box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFormulaFill);
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(kInk);
  // The inset matches the layout, which wraps the text at the inner width less 2 x 8 and makes the
  // box 17 pixels a line plus 8: two lines give 42, of which 34 remain for text. The formula is
  // appended after the arg() calls, so they only touch the caption.
  drawing::DrawRichText(painter, box.adjusted(8, 4, -8, -4), drawing::Font(kBodyTextSize),
                        "<b>" +
                            HtmlOf(TextId::HelicalChartFormula, language)
                                .arg(line.Pair->First)
                                .arg(line.Pair->Second) +
                            "</b>&nbsp; Los = " + FormulaHtml(*line.Pair));
}

// Every symbol the cards use, and what the sketch does and does not show.
QString LegendHtml(Language language) {
  const QString minus(QChar(0x2212));
  // Built from the constants the layout computes the cards with, so the legend follows a change to
  // them. It now reads "z = 40, β1 = 15, m = 3, S = ±2"; the sign is left open because each card
  // takes it from its variant.
  const QString example = QString("z = %1, β1 = %2, m = %3, S = ±%4")
                              .arg(kHelicalExampleTeeth)
                              .arg(kHelicalExampleHelix)
                              .arg(kHelicalExampleModule)
                              .arg(kHelicalExampleFeed);
  const QString hands =
      "+1 " +
      QString::fromUtf8(presentation::HandWord(+1, language, presentation::Spelling::Shown)) +
      ", " + minus + "1 " +
      QString::fromUtf8(presentation::HandWord(-1, language, presentation::Spelling::Shown));
  // Both columns are inserted into the table as HTML without escaping, so a term or meaning may
  // carry markup, as the L with its subscript does, and a literal < or & has to be written as an
  // entity. The sample sequence gets its U+2212 before CuttingSequence joins the parts, whereas
  // DrawSetup converts the joined text.
  const std::pair<QString, QString> terms[] = {
      {"z", HtmlOf(TextId::HelicalLegendTeeth, language)},
      {"β1", HtmlOf(TextId::HelicalLegendHelixAngle, language)},
      {"m", HtmlOf(TextId::HelicalLegendModule, language)},
      {"S", HtmlOf(TextId::HelicalLegendFeed, language)},
      {"K0", HtmlOf(TextId::HelicalLegendHobHand, language).arg(hands)},
      {"K1", HtmlOf(TextId::HelicalLegendGearHand, language).arg(hands)},
      {QString::fromStdString(
           presentation::CuttingSequence((minus + "A").toStdString(), "+B", language)),
       HtmlOf(TextId::HelicalLegendSequence, language)},
      {"Los", HtmlOf(TextId::HelicalLegendLos, language)
                  .arg(LosHtml(calc::TLosVector::In), LosHtml(calc::TLosVector::Out))},
      {HtmlOf(TextId::HelicalLegendExampleTerm, language),
       HtmlOf(TextId::HelicalLegendExample, language).arg(example)},
      {HtmlOf(TextId::HelicalLegendSketchTerm, language),
       HtmlOf(TextId::HelicalLegendSketch, language)},
  };
  // The table has to fit the height reserved by HelicalLegendLines in charts/layout.cpp: 19 lines
  // for Russian and 20 for English, at 17 pixels 323 and 340. That number is set by hand and not
  // measured from this text, so longer or additional entries need it raised too.
  QString html = "<table cellspacing=0 cellpadding=1>";
  for (const auto& [term, meaning] : terms)
    html += "<tr><td width=112><b>" + term + "</b></td><td>" + meaning + "</td></tr>";
  return html + "</table>";
}

}  // namespace

// Takes every position from the finished layout and only fills the boxes in, so the painter's
// device must have the chart's Width and Height.
void PaintHelicalChart(QPainter& painter, const HelicalChart& chart) {
  const Language language = chart.TextLanguage;
  DrawTitleAndLegend(painter, chart.Title, TextOf(TextId::HelicalChartTitle, language),
                     chart.Legend, LegendHtml(language));

  // The three lists can be painted in any order because their boxes do not overlap.
  for (const Heading& heading : chart.Headings) DrawHeading(painter, heading, language);
  for (const HelicalCard& card : chart.Cards) DrawCard(painter, chart, card);
  for (const FormulaLine& line : chart.Formulas) DrawFormula(painter, line, language);
}

}  // namespace charts
