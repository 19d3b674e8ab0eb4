// Metafile pictures: the sizes their headers give, the drawing of real exports by Inkscape and
// LibreOffice (checked at places where the chart has a known colour, not pixel by pixel), and
// small Windows and enhanced metafiles made here for the records those producers do not write.
#include <QPainter>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <thread>

#include "LittleEndian.h"
#include "ui/pictures/LoadPicture.h"

namespace {

QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(HOBCALC_TEST_DATA "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing test picture %s", name);
  return file.readAll();
}

// A Windows metafile record: size in 16-bit words, function, parameters.
QByteArray Record(int function, std::initializer_list<int> parameters) {
  QByteArray record = Le32(3 + static_cast<int64_t>(parameters.size())) + Le16(function);
  for (int p : parameters) record += Le16(p);
  return record;
}

// A record whose parameters end in raw bytes (an even number of them).
QByteArray Record(int function, std::initializer_list<int> parameters, const QByteArray& tail) {
  QByteArray record =
      Le32(3 + static_cast<int64_t>(parameters.size()) + tail.size() / 2) + Le16(function);
  for (int p : parameters) record += Le16(p);
  return record + tail;
}

// Colours as two parameter words.
int Low(QRgb rgb) {
  return qRed(rgb) | (qGreen(rgb) << 8);
}
int High(QRgb rgb) {
  return qBlue(rgb);
}

QByteArray WmfHeader() {
  return Le16(1) + Le16(9) + Le16(0x300) + Le32(0) + Le16(8) + Le32(0) + Le16(0);
}

// A placeable metafile whose box spans left..right × top..bottom at inch units an inch.
QByteArray Placeable(int left, int top, int right, int bottom, int inch, const QByteArray& body) {
  return Le32(0x9AC6CDD7) + Le16(0) + Le16(left) + Le16(top) + Le16(right) + Le16(bottom) +
         Le16(inch) + Le32(0) + Le16(0) + WmfHeader() + body + Record(0, {});
}

// Selects a solid brush of fill and no pen, as the first two objects.
QByteArray SolidFill(QRgb fill) {
  return Record(0x02FC, {0, Low(fill), High(fill), 0}) + Record(0x012D, {0}) +
         Record(0x02FA, {5, 0, 0, 0, 0}) + Record(0x012D, {1});
}

