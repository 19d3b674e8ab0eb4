/*
 * Shared drawing steps of the charts: catalogue texts as plain or HTML-escaped strings, a blank
 * canvas, and the title with its legend. DrawTitleAndLegend also leaves its antialiasing hints,
 * pen and title font on the painter, so what is drawn next starts from them.
 */
#include "charts/painting.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "drawing/painting.h"

namespace charts {

QRect ToRect(const Area& box) {
  return QRect(box.X, box.Y, box.Width, box.Height);
}

QString TextOf(presentation::TextId id, presentation::Language language) {
  return QString::fromUtf8(presentation::Text(id, language));
}

QString HtmlOf(presentation::TextId id, presentation::Language language) {
  return TextOf(id, language).toHtmlEscaped();
}

QImage BlankChart(int width, int height) {
  // A new QImage holds uninitialised pixels, so the fill has to come before any painting.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void DrawTitleAndLegend(QPainter& painter, const Area& titleBox, const QString& title,
                        const Area& legendBox, const QString& legendHtml) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(kInk);
  painter.setFont(drawing::Font(22, true));
  drawing::DrawText(painter, ToRect(titleBox), Qt::AlignLeft | Qt::AlignVCenter, title);
  drawing::DrawRichText(painter, ToRect(legendBox), drawing::Font(kBodyTextSize), legendHtml);
}

QString FormulaHtml(const calc::TFormulaPair& pair) {
  return drawing::WithMinusSign(QString::fromUtf8(pair.Formula).toHtmlEscaped());
}

QString SignedNumber(double value) {
  // The sign is dropped here and put back below: -2 becomes U+2212 and "2", while 0 and above get
  // a plus.
  const QString digits = QString::number(std::abs(value), 'g', 15);
  if (value < 0) return QChar(0x2212) + digits;
  return "+" + digits;
}

}  // namespace charts
