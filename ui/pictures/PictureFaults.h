// Faults of picture loading; what() is the message the user is shown.
#pragma once

#include <string>

#include "base/fault.h"

// The file could not be opened: `Cannot open file "<absolute path>". <reason>`, the reason being
// the system's text for the error, or "Not a regular file" for a FIFO, a socket or a device.
class EFOpenError : public base::Exception {
 public:
  using Exception::Exception;
};

// The file ends before the amount of data its own header announces: "Stream read error".
class EReadError : public base::Exception {
 public:
  EReadError() : Exception("Stream read error") {}
};

// The content is not a picture of the kind the extension names: "Bitmap image is not valid",
// "Icon image is not valid", "Metafile is not valid", or "Unknown picture file extension (.x)".
class EInvalidGraphic : public base::Exception {
 public:
  using Exception::Exception;
};

// An error reported by libjpeg, while reading the header or while decoding: "JPEG error #<n>".
class EJpegError : public base::Exception {
 public:
  explicit EJpegError(int code) : Exception("JPEG error #" + std::to_string(code)), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};
