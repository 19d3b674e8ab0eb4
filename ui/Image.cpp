#include "ui/Image.h"

#include <QMetaObject>
#include <QPainter>
#include <exception>

#include "ui/FitSize.h"
#include "ui/Messages.h"
#include "ui/pictures/LoadPicture.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {}
TImage::~TImage() = default;

void TImage::LoadFromFile(const std::string& path) {
  SetPicture(LoadGraphicFromFile(path));
}

void TImage::SetPicture(std::unique_ptr<TGraphic> picture) {
  picture_ = std::move(picture);
  draw_failed_ = false;
  update();
  emit PictureChanged();
}

QRect TImage::DestRect() const {
  if (!picture_) return QRect();
  QSize size(picture_->Width(), picture_->Height());
  const QSize area = this->size();
  if (Stretch || (Proportional && (size.width() > area.width() || size.height() > area.height())))
    size = Proportional ? FitSize(size, area) : area;
  QPoint origin(0, 0);
  if (Center)
    origin = QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
  return QRect(origin, size);
}

void TImage::paintEvent(QPaintEvent*) {
  Guarded([this] {
    if (!picture_ || draw_failed_) return;
    QPainter painter(this);
    try {
      picture_->Draw(painter, DestRect());
    } catch (...) {
      // A picture may decode at its first drawing and fail there. The fault must not unwind
      // through the paint delivery, and the report's message box must not open inside a paint
      // event: it is reported once the paint has returned, with the viewer still open.
      draw_failed_ = true;
      std::exception_ptr fault = std::current_exception();
      QMetaObject::invokeMethod(
          this, [fault] { Guarded([&fault] { std::rethrow_exception(fault); }); },
          Qt::QueuedConnection);
    }
  });
}
