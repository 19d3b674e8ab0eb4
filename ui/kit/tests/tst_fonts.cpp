// Fitting the main window's texts into their room when a stand-in face is used.
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "ui/kit/Fonts.h"

class TestFonts : public QObject {
  Q_OBJECT
 private slots:
  void standInFaceIsCondensedToFit();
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

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
