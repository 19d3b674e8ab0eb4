// Little-endian fields for building picture files byte by byte in the tests.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "ui/pictures/ByteOrder.h"

inline QByteArray Le16(int value) {
  QByteArray bytes(2, '\0');
  pictures::PutU16(bytes.data(), static_cast<uint16_t>(value));
  return bytes;
}

inline QByteArray Le32(int64_t value) {
  QByteArray bytes(4, '\0');
  pictures::PutU32(bytes.data(), static_cast<uint32_t>(value));
  return bytes;
}
