// Metafile pictures: the header is read at loading; every drawing plays the records anew onto
// the target, so a fitted chart stays sharp at any size.
#include <QPainter>

#include "ui/gdi/GdiCanvas.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/metafile/MetafileFormat.h"
#include "ui/pictures/metafile/MetafilePicture.h"
#include "ui/pictures/metafile/MetafilePlayers.h"

namespace pictures {
namespace {

class TMetafileGraphic : public TGraphic {
 public:
  TMetafileGraphic(std::string bytes, const MetafileInfo& info)
      : bytes_(std::move(bytes)), info_(info) {}
  int Width() const override { return info_.width; }
  int Height() const override { return info_.height; }
  void Draw(QPainter& painter, const QRect& target) override { Play(painter, target, nullptr); }
  bool Replays() const override { return true; }
  // The bytes and the header stay as loaded; each drawing has a canvas and objects of its own.
  bool DrawsOnAnyThread() const override { return true; }
  void DrawUnlessStopped(QPainter& painter, const QRect& target,
                         const std::atomic<bool>& stop) override {
    Play(painter, target, &stop);
  }

 private:
  void Play(QPainter& painter, const QRect& target, const std::atomic<bool>* stop) const;

  std::string bytes_;
  MetafileInfo info_;
};

void TMetafileGraphic::Play(QPainter& painter, const QRect& target,
                            const std::atomic<bool>* stop) const {
  if (target.isEmpty()) return;
  gdi::CanvasSetup setup;
  setup.stop = stop;
  if (info_.kind == MetafileKind::Enhanced) {
    setup.deviceFrame = info_.frame;
    setup.pixelsPerMmX = info_.pixelsPerMmX;
    setup.pixelsPerMmY = info_.pixelsPerMmY;
  } else {
    // The device is the picture at its natural size; the window starts on the picture's area.
    setup.deviceFrame = QRectF(0, 0, info_.width, info_.height);
    setup.mapMode = gdi::MM_ANISOTROPIC;
    setup.windowOrg = info_.frame.topLeft();
    setup.windowExt = info_.frame.size();
    setup.viewportExt = setup.deviceFrame.size();
  }
  const QRectF frame = setup.deviceFrame;
  QTransform toTarget = QTransform::fromTranslate(target.x(), target.y());
  toTarget.scale(target.width() / frame.width(), target.height() / frame.height());
  toTarget.translate(-frame.x(), -frame.y());
  setup.deviceToTarget = toTarget;

  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  {
    gdi::Canvas canvas(painter, setup);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes_.data());
    const uint8_t* records = data + info_.recordsBegin;
    const size_t size = info_.recordsEnd - info_.recordsBegin;
    if (info_.kind == MetafileKind::Enhanced) {
      PlayEnhancedMetafile(canvas, records, size);
    } else {
      PlayWindowsMetafile(canvas, records, size);
    }
  }
  painter.restore();
}

}  // namespace

std::unique_ptr<TGraphic> ReadMetafile(std::string bytes) {
  const MetafileInfo info =
      InspectMetafile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return std::make_unique<TMetafileGraphic>(std::move(bytes), info);
}

}  // namespace pictures
