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

// Decodes at full scale into height rows of stride bytes at pixels, each row width pixels of
// one byte (grey-scale) or three bytes (R, G, B).
int DecodeJpeg(const uint8_t* data, size_t size, const JpegHeader* header, uint8_t* pixels,
               size_t stride);

// Working memory libjpeg may take for one picture (whole-image buffers of progressive files).
inline constexpr long kJpegMemoryLimit = 512L * 1024 * 1024;
// A progressive file with more scans than this is refused rather than decoded for minutes.
inline constexpr int kJpegMaxScans = 500;

}  // namespace pictures
