#include "ui/windows/FeedPlot.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/windows/FeedSweep.h"
#include "ui/windows/Messages.h"

namespace {

// One colour per formula pair, so that the pieces of a broken curve keep theirs.
const QColor kColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                           QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                           QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                           QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};

// The axes write their numbers with the program's decimal separator where a locale has it.
QLocale NumberLocale() {
  QLocale locale =
      calc::DecimalPoint == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

QString PairName(const calc::TFormulaPair& pair) {
  return QStringLiteral("%1/%2").arg(pair.First).arg(pair.Second);
}

// A round tick step (1, 2 or 5 times a power of ten) for about six intervals over a range of
// twice halfSpan; 0 where no such step exists, and the axis keeps its fixed number of ticks.
double SetTicks(QValueAxis* axis, double halfSpan) {
  const double raw = halfSpan / 3.0;
  if (!(raw > 0) || !std::isfinite(raw)) {
    axis->setTickType(QValueAxis::TicksFixed);
    return 0.0;
  }
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10.0 * power;
  for (double factor : {1.0, 2.0, 5.0})
    if (raw <= factor * power * 1.0000001) {
      step = factor * power;
      break;
    }
  if (!std::isfinite(step) || step <= 0) {
    axis->setTickType(QValueAxis::TicksFixed);
    return 0.0;
  }
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0.0);
  axis->setTickInterval(step);
  return step;
}

void MarkError(QLineEdit* edit, bool error) {
  edit->setStyleSheet(error ? QStringLiteral("QLineEdit { background: #ffe0e0; }") : QString());
}

}  // namespace

FeedPlot::FeedPlot(calc::TGearType gear, const calc::TPlungeInput& input, const QString& caption,
                   QWidget* parent)
    : QWidget(parent), gear_(gear), input_(input) {
  auto* chart = new QChart;
  chart->setTitle(caption);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setLocalizeNumbers(true);
  chart->setLocale(NumberLocale());
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setShowToolTips(true);
  auto* axisX = new QValueAxis;
  axisX->setTitleText(QStringLiteral("S, мм/об"));
  auto* axisY = new QValueAxis;
  axisY->setTitleText(QStringLiteral("Los, мм"));
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);

  View = new QChartView(chart, this);
  View->setRenderHint(QPainter::Antialiasing);
  View->setMinimumSize(480, 300);

  edtFrom = new QLineEdit(this);
  edtTo = new QLineEdit(this);
  for (QLineEdit* edit : {edtFrom, edtTo}) {
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0000,0000")) + 16);
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (edtFrom->text() != drawnFrom_ || edtTo->text() != drawnTo_) Replot();
    });
  }
  lblRangeError = new QLabel(this);
  QPalette red = lblRangeError->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  lblRangeError->setPalette(red);
  btnPlot = new QPushButton(QStringLiteral("Построить"), this);
  btnSavePng = new QPushButton(QStringLiteral("Сохранить PNG…"), this);
  btnSaveSvg = new QPushButton(QStringLiteral("Сохранить SVG…"), this);
  for (QPushButton* button : {btnPlot, btnSavePng, btnSaveSvg}) button->setAutoDefault(false);
  connect(btnPlot, &QPushButton::clicked, this, [this] { Guarded([this] { Replot(); }); });
  connect(btnSavePng, &QPushButton::clicked, this, [this] { AskAndSave(false); });
  connect(btnSaveSvg, &QPushButton::clicked, this, [this] { AskAndSave(true); });

  auto* range = new QHBoxLayout;
  auto* from = new QLabel(QStringLiteral("Подача S от"), this);
  from->setBuddy(edtFrom);
  range->addWidget(from);
  range->addWidget(edtFrom);
  range->addWidget(new QLabel(QStringLiteral("до"), this));
  range->addWidget(edtTo);
  range->addWidget(new QLabel(QStringLiteral("мм/об"), this));
  range->addWidget(btnPlot);
  range->addWidget(lblRangeError, 1);
  range->addWidget(btnSavePng);
  range->addWidget(btnSaveSvg);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(range);
  layout->addWidget(View, 1);

  // The input's own feed, three millimetres per revolution either way.
  edtFrom->setText(FeedText(input_.Feed - 3.0));
  edtTo->setText(FeedText(input_.Feed + 3.0));
  Replot();
}

QChart* FeedPlot::Chart() const {
  return View->chart();
}

bool FeedPlot::Replot() {
  double from = 0.0, to = 0.0;
  const bool fromOk = ReadFeed(edtFrom->text(), &from);
  const bool toOk = ReadFeed(edtTo->text(), &to);
  MarkError(edtFrom, !fromOk);
  MarkError(edtTo, !toOk);
  if (!fromOk || !toOk) {
    lblRangeError->setText(QString::fromUtf8(calc::InputErrorText));
    return false;
  }
  if (!(from < to)) {
    MarkError(edtFrom, true);
    MarkError(edtTo, true);
    lblRangeError->setText(QStringLiteral("Начало диапазона должно быть меньше конца"));
    return false;
  }
  lblRangeError->clear();
  from_ = from;
  to_ = to;
  drawnFrom_ = edtFrom->text();
  drawnTo_ = edtTo->text();
  Draw();
  return true;
}

