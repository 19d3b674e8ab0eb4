// The windows as a Russian user sees them, pixel for pixel against the grabs in grabs/: the main
// window fresh, after a helical calculation, after a refused feed (the result greyed, the note
// beside the field) and with both warnings of a result; the scheme viewer showing the helical
// chart the build draws; and the all-variants window on its first tab after that calculation,
// and marked as showing earlier inputs after the refused one. A change to what any of them
// shows fails here until the grabs are made anew.
//
// Making them anew, after a change that is meant: run the test with HOBCALC_UPDATE_GRABS set
// to a folder (absolute, or relative to the test's build folder); it writes each grab there as
// NAME.png and compares nothing. From the top of the tree:
//   HOBCALC_UPDATE_GRABS=$PWD/ui/windows/tests/grabs ctest --test-dir build/release -R tst_grabs
// On a mismatch the test writes the grab it made (NAME.actual.png) and the pixels that differ,
// red over a faded copy of the reference (NAME.diff.png), into grabs-failed/ of its build
// folder, and says how many pixels differ.
//
// What a grab depends on is held fixed, and checked before the first grab: the offscreen
// platform's screen of 800 x 800 pixels at 96 dpi and a device pixel ratio of 1 (the variables
// that would scale it are cleared), Qt's Fusion style with its own palette, the faces from the
// program's packages (Tahoma from fonts-wine, Liberation Serif for "Times New Roman" from
// fonts-liberation2, DejaVu Sans from fonts-dejavu-core as the default face), a caret that does
// not blink, the decimal comma, and the charts drawn by this build. No grabbed window shows a
// date or the program's version.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "ModalProbe.h"
#include "calc/calc.h"
#include "ui/kit/Controls.h"
#include "ui/kit/Fonts.h"
#include "ui/views/AllVariants.h"
#include "ui/windows/Application.h"
#include "ui/windows/SchemeList.h"
#include "ui/windows/Unit1.h"
#include "ui/windows/Unit2.h"

namespace {

// Set by main from HOBCALC_UPDATE_GRABS before the test changes its current folder.
QString updateFolder;

QImage Opaque(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// As a PNG of the fewest bytes that still holds every pixel: with a colour table when the
// picture has no more than 256 colours (as window grabs have), at the strongest compression.
// Written whole or not at all.
bool WritePng(const QImage& image, const QString& path) {
  QImage out = Opaque(image);
  QSet<QRgb> colours;
  for (int y = 0; y < out.height() && colours.size() <= 256; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
    for (int x = 0; x < out.width(); ++x) colours.insert(line[x]);
  }
  if (colours.size() <= 256) {
    QList<QRgb> table(colours.begin(), colours.end());
    std::sort(table.begin(), table.end());
    out = out.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&file, "png");
  writer.setQuality(0);  // the PNG writer's strongest compression
  return writer.write(out) && file.commit();
}

// The grab of window compared with the reference NAME.png, or written as it when making the
// grabs anew.
void CompareWithReference(const char* name, QWidget* window) {
  QVERIFY(QTest::qWaitForWindowExposed(window));
  const QImage grab = Opaque(window->grab().toImage());
  const QString file = QString::fromLatin1(name) + QStringLiteral(".png");
  if (!updateFolder.isEmpty()) {
    QVERIFY(QDir().mkpath(updateFolder));
    QVERIFY2(WritePng(grab, QDir(updateFolder).filePath(file)), qPrintable(updateFolder));
    return;
  }
  const QImage reference = Opaque(QImage(QStringLiteral(HOBCALC_GRABS "/") + file));
  QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference grab ") + file));
  int differing = 0;
  QImage diff = reference;
  if (grab.size() == reference.size()) {
    for (int y = 0; y < grab.height(); ++y)
      for (int x = 0; x < grab.width(); ++x) {
        const QRgb was = reference.pixel(x, y);
        const bool same = grab.pixel(x, y) == was;
        differing += !same;
        // Unchanged pixels faded to a fifth of their contrast, changed ones red.
        diff.setPixel(x, y,
                      same ? qRgb(204 + qRed(was) / 5, 204 + qGreen(was) / 5, 204 + qBlue(was) / 5)
                           : qRgb(255, 0, 0));
      }
    if (differing == 0) return;
  }
  const QDir failures(QStringLiteral(HOBCALC_GRAB_FAILURES));
  QVERIFY(failures.mkpath(QStringLiteral(".")));
  QVERIFY(WritePng(grab, failures.filePath(QString::fromLatin1(name) + ".actual.png")));
  QString what;
  if (grab.size() == reference.size()) {
    QVERIFY(WritePng(diff, failures.filePath(QString::fromLatin1(name) + ".diff.png")));
    what =
        QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(grab.width() * grab.height());
  } else {
    what = QStringLiteral("the grab is %1 x %2 pixels, the reference %3 x %4")
               .arg(grab.width())
               .arg(grab.height())
               .arg(reference.width())
               .arg(reference.height());
  }
  QFAIL(qPrintable(QStringLiteral("%1: %2; see %3").arg(file, what, failures.path())));
}

void FillHelical() {
  Form1->ComboBox1->setCurrentIndex(1);
  Form1->edt2->setText(QStringLiteral("40"));
  Form1->edt3->setText(QStringLiteral("15"));
  Form1->edt4->setText(QStringLiteral("3"));
  Form1->edt6->setText(QStringLiteral("-1,5"));
  Form1->btn1Click();
}

}  // namespace

class TestGrabs : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void mainWindowFresh();
  void mainWindowAfterCalculation();
  void mainWindowAfterARefusedFeed();
  void mainWindowWarns();
  void viewerShowsTheChart();
  void allVariantsTable();
  void allVariantsOfEarlierInputs();

