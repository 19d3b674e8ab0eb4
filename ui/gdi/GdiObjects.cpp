/*
 * Turns the numeric colours and stock object numbers of metafiles into the values the canvas draws
 * with. The two functions are independent and keep no state, so each call builds a fresh value.
 * Input they cannot resolve gives a fallback, black for a palette index and monostate for an
 * unknown number, and not an error.
 */
#include "ui/gdi/GdiObjects.h"

namespace gdi {

QColor ColorRef(uint32_t colorref) {
  // PALETTEINDEX colours name an entry of a palette the players do not realize.
  if ((colorref >> 24) == 1) return Qt::black;
  // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                static_cast<int>((colorref >> 16) & 0xFF));
}

Object StockObject(uint32_t number) {
  const auto brush = [](uint32_t style, QColor color) {
    Brush b;
    b.style = style;
    b.color = color;
    return b;
  };
  const auto pen = [](uint32_t style, QColor color) {
    Pen p;
    p.style = style;
    p.color = color;
    return p;
  };
  const auto font = [](const char* face, double height, int weight) {
    Font f;
    f.face = QString::fromLatin1(face);
    f.height = height;
    f.weight = weight;
    return f;
  };
  switch (number) {
    case 0:   // WHITE_BRUSH
    case 18:  // DC_BRUSH
      return brush(BS_SOLID, Qt::white);
    case 1:
      return brush(BS_SOLID, QColor(0xC0, 0xC0, 0xC0));
    case 2:
      return brush(BS_SOLID, QColor(0x80, 0x80, 0x80));
    case 3:
      return brush(BS_SOLID, QColor(0x40, 0x40, 0x40));
    case 4:
      return brush(BS_SOLID, Qt::black);
    case 5:
      return brush(BS_NULL, Qt::black);
    case 6:
      return pen(PS_SOLID, Qt::white);
    case 7:   // BLACK_PEN
    case 19:  // DC_PEN
      return pen(PS_SOLID, Qt::black);
    case 8:
      return pen(PS_NULL, Qt::black);
    case 10:  // OEM_FIXED_FONT
    case 11:  // ANSI_FIXED_FONT
    case 16:  // SYSTEM_FIXED_FONT
      // Height 0 leaves the size to the canvas, which takes 12 device pixels at its default
      // resolution.
      return font("Courier New", 0, 400);
    case 12:  // ANSI_VAR_FONT
    case 14:  // DEVICE_DEFAULT_FONT
    case 17:  // DEFAULT_GUI_FONT
      return font("MS Sans Serif", 0, 400);
    case 13:  // SYSTEM_FONT
      return font("System", 0, 700);
    case 15:  // DEFAULT_PALETTE
      // An empty Palette still tells a known object from the monostate of an unknown number.
      return Palette{};
    default:
      return std::monostate{};
  }
}

}  // namespace gdi
