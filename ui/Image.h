// Picture control of the scheme viewer.
#pragma once

#include <QRect>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/pictures/Picture.h"

// Shows its picture at natural size from the top left corner, clipped, or with Stretch scaled
// to the control; Proportional keeps the picture's proportions (and on its own only reduces a
// picture larger than the control); Center centres the picture. The scaling happens at every
// paint: no scaled copy is kept. Whoever changes a setting calls update().
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  // Replaces the picture with the file's on success; on a fault the old picture stays.
  void LoadFromFile(const std::string& path);
  // Replaces the picture (nullptr for none), releasing the old one, and redraws.
  void SetPicture(std::unique_ptr<TGraphic> picture);
  TGraphic* Picture() const { return picture_.get(); }

  // Where the picture is drawn, in the control's coordinates; empty without a picture.
  QRect DestRect() const;

  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;

 signals:
  // After each replacement of the picture.
  void PictureChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TGraphic> picture_;
  // Drawing the current picture failed: it was reported once, and the area stays empty rather
  // than failing and reporting again at every repaint.
  bool draw_failed_ = false;
};