 private:
  // Runs command, which opens a modal window, and compares that window's grab.
  void CompareModal(const char* name, const std::function<void()>& command);

  QTemporaryDir charts_;
};

void TestGrabs::initTestCase() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  const QScreen* screen = QGuiApplication::primaryScreen();
  QCOMPARE(screen->geometry(), QRect(0, 0, 800, 800));  // where the windows place themselves
  QCOMPARE(screen->logicalDotsPerInchY(), 96.0);
  QCOMPARE(screen->devicePixelRatio(), 1.0);
  QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
  InstallWindowFonts();
  QCOMPARE(QFontInfo(WindowFont()).family(), QStringLiteral("Tahoma"));
  QCOMPARE(QFontInfo(TitleBandFont()).family(), QStringLiteral("Liberation Serif"));
  QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));

  // The charts as the build draws them, in a folder of their own without a "shemes" file.
  QVERIFY(charts_.isValid());
  for (const char* chart : {DefaultSpurScheme(), DefaultHelicalScheme()}) {
    const QString name = QString::fromUtf8(chart);
    QVERIFY2(QFile::copy(QStringLiteral(HOBCALC_CHART_DIR "/") + name, charts_.filePath(name)),
             qPrintable(name));
  }
  QVERIFY(QDir::setCurrent(charts_.path()));
  calc::DecimalPoint = ',';
  // Only this run's mismatches are left to look at.
  QVERIFY(QDir(QStringLiteral(HOBCALC_GRAB_FAILURES)).removeRecursively());
}

void TestGrabs::init() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form1->show();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestGrabs::cleanup() {
  delete Form2;
  delete Form1;
  Form2 = nullptr;
  Form1 = nullptr;
}

void TestGrabs::CompareModal(const char* name, const std::function<void()>& command) {
  ModalProbe probe(Dismissal::Escape,
                   [name](QWidget* window) { CompareWithReference(name, window); });
  command();
  QCOMPARE(probe.seen.size(), 1);
  QVERIFY(!probe.forced);
}

void TestGrabs::mainWindowFresh() {
  CompareWithReference("main-window-fresh", Form1);
}

void TestGrabs::mainWindowAfterCalculation() {
  FillHelical();
  QVERIFY(Form1->lbl9->text().endsWith(QStringLiteral(" мм")));
  CompareWithReference("main-window-helical", Form1);
}

namespace {

// The feed with a point where the decimal comma belongs: the notice, dismissed, leaves the note.
void RefuseFeed() {
  Form1->edt6->setText(QStringLiteral("-1.5"));
  ModalProbe probe;
  Form1->btn1Click();
  QCOMPARE(probe.seen.size(), 1);
}

// The window beside the main window, not modal, made active by the command.
AllVariantsForm* OpenAllVariants() {
  Form1->AllVariantsClick();
  AllVariantsForm* window = qobject_cast<AllVariantsForm*>(Form1->AllVariantsWindow());
  return window && QTest::qWaitForWindowActive(window) ? window : nullptr;
}

}  // namespace

void TestGrabs::mainWindowAfterARefusedFeed() {
  FillHelical();
  RefuseFeed();
  QVERIFY(Form1->ResultOfOtherInputs());
  QCOMPARE(Form1->NotedField(), Form1->edt6);
  CompareWithReference("main-window-refused", Form1);
}

// Variant 6's climb feed against S = -10, and a negative Los there.
void TestGrabs::mainWindowWarns() {
  Form1->cbKZ->setCurrentIndex(Form1->cbKZ->findText(QStringLiteral("6")));
  FillHelical();
  Form1->edt6->setText(QStringLiteral("-10"));
  Form1->btn1Click();
  QCOMPARE(Form1->lblWarnings->text().count(QLatin1Char('\n')), 1);
  CompareWithReference("main-window-warned", Form1);
}

void TestGrabs::viewerShowsTheChart() {
  FillHelical();
  CompareModal("viewer-helical-chart", [] { Form1->btn2Click(); });
}

void TestGrabs::allVariantsTable() {
  FillHelical();
  AllVariantsForm* window = OpenAllVariants();
  QVERIFY(window && !window->isModal());
  CompareWithReference("all-variants-helical", window);
}

void TestGrabs::allVariantsOfEarlierInputs() {
  FillHelical();
  AllVariantsForm* window = OpenAllVariants();
  QVERIFY(window);
  RefuseFeed();
  QVERIFY(window->ShowsEarlierInputs());
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  CompareWithReference("all-variants-earlier", window);
}

int main(int argc, char** argv) {
  for (const char* variable :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
        "QT_USE_PHYSICAL_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_STYLE_OVERRIDE",
        "QT_QPA_PLATFORMTHEME"})
    qunsetenv(variable);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  updateFolder = qEnvironmentVariable("HOBCALC_UPDATE_GRABS");
  if (!updateFolder.isEmpty()) updateFolder = QDir(updateFolder).absolutePath();
  TApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  TestGrabs test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_grabs.moc"
