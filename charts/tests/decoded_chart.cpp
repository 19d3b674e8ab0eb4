/*
 * Runs a JPEG file through the program's own picture class and hands back its pixels as tightly
 * packed RGB, or a message in Error when reading fails.
 */
#include "decoded_chart.h"

#include <QImage>
#include <QPainter>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/fault.h"
#include "ui/pictures/jpeg/JpegPicture.h"

DecodedJpeg ReadJpeg(const std::string& path) {
  DecodedJpeg result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.Error = path + ": " + std::strerror(errno);
    return result;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const auto picture = pictures::ReadJpeg(std::move(bytes));
    auto& jpeg = dynamic_cast<pictures::TJpegGraphic&>(*picture);
    // One pixel is enough of a target, because the drawing serves only to trigger the decoding.
    QImage canvas(1, 1, QImage::Format_RGB32);
    QPainter painter(&canvas);
    jpeg.Draw(painter, QRect(0, 0, 1, 1));  // decodes the whole picture
    const QImage rgb = jpeg.Decoded().convertToFormat(QImage::Format_RGB888);
    result.Width = rgb.width();
    result.Height = rgb.height();
    result.Components = 3;
    // Copied row by row because QImage aligns its lines to 4 bytes: 37 pixels take 111 bytes, but
    // the next line starts after 112.
    for (int y = 0; y < rgb.height(); ++y) {
      const uchar* row = rgb.constScanLine(y);
      result.Pixels.insert(result.Pixels.end(), row, row + 3 * rgb.width());
    }
  } catch (const base::Exception& fault) {
    result.Error = fault.what();
  }
  return result;
}
