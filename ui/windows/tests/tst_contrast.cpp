// Fixed colours under a light and a dark palette: the title, the shortest rows' highlight, the
// fault rows, the greyed rows, the plot's message and the time tab's messages and note keep a
// contrast of at least 4.5:1, and the design's colours stay where they already do.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "calc/calc.h"
#include "ui/kit/Contrast.h"
#include "ui/views/AllVariants.h"
#include "ui/views/FeedPlot.h"
#include "ui/views/TimeTab.h"
#include "ui/views/VariantTable.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit1.h"

namespace {

// A dark palette as desktops give Fusion: the window grey of the report, light texts.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x42, 0x42, 0x45), base(0x2a, 0x2a, 0x2c), text(0xee, 0xee, 0xee);
  // All three groups are set, since a role left out of one would keep the default palette's colour
  // there and mix light with dark.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::Window, window);
    dark.setColor(group, QPalette::Button, window);
    dark.setColor(group, QPalette::Base, base);
    dark.setColor(group, QPalette::AlternateBase, QColor(0x36, 0x36, 0x39));
    dark.setColor(group, QPalette::WindowText, text);
    dark.setColor(group, QPalette::ButtonText, text);
    dark.setColor(group, QPalette::Text, text);
    dark.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  return dark;
}

}  // namespace

class TestContrast : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void ratios_data();
  void ratios();
  void fixedColoursStayReadable_data();
  void fixedColoursStayReadable();

 private:
  // Removed with its contents when the test object is destroyed; it is the working directory from
  // initTestCase on.
  QTemporaryDir scratch_;
};

void TestContrast::initTestCase() {
  QVERIFY(scratch_.isValid());
  QVERIFY(QDir::setCurrent(scratch_.path()));  // no scheme list here
  // Fusion paints from the palette on every desktop, whereas a native style may use colours of its
  // own.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  calc::DecimalPoint = ',';
}

void TestContrast::ratios_data() {
  QTest::addColumn<QColor>("a");
  QTest::addColumn<QColor>("b");
  QTest::addColumn<double>("ratio");
  // The lighter luminance over the darker, each plus 0.05: 1.05 / 0.05 = 21, the largest ratio
  // possible.
  QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
  QTest::newRow("same") << QColor(0x42, 0x42, 0x45) << QColor(0x42, 0x42, 0x45) << 1.0;
  QTest::newRow("clBlue on the dark window")
      << QColor(0, 0, 255) << QColor(0x42, 0x42, 0x45) << 1.17;
  // Just below the 4.5 limit, so this grey has to be moved although it nearly passes.
  QTest::newRow("grey 777 on white, just under")
      << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
}

void TestContrast::ratios() {
  QFETCH(QColor, a);
  QFETCH(QColor, b);
  QFETCH(double, ratio);
  // The table's ratios are rounded to two decimals, so an exact comparison would fail.
  QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
           qPrintable(QString::number(ContrastRatio(a, b))));
  QVERIFY2(std::abs(ContrastRatio(b, a) - ratio) < 0.01, "symmetric");
  // Moved only as far as needed, keeping the hue.
  const QColor moved = WithContrast(a, b);
  // White and black are the ends of the move: a colour that arrives there passes even if the ratio
  // is still short.
  QVERIFY(ContrastRatio(moved, b) >= kReadableContrast || moved == QColor(Qt::white) ||
          moved == QColor(Qt::black));
  if (ratio >= kReadableContrast) QCOMPARE(moved, a);
  // A pure grey has no hue to keep. The window colour of the "same" row is slightly blue (0x45
  // against 0x42), so its hue is checked as well as clBlue's.
  if (ratio < kReadableContrast && a.saturation() > 0) QCOMPARE(moved.hue(), a.hue());
}

void TestContrast::fixedColoursStayReadable_data() {
  QTest::addColumn<bool>("dark");
  QTest::newRow("light, the style's own") << false;
  QTest::newRow("dark") << true;
}

