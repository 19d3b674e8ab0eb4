// icon_pixels IN OUT, run at build time: writes the image IN (a PNG or an XPM) to OUT as the
// window's icon keeps its images among the program's resources, the pixels alone, so that the
// program reads them without decoding (ui/kit/IconFiles.h): rows from the top, each pixel an
// ARGB32 word, not premultiplied, in the byte order of the machine the program runs on, the
// layout of QImage::Format_ARGB32 and of the X window icon property. A cross build runs it
// under the target's emulator.
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: icon_pixels IN OUT\n", stderr);
    return 2;
  }
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
  const qint64 row = qint64(image.width()) * 4;
  for (int y = 0; written && y < image.height(); ++y)
    written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), row) == row;
  if (!written || !out.flush()) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
