// The checks that an English text holds no Cyrillic character.
#pragma once

#include <string>

// The first Cyrillic character of a UTF-8 text (U+0400 to U+052F, U+1C80 to U+1C8F, U+2DE0 to
// U+2DFF, U+A640 to U+A69F), or 0; a broken sequence counts as one.
inline char32_t FirstCyrillic(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
    if (i + length > text.size()) return U'\uFFFD';
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if (next >> 6 != 0x2) return U'\uFFFD';
      c = c << 6 | (next & 0x3F);
    }
    if ((c >= 0x400 && c <= 0x52F) || (c >= 0x1C80 && c <= 0x1C8F) ||
        (c >= 0x2DE0 && c <= 0x2DFF) || (c >= 0xA640 && c <= 0xA69F))
      return c;
    i += length;
  }
  return 0;
}