void FeedPlot::Draw() {
  QChart* chart = Chart();
  chart->removeAllSeries();
  QAbstractAxis* axisX = chart->axes(Qt::Horizontal).value(0);
  auto* axisY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));

  const std::vector<TFeedCurve> curves = SweepFeed(gear_, input_, FeedSamples(from_, to_, kPoints));
  const bool feedShown = from_ <= input_.Feed && input_.Feed <= to_;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  auto* atFeed = new QScatterSeries;
  atFeed->setObjectName(QStringLiteral("atFeed"));
  atFeed->setMarkerSize(7.0);
  atFeed->setColor(Qt::black);
  atFeed->setBorderColor(Qt::white);

  std::vector<QAbstractSeries*> added;
  for (size_t i = 0; i < curves.size(); ++i) {
    const TFeedCurve& curve = curves[i];
    const QColor colour = kColours[i % std::size(kColours)];
    // The legend names the pair and its value at the input's feed.
    const QString name =
        PairName(*curve.Pair) + QStringLiteral(": ") + QString::fromStdString(curve.AtFeedText);
    // A pair with no point still gets its legend entry, to say why its curve is missing.
    const size_t pieces = std::max<size_t>(curve.Segments.size(), 1);
    for (size_t s = 0; s < pieces; ++s) {
      auto* series = new QLineSeries;
      series->setProperty("pair", PairName(*curve.Pair));
      series->setProperty("variant", curve.Pair->First);
      series->setName(name);
      QPen pen(colour, 2.0);
      series->setPen(pen);
      if (s < curve.Segments.size()) {
        const TSegment& points = curve.Segments[s];
        series->replace(QList<QPointF>(points.begin(), points.end()));
        for (const QPointF& p : points) {
          low = std::min(low, p.y());
          high = std::max(high, p.y());
        }
      }
      connect(series, &QLineSeries::hovered, this, [this, series](const QPointF& p, bool on) {
        if (on)
          QToolTip::showText(QCursor::pos(), HoverText(series, p), View);
        else
          QToolTip::hideText();
      });
      chart->addSeries(series);
      added.push_back(series);
      if (s > 0)
        for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    }
    if (feedShown && curve.AtFeedSucceeded) {
      atFeed->append(input_.Feed, curve.AtFeed);
      low = std::min(low, curve.AtFeed);
      high = std::max(high, curve.AtFeed);
    }
  }

  if (!(low <= high)) {
    low = 0.0;
    high = 1.0;
  }
  // Ticks at round steps from zero: the feed axis keeps exactly the range asked for, the Los
  // axis is widened to whole steps.
  const double span = high / 2 - low / 2;  // halves: no overflow for far-apart ends
  const double pad = span > 0 ? span * 0.1 : std::max(1.0, std::fabs(high) * 0.05);
  low -= pad;
  high += pad;
  axisX->setRange(from_, to_);
  if (auto* x = qobject_cast<QValueAxis*>(axisX)) SetTicks(x, to_ / 2 - from_ / 2);
  const double step = SetTicks(axisY, high / 2 - low / 2);
  if (step > 0 && std::isfinite(std::floor(low / step) * step) &&
      std::isfinite(std::ceil(high / step) * step)) {
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
  }
  axisY->setRange(low, high);

  if (feedShown) {
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("feedLine"));
    line->setName(QStringLiteral("S = ") + FeedText(input_.Feed) + QStringLiteral(" мм/об"));
    QPen pen(QColor(0x50, 0x50, 0x50), 1.0, Qt::DashLine);
    line->setPen(pen);
    line->append(input_.Feed, axisY->min());
    line->append(input_.Feed, axisY->max());
    chart->addSeries(line);
    added.push_back(line);
    chart->addSeries(atFeed);
    added.push_back(atFeed);
    for (QLegendMarker* marker : chart->legend()->markers(atFeed)) marker->setVisible(false);
  } else {
    delete atFeed;
  }
  for (QAbstractSeries* series : added) {
    series->attachAxis(axisX);
    series->attachAxis(axisY);
  }
}

QString FeedPlot::HoverText(const QXYSeries* series, const QPointF& point) {
  const QList<QPointF> points = series->points();
  if (points.isEmpty()) return {};
  const auto nearest =
      std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
        return std::fabs(a.x() - point.x()) < std::fabs(b.x() - point.x());
      });
  return QStringLiteral("Варианты %1\nS = %2 мм/об\nLos = %3")
      .arg(series->property("pair").toString(), FeedText(nearest->x()),
           QString::fromStdString(calc::FormatResultText(nearest->y())));
}

void FeedPlot::SavePng(const QString& path) const {
  if (!View->grab().save(path, "PNG"))
    throw base::Exception("Cannot create file \"" + path.toStdString() + "\"");
}

void FeedPlot::SaveSvg(const QString& path) const {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(View->size());
  svg.setViewBox(QRect(QPoint(0, 0), View->size()));
  svg.setTitle(Chart()->title());
  QPainter painter;
  if (!painter.begin(&svg))
    throw base::Exception("Cannot create file \"" + path.toStdString() + "\"");
  View->scene()->render(&painter, QRectF(QPointF(0, 0), View->size()), View->sceneRect());
  painter.end();
}

void FeedPlot::AskAndSave(bool svg) {
  Guarded([&] {
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить график"), QStringLiteral("график") + suffix,
        svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    svg ? SaveSvg(path) : SavePng(path);
  });
}