// An enhanced-metafile record: type, size in bytes, parameters of 32 bits each.
QByteArray Emr(int type, const QByteArray& parameters = {}) {
  return Le32(type) + Le32(8 + parameters.size()) + parameters;
}
QByteArray L(std::initializer_list<int64_t> values) {
  QByteArray bytes;
  for (int64_t value : values) bytes += Le32(value);
  return bytes;
}
QByteArray F(std::initializer_list<float> values) {
  QByteArray bytes;
  for (float value : values) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bytes += Le32(bits);
  }
  return bytes;
}
QRgb ColorRef(QRgb rgb) {
  return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

// An enhanced metafile drawing body on 100 × 100 device pixels at 96 an inch (no frame: the
// bounds give the size), so that logical units are pixels.
QByteArray Emf(const QByteArray& body) {
  const QByteArray eof = Emr(14, L({0, 16, 20}));
  const int total = 88 + body.size() + eof.size();
  const QByteArray header =
      Emr(1, L({0, 0, 99, 99, 0, 0, 0, 0, 0x464D4520, 0x10000, total, 2, 8, 0, 0, 0, 0, 0, 0, 0}));
  return header + body + eof;
}

// Creates a solid brush of fill and selects it with the stock null pen.
QByteArray EmfSolidFill(QRgb fill) {
  return Emr(39, L({1, 0, ColorRef(fill), 0})) + Emr(37, L({1})) +
         Emr(37, L({0x80000008}));  // NULL_PEN
}

QByteArray EmfRectangle(int left, int top, int right, int bottom) {
  return Emr(43, L({left, top, right, bottom}));
}

// A 2 × 2 bitmap of 24 bits (red, green over blue, white as it shows) after its header, a
// BITMAPINFOHEADER or the 12-byte core one; height negative for rows stored top-down.
QByteArray Dib2x2(int height, bool core = false) {
  const QByteArray top = QByteArray::fromHex("0000ff00ff000000");     // red, green; B G R
  const QByteArray bottom = QByteArray::fromHex("ff0000ffffff0000");  // blue, white
  const QByteArray info = core ? Le32(12) + Le16(2) + Le16(height) + Le16(1) + Le16(24)
                               : L({40, 2, height}) + Le16(1) + Le16(24) + L({0, 16, 0, 0, 0, 0});
  return info + (height > 0 ? bottom + top : top + bottom);
}

// A StretchDIBits of Dib2x2(height) from source (x, y, w, h) to 0, 0, 100, 100.
QByteArray EmfStretchDib(int height, int x, int y, int w, int h) {
  return Emr(81, L({0, 0, 99, 99, 0, 0, x, y, w, h, 80, 40, 120, 16, 0, 0x00CC0020, 100, 100}) +
                     Dib2x2(height));
}

// Probes "x,y=#rrggbb": some pixel within two of (x, y) has the colour; "x,y!#rrggbb": none
// has; "dark:x,y,w,h": the rectangle holds a pixel darker than mid grey (text).
void CheckProbes(const QImage& image, const QString& probes, QPointF origin, double scale) {
  for (const QString& probe : probes.split(' ', Qt::SkipEmptyParts)) {
    if (probe.startsWith(QLatin1String("dark:"))) {
      const QStringList n = probe.mid(5).split(',');
      const QRect box(int(origin.x() + n[0].toInt() * scale),
                      int(origin.y() + n[1].toInt() * scale), int(n[2].toInt() * scale),
                      int(n[3].toInt() * scale));
      bool dark = false;
      for (int y = box.top(); y <= box.bottom() && !dark; ++y) {
        for (int x = box.left(); x <= box.right() && !dark; ++x)
          dark = qGray(image.pixel(x, y)) < 128;
      }
      QVERIFY2(dark, qPrintable(probe));
      continue;
    }
    const bool absent = probe.contains('!');
    const QStringList parts = probe.split(absent ? '!' : '=');
    const QStringList xy = parts[0].split(',');
    const QPoint at(int(origin.x() + xy[0].toInt() * scale),
                    int(origin.y() + xy[1].toInt() * scale));
    const QRgb colour = QColor(parts[1]).rgb();
    bool found = false;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint p = at + QPoint(dx, dy);
        if (image.rect().contains(p) && image.pixel(p) == colour) found = true;
      }
    }
    QVERIFY2(found != absent, qPrintable(probe));
  }
}

// A metafile of 100 × 100 pixels, drawn at natural size on white and probed.
void CheckSmallMetafile(const QByteArray& file, const QString& probes) {
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, file.toStdString());
  QCOMPARE(QSize(picture->Width(), picture->Height()), QSize(100, 100));
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture->Draw(painter, QRect(0, 0, 100, 100));
  painter.end();
  CheckProbes(image, probes, QPointF(0, 0), 1.0);
}

}  // namespace

class TestMetafiles : public QObject {
  Q_OBJECT

 private slots:
  void sizes_data();
  void sizes();
  void failures_data();
  void failures();
  void drawsTheChart_data();
  void drawsTheChart();
  void records_data();
  void records();
  void enhancedRecords_data();
  void enhancedRecords();
  void patternTransfersMatchPatBlt_data();
  void patternTransfersMatchPatBlt();
  void drawsOnOtherThreadsAndStops_data();
  void drawsOnOtherThreadsAndStops();
};

