/*
 * Builds the viewer window and paints its picture at natural size from the top left corner.
 */
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QPainter>

TForm2* Form2 = nullptr;

TImage::TImage(QWidget* parent) : QWidget(parent) {}
TImage::~TImage() = default;

// The assignment comes after the load, so a throwing load leaves the old picture in place.
void TImage::LoadFromFile(const std::string& path) { picture_ = LoadGraphicFromFile(path); }

void TImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  picture_->Draw(painter, QRect(0, 0, picture_->Width(), picture_->Height()));
}

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
  Panel1 = new QWidget(this);
  CheckBox1 = new QCheckBox(QStringLiteral("вписать в окно"), Panel1);
  Image1 = new TImage(this);
}

int TForm2::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  show();
  return 0;
}
