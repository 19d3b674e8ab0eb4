// The spur-gear chart: a table of the formula pairs with the inputs each formula uses and a
// worked example computed by the model.
#include <QPainter>
#include <cstring>

#include "charts/draw.h"
#include "charts/painting.h"
#include "drawing/painting.h"

namespace charts {

namespace {

using presentation::Language;
using presentation::TextId;

// Insets a cell by 6 pixels on each side, so its text keeps off the grid lines: a cell 100 wide
// leaves 88 for the text.
QRect Padded(const Area& box) {
  return ToRect(box).adjusted(6, 6, -6, -6);
}

void DrawHeader(QPainter& painter, const SpurChart& chart) {
  // The header has no cell boxes of its own and takes its columns from the first row, so the chart
  // must have at least one row.
  const SpurRow& first = chart.Rows.front();
  const QRect header = ToRect(chart.Header);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kHeadingFill);
  painter.drawRect(header);

  // X and width come from the row's cell, top and height from the header band, with the same
  // 6-pixel inset as Padded.
  auto column = [&](const Area& cell) {
    return QRect(cell.X, header.top(), cell.Width, header.height()).adjusted(6, 6, -6, -6);
  };
  const Language language = chart.TextLanguage;
  painter.setPen(kInk);
  painter.setFont(drawing::Font(kBodyTextSize, true));
  drawing::DrawText(painter, column(first.Variants), Qt::AlignCenter,
                    TextOf(TextId::SpurChartVariantsColumn, language));
  drawing::DrawText(painter, column(first.Formula), Qt::AlignLeft | Qt::AlignVCenter,
                    TextOf(TextId::SpurChartLosColumn, language));
  drawing::DrawText(painter, column(first.Inputs), Qt::AlignCenter,
                    TextOf(TextId::SpurChartInputsColumn, language));
  // The example's fixed inputs over both of its columns, the feed of each column below.
  const QRect examples = column(first.ExampleCells[0]).united(column(first.ExampleCells[1]));
  // The caption gets the upper half of the header and the feeds the lower one.
  const int half = examples.height() / 2;
  drawing::DrawText(painter, examples.adjusted(0, 0, 0, -half), Qt::AlignCenter,
                    TextOf(TextId::SpurChartExampleColumn, language)
                        .arg(kSpurExampleTeeth)
                        .arg(kSpurExampleModule));
  // Feed i is written over ExampleCells[i], so the order of the feeds must be that of the example
  // columns.
  for (size_t i = 0; i < kSpurExampleFeeds.size(); ++i)
    drawing::DrawText(painter, column(first.ExampleCells[i]).adjusted(0, half, 0, 0),
                      Qt::AlignCenter, "S = " + SignedNumber(kSpurExampleFeeds[i]));
}

void DrawRow(QPainter& painter, const SpurRow& row, bool stripe, Language language) {
  // The stripe is painted before the texts, because a fill drawn later would cover them.
  if (stripe) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelFill);
    painter.drawRect(ToRect(row.Box));
  }
  painter.setPen(kInk);
  painter.setFont(drawing::Font(15, true));
  drawing::DrawText(
      painter, Padded(row.Variants), Qt::AlignCenter,
      TextOf(TextId::SpurChartVariantPair, language).arg(row.Pair->First).arg(row.Pair->Second));
  drawing::DrawRichText(painter, Padded(row.Formula), drawing::Font(kBodyTextSize),
                        FormulaHtml(*row.Pair), true);

  painter.setFont(drawing::Font(kBodyTextSize));
  // A formula that divides by z has no value for z = 0.
  const bool dividesByZ = std::strstr(row.Pair->Formula, "/z") != nullptr;
  drawing::DrawText(
      painter, Padded(row.Inputs), Qt::AlignCenter,
      QString(row.UsesFeed ? "z, m, S" : "z, m") +
          (dividesByZ ? "\n" + TextOf(TextId::SpurChartDividesByTeeth, language) : QString()));
  if (row.UsesFeed) {
    for (size_t i = 0; i < row.Examples.size(); ++i)
      drawing::DrawText(painter, Padded(row.ExampleCells[i]), Qt::AlignCenter,
                        QString::fromStdString(row.Examples[i].Text));
  } else {
    // One value for both feeds: the formula does not read S.
    const QRect both = Padded(row.ExampleCells[0]).united(Padded(row.ExampleCells[1]));
    // One text sits at the bottom of the upper half and the other at the top of the lower half, so
    // the two lines meet in the middle of the joined cell.
    const int half = both.height() / 2;
    drawing::DrawText(painter, both.adjusted(0, 0, 0, -half), Qt::AlignHCenter | Qt::AlignBottom,
                      QString::fromStdString(row.Examples[0].Text));
    // The muted pen stays on the painter; the next DrawRow and DrawGrid set their own.
    painter.setPen(kMuted);
    drawing::DrawText(painter, both.adjusted(0, half, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                      TextOf(TextId::SpurChartAnyFeed, language));
  }
}

void DrawGrid(QPainter& painter, const SpurChart& chart) {
  const QRect table = ToRect(chart.Header).united(ToRect(chart.Rows.back().Box));
  painter.setPen(QPen(kLineColor, 1));
  painter.setBrush(Qt::NoBrush);
  for (const SpurRow& row : chart.Rows)
    painter.drawLine(QPointF(table.left(), row.Box.Y + 0.5),
                     QPointF(table.left() + table.width(), row.Box.Y + 0.5));
  // The vertical lines run the full height at the first row's positions, which fit only while the
  // other rows have the same columns.
  const SpurRow& first = chart.Rows.front();
  for (const Area* cell : {&first.Formula, &first.Inputs, &first.ExampleCells[0]})
    painter.drawLine(QPointF(cell->X + 0.5, table.top()),
                     QPointF(cell->X + 0.5, table.top() + table.height()));
  // The second example column: split under the shared caption, and in the rows that use S.
  const double split = first.ExampleCells[1].X + 0.5;
  // Starts 2 pixels below the middle of the header, so the line does not cut through the caption
  // shared by both example columns.
  painter.drawLine(QPointF(split, table.top() + chart.Header.Height / 2 + 2),
                   QPointF(split, chart.Header.Bottom()));
  for (const SpurRow& row : chart.Rows)
    if (row.UsesFeed) painter.drawLine(QPointF(split, row.Box.Y), QPointF(split, row.Box.Bottom()));
  // The frame comes last and covers the outer ends of the grid lines.
  painter.setPen(QPen(kLineColor, 1.5));
  painter.drawRect(QRectF(table).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

// The order matters: the title step turns on the antialiasing that the half-pixel lines count on,
// and the grid follows the header and rows because their fills would paint over it.
void PaintSpurChart(QPainter& painter, const SpurChart& chart) {
  DrawTitleAndLegend(painter, chart.Title, TextOf(TextId::SpurChartTitle, chart.TextLanguage),
                     chart.Legend, HtmlOf(TextId::SpurChartLegend, chart.TextLanguage));

  DrawHeader(painter, chart);
  // Rows count from 0, so the second, fourth and so on are striped and the one under the heading
  // band stays white.
  for (size_t i = 0; i < chart.Rows.size(); ++i)
    DrawRow(painter, chart.Rows[i], i % 2 == 1, chart.TextLanguage);
  DrawGrid(painter, chart);
}

}  // namespace charts
