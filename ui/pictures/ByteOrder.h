// Little-endian fields read and written in place, with the bounds left to the caller.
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

// Byte is any one-byte type: the writers serve std::string and QByteArray buffers as well as
// uint8_t ones.
template <typename Byte>
inline void PutU16(Byte* p, uint16_t value) {
  static_assert(sizeof(Byte) == 1, "a byte buffer");
  p[0] = static_cast<Byte>(value & 0xFF);
  p[1] = static_cast<Byte>(value >> 8);
}
template <typename Byte>
inline void PutU32(Byte* p, uint32_t value) {
  PutU16(p, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(p + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace pictures
