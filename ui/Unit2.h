// The scheme viewer window.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "ui/Graphics.h"

class QCheckBox;

// Picture control: shows a TGraphic at natural size or fitted (Stretch with Proportional).
class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  // Replaces the picture on success; on a fault the old picture stays.
  void LoadFromFile(const std::string& path);
  TGraphic* Picture() const { return picture_.get(); }

  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TGraphic> picture_;
};

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  // Shows the viewer modally and returns when it is closed.
  int ShowModal();

  QWidget* Panel1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TImage* Image1 = nullptr;
};

extern TForm2* Form2;
