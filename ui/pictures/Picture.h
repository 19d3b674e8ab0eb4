// The picture interface every reader implements and the viewer draws.
#pragma once

#include <atomic>

class QPainter;
class QRect;

// A loaded picture. Draw may decode lazily on first use and may throw a fault then.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Draws the whole picture into target, scaled without smoothing.
  virtual void Draw(QPainter& painter, const QRect& target) = 0;
  // Drawing plays recorded commands rather than copying pixels, so that even at natural size
  // a drawing is worth keeping as pixels.
  virtual bool Replays() const { return false; }
  // Draw may run on any thread, also while another drawing of the same picture runs, and the
  // picture may be released on any thread: it reads only what loading stored and keeps its
  // drawing state in the drawing.
  virtual bool DrawsOnAnyThread() const { return false; }
  // Draw that gives up, leaving target partly drawn, once stop is set (by another thread).
  virtual void DrawUnlessStopped(QPainter& painter, const QRect& target,
                                 const std::atomic<bool>& /*stop*/) {
    Draw(painter, target);
  }
};
