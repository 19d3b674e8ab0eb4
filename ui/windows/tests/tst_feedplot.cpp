// The plot of Los against the feed: its points against the model, the gaps where the model
// faults, the feed range fields, the hover text and saving the picture.
#include <unistd.h>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "calc/calc.h"
#include "ui/views/FeedPlot.h"
#include "ui/windows/Application.h"
#include "ui/windows/SaveFolder.h"

Q_DECLARE_METATYPE(calc::TPlungeInput)

namespace {

// The points of every curve piece of the pair whose first variant is `first`, in order.
QList<QPointF> PairPoints(const QChart* chart, int first, int* pieces = nullptr) {
  QList<QPointF> points;
  if (pieces) *pieces = 0;
  for (QAbstractSeries* series : chart->series())
    if (auto* line = qobject_cast<QLineSeries*>(series);
        line && line->property("variant").toInt() == first) {
      points += line->points();
      if (pieces && line->count() > 0) ++*pieces;
    }
  return points;
}

// The legend's visible entries.
QStringList LegendNames(const QChart* chart) {
  QStringList names;
  for (QLegendMarker* marker : chart->legend()->markers())
    if (marker->isVisible()) names << marker->label();
  return names;
}

template <typename Pairs>
std::vector<calc::TFormulaPair> Copy(const Pairs& pairs) {
  return std::vector<calc::TFormulaPair>(pairs.begin(), pairs.end());
}

// A number as the plot writes it, with the tests' decimal comma.
QString Number(double value) {
  return QString::fromStdString(calc::FormatResultText(value, ',', false));
}

// The resident memory of this process, in bytes.
long long ResidentBytes() {
  long long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Ends the process with a message as soon as it holds `limit` bytes more than at the start, so
// that a runaway layout fails the test at once instead of freezing or exhausting the machine.
class MemoryWatch {
 public:
  explicit MemoryWatch(long long limit) : start_(ResidentBytes()), limit_(limit) {
    thread_ = std::thread([this] {
      while (!done_) {
        if (ResidentBytes() - start_ > limit_) {
          std::fprintf(stderr, "FAIL: memory grew by more than %lld MB\n", limit_ >> 20);
          std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  ~MemoryWatch() {
    done_ = true;
    thread_.join();
  }
  long long Growth() const { return ResidentBytes() - start_; }

 private:
  long long start_, limit_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The numbers written along an axis, left to right or top to bottom: the scene's texts made of
// digits beside the plot area.
QStringList AxisLabels(const FeedPlot& plot, Qt::Orientation orientation) {
  const QRectF area = plot.Chart()->plotArea();
  static const QRegularExpression number(QStringLiteral("^[-+0-9.,eE\\x{2026}]+$"));
  QList<QPair<qreal, QString>> found;
  for (QGraphicsItem* item : plot.View->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !text->isVisible() || !number.match(text->toPlainText()).hasMatch()) continue;
    const QPointF centre = text->sceneBoundingRect().center();
    if (orientation == Qt::Horizontal && centre.y() > area.bottom() + 1 &&
        centre.x() > area.left() - 1)
      found.append({centre.x(), text->toPlainText()});
    if (orientation == Qt::Vertical && centre.x() < area.left() - 1 &&
        centre.y() < area.bottom() + 1)
      found.append({-centre.y(), text->toPlainText()});
  }
  std::sort(found.begin(), found.end());
  QStringList texts;
  for (const auto& [place, text] : found) texts << text;
  return texts;
}

// The extent and the widest inner gap, in pixels, of the dark columns of image within rect.
QPair<int, int> InkSpan(const QImage& image, const QRect& rect) {
  int first = -1, last = -1, gap = 0, run = 0;
  for (int x = rect.left(); x <= rect.right(); ++x) {
    bool ink = false;
    for (int y = rect.top(); y <= rect.bottom() && !ink; ++y)
      ink = image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 192 &&
            qAlpha(image.pixel(x, y)) > 128;
    if (!ink) {
      ++run;
      continue;
    }
    if (first < 0)
      first = x;
    else
      gap = std::max(gap, run);
    last = x;
    run = 0;
  }
  return {first < 0 ? 0 : last - first + 1, gap};
}

// Types a range into the fields as a user would and presses Enter in the second.
void EnterRange(FeedPlot& plot, const QString& from, const QString& to) {
  for (QLineEdit* edit : {plot.edtFrom, plot.edtTo}) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, edit == plot.edtFrom ? from : to);
  }
  QTest::keyClick(plot.edtTo, Qt::Key_Return);
}

}  // namespace

class TestFeedPlot : public QObject {
  Q_OBJECT
 private slots:
  // The plot writes and reads with the separator it is given, never the global one.
  void init() { calc::DecimalPoint = '.'; }

  void pointsEqualTheModel_data();
  void pointsEqualTheModel();
  void faultingFeedsAreLeftOut();
  void rangeFields();
  void replotsOnlyWhenAsked();
  void hostileRangesStayBounded_data();
  void hostileRangesStayBounded();
  void refusesRangesTooNarrowOrTooWide_data();
  void refusesRangesTooNarrowOrTooWide();
  void rangeFieldsKeepTheirWidth();
  void hoverShowsNearestPoint();
  void savesPngAndSvg();
  void savedSvgTextsMatchThePicture();
  void saveDialogsStartInTheUsersFolder();
};

void TestFeedPlot::pointsEqualTheModel_data() {
  QTest::addColumn<int>("gear");
  QTest::addColumn<calc::TPlungeInput>("input");
  QTest::newRow("spur") << 0 << calc::TPlungeInput{30, 0, 4, -2.0, 0};
  QTest::newRow("helical") << 1 << calc::TPlungeInput{40, 15, 3, 1.5, 0};
  QTest::newRow("helical odd feed") << 1 << calc::TPlungeInput{17, 33, 5, -0.37, 0};
}

void TestFeedPlot::pointsEqualTheModel() {
  QFETCH(int, gear);
  QFETCH(calc::TPlungeInput, input);
  const calc::TGearType type = gear == 0 ? calc::gtSpur : calc::gtHelical;
  FeedPlot plot(type, input, ',');
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  // The default range is the input's feed three either way, written as the program writes.
  QCOMPARE(plot.edtFrom->text(), Number(input.Feed - 3.0));
  QCOMPARE(plot.From(), input.Feed - 3.0);
  QCOMPARE(plot.To(), input.Feed + 3.0);
  const std::vector<double> feeds = calc::FeedSamples(plot.From(), plot.To());

  const auto pairs = type == calc::gtSpur ? Copy(calc::SpurFormulas) : Copy(calc::HelicalFormulas);
  QStringList legend;
  for (const calc::TFormulaPair& pair : pairs) {
    int pieces = 0;
    const QList<QPointF> points = PairPoints(plot.Chart(), pair.First, &pieces);
    QCOMPARE(pieces, 1);
    QCOMPARE(points.size(), FeedPlot::kPoints);
    for (int i = 0; i < points.size(); ++i) {
      QCOMPARE(points[i].x(), feeds[size_t(i)]);
      for (int32_t variant : {pair.First, pair.Second}) {
        calc::TPlungeInput at = input;
        at.Feed = points[i].x();
        at.VariantNo = variant;
        // Bit for bit: the plot runs the program's own model.
        QCOMPARE(points[i].y(), calc::CalcPlungeLength(type, at));
      }
    }
    calc::TPlungeInput at = input;
    at.VariantNo = pair.First;
    // A pair whose feed direction disagrees with the sign of S is dashed, and its legend entry
    // says so.
    const bool apart = !calc::FeedSignMatches(type, pair.First, input.Feed);
    legend << QStringLiteral("%1/%2: %3%4")
                  .arg(pair.First)
                  .arg(pair.Second)
                  .arg(QString::fromStdString(
                      calc::FormatResultText(calc::CalcPlungeLength(type, at), ',', true)))
                  .arg(apart ? QStringLiteral(" — не тот знак S") : QString());
    for (QAbstractSeries* series : plot.Chart()->series())
      if (series->property("variant").toInt() == pair.First)
        QCOMPARE(static_cast<QLineSeries*>(series)->pen().style(),
                 apart ? Qt::DashLine : Qt::SolidLine);
  }
  // The input's feed: a vertical line, and a marker on each curve there.
  legend << QStringLiteral("S = %1 мм/об").arg(Number(input.Feed));
  QCOMPARE(LegendNames(plot.Chart()), legend);
  for (QAbstractSeries* series : plot.Chart()->series()) {
    if (series->objectName() == QStringLiteral("feedLine")) {
      const auto* line = static_cast<QLineSeries*>(series);
      QCOMPARE(line->count(), 2);
      QCOMPARE(line->at(0).x(), input.Feed);
      QCOMPARE(line->at(1).x(), input.Feed);
    }
    if (series->objectName() == QStringLiteral("atFeed")) {
      const auto* marks = static_cast<QScatterSeries*>(series);
      QCOMPARE(marks->count(), int(pairs.size()));
      for (const QPointF& p : marks->points()) QCOMPARE(p.x(), input.Feed);
    }
  }
}

void TestFeedPlot::faultingFeedsAreLeftOut() {
  // z = 0: the spur pair 11/22 divides by zero at every feed and has no points; its legend
  // entry says why. The others are drawn in full.
  FeedPlot plot(calc::gtSpur, {0, 0, 4, -2.0, 0}, ',');
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  QVERIFY(PairPoints(plot.Chart(), 11).isEmpty());
  QVERIFY(LegendNames(plot.Chart()).contains("11/22: Floating point division by zero"));
  QCOMPARE(PairPoints(plot.Chart(), 1).size(), FeedPlot::kPoints);
  QCOMPARE(PairPoints(plot.Chart(), 33).size(), FeedPlot::kPoints);
}

void TestFeedPlot::rangeFields() {
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  QCOMPARE(plot.edtFrom->text(), QStringLiteral("-4,5"));
  QCOMPARE(plot.edtTo->text(), QStringLiteral("1,5"));
  const QList<QPointF> before = PairPoints(plot.Chart(), 1);

  // Read with the program's decimal separator; the curves follow the new range.
  plot.edtFrom->setText(QStringLiteral(" -2,25"));
  plot.edtTo->setText(QStringLiteral("0,5"));
  QVERIFY(plot.Replot());
  QCOMPARE(plot.From(), -2.25);
  QCOMPARE(plot.To(), 0.5);
  QCOMPARE(PairPoints(plot.Chart(), 1).first().x(), -2.25);
  QVERIFY(plot.lblRangeError->text().isEmpty());
  auto* axis = qobject_cast<QValueAxis*>(plot.Chart()->axes(Qt::Horizontal).value(0));
  QCOMPARE(axis->min(), -2.25);
  QCOMPARE(axis->max(), 0.5);

  // An unusable text or an empty range keeps the last curves and says so.
  const QList<QPointF> drawn = PairPoints(plot.Chart(), 1);
  const QString cases[][2] = {{"-2.5", "1"}, {"", "1"}, {"1", "1"}, {"2", "1"}, {"1", "1e400"}};
  for (const auto& range : cases) {
    plot.edtFrom->setText(range[0]);
    plot.edtTo->setText(range[1]);
    QVERIFY(!plot.Replot());
    QVERIFY(!plot.lblRangeError->text().isEmpty());
    QCOMPARE(PairPoints(plot.Chart(), 1), drawn);
  }
  QCOMPARE(before.size(), drawn.size());
}

void TestFeedPlot::replotsOnlyWhenAsked() {
  FeedPlot plot(calc::gtSpur, {30, 0, 4, -2.0, 0}, ',');
  plot.show();
  QVERIFY(QTest::qWaitForWindowActive(&plot));
  // Leaving a field draws nothing: the range is only read on demand.
  plot.edtTo->setFocus();
  plot.edtTo->selectAll();
  QTest::keyClicks(plot.edtTo, QStringLiteral("5"));
  QTest::keyClick(plot.edtTo, Qt::Key_Tab);
  QVERIFY(!plot.edtTo->hasFocus());
  QCOMPARE(plot.To(), 1.0);
  plot.edtFrom->setFocus();
  plot.edtFrom->clearFocus();
  QCOMPARE(plot.To(), 1.0);
  // Enter in either field draws, and so does «Построить».
  QTest::keyClick(plot.edtFrom, Qt::Key_Return);
  QCOMPARE(plot.To(), 5.0);
  plot.edtFrom->setText(QStringLiteral("-1"));
  QTest::mouseClick(plot.btnPlot, Qt::LeftButton);
  QCOMPARE(plot.From(), -1.0);
}

void TestFeedPlot::hostileRangesStayBounded_data() {
  // Each step types a range and presses Enter; a range that is refused leaves the last one.
  QTest::addColumn<QStringList>("steps");
  QTest::newRow("wide") << QStringList{"-5", "1e8", "-5", "1e5", "-5", "1e308"};
  QTest::newRow("tiny, then normal") << QStringList{"0", "1e-9", "0", "2"};
  QTest::newRow("tiny, then widest") << QStringList{"0", "1e-9", "-500000", "500000"};
  QTest::newRow("widest, then narrowest")
      << QStringList{"-500000", "500000", "1000", "1000,0000000002", "-3", "3"};
  QTest::newRow("far from zero") << QStringList{"1e12", "1,0000000001e12", "-1e-9", "1e-9"};
}

void TestFeedPlot::hostileRangesStayBounded() {
  QFETCH(QStringList, steps);
  FeedPlot plot(calc::gtSpur, {30, 0, 4, -2.0, 0}, ',');
  plot.resize(900, 500);
  plot.show();
  QVERIFY(QTest::qWaitForWindowActive(&plot));
  const MemoryWatch watch(100LL << 20);
  for (int i = 0; i + 1 < steps.size(); i += 2) {
    EnterRange(plot, steps[i], steps[i + 1]);
    QTest::qWait(1);  // the scene lays the axes out on its next turn
    const QString step = steps[i] + QStringLiteral("..") + steps[i + 1];
    plot.View->grab();
    QVERIFY2(plot.View->scene()->items().size() < 400, qPrintable(step));
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
      const QStringList labels = AxisLabels(plot, orientation);
      QVERIFY2(labels.size() >= 5 && labels.size() <= 10,
               qPrintable(step + ": " + labels.join(' ')));
      // Every label written out in full and told apart from its neighbours.
      for (int k = 0; k < labels.size(); ++k) {
        QVERIFY2(!labels[k].contains(QChar(0x2026)) && !labels[k].contains(QStringLiteral("...")),
                 qPrintable(step + ": " + labels[k]));
        QVERIFY2(k == 0 || labels[k] != labels[k - 1], qPrintable(step + ": " + labels.join(' ')));
      }
    }
  }
  QVERIFY(watch.Growth() < (100LL << 20));
}

void TestFeedPlot::refusesRangesTooNarrowOrTooWide_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<bool>("drawn");
  QTest::newRow("a million wide") << "-500000"
                                  << "500000" << true;
  QTest::newRow("wider than a million") << "-500000"
                                        << "500000,5" << false;
  QTest::newRow("far beyond") << "-1e308"
                              << "1e308" << false;
  QTest::newRow("tiny near zero") << "0"
                                  << "1e-9" << true;
  QTest::newRow("thirteen digits apart") << "1000"
                                         << "1000,0000000002" << true;
  QTest::newRow("fourteen digits apart") << "1000"
                                         << "1000,00000000005" << false;
  QTest::newRow("sixteen digits apart") << "1"
                                        << "1,000000000000001" << false;
  QTest::newRow("narrower than the chart draws") << "1e-300"
                                                 << "2e-300" << false;
  QTest::newRow("narrowest the chart draws") << "0"
                                             << "1e-10" << true;
}

void TestFeedPlot::refusesRangesTooNarrowOrTooWide() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(bool, drawn);
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  plot.edtFrom->setText(from);
  plot.edtTo->setText(to);
  QCOMPARE(plot.Replot(), drawn);
  QCOMPARE(plot.lblRangeError->text().isEmpty(), drawn);
  QCOMPARE(plot.From(), drawn ? static_cast<double>(calc::ParseDecimal(from.toStdString())) : -4.5);
}

void TestFeedPlot::rangeFieldsKeepTheirWidth() {
  // At the narrowest the window allows, with the longest message beside them, both fields
  // still show twelve digits.
  FeedPlot plot(calc::gtSpur, {30, 0, 4, -12.75, 0}, ',');
  plot.edtFrom->setText(QStringLiteral("3"));
  plot.edtTo->setText(QStringLiteral("1"));
  QVERIFY(!plot.Replot());
  plot.resize(plot.minimumSizeHint());
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  for (QLineEdit* edit : {plot.edtFrom, plot.edtTo}) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    QVERIFY2(contents.width() - margins.left() - margins.right() - 4 >=
                 edit->fontMetrics().horizontalAdvance(QStringLiteral("-12,75000000")),
             qPrintable(QString::number(contents.width())));
  }
  QVERIFY(plot.lblRangeError->isVisible());
  QVERIFY(plot.lblRangeError->width() > 0);
}

