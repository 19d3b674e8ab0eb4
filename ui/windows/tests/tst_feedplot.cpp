// The plot of Los against the feed: its points against the model, the gaps where the model
// faults, the feed range fields, the hover text and saving the picture.
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <map>

#include "calc/calc.h"
#include "ui/windows/Application.h"
#include "ui/windows/FeedPlot.h"
#include "ui/windows/FeedSweep.h"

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

bool Faults(calc::TGearType gear, calc::TPlungeInput input, double feed, double* los) {
  input.Feed = feed;
  try {
    *los = calc::CalcPlungeLength(gear, input);
    return false;
  } catch (const calc::EMathError&) {
    return true;
  }
}

}  // namespace

class TestFeedPlot : public QObject {
  Q_OBJECT
 private slots:
  void init() { calc::DecimalPoint = ','; }

  void pointsEqualTheModel_data();
  void pointsEqualTheModel();
  void faultingFeedsAreLeftOut();
  void faultInTheMiddleBreaksTheCurve();
  void rangeFields();
  void hoverShowsNearestPoint();
  void savesPngAndSvg();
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
  FeedPlot plot(type, input, QString());
  plot.show();
  QVERIFY(QTest::qWaitForWindowExposed(&plot));
  // The default range is the input's feed three either way, written as the program writes.
  QCOMPARE(plot.edtFrom->text(), FeedText(input.Feed - 3.0));
  QCOMPARE(plot.From(), input.Feed - 3.0);
  QCOMPARE(plot.To(), input.Feed + 3.0);
  const std::vector<double> feeds = FeedSamples(plot.From(), plot.To(), FeedPlot::kPoints);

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
    legend << QStringLiteral("%1/%2: %3")
                  .arg(pair.First)
                  .arg(pair.Second)
                  .arg(QString::fromStdString(
                      calc::FormatResultText(calc::CalcPlungeLength(type, at))));
  }
  // The input's feed: a vertical line, and a marker on each curve there.
  legend << QStringLiteral("S = %1 мм/об").arg(FeedText(input.Feed));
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
  {
    FeedPlot plot(calc::gtSpur, {0, 0, 4, -2.0, 0}, QString());
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QVERIFY(PairPoints(plot.Chart(), 11).isEmpty());
    QVERIFY(LegendNames(plot.Chart()).contains("11/22: Floating point division by zero"));
    QCOMPARE(PairPoints(plot.Chart(), 1).size(), FeedPlot::kPoints);
    QCOMPARE(PairPoints(plot.Chart(), 33).size(), FeedPlot::kPoints);
  }
  // Far feeds overflow S·S: those feeds are left out, never drawn as zero; nearer ones stay.
  FeedPlot plot(calc::gtSpur, {30, 0, 4, 1.0, 0}, QString());
  plot.edtFrom->setText(QStringLiteral("-1e155"));
  plot.edtTo->setText(QStringLiteral("1e155"));
  QVERIFY(plot.Replot());
  const std::vector<double> feeds = FeedSamples(-1e155, 1e155, FeedPlot::kPoints);
  const calc::TPlungeInput input{30, 0, 4, 0.0, 1};
  QList<QPointF> expected;
  int faults = 0;
  for (double feed : feeds) {
    double los = 0;
    if (Faults(calc::gtSpur, input, feed, &los))
      ++faults;
    else
      expected << QPointF(feed, los);
  }
  QVERIFY(faults > 0);
  QVERIFY(expected.size() > 2);
  QCOMPARE(PairPoints(plot.Chart(), 1), expected);
  // The flat formulas do not use S and fault nowhere.
  const QList<QPointF> flat = PairPoints(plot.Chart(), 33);
  QCOMPARE(flat.size(), FeedPlot::kPoints);
  for (const QPointF& p : flat) QCOMPARE(p.y(), flat.first().y());
}

void TestFeedPlot::faultInTheMiddleBreaksTheCurve() {
  const std::vector<double> feeds = FeedSamples(-1.0, 1.0, 9);
  QCOMPARE(feeds.front(), -1.0);
  QCOMPARE(feeds.back(), 1.0);
  QCOMPARE(feeds[4], 0.0);
  const auto segments = SampleSegments(feeds, [](double s) {
    if (std::fabs(s) < 0.3 || s > 0.9) throw calc::EZeroDivide();
    return 10.0 + s;
  });
  QCOMPARE(segments.size(), size_t(2));
  QCOMPARE(QList<QPointF>(segments[0].begin(), segments[0].end()),
           (QList<QPointF>{{-1.0, 9.0}, {-0.75, 9.25}, {-0.5, 9.5}}));
  QCOMPARE(QList<QPointF>(segments[1].begin(), segments[1].end()),
           (QList<QPointF>{{0.5, 10.5}, {0.75, 10.75}}));
  QVERIFY(SampleSegments(feeds, [](double) -> double { throw calc::EOverflow(); }).empty());
}

void TestFeedPlot::rangeFields() {
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, QString());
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

void TestFeedPlot::hoverShowsNearestPoint() {
  FeedPlot plot(calc::gtSpur, {30, 0, 4, -2.0, 0}, QString());
  QLineSeries* curve = nullptr;
  for (QAbstractSeries* series : plot.Chart()->series())
    if (series->property("variant").toInt() == 3) curve = qobject_cast<QLineSeries*>(series);
  QVERIFY(curve);
  const QPointF nearest = curve->at(100);
  const QString text = FeedPlot::HoverText(curve, QPointF(nearest.x() + 0.004, nearest.y() + 1.0));
  QCOMPARE(text, QStringLiteral("Варианты 3/4\nS = %1 мм/об\nLos = %2")
                     .arg(FeedText(nearest.x()),
                          QString::fromStdString(calc::FormatResultText(nearest.y()))));
}

void TestFeedPlot::savesPngAndSvg() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  FeedPlot plot(calc::gtHelical, {40, 15, 3, -1.5, 0}, QStringLiteral("Косозубое колесо"));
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

int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TestFeedPlot test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_feedplot.moc"