void TestMetafiles::sizes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QSize>("size");
  // Inkscape rounds the frame up to whole millimetres: 106 × 80 mm.
  QTest::newRow("Inkscape EMF") << Fixture("chart-inkscape.emf") << QSize(401, 302);
  QTest::newRow("Inkscape WMF") << Fixture("chart-inkscape.wmf") << QSize(400, 300);
  QTest::newRow("LibreOffice EMF") << Fixture("chart-libreoffice.emf") << QSize(400, 300);
  QTest::newRow("LibreOffice WMF") << Fixture("chart-libreoffice.wmf") << QSize(400, 300);
  QTest::newRow("placeable at 1440 an inch")
      << Placeable(0, 0, 2880, 1440, 1440, {}) << QSize(192, 96);
  // The end record lost, every byte the header counts still there.
  QTest::newRow("LibreOffice WMF without its end record")
      << Fixture("chart-libreoffice.wmf").chopped(6) << QSize(400, 300);
}

void TestMetafiles::sizes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QSize, size);
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, bytes.toStdString());
  QCOMPARE(QSize(picture->Width(), picture->Height()), size);
}

void TestMetafiles::failures_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("message");
  const QString invalid = QStringLiteral("Metafile is not valid");
  const QByteArray emf = Fixture("chart-inkscape.emf");
  QByteArray hugeFrame = emf;
  hugeFrame.replace(32, 4, Le32(20000000));  // rclFrame.right: 200 m
  QTest::newRow("text") << QByteArray("no metafile here") << invalid;
  QTest::newRow("empty") << QByteArray() << invalid;
  QTest::newRow("bitmap") << QByteArray("BM") + QByteArray(60, '\0') << invalid;
  QTest::newRow("EMF beyond the size limit") << hugeFrame << invalid;
  QTest::newRow("placeable beyond the size limit")
      << Placeable(0, 0, 32000, 32000, 10, {}) << invalid;
  QTest::newRow("placeable without units") << Placeable(0, 0, 100, 100, 0, {}) << invalid;
  QTest::newRow("placeable with an empty box") << Placeable(0, 0, 0, 100, 96, {}) << invalid;
  QTest::newRow("plain WMF without a size") << WmfHeader() + Record(0, {}) << invalid;
  // Only the placeable form of a Windows metafile is a picture.
  QTest::newRow("plain WMF with a window")
      << WmfHeader() + Record(0x020B, {0, 0}) + Record(0x020C, {200, 300}) + Record(0, {})
      << invalid;
  QTest::newRow("Inkscape WMF without its placeable header")
      << Fixture("chart-inkscape.wmf").mid(22) << invalid;
  QTest::newRow("EMF cut") << emf.left(1000) << QStringLiteral("Stream read error");
  QTest::newRow("EMF header cut") << emf.left(60) << QStringLiteral("Stream read error");
  QTest::newRow("placeable header cut")
      << Fixture("chart-inkscape.wmf").left(30) << QStringLiteral("Stream read error");
  // Inkscape's header size counts the placeable header too, LibreOffice's does not.
  const QByteArray inkscape = Fixture("chart-inkscape.wmf");
  const QByteArray lo = Fixture("chart-libreoffice.wmf");
  QTest::newRow("Inkscape WMF cut in half")
      << inkscape.left(inkscape.size() / 2) << QStringLiteral("Stream read error");
  QTest::newRow("LibreOffice WMF cut in half")
      << lo.left(lo.size() / 2) << QStringLiteral("Stream read error");
  QTest::newRow("LibreOffice WMF cut inside its last records")
      << lo.chopped(40) << QStringLiteral("Stream read error");
}

void TestMetafiles::failures() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, message);
  try {
    LoadGraphicFromBytes(TGraphicKind::Metafile, bytes.toStdString());
    QFAIL("the metafile loaded");
  } catch (const base::Exception& fault) {
    QCOMPARE(QString::fromLatin1(fault.what()), message);
  }
}

