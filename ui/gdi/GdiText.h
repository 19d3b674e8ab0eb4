// The 8-bit texts of metafiles, decoded by the character set of the font that draws them.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace gdi {

// DEFAULT_CHARSET stands for the system's ANSI code page, which for this program is
// Windows-1251; an unknown set reads as Latin-1.
QString DecodeAnsi(const uint8_t* text, size_t length, int charset);

// A NUL-terminated 16-bit little-endian text of at most units code units.
QString DecodeUtf16(const uint8_t* text, size_t units);

}  // namespace gdi