void TestFeedPlot::hoverShowsNearestPoint() {
  FeedPlot plot(calc::gtSpur, {30, 0, 4, -2.0, 0}, ',');
  QLineSeries* curve = nullptr;
  for (QAbstractSeries* series : plot.Chart()->series())
    if (series->property("variant").toInt() == 3) curve = qobject_cast<QLineSeries*>(series);
  QVERIFY(curve);
  const QPointF nearest = curve->at(100);
  const QString text = plot.HoverText(curve, QPointF(nearest.x() + 0.004, nearest.y() + 1.0));
  QCOMPARE(text, QStringLiteral("Варианты 3/4\nS = %1 мм/об\nLos = %2")
                     .arg(Number(nearest.x()),
                          QString::fromStdString(calc::FormatResultText(nearest.y(), ',', true))));
}

void TestFeedPlot::savesPngAndSvg() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  plot.resize(800, 500);
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  plot.SavePng(dir.filePath("plot.png"));
  const QImage png(dir.filePath("plot.png"));
  QCOMPARE(png.size(), plot.View->size() * plot.View->devicePixelRatio());
  plot.SaveSvg(dir.filePath("plot.svg"));
  QFile svg(dir.filePath("plot.svg"));
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  QVERIFY(drawing.contains("<svg"));
  QVERIFY(drawing.contains("<polyline") || drawing.contains("<path"));
  for (const char* name : {"plot.png", "plot.svg"}) {
    const QString path = dir.filePath(QStringLiteral("missing/") + name);
    QVERIFY_THROWS_EXCEPTION(
        base::Exception, QString(name).endsWith("png") ? plot.SavePng(path) : plot.SaveSvg(path));
  }
}