void TestMetafiles::drawsTheChart_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QRect>("target");
  QTest::addColumn<QString>("probes");
  // The same chart in all four: red rectangle, blue ellipse, green triangle, black line,
  // magenta polyline, orange arc, the text, the cyan bitmap, white around them.
  const QString chart = QStringLiteral(
      "70,50=#ff0000 250,60=#0000ff 90,230=#00a000 290,150=#000000 220,220=#ff00ff "
      "60,105=#ff8000 350,270=#00ffff 150,120=#ffffff 300,110!#000000 dark:165,255,90,25");
  // Inkscape's: the grey frame, and the yellow rectangle clipped to a circle in the EMF (the
  // WMF has no clip path and shows the whole rectangle).
  const QString inkscape = chart + QStringLiteral(" 1,150=#808080 345,105=#ffff00");
  const QString lo = chart + QStringLiteral(" 345,105!#ffff00");
  const QRect natural(0, 0, 400, 300);
  const QRect fitted(10, 20, 200, 150);
  const struct {
    const char* tag;
    const char* file;
    QString probes;
  } rows[] = {
      {"Inkscape EMF", "chart-inkscape.emf", inkscape + " 305,85!#ffff00"},
      {"Inkscape WMF", "chart-inkscape.wmf", inkscape + " 305,85=#ffff00"},
      {"LibreOffice EMF", "chart-libreoffice.emf", lo},
      {"LibreOffice WMF", "chart-libreoffice.wmf", lo},
  };
  for (const auto& row : rows) {
    QTest::addRow("%s, natural size", row.tag) << Fixture(row.file) << natural << row.probes;
    QTest::addRow("%s, fitted", row.tag) << Fixture(row.file) << fitted << row.probes;
  }
}

void TestMetafiles::drawsTheChart() {
  QFETCH(QByteArray, bytes);
  QFETCH(QRect, target);
  QFETCH(QString, probes);
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, bytes.toStdString());
  QImage image(target.right() + 11, target.bottom() + 11, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture->Draw(painter, target);
  painter.end();
  // Probes are in the chart's 400 × 300 pixels (Inkscape's frame is a little larger, which
  // the probes' reach absorbs).
  CheckProbes(image, probes, target.topLeft(), target.width() / 400.0);
  // Nothing outside the target.
  for (int x = 0; x < image.width(); ++x) {
    for (int y : {target.top() - 1, target.bottom() + 1}) {
      if (y >= 0) QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }
  }
}

void TestMetafiles::records_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("probes");
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  // The box spans 0..100 at 96 an inch: logical units are pixels.
  QTest::newRow("ellipse") << SolidFill(red) + Record(0x0418, {50, 50, 10, 10})
                           << "30,30=#ff0000 12,12=#ffffff 48,30=#ff0000";
  QTest::newRow("pie counter-clockwise from 3 to 12 o'clock")
      << SolidFill(red) + Record(0x081A, {0, 40, 40, 80, 80, 80, 0, 0})
      << "60,20=#ff0000 20,20!#ff0000 20,60!#ff0000 60,60!#ff0000";
  QTest::newRow("clipping rectangle")
      << SolidFill(blue) + Record(0x0416, {100, 100, 0, 60}) + Record(0x041B, {100, 100, 60, 50})
      << "55,80=#ffffff 80,80=#0000ff";
  QTest::newRow("clip restored with the saved state")
      << SolidFill(blue) + Record(0x001E, {}) + Record(0x0416, {100, 100, 0, 60}) +
             Record(0x0127, {-1}) + Record(0x041B, {20, 20, 0, 0})
      << "10,10=#0000ff";
  QTest::newRow("window of the file over the box")
      << Record(0x020B, {0, 0}) + Record(0x020C, {200, 200}) + SolidFill(red) +
             Record(0x041B, {100, 100, 0, 0})
      << "25,25=#ff0000 75,75=#ffffff";
  QTest::newRow("hatched brush, opaque background")
      << Record(0x0201, {Low(blue), High(blue)}) + Record(0x02FC, {2, Low(red), High(red), 4}) +
             Record(0x012D, {0}) + Record(0x041B, {100, 100, 0, 0})
      << "50,50=#ff0000 50,50=#0000ff 50,50!#ffffff";
  // The source's y counts rows from the bottom of a bottom-up bitmap, from the top otherwise:
  // its pixel at 0, 0 is the blue one or the red one.
  const struct {
    const char* tag;
    QByteArray dib;
    const char* colour;
  } dibs[] = {
      {"bottom-up", Dib2x2(2), "#0000ff"},
      {"top-down", Dib2x2(-2), "#ff0000"},
      {"bottom-up core", Dib2x2(2, true), "#0000ff"},
      {"top-down core", Dib2x2(-2, true), "#ff0000"},
  };
  for (const auto& dib : dibs) {
    // SRCCOPY; source height, width, y, x; destination height, width, y, x.
    QTest::addRow("STRETCHDIB, pixel 0, 0 of a %s bitmap", dib.tag)
        << Record(0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 100, 100, 0, 0}, dib.dib)
        << QStringLiteral("50,50=%1").arg(QLatin1String(dib.colour));
    // Scans 0 and 1; source y, x; height, width; destination y, x. A logical unit is 50 pixels
    // here, so the pixel copied covers the top left quarter.
    QTest::addRow("SETDIBTODEV, pixel 0, 0 of a %s bitmap", dib.tag)
        << Record(0x020C, {2, 2}) + Record(0x0D33, {0, 2, 0, 0, 0, 1, 1, 0, 0}, dib.dib)
        << QStringLiteral("25,25=%1 75,75=#ffffff").arg(QLatin1String(dib.colour));
  }
}

