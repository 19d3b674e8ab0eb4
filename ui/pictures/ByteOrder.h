// Little-endian field access with the bounds left to the caller.
#pragma once

#include <cstdint>
#include <cstring>

namespace pictures {

inline uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t I16(const uint8_t* p) {
  return static_cast<int16_t>(U16(p));
}
inline uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t I32(const uint8_t* p) {
  return static_cast<int32_t>(U32(p));
}
inline float F32(const uint8_t* p) {
  const uint32_t bits = U32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace pictures
