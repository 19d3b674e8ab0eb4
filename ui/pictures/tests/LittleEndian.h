// Little-endian fields for building picture files byte by byte in the tests.
#pragma once

#include <QByteArray>
#include <cstdint>

inline QByteArray Le16(int value) {
  QByteArray bytes(2, '\0');
  bytes[0] = static_cast<char>(value & 0xFF);
  bytes[1] = static_cast<char>((value >> 8) & 0xFF);
  return bytes;
}

inline QByteArray Le32(int64_t value) {
  return Le16(value & 0xFFFF) + Le16((value >> 16) & 0xFFFF);
}