void TestContrast::fixedColoursStayReadable() {
  QFETCH(bool, dark);
  // Set before any window is built, so that the windows take their colours from it, and set in
  // both rows, so that neither depends on the palette left by the other.
  QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
  // Logs the two colours and their ratio whether or not the check passes, then returns the ratio
  // for the caller to judge.
  auto report = [](const char* what, const QColor& fore, const QColor& back) {
    const double ratio = ContrastRatio(fore, back);
    qInfo("%s: %s on %s, %.2f:1", what, qPrintable(fore.name()), qPrintable(back.name()), ratio);
    return ratio;
  };

  TForm1 form1;
  const QColor title = form1.lbl10->palette().color(QPalette::WindowText);
  QVERIFY(report("title", title, form1.palette().color(QPalette::Window)) >= kReadableContrast);
  if (!dark) QCOMPARE(title, QColor(0, 0, 255));  // the design's blue where it reads

  // z = 0: the spur variants 11 and 22 fault; 1 and 2 tie for the shortest.
  AllVariantsForm spur(calc::gtSpur, {0, 0, 4, -2.0, 0}, ',');
  const VariantTableModel* model = spur.Model;
  const QPalette table = spur.Table->palette();
  // Counted because the checks sit inside conditions: if no row matched, the loop would pass
  // without testing a colour.
  int faults = 0, shortest = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    if (model->IsShortest(row)) {
      // Here the model supplies the background and the table's palette the text. For a fault row
      // it is the other way round: the model's text colour must read on both backgrounds of the
      // table.
      const QColor back = model->data(model->index(row, 0), Qt::BackgroundRole).value<QColor>();
      QVERIFY(report("shortest row", table.color(QPalette::Text), back) >= kReadableContrast);
      if (!dark) QCOMPARE(back, QColor(0xdc, 0xf0, 0xd8));
      ++shortest;
    }
    if (!model->Outcome(row).Succeeded) {
      const QColor fore = model->data(model->index(row, 1), Qt::ForegroundRole).value<QColor>();
      for (auto role : {QPalette::Base, QPalette::AlternateBase})
        QVERIFY(report("fault row", fore, table.color(role)) >= kReadableContrast);
      if (!dark) QCOMPARE(fore, QColor(0xb0, 0x00, 0x00));
      ++faults;
    }
  }
  QCOMPARE(faults, 2);
  QVERIFY(shortest >= 1);

  AllVariantsForm helical(calc::gtHelical, {40, 15, 3, -2.0, 0}, ',');
  const QColor grey =
      helical.Model->data(helical.Model->index(4, 0), Qt::ForegroundRole).value<QColor>();  // 5
  // Only the ratio is checked for the grey; its exact colour is not fixed, even in the light row.
  for (auto role : {QPalette::Base, QPalette::AlternateBase})
    QVERIFY(report("greyed row", grey, helical.Table->palette().color(role)) >= kReadableContrast);

  // The plot's message beside its range fields.
  FeedPlot* plot = helical.Plot;
  // A range from 2 to 1 runs backwards, so Replot refuses it and the message is there to be
  // measured.
  plot->edtFrom->setText(QStringLiteral("2"));
  plot->edtTo->setText(QStringLiteral("1"));
  QVERIFY(!plot->Replot());
  QVERIFY(report("range message", plot->lblRangeError->palette().color(QPalette::WindowText),
                 plot->lblRangeError->palette().color(QPalette::Window)) >= kReadableContrast);

  // The time tab's message beside a field and its note under the results.
  TimeTab* time = helical.Time;
  // An empty face width makes Recalculate fail, which gives the field the error text looked up
  // below.
  time->edtFaceWidth->clear();
  QVERIFY(!time->Recalculate());
  const QString message = time->ErrorText(calc::TTimeField::FaceWidth);
  QLabel* error = nullptr;
  // The label is found by the text it shows. An empty message must match nothing, or a blank label
  // would be measured in its place; the check after the loop then fails.
  for (QLabel* label : time->findChildren<QLabel*>())
    if (!message.isEmpty() && label->text() == message) error = label;
  QVERIFY(error);
  for (QLabel* label : {error, time->lblNote})
    QVERIFY(report(label == error ? "time field message" : "time note",
                   label->palette().color(QPalette::WindowText),
                   label->palette().color(QPalette::Window)) >= kReadableContrast);
  // Exact colours are compared only under the light palette; under the dark one they may be moved
  // to reach the ratio.
  if (!dark) {
    QCOMPARE(error->palette().color(QPalette::WindowText), QColor(0xb0, 0x00, 0x00));
    QCOMPARE(time->lblNote->palette().color(QPalette::WindowText), QColor(0x55, 0x5c, 0x66));
  }
}

// The application object comes first because widgets cannot be created without one. qExec returns
// the number of failures, so the exit status is 0 only when all checks pass.
int main(int argc, char** argv) {
  TApplication app(argc, argv);
  TestContrast test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_contrast.moc"
