// JPEG pictures: the header is read at loading, the pixels at the first drawing.
#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "ui/pictures/Picture.h"
#include "ui/pictures/jpeg/JpegCodec.h"

namespace pictures {

class TJpegGraphic : public TGraphic {
 public:
  TJpegGraphic(std::string bytes, const JpegHeader& header);
  int Width() const override { return header_.width; }
  int Height() const override { return header_.height; }
  bool Grayscale() const { return header_.grayscale; }
  bool Progressive() const { return header_.progressive; }

  // The first call decodes the whole picture (8-bit grey or 24-bit colour) and keeps it for
  // every later call. A libjpeg error then throws EJpegError, once: the picture stays empty and
  // later calls draw nothing, so a viewer repainting it does not report the error again.
  void Draw(QPainter& painter, const QRect& target) override;

  // The decoded pixels; null before the first drawing and after a failed one.
  const QImage& Decoded() const { return decoded_; }

 private:
  std::string bytes_;  // the file, until it has been decoded
  JpegHeader header_;
  QImage decoded_;
  bool failed_ = false;
};

// The reader of JPEG files: reads the header only; throws EJpegError.
std::unique_ptr<TGraphic> ReadJpeg(std::string bytes);

// The header as ReadJpeg judges it, read from input before the rest of the file: throws
// EJpegError, or returns when the header is usable.
void CheckJpegStart(JpegInput& input);

}  // namespace pictures