void TestMetafiles::records() {
  QFETCH(QByteArray, body);
  QFETCH(QString, probes);
  CheckSmallMetafile(Placeable(0, 0, 100, 100, 96, body), probes);
}

void TestMetafiles::enhancedRecords_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("probes");
  const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
  const QByteArray everything = EmfRectangle(0, 0, 100, 100);
  QTest::newRow("world transform scales")
      << Emr(35, F({2, 0, 0, 2, 0, 0})) + EmfSolidFill(red) + EmfRectangle(10, 10, 30, 30)
      << "50,50=#ff0000 15,15=#ffffff 65,65=#ffffff";
  QTest::newRow("world transform multiplied by a shift")
      << Emr(35, F({2, 0, 0, 2, 0, 0})) + Emr(36, F({1, 0, 0, 1, 25, 0}) + L({2})) +
             EmfSolidFill(red) + EmfRectangle(0, 0, 10, 10)
      << "60,10=#ff0000 10,10=#ffffff";
  QTest::newRow("filled path") << EmfSolidFill(blue) + Emr(59) + Emr(27, L({0, 0})) +
                                      Emr(54, L({100, 0})) + Emr(54, L({0, 100})) + Emr(61) +
                                      Emr(60) + Emr(62, L({0, 0, 100, 100}))
                               << "20,20=#0000ff 80,80=#ffffff";
  QTest::newRow("clip path") << Emr(59) + EmfRectangle(50, 0, 100, 100) + Emr(60) +
                                    Emr(67, L({5})) + EmfSolidFill(red) + everything
                             << "75,50=#ff0000 25,50=#ffffff";
  QTest::newRow("clip region, then cleared")
      << Emr(75, L({48, 5, 32, 1, 1, 16, 0, 0, 40, 40, 0, 0, 40, 40})) + EmfSolidFill(red) +
             everything + Emr(75, L({0, 5})) + EmfSolidFill(blue) + EmfRectangle(60, 60, 100, 100)
      << "20,20=#ff0000 50,50=#ffffff 80,80=#0000ff";
  QTest::newRow("clip rectangles")
      << Emr(30, L({0, 0, 60, 100})) + Emr(29, L({0, 0, 30, 100})) + EmfSolidFill(red) + everything
      << "15,50=#ffffff 45,50=#ff0000 80,50=#ffffff";
  QTest::newRow("StretchDIBits, whole bottom-up bitmap")
      << EmfStretchDib(2, 0, 0, 2, 2) << "25,25=#ff0000 75,25=#00ff00 25,75=#0000ff 75,75=#ffffff";
  QTest::newRow("StretchDIBits, whole top-down bitmap")
      << EmfStretchDib(-2, 0, 0, 2, 2) << "25,25=#ff0000 75,25=#00ff00 25,75=#0000ff 75,75=#ffffff";
  // The source's y counts rows from the bottom of a bottom-up bitmap, from the top otherwise.
  QTest::newRow("StretchDIBits, first row of a bottom-up bitmap")
      << EmfStretchDib(2, 0, 0, 1, 1) << "50,50=#0000ff";
  QTest::newRow("StretchDIBits, first row of a top-down bitmap")
      << EmfStretchDib(-2, 0, 0, 1, 1) << "50,50=#ff0000";
  QTest::newRow("small text, 8-bit characters")
      << Emr(108, L({10, 10, 3, 0x300, 1}) + F({1, 1}) + QByteArray("WWW\0", 4))
      << "dark:10,10,40,20";
  QTest::newRow("small text, opaque rectangle")
      << Emr(25, L({ColorRef(blue)})) + Emr(108, L({10, 10, 1, 0x2, 1}) + F({1, 1}) +
                                                     L({0, 0, 100, 100}) + Le16('W') + Le16(0))
      << "90,90=#0000ff";
}

