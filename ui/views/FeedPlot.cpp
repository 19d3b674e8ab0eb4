#include "ui/views/FeedPlot.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgGenerator>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "presentation/catalogue.h"
#include "presentation/feed_plot.h"
#include "presentation/variant_table.h"
#include "ui/kit/Contrast.h"
#include "ui/views/PlotTicks.h"
#include "ui/views/SvgText.h"
#include "ui/windows/Messages.h"
#include "ui/windows/SaveFolder.h"
#include "ui/windows/UserFile.h"

namespace {

using presentation::TextId;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QColor Colour(const presentation::Rgb& rgb) {
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// The range and ticks of an axis, each tick labelled as the program writes numbers. The axis
// lays out exactly these ticks, whatever range it showed before.
void SetAxis(QCategoryAxis* axis, const PlotTicks& ticks, char point) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setRange(ticks.Low, ticks.High);
  axis->setStartValue(ticks.Low);
  for (const double value : ticks.Values)
    axis->append(QString::fromStdString(calc::FormatResultText(value, point, false)), value);
}

// The width of a field that shows `digits` digits, by the style's own measure of a field.
int FieldWidth(const QLineEdit* edit, int digits) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
  const QMargins margins = edit->textMargins();
  // QLineEdit keeps two pixels either side of its text, and one for the cursor.
  const int text = edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) +
                   margins.left() + margins.right() + 2 * 2 + 1;
  return edit->style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, edit->fontMetrics().height()),
                         edit)
      .width();
}

void MarkError(QLineEdit* edit, bool error) {
  // A light red under dark text, a dark red under light text.
  const QColor background =
      WithContrast(QColor(0xff, 0xe0, 0xe0), edit->palette().color(QPalette::Text));
  edit->setStyleSheet(error ? QStringLiteral("QLineEdit { background: %1; }").arg(background.name())
                            : QString());
}

}  // namespace

