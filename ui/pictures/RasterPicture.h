// A picture held as decoded pixels: bitmaps and icons.
#pragma once

#include <QImage>

#include "ui/pictures/Picture.h"

namespace pictures {

// Draws the whole image into target, dropping or repeating pixels (no smoothing).
void DrawUnsmoothed(QPainter& painter, const QRect& target, const QImage& image);

class TRasterGraphic : public TGraphic {
 public:
  explicit TRasterGraphic(QImage image) : image_(std::move(image)) {}
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Draw(QPainter& painter, const QRect& target) override;
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace pictures
