/*
 * Makes one pass over the SVG, holding back the current sequence of text elements until one comes
 * that cannot continue it. The sequence is then written as one element with the first one's
 * attributes, and what lies between sequences is copied as it stands. Texts are compared with the
 * labels unescaped and are escaped again on writing.
 */
#include "ui/views/SvgText.h"

#include <QRegularExpression>
#include <QString>

namespace {

QString Unescaped(QString text) {
  // The four that Qt escapes in text, ampersand last.
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  // Done first, this would turn "&amp;lt;" into "&lt;" and then into "<", though the label reads
  // "&lt;".
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

bool StartsALabel(const QString& text, const QStringList& labels) {
  for (const QString& label : labels)
    if (label.startsWith(text)) return true;
  return false;
}

}  // namespace

QByteArray JoinTextRuns(const QByteArray& svg, const QStringList& labels) {
  // Qt writes each run as <text STYLE x="…" y="…" FONT>TEXT</text>.
  static const QRegularExpression run(
      QStringLiteral(R"re(<text ([^>]*?)x="([^"]*)" y="([^"]*)"([^>]*)>([^<]*)</text>)re"));
  const QString in = QString::fromUtf8(svg);
  QString out;
  out.reserve(in.size());
  qsizetype copied = 0;
  QRegularExpressionMatchIterator runs = run.globalMatch(in);
  QRegularExpressionMatch first, last;
  QString text;  // of the sequence so far, unescaped
  auto flush = [&] {
    if (!first.hasMatch()) return;
    out += QStringView(in).mid(copied, first.capturedStart() - copied);
    // The five arguments go in together, so a "%1" inside a label is not taken for a place to
    // fill.
    out += QStringLiteral("<text %1x=\"%2\" y=\"%3\"%4>%5</text>")
               .arg(first.captured(1), first.captured(2), first.captured(3), first.captured(4),
                    text.toHtmlEscaped());
    copied = last.capturedEnd();
    first = {};
  };
  while (runs.hasNext()) {
    const QRegularExpressionMatch next = runs.next();
    const QString nextText = Unescaped(next.captured(5));
    // For the label "z = 40", "z" followed by " = 40" is joined; "z" followed by "x" starts a new
    // sequence.
    const bool continues =
        first.hasMatch() &&
        QStringView(in)
            .mid(last.capturedEnd(), next.capturedStart() - last.capturedEnd())
            .trimmed()
            .isEmpty() &&
        next.captured(1) == first.captured(1) && next.captured(3) == first.captured(3) &&
        next.captured(4) == first.captured(4) && StartsALabel(text + nextText, labels);
    if (continues) {
      text += nextText;
      last = next;
      continue;
    }
    flush();
    first = last = next;
    text = nextText;
  }
  flush();
  out += QStringView(in).mid(copied);
  return out.toUtf8();
}