FeedPlot::FeedPlot(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                   QWidget* parent, presentation::Language language)
    : QWidget(parent), gear_(gear), input_(input), point_(point), language_(language) {
  auto text = [this](TextId id) { return QString::fromUtf8(presentation::Text(id, language_)); };
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setShowToolTips(true);
  auto* axisX = new QCategoryAxis;
  axisX->setTitleText(text(TextId::FeedAxis));
  auto* axisY = new QCategoryAxis;
  axisY->setTitleText(text(TextId::LosAxis));
  for (QCategoryAxis* axis : {axisX, axisY}) {
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setTruncateLabels(false);
  }
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);

  View = new QChartView(chart, this);
  // The room for the feed labels changes with the window.
  connect(chart, &QChart::plotAreaChanged, this, [this] {
    if (from_ < to_) SetFeedTicks();
  });
  View->setRenderHint(QPainter::Antialiasing);
  // Small enough that the window fits a screen of 640 x 480 (1280 x 960 at a scale of 2).
  View->setMinimumSize(320, 200);

  edtFrom = new QLineEdit(this);
  edtTo = new QLineEdit(this);
  for (QLineEdit* edit : {edtFrom, edtTo}) {
    // Twelve digits, whatever the message beside the fields needs: leaving a field draws
    // nothing, Enter draws as btnPlot does.
    edit->setFixedWidth(FieldWidth(edit, 12));
    connect(edit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Replot(); }); });
  }
  lblRangeError = new QLabel(this);
  lblRangeError->setWordWrap(true);
  lblRangeError->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  SetReadableTextColour(lblRangeError, QColor(0xb0, 0x00, 0x00));
  // Accelerators on distinct keys in both the Russian and the Latin layout, also against the
  // window's other buttons and tabs.
  btnPlot = new QPushButton(text(TextId::DrawButton), this);
  btnSavePng = new QPushButton(text(TextId::SavePngButton), this);
  btnSaveSvg = new QPushButton(text(TextId::SaveSvgButton), this);
  btnValues = new QPushButton(text(TextId::ValuesButton), this);
  btnValues->setCheckable(true);
  for (QPushButton* button : {btnPlot, btnSavePng, btnSaveSvg, btnValues})
    button->setAutoDefault(false);
  connect(btnPlot, &QPushButton::clicked, this, [this] { Guarded([this] { Replot(); }); });
  connect(btnSavePng, &QPushButton::clicked, this, [this] { AskAndSave(false); });
  connect(btnSaveSvg, &QPushButton::clicked, this, [this] { AskAndSave(true); });

  chkTime = new QCheckBox(text(TextId::TimeSwitch), this);
  chkTime->setEnabled(false);
  chkTime->setToolTip(text(TextId::TimeSwitchHint));
  connect(chkTime, &QCheckBox::toggled, this, [this] { Guarded([this] { Draw(); }); });
  auto* range = new QHBoxLayout;
  auto* from = new QLabel(text(TextId::RangeFrom), this);
  from->setBuddy(edtFrom);
  range->addWidget(from);
  range->addWidget(edtFrom);
  range->addWidget(new QLabel(text(TextId::RangeTo), this));
  range->addWidget(edtTo);
  range->addWidget(new QLabel(text(TextId::FeedUnit), this));
  range->addWidget(btnPlot);
  range->addStretch(1);
  // The message, the switch and the saving in a row of their own, so that the window stays
  // narrow enough for a small or highly scaled screen.
  auto* below = new QHBoxLayout;
  below->addWidget(chkTime);
  below->addWidget(lblRangeError, 1);
  below->addWidget(btnValues);
  below->addWidget(btnSavePng);
  below->addWidget(btnSaveSvg);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(range);
  layout->addLayout(below);
  pages_ = new QStackedWidget(this);
  pages_->addWidget(View);
  values_ = new QStandardItemModel(this);
  Values = new QTableView(this);
  Values->setModel(values_);
  Values->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Values->setTabKeyNavigation(false);
  Values->verticalHeader()->hide();
  Values->setAccessibleName(text(TextId::ValuesTableName));
  pages_->addWidget(Values);
  layout->addWidget(pages_, 1);
  connect(btnValues, &QPushButton::toggled, this,
          [this](bool on) { pages_->setCurrentWidget(on ? static_cast<QWidget*>(Values) : View); });

  // Names for assistive technologies: the second field has no caption of its own.
  edtFrom->setAccessibleName(text(TextId::RangeFromName));
  edtTo->setAccessibleName(text(TextId::RangeToName));
  View->setAccessibleName(text(TextId::PlotName));

  SetInputs(gear, input, point);
}

void FeedPlot::SetInputs(calc::TGearType gear, const calc::TPlungeInput& input, char point) {
  gear_ = gear;
  input_ = input;
  point_ = point;
  const QString caption = Q(presentation::InputsCaption(gear_, input_, point_, language_));
  Chart()->setTitle(caption);
  View->setAccessibleDescription(caption);
  const calc::FeedRangeEnds start = calc::PlotStartRange(input_.Feed);
  edtFrom->setText(Number(start.From));
  edtTo->setText(Number(start.To));
  Replot();
}

QChart* FeedPlot::Chart() const {
  return View->chart();
}

QString FeedPlot::Number(double value) const {
  return QString::fromStdString(calc::FormatResultText(value, point_, false));
}

bool FeedPlot::Replot() {
  // Read as the feed field is read; a feed beyond the double range is as unusable here.
  const calc::FeedReading fromReading = calc::ReadFeed(edtFrom->text().toStdString(), point_);
  const calc::FeedReading toReading = calc::ReadFeed(edtTo->text().toStdString(), point_);
  const bool fromOk = fromReading.Fault == calc::TFaultKind::None;
  const bool toOk = toReading.Fault == calc::TFaultKind::None;
  // A text that is no feed marks its field; an empty or reversed range, or one too wide or too
  // narrow to draw, both.
  const std::string refusal = presentation::PlotRangeError(fromReading, toReading, language_);
  MarkError(edtFrom, !fromOk || (toOk && !refusal.empty()));
  MarkError(edtTo, !toOk || (fromOk && !refusal.empty()));
  if (!refusal.empty()) {
    lblRangeError->setText(Q(refusal));
    return false;
  }
  lblRangeError->clear();
  from_ = fromReading.Feed;
  to_ = toReading.Feed;
  Draw();
  return true;
}

