// The icon of pixel files: it gives what an icon of the same images gives, at every size, mode
// and device pixel ratio, and reads a file only when a pixmap it serves is first asked for.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "ui/kit/IconFiles.h"

namespace {

// A square image of side size, a disc of colour on a clear ground with a pale corner, so that
// scaling and the modes have edges and alpha to work on.
QImage Sample(int size, QColor colour) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
  painter.fillRect(0, 0, size / 4 + 1, size / 4 + 1, QColor(255, 255, 255, 96));
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Writes image to path as icon_pixels does.
void WritePixels(const QString& path, const QImage& image) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y)
    QCOMPARE(file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4),
             qint64(pixels.width()) * 4);
}

}  // namespace

class TestIconFiles : public QObject {
  Q_OBJECT
 private slots:
  void givesWhatAnIconOfTheImagesGives_data();
  void givesWhatAnIconOfTheImagesGives();
  void readsAFileOnlyWhenItIsFirstNeeded();
  void aFileThatCannotBeReadDropsOut();
};

void TestIconFiles::givesWhatAnIconOfTheImagesGives_data() {
  QTest::addColumn<int>("side");
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<int>("mode");
  const QList<int> sides{8, 16, 20, 32, 40, 64, 100};
  const QList<qreal> ratios{1.0, 1.5, 2.0};
  const QList<QIcon::Mode> modes{QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
  for (const int side : sides)
    for (const qreal ratio : ratios)
      for (const QIcon::Mode mode : modes)
        QTest::addRow("%d px, ratio %.1f, mode %d", side, ratio, int(mode))
            << side << ratio << int(mode);
}

void TestIconFiles::givesWhatAnIconOfTheImagesGives() {
  QFETCH(int, side);
  QFETCH(qreal, ratio);
  QFETCH(int, mode);
  QTemporaryDir dir;
  QIcon reference;
  QList<IconFile> files;
  // Out of order, as a folder lists them.
  for (const auto& [size, colour] : QList<QPair<int, QColor>>{
           {32, Qt::darkGreen}, {16, Qt::red}, {64, QColor(20, 40, 200, 200)}}) {
    const QImage image = Sample(size, colour);
    const QString path = dir.filePath(QString::number(size));
    WritePixels(path, image);
    files.append({path, image.size()});
    reference.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
  }
  const QIcon icon = IconOfFiles(files);
  const QSize size(side, side);
  const auto which = QIcon::Mode(mode);
  QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}, {64, 64}}));
  QCOMPARE(icon.actualSize(size, which), reference.actualSize(size, which));
  const QPixmap got = icon.pixmap(size, ratio, which),
                wanted = reference.pixmap(size, ratio, which);
  QCOMPARE(got.devicePixelRatio(), wanted.devicePixelRatio());
  QCOMPARE(got.toImage(), wanted.toImage());

  // Painted into a rectangle as a button paints its icon.
  QImage painted(side + 6, side + 6, QImage::Format_ARGB32_Premultiplied),
      reference_painted(painted.size(), painted.format());
  painted.fill(Qt::white);
  reference_painted.fill(Qt::white);
  {
    QPainter painter(&painted);
    icon.paint(&painter, QRect(3, 3, side, side), Qt::AlignCenter, which);
  }
  {
    QPainter painter(&reference_painted);
    reference.paint(&painter, QRect(3, 3, side, side), Qt::AlignCenter, which);
  }
  QCOMPARE(painted, reference_painted);
}

void TestIconFiles::readsAFileOnlyWhenItIsFirstNeeded() {
  QTemporaryDir dir;
  const QString small = dir.filePath(QStringLiteral("16")),
                large = dir.filePath(QStringLiteral("64"));
  // Neither file exists yet: listing the sizes reads nothing.
  const QIcon icon = IconOfFiles({{small, {16, 16}}, {large, {64, 64}}});
  QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {64, 64}}));
  QVERIFY(!icon.isNull());
  QCOMPARE(icon.actualSize(QSize(48, 48)), QSize(48, 48));

  WritePixels(small, Sample(16, Qt::red));
  QCOMPARE(icon.pixmap(16).toImage(), Sample(16, Qt::red));
  // The large file is read when a size it serves is first asked for, and then kept.
  WritePixels(large, Sample(64, Qt::blue));
  QCOMPARE(icon.pixmap(64).toImage(), Sample(64, Qt::blue));
  WritePixels(small, Sample(16, Qt::green));
  WritePixels(large, Sample(64, Qt::green));
  QCOMPARE(icon.pixmap(16).toImage(), Sample(16, Qt::red));
  QCOMPARE(icon.pixmap(64).toImage(), Sample(64, Qt::blue));
}

void TestIconFiles::aFileThatCannotBeReadDropsOut() {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing")),
                shortFile = dir.filePath(QStringLiteral("short")),
                good = dir.filePath(QStringLiteral("good"));
  WritePixels(shortFile, Sample(24, Qt::red));  // 24 x 24 pixels where 32 x 32 are wanted
  WritePixels(good, Sample(16, Qt::blue));
  const QIcon icon = IconOfFiles({{missing, {64, 64}}, {shortFile, {32, 32}}, {good, {16, 16}}});
  // Asked for 64, then 32, the icon falls back to the one image it can read, as Qt's icon does.
  QCOMPARE(icon.pixmap(64).toImage(), Sample(16, Qt::blue));
  QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}}));
  QVERIFY(!icon.isNull());
  QVERIFY(IconOfFiles({{missing, {16, 16}}}).pixmap(16).isNull());
}

QTEST_MAIN(TestIconFiles)
#include "tst_iconfiles.moc"
