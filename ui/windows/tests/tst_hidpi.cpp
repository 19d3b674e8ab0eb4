// At a scale factor of 1.25 the test screen of 800 x 600 pixels is 640 x 480, as a screen of
// 1280 x 960 is at a scale of 2: the viewer's design place and the all-variants window's size
// and the set-up sheet's size do not fit it, yet each opens within the screen's available area.
#include <QScreen>
#include <QTest>

#include "ui/views/AllVariants.h"
#include "ui/views/SetupSheetForm.h"
#include "ui/windows/Application.h"
#include "ui/windows/Unit2.h"

class TestHiDpi : public QObject {
  Q_OBJECT
 private slots:
  void windowsOpenWithinTheScreen();
};

void TestHiDpi::windowsOpenWithinTheScreen() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.25);
  TForm2 viewer;
  AllVariantsForm all(calc::gtHelical, {40, 15, 3, -1.5, 0}, ',');
  SetupSheetForm sheet(SheetSource{});
  for (QWidget* window : std::initializer_list<QWidget*>{&viewer, &all, &sheet}) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(area.contains(window->geometry()),
             qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                            .arg(window->metaObject()->className())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(window->width())
                            .arg(window->height())
                            .arg(area.width())
                            .arg(area.height())));
    window->hide();
  }
}

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "1.25");
  TApplication app(argc, argv);
  TestHiDpi test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