void FeedPlot::Draw() {
  QChart* chart = Chart();
  chart->removeAllSeries();
  auto* axisX = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  auto* axisY = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));

  const std::vector<double> feeds = calc::FeedSamples(from_, to_);
  const presentation::FeedPlotModel plot = presentation::MakeFeedPlot(
      gear_, input_, feeds, calc::SweepFeed(gear_, input_, feeds, point_),
      ShowsTime() ? &*time_ : nullptr, point_, language_);
  axisX->setTitleText(Q(plot.FeedAxis));
  axisY->setTitleText(Q(plot.ValueAxis));
  FillValues(plot);
  double low = std::numeric_limits<double>::infinity(), high = -low;
  auto* atFeed = new QScatterSeries;
  atFeed->setObjectName(QStringLiteral("atFeed"));
  atFeed->setMarkerSize(7.0);
  atFeed->setColor(Qt::black);
  atFeed->setBorderColor(Qt::white);

  std::vector<QAbstractSeries*> added;
  for (const presentation::PlotSeries& curve : plot.Series) {
    // The legend names the pair and its value at the input's feed; a pair whose feed direction
    // disagrees with S is dashed, and its name says so.
    const QString name = Q(curve.Label);
    // A pair with no point still gets its legend entry, to say why its curve is missing.
    const size_t pieces = std::max<size_t>(curve.Segments.size(), 1);
    for (size_t s = 0; s < pieces; ++s) {
      auto* series = new QLineSeries;
      series->setProperty("pair", Q(curve.Name));
      series->setProperty("variant", curve.Pair->First);
      series->setName(name);
      QPen pen(Colour(curve.Colour), 2.0);
      if (curve.Apart) pen.setStyle(Qt::DashLine);
      series->setPen(pen);
      if (s < curve.Segments.size()) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(curve.Segments[s].size()));
        for (const calc::FeedPoint& p : curve.Segments[s]) {
          points.append({p.Feed, p.Los});
          low = std::min(low, p.Los);
          high = std::max(high, p.Los);
        }
        series->replace(points);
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
    if (plot.FeedShown && curve.AtFeedSucceeded) {
      atFeed->append(plot.Feed, curve.AtFeed);
      low = std::min(low, curve.AtFeed);
      high = std::max(high, curve.AtFeed);
    }
  }

  if (!(low <= high)) {
    low = 0.0;
    high = 1.0;
  }
  // Ticks at round steps from zero: the feed axis keeps exactly the range asked for, the Los
  // axis is widened to whole steps. A flat or nearly flat set of curves still gets a range its
  // tick labels can tell apart.
  const double span = high / 2 - low / 2;  // halves: no overflow for far-apart ends
  const double least =
      std::max(std::max(std::fabs(low), std::fabs(high)) * 1e-12, calc::kNarrowestPlotWidth);
  const double pad = span > least ? span * 0.1 : std::max({1.0, std::fabs(high) * 0.05, least});
  low -= pad;
  high += pad;
  if (!std::isfinite(low)) low = -std::numeric_limits<double>::max();
  if (!std::isfinite(high)) high = std::numeric_limits<double>::max();
  SetFeedTicks();
  SetAxis(axisY, NiceTicks(low, high, true), point_);

  if (plot.FeedShown) {
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("feedLine"));
    line->setName(Q(plot.FeedLabel));
    QPen pen(Colour(plot.FeedColour), 1.0, Qt::DashLine);
    line->setPen(pen);
    line->append(plot.Feed, axisY->min());
    line->append(plot.Feed, axisY->max());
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

