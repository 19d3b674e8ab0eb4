// Scheme pictures: loading by extension and drawing.
#pragma once

#include <memory>
#include <string>

#include "calc/calc.h"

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

// Loads the file at path (raw bytes; relative to the current directory), choosing the reader
// by the extension. Throws a calc::Exception with the user-facing message on any failure.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path);

// The readers, one for each picture kind; "emf" and "wmf" share the metafile reader.
enum class TGraphicKind { Bitmap, Icon, Metafile, Jpeg };

// Runs the reader of kind on a file's content, as LoadGraphicFromFile does after reading it.
std::unique_ptr<TGraphic> LoadGraphicFromBytes(TGraphicKind kind, std::string bytes);

// Faults of picture loading; what() is the message the user is shown.

// The file could not be opened: `Cannot open file "<absolute path>". <strerror>`.
class EFOpenError : public calc::Exception {
 public:
  using Exception::Exception;
};

// The file ends before the amount of data its own header announces: "Stream read error".
class EReadError : public calc::Exception {
 public:
  EReadError() : Exception("Stream read error") {}
};

// The content is not a picture of the kind the extension names: "Bitmap image is not valid",
// "Icon image is not valid", "Metafile is not valid", or "Unknown picture file extension (.x)".
class EInvalidGraphic : public calc::Exception {
 public:
  using Exception::Exception;
};

// An error reported by libjpeg, while reading the header or while decoding: "JPEG error #<n>".
class EJpegError : public calc::Exception {
 public:
  explicit EJpegError(int code) : Exception("JPEG error #" + std::to_string(code)), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};
