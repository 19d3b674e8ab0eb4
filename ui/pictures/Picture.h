// The picture interface every reader implements and the viewer draws.
#pragma once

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
};