void FeedPlot::FillValues(const presentation::FeedPlotModel& plot) {
  // One row a sampled feed, one column a formula pair; a feed where a pair faults stays empty.
  values_->clear();
  QStringList header;
  for (const std::string& text : plot.ValueHeaders) header << Q(text);
  values_->setHorizontalHeaderLabels(header);
  for (size_t row = 0; row < plot.ValueRows.size(); ++row)
    for (size_t column = 0; column < plot.ValueRows[row].size(); ++column)
      if (const std::string& text = plot.ValueRows[row][column]; !text.empty())
        values_->setItem(static_cast<int>(row), static_cast<int>(column),
                         new QStandardItem(Q(text)));
}

void FeedPlot::SetFeedTicks() {
  auto* axis = qobject_cast<QCategoryAxis*>(Chart()->axes(Qt::Horizontal).value(0));
  // Of the round steps, the smallest whose labels fit the room between two ticks.
  const QFontMetricsF metrics(axis->labelsFont());
  const QRectF area = Chart()->plotArea();
  const double length = area.width() > 0 ? area.width() : View->width() - 120;
  const PlotTicks ticks = NiceTicks(from_, to_, false, [&](const PlotTicks& candidate) {
    double widest = 0;
    for (const double value : candidate.Values)
      widest = std::max(widest, metrics.horizontalAdvance(Number(value)));
    return widest + 12 <= length / static_cast<double>(candidate.Values.size());
  });
  QStringList labels;
  for (const double value : ticks.Values) labels << Number(value);
  if (labels != axis->categoriesLabels() || axis->min() != ticks.Low || axis->max() != ticks.High)
    SetAxis(axis, ticks, point_);
}

QString FeedPlot::HoverText(const QXYSeries* series, const QPointF& point) const {
  const QList<QPointF> points = series->points();
  if (points.isEmpty()) return {};
  const auto nearest =
      std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
        return std::fabs(a.x() - point.x()) < std::fabs(b.x() - point.x());
      });
  return Q(presentation::PlotHoverText(series->property("pair").toString().toStdString(),
                                       nearest->x(), nearest->y(), ShowsTime(), point_, language_));
}

void FeedPlot::SavePng(const QString& path) const {
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  QImageWriter writer(&png, "PNG");
  if (!writer.write(View->grab().toImage()))  // in memory: nothing but a fault of the encoder
    throw base::Exception("Cannot write file \"" + path.toStdString() + "\". " +
                          writer.errorString().toStdString());
  SaveUserFile(path, png.data());
}

void FeedPlot::SaveSvg(const QString& path) const {
  QBuffer drawing;
  QSvgGenerator svg;
  svg.setOutputDevice(&drawing);
  svg.setSize(View->size());
  svg.setViewBox(QRect(QPoint(0, 0), View->size()));
  // At the screen's density the drawing's font sizes are those the chart laid its texts out in.
  svg.setResolution(View->logicalDpiX());
  svg.setTitle(Chart()->title());
  QPainter painter(&svg);
  View->scene()->render(&painter, QRectF(QPointF(0, 0), View->size()), View->sceneRect());
  painter.end();

  QStringList labels;
  for (const QGraphicsItem* item : View->scene()->items()) {
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
      labels << text->toPlainText();
    else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
      labels << simple->text();
  }
  SaveUserFile(path, JoinTextRuns(drawing.data(), labels));
}

void FeedPlot::AskAndSave(bool svg) {
  Guarded([&] {
    const QString suffix = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        this, QString::fromUtf8(presentation::Text(TextId::SavePlotTitle, language_)),
        QDir(SaveFolder())
            .filePath(QString::fromUtf8(presentation::Text(TextId::SavePlotName, language_)) +
                      suffix),
        svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    RememberSaveFolder(path);
    svg ? SaveSvg(path) : SavePng(path);
  });
}

void FeedPlot::SetTimeInput(const calc::TTimeInput& time) {
  time_ = time;
  chkTime->setEnabled(true);
  if (chkTime->isChecked()) Draw();
}

bool FeedPlot::ShowsTime() const {
  return time_ && chkTime->isChecked();
}
