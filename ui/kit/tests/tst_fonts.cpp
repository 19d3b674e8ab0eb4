// Fitting the main window's texts into their room when a stand-in face is used.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "ui/kit/Fonts.h"

class TestFonts : public QObject {
  Q_OBJECT
 private slots:
  void standInFaceIsCondensedToFit();
  void titleBandNamesAnInstalledFace();
};

void TestFonts::standInFaceIsCondensedToFit() {
  // DejaVu Sans, the desktop's usual sans face, is wider than Tahoma.
  QFont wide(QStringLiteral("DejaVu Sans"));
  wide.setPixelSize(11);
  if (QFontInfo(wide).family() != QStringLiteral("DejaVu Sans")) QSKIP("DejaVu Sans missing");
  const QString caption = QStringLiteral("Выберите  тип обрабатываемого колеса");
  const int room = 212;
  QVERIFY(QFontMetrics(wide).horizontalAdvance(caption) > room);
  const QFont fitted = CondensedToFit(wide, {{caption, room}, {QStringLiteral("мм"), 20}});
  QVERIFY(QFontMetrics(fitted).horizontalAdvance(caption) <= room);
  QCOMPARE(fitted.pixelSize(), 11);
  QVERIFY(fitted.stretch() >= 80);

  // A face that leaves every text its room stays as it is.
  QCOMPARE(CondensedToFit(wide, {{caption, 1000}}), wide);
}

void TestFonts::titleBandNamesAnInstalledFace() {
  // Times New Roman where it is installed, else a face fontconfig takes for it: Debian's
  // fonts-liberation2 installs Liberation Serif. Named as the database lists it, so that Qt finds
  // it without a fallback list.
  const QStringList installed = QFontDatabase::families();
  if (!installed.contains(QStringLiteral("Times New Roman")) &&
      !installed.contains(QStringLiteral("Liberation Serif")))
    QSKIP("neither Times New Roman nor Liberation Serif is installed");
  const QFont title = TitleBandFont();
  QVERIFY2(installed.contains(title.family()), qPrintable(title.family()));
  QCOMPARE(QFontInfo(title).family(), title.family());
  QVERIFY(title.bold());
  QCOMPARE(title.pixelSize(), 16);
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
