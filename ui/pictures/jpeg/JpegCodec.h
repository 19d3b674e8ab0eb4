// The calls into libjpeg. Each returns 0, or the message code of the libjpeg error that ended
// it; libjpeg's warnings are ignored. No C++ exception ever crosses libjpeg's frames: the
// caller turns a code into a fault after the call has returned.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures {

struct JpegHeader {
  int width = 0;
  int height = 0;
  bool grayscale = false;
  bool progressive = false;
};

int ReadJpegHeader(const uint8_t* data, size_t size, JpegHeader* header);

// A file's bytes handed to libjpeg piece by piece, so that its header can be read before the
// rest of the file is. Read must not throw: libjpeg's frames lie between it and the caller.
class JpegInput {
 public:
  virtual ~JpegInput() = default;
  // Up to capacity bytes into buffer; 0 at the end of the file (or when reading failed).
  virtual size_t Read(uint8_t* buffer, size_t capacity) = 0;
};

// Reads the header from input, which gives the file from its first byte, with the same codes as
// from the whole file in memory; only the bytes up to the start of the first scan are taken.
int ReadJpegHeader(JpegInput& input, JpegHeader* header);

// Decodes at full scale into height rows of stride bytes at pixels, each row width pixels of
// one byte (grey-scale) or three bytes (R, G, B).
int DecodeJpeg(const uint8_t* data, size_t size, const JpegHeader* header, uint8_t* pixels,
               size_t stride);

// Working memory libjpeg may take for one picture (whole-image buffers of progressive files).
inline constexpr long kJpegMemoryLimit = 512L * 1024 * 1024;
// A progressive file with more scans than this is refused rather than decoded for minutes.
inline constexpr int kJpegMaxScans = 500;

}  // namespace pictures
