// The largest pictures the readers accept. A header may claim any size; a picture beyond these
// bounds is refused by its reader before any pixel memory is reserved for it.
#pragma once

#include <cstdint>

namespace pictures {

inline constexpr int64_t kMaxSide = 32768;               // pixels in either direction
inline constexpr int64_t kMaxPixels = int64_t{1} << 28;  // 1 GiB at 32 bits a pixel

inline bool SizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

}  // namespace pictures
