#include "ui/windows/FeedPlot.h"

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
#include <map>

#include "presentation/time_texts.h"
#include "ui/kit/Contrast.h"
#include "ui/windows/Messages.h"
#include "ui/windows/PlotTicks.h"
#include "ui/windows/SaveFolder.h"
#include "ui/windows/SvgText.h"
#include "ui/windows/UserFile.h"

namespace {

constexpr presentation::Language kRussian = presentation::Language::Russian;

// One colour per formula pair, so that the pieces of a broken curve keep theirs.
const QColor kColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28),
                           QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
                           QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                           QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};

QString PairName(const calc::TFormulaPair& pair) {
  return QStringLiteral("%1/%2").arg(pair.First).arg(pair.Second);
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

FeedPlot::FeedPlot(calc::TGearType gear, const calc::TPlungeInput& input, const QString& caption,
                   char point, QWidget* parent)
    : QWidget(parent), gear_(gear), input_(input), point_(point) {
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setShowToolTips(true);
  auto* axisX = new QCategoryAxis;
  axisX->setTitleText(QStringLiteral("S, мм/об"));
  auto* axisY = new QCategoryAxis;
  axisY->setTitleText(QStringLiteral("Los, мм"));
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
    // nothing, Enter draws as «Построить» does.
    edit->setFixedWidth(FieldWidth(edit, 12));
    connect(edit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Replot(); }); });
  }
  lblRangeError = new QLabel(this);
  lblRangeError->setWordWrap(true);
  lblRangeError->setMinimumWidth(fontMetrics().averageCharWidth() * 12);
  SetReadableTextColour(lblRangeError, QColor(0xb0, 0x00, 0x00));
  // Accelerators on distinct keys in both the Russian and the Latin layout, also against the
  // window's other buttons and tabs (К, З, Т, Г).
  btnPlot = new QPushButton(QStringLiteral("&Построить"), this);
  btnSavePng = new QPushButton(QStringLiteral("&Сохранить PNG…"), this);
  btnSaveSvg = new QPushButton(QStringLiteral("Сохранить &SVG…"), this);
  btnValues = new QPushButton(QStringLiteral("Таблица з&начений"), this);
  btnValues->setCheckable(true);
  for (QPushButton* button : {btnPlot, btnSavePng, btnSaveSvg, btnValues})
    button->setAutoDefault(false);
  connect(btnPlot, &QPushButton::clicked, this, [this] { Guarded([this] { Replot(); }); });
  connect(btnSavePng, &QPushButton::clicked, this, [this] { AskAndSave(false); });
  connect(btnSaveSvg, &QPushButton::clicked, this, [this] { AskAndSave(true); });

  chkTime = new QCheckBox(QStringLiteral("&Tₒ вместо Los"), this);
  chkTime->setEnabled(false);
  chkTime->setToolTip(
      QStringLiteral("Основное время против подачи; сначала рассчитайте его на "
                     "вкладке «Основное время»"));
  connect(chkTime, &QCheckBox::toggled, this, [this](bool on) { Guarded([=] { ShowTime(on); }); });
  auto* range = new QHBoxLayout;
  auto* from = new QLabel(QStringLiteral("Подача S от"), this);
  from->setBuddy(edtFrom);
  range->addWidget(from);
  range->addWidget(edtFrom);
  range->addWidget(new QLabel(QStringLiteral("до"), this));
  range->addWidget(edtTo);
  range->addWidget(new QLabel(QStringLiteral("мм/об"), this));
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
  Values->setAccessibleName(QStringLiteral("Таблица значений"));
  pages_->addWidget(Values);
  layout->addWidget(pages_, 1);
  connect(btnValues, &QPushButton::toggled, this,
          [this](bool on) { pages_->setCurrentWidget(on ? static_cast<QWidget*>(Values) : View); });

  // Names for assistive technologies: the second field has no caption of its own.
  edtFrom->setAccessibleName(QStringLiteral("Подача S от, мм/об"));
  edtTo->setAccessibleName(QStringLiteral("Подача S до, мм/об"));
  View->setAccessibleName(QStringLiteral("График Los от подачи S"));

  SetInputs(gear, input, caption, point);
}