void TestFeedPlot::savedSvgTextsMatchThePicture() {
  // Labels that mix scripts, drawn by Qt as several runs: the saved drawing, rendered by
  // rsvg-convert at the picture's size, shows each as wide as the picture does, without gaps.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // The chart's title names the gear type and the inputs.
  const QString caption =
      QStringLiteral("Косозубое колесо: z = 40, β1 = 15°, m = 3 мм, S = -1,5 мм/об");
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  plot.resize(900, 520);
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  plot.SavePng(dir.filePath("plot.png"));
  plot.SaveSvg(dir.filePath("plot.svg"));
  const QImage png(dir.filePath("plot.png"));
  QProcess rsvg;
  rsvg.start(QStringLiteral("rsvg-convert"),
             {QStringLiteral("-w"), QString::number(png.width()), QStringLiteral("-h"),
              QString::number(png.height()), QStringLiteral("-b"), QStringLiteral("white"),
              QStringLiteral("-o"), dir.filePath("rsvg.png"), dir.filePath("plot.svg")});
  QVERIFY2(rsvg.waitForFinished(30000) && rsvg.exitCode() == 0,
           "rsvg-convert (package librsvg2-bin) must run");
  const QImage rendered(dir.filePath("rsvg.png"));
  QCOMPARE(rendered.size(), png.size());

  const QStringList labels{caption, QStringLiteral("S, мм/об"), QStringLiteral("S = -1,5 мм/об")};
  int measured = 0;
  for (QGraphicsItem* item : plot.View->scene()->items()) {
    auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (!text || !labels.contains(text->toPlainText())) continue;
    const QRect box =
        plot.View->mapFromScene(text->sceneBoundingRect()).boundingRect().adjusted(-4, 0, 4, 0);
    const auto [width, gap] = InkSpan(png, box);
    const auto [renderedWidth, renderedGap] = InkSpan(rendered, box);
    const QString what = QStringLiteral("%1: width %2 / %3, widest gap %4 / %5")
                             .arg(text->toPlainText())
                             .arg(width)
                             .arg(renderedWidth)
                             .arg(gap)
                             .arg(renderedGap);
    QVERIFY2(width > 20, qPrintable(what));
    QVERIFY2(std::abs(width - renderedWidth) <= 3, qPrintable(what));
    QVERIFY2(renderedGap <= gap + 2, qPrintable(what));
    ++measured;
  }
  QCOMPARE(measured, labels.size());
  // One text element per label.
  QFile svg(dir.filePath("plot.svg"));
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QString drawing = QString::fromUtf8(svg.readAll());
  for (const QString& label : labels)
    QVERIFY2(drawing.contains(QLatin1Char('>') + label.toHtmlEscaped() + QLatin1String("</text>")),
             qPrintable(label));
}

void TestFeedPlot::saveDialogsStartInTheUsersFolder() {
  // Never the current directory (for a program started from the menu one it cannot write):
  // the pictures folder, else documents, else home; then the last folder saved into.
  QTemporaryDir home, elsewhere;
  QVERIFY(home.isValid() && elsewhere.isValid());
  QVERIFY(QDir::setCurrent(elsewhere.path()));
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = SaveFolder();
  QVERIFY(first != QDir::currentPath());
  QVERIFY(first == (QFileInfo(pictures).isDir()    ? pictures
                    : QFileInfo(documents).isDir() ? documents
                                                   : QDir::homePath()));
  RememberSaveFolder(home.filePath(QStringLiteral("график.png")));
  QCOMPARE(SaveFolder(), QFileInfo(home.path()).absoluteFilePath());
}

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TestFeedPlot test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_feedplot.moc"
