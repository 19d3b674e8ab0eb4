#include "ui/kit/Image.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <atomic>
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

// Draws picture over copy, whose size in the control's coordinates is size: the one drawing of
// a copy, on the UI thread as on the worker. With stop the drawing may be called off.
void DrawOnCopy(TGraphic& picture, QImage& copy, QSize size, const std::atomic<bool>* stop) {
  QPainter onCopy(&copy);
  const QRect target(QPoint(0, 0), size);
  if (stop)
    picture.DrawUnlessStopped(onCopy, target, *stop);
  else
    picture.Draw(onCopy, target);
}

}  // namespace

// What the worker thread reads and writes: the control hands it over whole and reads it back
// only once the worker has posted it back.
struct TImage::Replay {
  std::shared_ptr<TGraphic> picture;
  QImage copy;  // blank when handed over, the picture drawn on it when handed back
  QSize size;
  std::atomic<bool> stop{false};
  std::exception_ptr fault;
};

TImage::TImage(QWidget* parent) : QWidget(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &TImage::SettleNow);
  worker_.setMaxThreadCount(1);
}

TImage::~TImage() {
  // The worker posts to this control when it ends, so it must have ended first.
  CancelReplay();
  worker_.waitForDone();
}

void TImage::LoadFromFile(const std::string& path) {
  SetPicture(LoadGraphicFromFile(path));
}

void TImage::SetPicture(std::unique_ptr<TGraphic> picture) {
  picture_ = std::move(picture);
  copy_ = QImage();
  settle_.stop();
  CancelReplay();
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
  SettleNow();
}

void TImage::SettleNow() {
  const QSize size = DestRect().size();
  if (replay_ && replay_->size == size) return;
  if (picture_ && picture_->DrawsOnAnyThread() && Stretch && !copy_.isNull() && !drawFailed_ &&
      !size.isEmpty() && copySize_ != size && KeepsCopy(size)) {
    StartReplay(size);
    return;
  }
  update();  // the next paint replays as it does for any new size
}

void TImage::StartReplay(QSize size) {
  CancelReplay();
  // The copy's format and ratio are those of the device it was last shown on.
  QImage blank = BlankCopy(size, copy_.devicePixelRatio(), copy_.format());
  if (blank.isNull()) {
    update();
    return;
  }
  auto replay = std::make_shared<Replay>();
  replay->picture = picture_;
  replay->copy = std::move(blank);
  replay->size = size;
  replay_ = replay;
  worker_.start([this, replay] {
    try {
      DrawOnCopy(*replay->picture, replay->copy, replay->size, &replay->stop);
    } catch (...) {
      replay->fault = std::current_exception();
    }
    // The destructor waits for this thread, so the control is there to post to; a posted call
    // it has not yet taken goes with it.
    QMetaObject::invokeMethod(
        this, [this, replay] { FinishReplay(*replay); }, Qt::QueuedConnection);
  });
}

void TImage::CancelReplay() {
  if (!replay_) return;
  replay_->stop = true;
  replay_.reset();
  worker_.clear();  // a replay still waiting for the worker never starts
}

void TImage::FinishReplay(Replay& replay) {
  if (replay_.get() != &replay) return;  // called off since
  replay_.reset();
  if (replay.fault) {
    drawFailed_ = true;
    copy_ = QImage();
    update();
    emit DrawFailed(replay.fault);
    return;
  }
  copy_ = std::move(replay.copy);
  copySize_ = replay.size;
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
  QImage copy = BlankCopy(size, ratio, format);
  if (copy.isNull()) return;  // out of memory: drawn directly instead
  DrawOnCopy(*picture_, copy, size, nullptr);
  copy_ = std::move(copy);
  copySize_ = size;
}

QImage TImage::BlankCopy(QSize size, qreal ratio, QImage::Format format) const {
  QImage copy(DevicePixels(size, ratio), format);
  if (copy.isNull()) return copy;
  copy.setDevicePixelRatio(ratio);
  {
    // Filled here, on the UI thread, since the palette's brush may hold a pixmap.
    QPainter onCopy(&copy);
    onCopy.setCompositionMode(QPainter::CompositionMode_Source);
    onCopy.fillRect(QRect(QPoint(0, 0), size), palette().brush(backgroundRole()));
  }
  return copy;
}

void TImage::paintEvent(QPaintEvent* event) {
  if (!picture_ || drawFailed_) return;
  try {
    QPainter painter(this);
    const QRect dest = DestRect();
    if (dest.isEmpty()) return;
    if (Stretch && !copy_.isNull() && copySize_ != dest.size() &&
        (settle_.isActive() || (replay_ && replay_->size == dest.size()))) {
      // Mid-resize, and while the settled size is replayed: the last copy stands in, scaled.
      painter.drawImage(QRectF(dest), copy_);
      return;
    }
    CancelReplay();  // whatever it would bring, this paint draws now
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
  if (replay_ && replay_->size != DestRect().size()) CancelReplay();
  if (picture_ && picture_->Replays() && Stretch && !copy_.isNull() && !drawFailed_)
    settle_.start();  // restarted at each step, so it ends once the size has held still
  QWidget::resizeEvent(event);
}

void TImage::changeEvent(QEvent* event) {
  // The copy holds the background it was drawn over.
  if (event->type() == QEvent::PaletteChange) {
    copy_ = QImage();
    CancelReplay();
  }
  QWidget::changeEvent(event);
}