void FeedPlot::SetInputs(calc::TGearType gear, const calc::TPlungeInput& input,
                         const QString& caption, char point) {
  gear_ = gear;
  input_ = input;
  point_ = point;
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
  const double from = fromReading.Feed, to = toReading.Feed;
  MarkError(edtFrom, !fromOk);
  MarkError(edtTo, !toOk);
  if (!fromOk || !toOk) {
    lblRangeError->setText(QString::fromUtf8(calc::InputErrorText));
    return false;
  }
  // An empty or reversed range, or one too wide or too narrow to draw.
  if (const char* refusal = calc::PlotRangeRefusal(from, to)) {
    MarkError(edtFrom, true);
    MarkError(edtTo, true);
    lblRangeError->setText(QString::fromUtf8(refusal));
    return false;
  }
  lblRangeError->clear();
  from_ = from;
  to_ = to;
  Draw();
  return true;
}

void FeedPlot::Draw() {
  QChart* chart = Chart();
  chart->removeAllSeries();
  auto* axisX = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  auto* axisY = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).value(0));

  const std::vector<calc::FeedCurve> curves = Curves();
  FillValues(curves);
  const bool feedShown = from_ <= input_.Feed && input_.Feed <= to_;
  double low = std::numeric_limits<double>::infinity(), high = -low;
  auto* atFeed = new QScatterSeries;
  atFeed->setObjectName(QStringLiteral("atFeed"));
  atFeed->setMarkerSize(7.0);
  atFeed->setColor(Qt::black);
  atFeed->setBorderColor(Qt::white);

  std::vector<QAbstractSeries*> added;
  for (size_t i = 0; i < curves.size(); ++i) {
    const calc::FeedCurve& curve = curves[i];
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

  if (feedShown) {
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("feedLine"));
    line->setName(QStringLiteral("S = ") + Number(input_.Feed) + QStringLiteral(" мм/об"));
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

void FeedPlot::FillValues(const std::vector<calc::FeedCurve>& curves) {
  // One row a sampled feed, one column a formula pair; a feed where a pair faults stays empty.
  values_->clear();
  QStringList header{QStringLiteral("S, мм/об")};
  for (const calc::FeedCurve& curve : curves) header << PairName(*curve.Pair);
  values_->setHorizontalHeaderLabels(header);
  std::map<double, int> rows;
  for (const calc::FeedCurve& curve : curves)
    for (const calc::FeedSegment& segment : curve.Segments)
      for (const calc::FeedPoint& point : segment) rows.emplace(point.Feed, 0);
  int row = 0;
  for (auto& [feed, index] : rows) {
    index = row++;
    values_->setItem(index, 0, new QStandardItem(Number(feed)));
  }
  for (size_t column = 0; column < curves.size(); ++column)
    for (const calc::FeedSegment& segment : curves[column].Segments)
      for (const calc::FeedPoint& point : segment)
        values_->setItem(rows[point.Feed], static_cast<int>(column) + 1,
                         new QStandardItem(Number(point.Los)));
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
  const bool time = chkTime->isChecked();
  return QStringLiteral("Варианты %1\nS = %2 мм/об\n%3 = %4")
      .arg(series->property("pair").toString(), Number(nearest->x()),
           time ? QStringLiteral("Tₒ") : QStringLiteral("Los"),
           QString::fromStdString(time ? presentation::TimeText(nearest->y(), point_, kRussian)
                                       : calc::FormatResultText(nearest->y(), point_, true)));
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
        this, QStringLiteral("Сохранить график"),
        QDir(SaveFolder()).filePath(QStringLiteral("график") + suffix),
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

std::vector<calc::FeedCurve> FeedPlot::Curves() const {
  std::vector<calc::FeedCurve> curves =
      calc::SweepFeed(gear_, input_, calc::FeedSamples(from_, to_), point_);
  if (time_ && chkTime->isChecked()) {
    return presentation::TimeCurves(curves, *time_, input_.Teeth, input_.Feed, point_,
                                    calc::TimePlotZeroGap(from_, to_), kRussian);
  }
  return curves;
}

void FeedPlot::ShowTime(bool on) {
  if (QAbstractAxis* axis = Chart()->axes(Qt::Vertical).value(0))
    axis->setTitleText(on ? QStringLiteral("Tₒ, мин") : QStringLiteral("Los, мм"));
  Draw();
}
