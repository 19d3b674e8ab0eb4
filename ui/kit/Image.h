// Picture control of the scheme viewer.
#pragma once

#include <QImage>
#include <QRect>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <memory>
#include <string>

#include "ui/pictures/Picture.h"

// Shows its picture at natural size from the top left corner, clipped, or with Stretch scaled
// to the control; Proportional keeps the picture's proportions (and on its own only reduces a
// picture larger than the control); Center centres the picture. Whoever changes a setting
// calls update().
//
// A scaled picture, and a metafile at any size, is drawn once over the background into a copy
// of the size it is shown at, and repaints copy from that; the copy is made again when that
// size, the picture, the background or the screen's pixel format or ratio changes. A raster at
// natural size is copied from its own pixels, and a copy beyond the picture size limit is not
// kept: such pictures are drawn directly at every paint.
//
// A metafile scaled to the control is replayed only once its size has held still: while the
// size keeps changing (a window corner dragged), the last copy is shown scaled to the new size,
// and the picture is replayed at that size once no change has come for kSettleMs. Replaying a
// large chart takes far longer than a frame, and doing it at every step would stall the drag.
// A picture that draws on any thread (a metafile) is replayed at the settled size on a worker
// thread into a copy of the same format, while the scaled copy stays on screen; it is shown
// once finished, unless a newer size, another picture or background has called it off.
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

  // Ends a pending settle at once: the replay at the size shown starts now (on a worker
  // thread where the picture allows it, else at the next paint).
  void Settle();
  static constexpr int kSettleMs = 150;
  // Whether a replay at a settled size is running on the worker thread.
  bool Replaying() const { return replay_ != nullptr; }

  bool Stretch = false;
  bool Proportional = false;
  bool Center = false;

 signals:
  // After each replacement of the picture.
  void PictureChanged();
  // Drawing the picture failed with fault, once per picture, queued after the paint that
  // failed or sent when a replay on the worker thread failed; the owner reports it.
  void DrawFailed(std::exception_ptr fault);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Whether a picture shown at size is drawn through the copy.
  bool KeepsCopy(QSize size) const;
  // Makes the copy for painter's device unless the one there fits; may throw what Draw throws.
  void UpdateCopy(QPainter& painter, QSize size);
  // A copy of size at ratio in format, filled with the background; null when out of memory.
  QImage BlankCopy(QSize size, qreal ratio, QImage::Format format) const;
  // The end of a settle: replays at the size shown, on the worker thread where the picture
  // allows it.
  void SettleNow();
  void StartReplay(QSize size);
  // Calls off the replay on the worker thread, if any; its result will be dropped.
  void CancelReplay();
  struct Replay;
  void FinishReplay(Replay& replay);

  // Shared with a replay on the worker thread, which may outlive its replacement.
  std::shared_ptr<TGraphic> picture_;
  QImage copy_;     // the picture as shown, over the background; null when not kept
  QSize copySize_;  // the size in the control's coordinates copy_ was drawn at
  // Runs while a scaled metafile's size keeps changing; its end replays the picture.
  QTimer settle_;
  // Drawing the current picture failed: it was reported once, and the area stays empty rather
  // than failing and reporting again at every repaint.
  bool drawFailed_ = false;
  // The replay running on the worker thread, null when none; what the worker reads and writes
  // is in it, and nothing else is touched there until it has been handed back.
  std::shared_ptr<Replay> replay_;
  // One worker thread; the destructor calls off its replay and waits for it.
  QThreadPool worker_;
};
