// The windows' font and layout on screens of other densities than the design's 96 dpi.
#include <QFontMetrics>
#include <QTest>

#include "ui/kit/DesignScale.h"

class TestDesignScale : public QObject {
  Q_OBJECT
 private slots:
  void fontGrowsWithTheDensity_data();
  void fontGrowsWithTheDensity();
  void lengthsRoundHalfAway();
};

// The expected size is 11 * dpi / 96 rounded to the nearest pixel: 120 dpi gives 13.75, so 14; 144
// gives 16.5, so 17; 48 gives 5.5, so 6. At 0 dpi the product is 0 and the lower bound of 1
// applies.
void TestDesignScale::fontGrowsWithTheDensity_data() {
  QTest::addColumn<double>("dpi");
  QTest::addColumn<int>("pixels");
  QTest::newRow("design density") << 96.0 << 11;
  QTest::newRow("125 %") << 120.0 << 14;
  QTest::newRow("150 %, a half rounds up") << 144.0 << 17;
  QTest::newRow("200 %") << 192.0 << 22;
  QTest::newRow("half the density") << 48.0 << 6;
  QTest::newRow("no density, never below a pixel") << 0.0 << 1;
}

void TestDesignScale::fontGrowsWithTheDensity() {
  QFETCH(double, dpi);
  QFETCH(int, pixels);
  QFont design(QStringLiteral("DejaVu Sans"));
  design.setPixelSize(11);
  design.setItalic(true);
  const DesignScale scale = DesignScaleFor(design, dpi);
  QCOMPARE(scale.font.pixelSize(), pixels);
  QCOMPARE(scale.font.family(), design.family());
  QVERIFY(scale.font.italic());
  // The layout follows the text height, not the density itself.
  QFont grown = design;
  // Built by hand at the expected size, so the factor is checked against the ratio of two measured
  // text heights, not against dpi / 96.
  grown.setPixelSize(pixels);
  QCOMPARE(scale.factor,
           static_cast<double>(QFontMetrics(grown).height()) / QFontMetrics(design).height());
  QCOMPARE(scale(100), Scaled(100, scale.factor));
}

// Both halves go up: 925.5 to 926 and 13.5 to 14, where truncation would give 925 and 13.
void TestDesignScale::lengthsRoundHalfAway() {
  QCOMPARE(Scaled(617, 1.5), 926);
  QCOMPARE(Scaled(9, 1.5), 14);
  QCOMPARE(Scaled(97, 1.0), 97);
}

QTEST_MAIN(TestDesignScale)
#include "tst_designscale.moc"
