/*
 * Turns raw text bytes into QString along two separate paths: 8-bit text through a codec chosen by
 * character set, with Latin-1 as the fallback, and 16-bit text unit by unit.
 */
#include "ui/gdi/GdiText.h"

#include <QStringDecoder>

namespace gdi {
namespace {

const char* CodePage(int charset) {
  switch (charset) {
    case 0:  // ANSI_CHARSET
      return "windows-1252";
    case 1:    // DEFAULT_CHARSET
    case 204:  // RUSSIAN_CHARSET
      return "windows-1251";
    case 128:
      return "Shift_JIS";
    case 129:
      return "EUC-KR";  // Windows 949 is a superset
    case 134:
      return "GBK";
    case 136:
      return "Big5";
    case 161:
      return "windows-1253";
    case 162:
      return "windows-1254";
    case 163:
      return "windows-1258";
    case 177:
      return "windows-1255";
    case 178:
      return "windows-1256";
    case 186:
      return "windows-1257";
    case 222:
      return "windows-874";
    case 238:
      return "windows-1250";
    case 255:  // OEM_CHARSET, on a Russian system
      return "IBM866";
    default:  // SYMBOL_CHARSET and the Mac sets draw their bytes as they are
      return nullptr;
  }
}

}  // namespace

QString DecodeAnsi(const uint8_t* text, size_t length, int charset) {
  const auto* chars = reinterpret_cast<const char*>(text);
  const auto size = static_cast<qsizetype>(length);
  if (const char* name = CodePage(charset)) {
    QStringDecoder decoder(name);
    // Which names Qt can decode depends on its build (ICU support), so a listed set may still fall
    // through to Latin-1.
    if (decoder.isValid()) return decoder.decode(QByteArrayView(chars, size));
  }
  // Maps each byte to the code point of equal value, so this cannot fail.
  return QString::fromLatin1(chars, size);
}

QString DecodeUtf16(const uint8_t* text, size_t units) {
  QString result;
  result.reserve(static_cast<qsizetype>(units));
  for (size_t i = 0; i < units; ++i) {
    // Joined bytewise, so neither alignment nor host byte order matters: 0x10, 0x04 gives U+0410.
    const auto unit = static_cast<char16_t>(text[2 * i] | (text[2 * i + 1] << 8));
    if (unit == 0) break;
    // Surrogate halves are appended singly and still form their pair.
    result.append(QChar(unit));
  }
  return result;
}

}  // namespace gdi
