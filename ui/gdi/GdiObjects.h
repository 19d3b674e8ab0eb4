// The drawing objects of Windows metafiles (pens, brushes, fonts, regions) as the players keep
// them, and the stock objects an enhanced metafile may select.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace gdi {

// GDI constants the players and the canvas share.
enum : uint32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
  PS_USERSTYLE = 7,
  PS_ALTERNATE = 8,
  PS_STYLE_MASK = 0x0000000F,
  PS_ENDCAP_SQUARE = 0x00000100,
  PS_ENDCAP_FLAT = 0x00000200,
  PS_ENDCAP_MASK = 0x00000F00,
  PS_JOIN_BEVEL = 0x00001000,
  PS_JOIN_MITER = 0x00002000,
  PS_JOIN_MASK = 0x0000F000,
  PS_GEOMETRIC = 0x00010000,

  BS_SOLID = 0,
  BS_NULL = 1,
  BS_HATCHED = 2,
  BS_PATTERN = 3,
  BS_DIBPATTERN = 5,
  BS_DIBPATTERNPT = 6,

  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5,

  TRANSPARENT = 1,
  OPAQUE = 2,
  ALTERNATE = 1,
  WINDING = 2,

  TA_UPDATECP = 1,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_HORIZONTAL_MASK = 6,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_VERTICAL_MASK = 24,

  ETO_OPAQUE = 0x0002,
  ETO_CLIPPED = 0x0004,
  ETO_GLYPH_INDEX = 0x0010,
  ETO_PDY = 0x2000,

  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8,

  RGN_AND = 1,
  RGN_OR = 2,
  RGN_XOR = 3,
  RGN_DIFF = 4,
  RGN_COPY = 5,

  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,

  DIB_RGB_COLORS = 0,
};

// Raster operations of the bit-block transfers.
enum : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  NOTSRCCOPY = 0x00330008,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

QColor ColorRef(uint32_t colorref);

struct Pen {
  uint32_t style = PS_SOLID;
  double width = 0;  // logical units; 0 or 1 draws one device pixel
  QColor color = Qt::black;
  std::vector<double> dashes;  // PS_USERSTYLE lengths in logical units
};

struct Brush {
  uint32_t style = BS_SOLID;
  QColor color = Qt::white;
  uint32_t hatch = 0;
  QImage pattern;  // BS_PATTERN and the DIB pattern brushes
};

struct Font {
  double height = 0;   // negative: character height; positive: cell height; 0: default
  double width = 0;    // average character width; 0: the font's own
  int escapement = 0;  // tenths of a degree, counter-clockwise
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 1;  // DEFAULT_CHARSET
  QString face;
};

// A region of a Windows metafile, as the area its rectangles cover.
struct Region {
  QPainterPath area;
};

struct Palette {};

using Object = std::variant<std::monostate, Pen, Brush, Font, Region, Palette>;

// The stock object with the given number (the index without its high bit), or monostate.
Object StockObject(uint32_t number);

}  // namespace gdi
