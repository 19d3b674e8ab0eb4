// Scheme pictures: loading by extension and drawing.
#pragma once

#include <memory>
#include <string>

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
};

// Loads the file at path (raw bytes; relative to the current directory), choosing the reader
// by the extension. Throws a calc::Exception with the user-facing message on any failure.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path);
