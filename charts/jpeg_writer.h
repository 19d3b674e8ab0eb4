// Baseline JPEG output through libjpeg.
#pragma once

#include <string>

namespace charts {

// Writes width x height pixels of 8-bit RGB, rows stride bytes apart, to path.
// Throws std::runtime_error with libjpeg's or the system's message; a failed write leaves no
// file behind.
void WriteJpeg(const std::string& path, const unsigned char* rgb, int width, int height, int stride,
               int quality);

}  // namespace charts