void TestMetafiles::enhancedRecords() {
  QFETCH(QByteArray, body);
  QFETCH(QString, probes);
  CheckSmallMetafile(Emf(body), probes);
}

void TestMetafiles::patternTransfersMatchPatBlt_data() {
  QTest::addColumn<QByteArray>("body");
  // PATCOPY over 30 × 40 at (10, 20); the source and reserved words hold values that must not
  // be taken for the geometry.
  const int lo = 0x0021, hi = 0x00F0;
  QTest::newRow("BitBlt") << Record(0x0922, {lo, hi, 7, 5, 3, 40, 30, 20, 10});
  QTest::newRow("DIB BitBlt") << Record(0x0940, {lo, hi, 7, 5, 3, 40, 30, 20, 10});
  QTest::newRow("StretchBlt") << Record(0x0B23, {lo, hi, 9, 8, 7, 5, 3, 40, 30, 20, 10});
  QTest::newRow("DIB StretchBlt") << Record(0x0B41, {lo, hi, 9, 8, 7, 5, 3, 40, 30, 20, 10});
}

// The transfers without a bitmap fill their destination with the brush, as PatBlt does.
void TestMetafiles::patternTransfersMatchPatBlt() {
  QFETCH(QByteArray, body);
  const auto drawn = [](const QByteArray& records) {
    const QByteArray file = Placeable(0, 0, 100, 100, 96, SolidFill(qRgb(255, 0, 0)) + records);
    const auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, file.toStdString());
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture->Draw(painter, QRect(0, 0, 100, 100));
    return image;
  };
  const QImage expected = drawn(Record(0x061D, {0x0021, 0x00F0, 40, 30, 20, 10}));
  CheckProbes(expected, "25,40=#ff0000 45,40!#ff0000 25,65!#ff0000", QPointF(0, 0), 1.0);
  QCOMPARE(drawn(body), expected);
}

void TestMetafiles::drawsOnOtherThreadsAndStops_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("EMF") << Fixture("chart-inkscape.emf");
  QTest::newRow("WMF") << Fixture("chart-libreoffice.wmf");
}

void TestMetafiles::drawsOnOtherThreadsAndStops() {
  QFETCH(QByteArray, bytes);
  const auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, bytes.toStdString());
  QVERIFY(picture->DrawsOnAnyThread());
  const QRect target(0, 0, 400, 300);
  auto draw = [&](const std::atomic<bool>* stop) {
    QImage image(target.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (stop)
      picture->DrawUnlessStopped(painter, target, *stop);
    else
      picture->Draw(painter, target);
    return image;
  };
  const QImage here = draw(nullptr);

  // Two drawings at once on other threads draw what a drawing here draws.
  const std::atomic<bool> running{false};
  QImage first, second;
  std::thread one([&] { first = draw(&running); });
  std::thread two([&] { second = draw(&running); });
  one.join();
  two.join();
  QCOMPARE(first, here);
  QCOMPARE(second, here);

  // Called off, a drawing plays no further record.
  const std::atomic<bool> stopped{true};
  QImage blank(target.size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  QCOMPARE(draw(&stopped), blank);
}

QTEST_MAIN(TestMetafiles)
#include "tst_metafiles.moc"
