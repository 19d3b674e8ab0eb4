// The spur-gear chart: the variant numbers in their pairs with the formula each pair selects.
#include <QPainter>

#include "charts/draw.h"
#include "charts/painting.h"

namespace charts {

QImage DrawSpurChart(const TChartLayout& layout) {
  QImage image = BlankChart(layout);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  painter.setPen(Ink);
  painter.setFont(ChartFont(26, true));
  DrawText(painter, ToRect(layout.Title), Qt::AlignLeft | Qt::AlignVCenter,
           "Прямозубые колеса: варианты обработки");
  DrawRichText(painter, ToRect(layout.Legend), ChartFont(15),
               "Варианты одной строки считаются по одной формуле: z — число зубьев, "
               "m — модуль, мм, S — осевая подача, мм/об.");

  for (const TVariantPanel& panel : layout.Panels) {
    const QRect box = ToRect(panel.Box);
    painter.setPen(QPen(QColor(0x8a, 0x96, 0xa8), 1.5));
    painter.setBrush(QColor(0xf7, 0xf9, 0xfc));
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(Ink);
    painter.setFont(ChartFont(28, true));
    DrawText(painter, box, Qt::AlignCenter, QString("Вариант %1").arg(panel.Variant));
  }
  painter.setPen(Ink);
  DrawFormulaLines(painter, layout, 17);
  return image;
}

}  // namespace charts
