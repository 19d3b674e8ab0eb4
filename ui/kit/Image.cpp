#include "ui/kit/Image.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <exception>

#include "ui/kit/FitSize.h"
#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/PictureLimits.h"

namespace {

// The pixel format painter ends up writing, so that the copy is drawn exactly as a direct
// drawing would be (raster operations of metafiles read the pixels beneath).
QImage::Format DeviceFormat(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image) {
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_Invalid) return format;
  }
  return QImage::Format_ARGB32_Premultiplied;
}

QSize DevicePixels(QSize size, qreal ratio) {
  return QSize(static_cast<int>(std::ceil(size.width() * ratio)),
               static_cast<int>(std::ceil(size.height() * ratio)));
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}
TImage::~TImage() = default;

void TImage::LoadFromFile(const std::string& path) {
  SetPicture(LoadGraphicFromFile(path));
}

void TImage::SetPicture(std::unique_ptr<TGraphic> picture) {
  picture_ = std::move(picture);
  copy_ = QImage();
  settle_.stop();
  drawFailed_ = false;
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

void TImage::Settle() {
  if (!settle_.isActive()) return;
  settle_.stop();
  update();
}

bool TImage::KeepsCopy(QSize size) const {
  if (!picture_->Replays() && size == QSize(picture_->Width(), picture_->Height())) return false;
  const QSize pixels = DevicePixels(size, devicePixelRatioF());
  return pictures::SizeAcceptable(pixels.width(), pixels.height());
}

void TImage::UpdateCopy(QPainter& painter, QSize size) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  const QImage::Format format = DeviceFormat(painter);
  if (!copy_.isNull() && copySize_ == size && copy_.devicePixelRatio() == ratio &&
      copy_.format() == format)
    return;
  copy_ = QImage();
  QImage copy(DevicePixels(size, ratio), format);
  if (copy.isNull()) return;  // out of memory: drawn directly instead
  copy.setDevicePixelRatio(ratio);
  {
    QPainter onCopy(&copy);
    onCopy.setCompositionMode(QPainter::CompositionMode_Source);
    onCopy.fillRect(QRect(QPoint(0, 0), size), palette().brush(backgroundRole()));
    onCopy.setCompositionMode(QPainter::CompositionMode_SourceOver);
    picture_->Draw(onCopy, QRect(QPoint(0, 0), size));
  }
  copy_ = std::move(copy);
  copySize_ = size;
}

void TImage::paintEvent(QPaintEvent* event) {
  if (!picture_ || drawFailed_) return;
  try {
    QPainter painter(this);
    const QRect dest = DestRect();
    if (dest.isEmpty()) return;
    if (settle_.isActive() && Stretch && !copy_.isNull() && copySize_ != dest.size()) {
      // Mid-resize: the last copy stands in, scaled, until the size settles.
      painter.drawImage(QRectF(dest), copy_);
      return;
    }
    if (KeepsCopy(dest.size()))
      UpdateCopy(painter, dest.size());
    else
      copy_ = QImage();
    if (copy_.isNull()) {
      picture_->Draw(painter, dest);
      return;
    }
    // Only what is exposed is copied: a scroll step of a large picture costs a blit of the
    // area scrolled into view.
    const QRect exposed = event->rect() & dest;
    if (exposed.isEmpty()) return;
    const qreal ratio = copy_.devicePixelRatio();
    const QRectF source(QPointF(exposed.topLeft() - dest.topLeft()) * ratio,
                        QSizeF(exposed.size()) * ratio);
    painter.drawImage(QRectF(exposed), copy_, source);
  } catch (...) {
    // A picture may decode at its first drawing and fail there. The fault must not unwind
    // through the paint delivery, and the report's message box must not open inside a paint
    // event: it is handed on once the paint has returned, with the viewer still open.
    drawFailed_ = true;
    copy_ = QImage();
    std::exception_ptr fault = std::current_exception();
    QMetaObject::invokeMethod(
        this, [this, fault] { emit DrawFailed(fault); }, Qt::QueuedConnection);
  }
}

void TImage::resizeEvent(QResizeEvent* event) {
  if (picture_ && picture_->Replays() && Stretch && !copy_.isNull() && !drawFailed_)
    settle_.start();  // restarted at each step, so it ends once the size has held still
  QWidget::resizeEvent(event);
}

void TImage::changeEvent(QEvent* event) {
  // The copy holds the background it was drawn over.
  if (event->type() == QEvent::PaletteChange) copy_ = QImage();
  QWidget::changeEvent(event);
}
