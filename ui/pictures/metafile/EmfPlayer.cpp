// The enhanced-metafile player: the drawing records of charts and diagrams (MS-EMF), on the
// canvas. EMF+ records ride in comments, and every EMF+ producer also writes the plain records
// this player draws, so comments are skipped.
#include <optional>
#include <unordered_map>

#include "ui/gdi/GdiText.h"
#include "ui/pictures/metafile/MetafilePlayers.h"
#include "ui/pictures/metafile/MetafileRecord.h"

namespace pictures {
namespace {

using gdi::Canvas;
using Record = MetafileRecord;

// These values are the type field as it stands in the file, so they can't be renumbered.
// PlayEnhancedMetafile handles the header and end records itself; a type without a case in Play is
// passed over.
enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_OFFSETCLIPRGN = 26,
  EMR_MOVETOEX = 27,
  EMR_EXCLUDECLIPRECT = 29,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SCALEVIEWPORTEXTEX = 31,
  EMR_SCALEWINDOWEXTEX = 32,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ANGLEARC = 41,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_ARC = 45,
  EMR_CHORD = 46,
  EMR_PIE = 47,
  EMR_CREATEPALETTE = 49,
  EMR_LINETO = 54,
  EMR_ARCTO = 55,
  EMR_POLYDRAW = 56,
  EMR_SETARCDIRECTION = 57,
  EMR_SETMITERLIMIT = 58,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_WIDENPATH = 66,
  EMR_SELECTCLIPPATH = 67,
  EMR_ABORTPATH = 68,
  EMR_FILLRGN = 71,
  EMR_FRAMERGN = 72,
  EMR_INVERTRGN = 73,
  EMR_PAINTRGN = 74,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_BITBLT = 76,
  EMR_STRETCHBLT = 77,
  EMR_SETDIBITSTODEVICE = 80,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTA = 83,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_POLYDRAW16 = 92,
  EMR_CREATEMONOBRUSH = 93,
  EMR_CREATEDIBPATTERNBRUSHPT = 94,
  EMR_EXTCREATEPEN = 95,
  EMR_SMALLTEXTOUT = 108,
  EMR_ALPHABLEND = 114,
  EMR_TRANSPARENTBLT = 116,
};

// Bounds the object table and the rectangles taken from one region, whatever counts the file
// claims. The stock bit marks an index that names a system object instead of an entry in the
// table.
constexpr size_t kMaxObjects = 65536;
constexpr uint32_t kStockBit = 0x80000000;
constexpr size_t kMaxRegionRects = 10000;

// Plays one metafile: PlayEnhancedMetafile makes a player, then feeds it the records in file
// order. Order matters, because a record may rely on what earlier ones left behind: objects
// created under an index, and the pen, font, colours, position, path and clip held by the canvas.
// Offsets count from the start of the record, including its 8 bytes of type and length, so the
// first field lies at 8. Many drawing records hold a bounds rectangle at 8 to 23, which is not
// used here, and their own fields begin at 24.
class EmfPlayer {
 public:
  explicit EmfPlayer(Canvas& canvas) : canvas_(canvas) {}
  void Play(uint32_t type, const Record& r);

 private:
  void Create(uint32_t index, gdi::Object object) {
    if (index == 0 || index >= kStockBit) return;  // 0 names the metafile itself
    // A full table takes no new index but still lets a known one be replaced, so a file that
    // reuses its indices keeps working at the limit.
    if (objects_.size() >= kMaxObjects && !objects_.count(index)) return;
    objects_[index] = std::move(object);
  }
  void Select(uint32_t index);
  std::optional<gdi::Brush> BrushAt(uint32_t index) const;
  std::vector<QPolygonF> PolyPolygons(const Record& r, bool small) const;
  QPainterPath RegionData(const Record& r, size_t offset, uint64_t bytes) const;
  QImage Bitmap(const Record& r, size_t infoOffset, size_t infoSize, size_t bitsOffset,
                size_t bitsSize);
  void ExtTextOut(const Record& r, bool wide);
  void SmallTextOut(const Record& r);
  void BitBlt(const Record& r, bool stretch, uint32_t type);
  void StretchDibits(const Record& r);
  void SetDibitsToDevice(const Record& r);
  gdi::Font FontOf(const Record& r) const;
  gdi::Pen ExtPen(const Record& r);
  gdi::Brush PatternBrush(const Record& r, bool mono);

  // Borrowed: the canvas must outlive the player.
  Canvas& canvas_;
  // The file's own objects by the index it gave them, never 0 and never with the stock bit set.
  // Creating at a used index replaces the object there.
  std::unordered_map<uint32_t, gdi::Object> objects_;
};

// The record stores the matrix as M11, M12, M21, M22, Dx, Dy, which is the order of QTransform's
// arguments, so nothing is transposed.
QTransform Xform(const Record& r, size_t offset) {
  return QTransform(r.F32(offset), r.F32(offset + 4), r.F32(offset + 8), r.F32(offset + 12),
                    r.F32(offset + 16), r.F32(offset + 20));
}

QPointF Point(const Record& r, size_t offset) {
  return QPointF(r.I32(offset), r.I32(offset + 4));
}

QSizeF Size(const Record& r, size_t offset) {
  return QSizeF(r.I32(offset), r.I32(offset + 4));
}

void EmfPlayer::Select(uint32_t index) {
  // Declared outside the branch because object may point to it until SelectObject has run.
  gdi::Object stock;
  const gdi::Object* object = nullptr;
  if (index & kStockBit) {
    // Clearing the high bit leaves the stock object's number: 0x80000005 asks for stock object 5.
    stock = gdi::StockObject(index & ~kStockBit);
    object = &stock;
  } else {
    const auto found = objects_.find(index);
    // An index that was never created, or has been deleted, leaves the canvas's selection as it
    // was.
    if (found == objects_.end()) return;
    object = &found->second;
  }
  SelectObject(canvas_, *object);
}

// Finds a brush for the region records, which name one directly instead of using the selected one.
// An index that holds another kind of object gives nullopt, and the callers then draw nothing.
std::optional<gdi::Brush> EmfPlayer::BrushAt(uint32_t index) const {
  gdi::Object object;
  if (index & kStockBit) {
    object = gdi::StockObject(index & ~kStockBit);
  } else if (const auto found = objects_.find(index); found != objects_.end()) {
    object = found->second;
  }
  if (const auto* brush = std::get_if<gdi::Brush>(&object)) return *brush;
  return std::nullopt;
}

// Splits one shared point list into its polygons. The number of polygons is at 24, the total of
// points at 28, one count per polygon from 32 on, and the points follow the counts: with 3
// polygons they begin at 32 + 3 * 4 = 44. The polylines of the EMR_POLYPOLYLINE records have the
// same layout.
std::vector<QPolygonF> EmfPlayer::PolyPolygons(const Record& r, bool small) const {
  std::vector<QPolygonF> result;
  const uint64_t polygons = r.U32(24);
  const uint64_t total = r.U32(28);
  // The product is taken in 64 bits, so a huge count can't wrap round and pass the check. Passing
  // it also means the counts read in the loop lie inside the record.
  if (!r.Has(32, polygons * 4)) return result;
  const size_t pointsAt = 32 + static_cast<size_t>(polygons) * 4;
  const QPolygonF points = small ? r.Points16(pointsAt, total) : r.Points32(pointsAt, total);
  // Fewer points than announced refuses the whole record, since the counts could no longer be
  // matched to their points.
  if (points.size() != static_cast<qsizetype>(total)) return result;
  uint64_t next = 0;
  for (uint64_t i = 0; i < polygons; ++i) {
    const uint64_t count = r.U32(32 + 4 * static_cast<size_t>(i));
    // next never exceeds total, so the subtraction can't wrap. With 10 points and counts of 4, 5
    // and 3, the first two polygons are kept and the third is dropped, as only 1 point is left.
    if (count > total - next) break;
    result.push_back(points.mid(static_cast<qsizetype>(next), static_cast<qsizetype>(count)));
    next += count;
  }
  return result;
}

// RGNDATA: a 32-byte header (size, type, count, ...) and count RECTLs, in device units.
QPainterPath EmfPlayer::RegionData(const Record& r, size_t offset, uint64_t bytes) const {
  // With the winding rule, rectangles that overlap stay filled; the default odd-even rule would
  // leave holes where two of them meet.
  QPainterPath area;
  area.setFillRule(Qt::WindingFill);
  if (!r.Has(offset, bytes) || bytes < 32) return area;
  const uint64_t count = std::min<uint64_t>(r.U32(offset + 8), kMaxRegionRects);
  // Stops at the last rectangle that fits whole: 72 bytes hold two (32 + 2 * 16 = 64), and a third
  // would need 80, whatever the header's count says.
  for (uint64_t i = 0; i < count && 32 + 16 * (i + 1) <= bytes; ++i) {
    const QRectF box = r.Rect32(offset + 32 + 16 * static_cast<size_t>(i)).normalized();
    if (!box.isEmpty()) area.addRect(box);
  }
  return area;
}

QImage EmfPlayer::Bitmap(const Record& r, size_t infoOffset, size_t infoSize, size_t bitsOffset,
                         size_t bitsSize) {
  // Both blocks must lie inside the record before pointers into it are taken. Each failure gives a
  // null image, which the drawing methods test for. RecordBitmap may also refuse because the
  // canvas's pixel allowance is used up.
  if (!infoSize || !r.Has(infoOffset, infoSize) || !r.Has(bitsOffset, bitsSize)) return {};
  return RecordBitmap(canvas_, r.At(infoOffset), infoSize, r.At(bitsOffset), bitsSize);
}

gdi::Font EmfPlayer::FontOf(const Record& r) const {
  gdi::Font font;  // LOGFONTW at 12
  font.height = r.I32(12);
  font.width = r.I32(16);
  font.escapement = r.I32(20);
  font.weight = r.I32(28);
  font.italic = r.U8(32);
  font.underline = r.U8(33);
  font.strikeOut = r.U8(34);
  font.charset = r.U8(35);
  // The face name is a fixed field of 32 UTF-16 units, 64 bytes. A record too short to hold it
  // keeps the default face but still gives a font.
  if (r.Has(40, 64)) font.face = gdi::DecodeUtf16(r.At(40), 32);
  return font;
}

gdi::Pen EmfPlayer::ExtPen(const Record& r) {
  gdi::Pen pen;  // LOGPENEX at 28
  pen.style = r.U32(28);
  pen.width = r.U32(32);
  pen.color = gdi::ColorRef(r.U32(40));
  // A null brush means that the pen draws nothing, which GDI expresses as a line style. Only the
  // style bits are replaced; the pen's type, caps and joins keep theirs.
  if (r.U32(36) == gdi::BS_NULL) pen.style = (pen.style & ~gdi::PS_STYLE_MASK) | gdi::PS_NULL;
  // At most 64 dash lengths are taken, and the loop also ends where the record does, so neither a
  // large count nor a cut record reads too far.
  const uint64_t entries = std::min<uint32_t>(r.U32(48), 64);
  for (uint64_t i = 0; i < entries && r.Has(52 + 4 * i, 4); ++i) {
    pen.dashes.push_back(r.U32(52 + 4 * static_cast<size_t>(i)));
  }
  return pen;
}

gdi::Brush EmfPlayer::PatternBrush(const Record& r, bool mono) {
  gdi::Brush brush;
  brush.style = gdi::BS_DIBPATTERNPT;
  // A bitmap that can't be decoded still gives a brush, with a null pattern, and Play stores it
  // under its index like the others.
  brush.pattern = Bitmap(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
  // Only 1-bit images have the two entries to recolour. A null image has depth 0 and so is left
  // alone as well.
  if (mono && brush.pattern.depth() == 1) {
    // A monochrome pattern draws its set bits in the background and the others in the text
    // colour of the moment it is used; the colours at creation stand in for those.
    brush.pattern.setColor(0, canvas_.TextColor().rgb());
    brush.pattern.setColor(1, canvas_.BkColor().rgb());
  }
  return brush;
}

void EmfPlayer::ExtTextOut(const Record& r, bool wide) {
  // EMRTEXT at 36: reference, count, string offset, options, rectangle, advances offset.
  const QPointF reference = Point(r, 36);
  const uint64_t count = r.U32(44);
  const size_t stringAt = r.U32(48);
  const uint32_t options = r.U32(52);
  const QRectF rect = r.Rect32(56);
  const size_t dxAt = r.U32(72);
  // Computed in 64 bits, so a count near the 32-bit limit doesn't wrap; a string that doesn't fit
  // in the record drops the whole text.
  const uint64_t bytes = count * (wide ? 2 : 1);
  if (!r.Has(stringAt, bytes)) return;
  QString text;
  if (wide) {
    for (uint64_t i = 0; i < count; ++i) text.append(QChar(r.U16(stringAt + 2 * i)));
  } else {
    // The bytes are read in the charset of the font selected at this moment, so the record that
    // selects the font must have been played before.
    text =
        gdi::DecodeAnsi(r.At(stringAt), static_cast<size_t>(count), canvas_.SelectedFont().charset);
  }
  std::vector<QPointF> advances;
  const bool pdy = options & gdi::ETO_PDY;
  // An offset of 0, or an array that runs past the record, means no advances: the text is still
  // drawn, with nullptr in their place. With ETO_PDY each character has a pair of offsets, 8 bytes
  // instead of 4, so the second pair begins at dxAt + 8.
  if (dxAt && r.Has(dxAt, count * (pdy ? 8 : 4))) {
    for (uint64_t i = 0; i < count; ++i) {
      advances.push_back(pdy ? QPointF(r.I32(dxAt + 8 * i), r.I32(dxAt + 8 * i + 4))
                             : QPointF(r.I32(dxAt + 4 * i), 0));
    }
  }
  // The rectangle field is read from the record in any case, but it counts only when the options
  // ask to fill it or clip to it.
  const bool hasRect = options & (gdi::ETO_OPAQUE | gdi::ETO_CLIPPED);
  canvas_.Text(reference, text, advances.empty() ? nullptr : &advances, options,
               hasRect ? &rect : nullptr);
}

// The compact text record: the string follows the fixed fields directly, without an offset, and
// there are no advances.
void EmfPlayer::SmallTextOut(const Record& r) {
  constexpr uint32_t kNoRect = 0x100, kSmallChars = 0x200;
  const QPointF reference = Point(r, 8);
  const uint64_t count = r.U32(16);
  const uint32_t options = r.U32(20);
  // The optional rectangle moves the string: it begins at 36 without one and at 36 + 16 = 52 with
  // one.
  size_t at = 36;
  QRectF rect;
  if (!(options & kNoRect)) {
    rect = r.Rect32(at);
    at += 16;
  }
  const bool small = options & kSmallChars;
  if (!r.Has(at, count * (small ? 1 : 2))) return;
  QString text;
  for (uint64_t i = 0; i < count; ++i) {
    // Small characters are the low bytes of UTF-16 units whose high byte is 0, so each widens
    // directly without a charset.
    text.append(small ? QChar(r.U8(at + i)) : QChar(r.U16(at + 2 * i)));
  }
  // The small-character flag only tells how the string was stored, so it is dropped once the text
  // is widened.
  canvas_.Text(reference, text, nullptr, options & ~kSmallChars,
               (options & kNoRect) ? nullptr : &rect);
}

// BITBLT, STRETCHBLT, ALPHABLEND and TRANSPARENTBLT share their layout up to cbBitsSrc.
void EmfPlayer::BitBlt(const Record& r, bool stretch, uint32_t type) {
  const QRectF destination(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
  const uint32_t rop = r.U32(40);
  const size_t infoSize = r.U32(88);
  // Without a bitmap the operation works on the destination alone. For the other two types the
  // field at 40 holds blend settings or a colour, not a raster operation, so they draw nothing.
  if (infoSize == 0) {
    if (type == EMR_BITBLT || type == EMR_STRETCHBLT) canvas_.PatBlt(destination, rop);
    return;
  }
  QImage image = Bitmap(r, r.U32(84), infoSize, r.U32(92), r.U32(96));
  if (image.isNull()) return;
  // EMR_BITBLT doesn't scale, and its record has no source size at 100 and 104, so the
  // destination's size serves for both.
  const QSizeF sourceSize = stretch ? QSizeF(r.I32(100), r.I32(104)) : destination.size();
  // Source positions count from the top row here, so they need no DibSource, unlike those of the
  // two DIB records below.
  const QRectF source(QPointF(r.I32(44), r.I32(48)), sourceSize);
  double opacity = 1;
  uint32_t blitRop = rop;
  if (type == EMR_ALPHABLEND) {
    // A value of 0x00800000 gives 0x80 = 128, and 128 / 255 is an opacity of about 0.5.
    opacity = ((rop >> 16) & 0xFF) / 255.0;  // BLENDFUNCTION's SourceConstantAlpha
    blitRop = gdi::SRCCOPY;
  } else if (type == EMR_TRANSPARENTBLT) {
    const QColor key = gdi::ColorRef(rop);
    // The field at 40 is the transparent colour here. The image becomes 32-bit first, so that its
    // pixels can be compared with key.rgb() directly; those equal to it turn transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setAlphaChannel(image.createMaskFromColor(key.rgb(), Qt::MaskOutColor));
    blitRop = gdi::SRCCOPY;
  }
  canvas_.DrawImage(destination, image, source.normalized(), blitRop, opacity);
}

void EmfPlayer::StretchDibits(const Record& r) {
  const QRectF destination(r.I32(24), r.I32(28), r.I32(72), r.I32(76));
  const uint32_t rop = r.U32(68);
  const size_t infoOffset = r.U32(48), infoSize = r.U32(52);
  // Only bitmaps whose colour table holds colours are drawn; one that holds palette indices is
  // skipped. With no bitmap at all, the raster operation still applies to the destination.
  if (infoSize == 0 || r.U32(64) != gdi::DIB_RGB_COLORS) {
    if (infoSize == 0) canvas_.PatBlt(destination, rop);
    return;
  }
  const QImage image = Bitmap(r, infoOffset, infoSize, r.U32(56), r.U32(60));
  if (image.isNull()) return;
  // The record may count its source from the bottom row, so the stored header's height sign
  // decides whether y is turned over; the decoded image no longer shows it.
  const QRectF source =
      DibSource(image, r.I32(32), r.I32(36), r.I32(40), r.I32(44), DibBottomUp(r, infoOffset));
  canvas_.DrawImage(destination, image, source, rop);
}

void EmfPlayer::SetDibitsToDevice(const Record& r) {
  const size_t infoOffset = r.U32(48), infoSize = r.U32(52);
  if (infoSize == 0 || r.U32(64) != gdi::DIB_RGB_COLORS) return;
  const QImage image = Bitmap(r, infoOffset, infoSize, r.U32(56), r.U32(60));
  if (image.isNull()) return;
  // One width and one height serve both rectangles, because this record copies without scaling.
  const double width = r.I32(40), height = r.I32(44);
  const QRectF destination(r.I32(24), r.I32(28), width, height);
  const QRectF source =
      DibSource(image, r.I32(32), r.I32(36), width, height, DibBottomUp(r, infoOffset));
  canvas_.DrawImage(destination, image, source, gdi::SRCCOPY);
}

// Carries out one record, reading its fields at the fixed offsets of its type. It reports no
// failure: a record that can't be used draws less or nothing, and the caller goes on with the
// next.
void EmfPlayer::Play(uint32_t type, const Record& r) {
  switch (type) {
    case EMR_POLYBEZIER:
      canvas_.PolyBezier(r.Points32(28, r.U32(24)));
      break;
    case EMR_POLYGON:
      canvas_.Polygon(r.Points32(28, r.U32(24)));
      break;
    case EMR_POLYLINE:
      canvas_.Polyline(r.Points32(28, r.U32(24)));
      break;
    case EMR_POLYBEZIERTO:
      canvas_.PolyBezierTo(r.Points32(28, r.U32(24)));
      break;
    case EMR_POLYLINETO:
      canvas_.PolylineTo(r.Points32(28, r.U32(24)));
      break;
    case EMR_POLYBEZIER16:
      canvas_.PolyBezier(r.Points16(28, r.U32(24)));
      break;
    case EMR_POLYGON16:
      canvas_.Polygon(r.Points16(28, r.U32(24)));
      break;
    case EMR_POLYLINE16:
      canvas_.Polyline(r.Points16(28, r.U32(24)));
      break;
    case EMR_POLYBEZIERTO16:
      canvas_.PolyBezierTo(r.Points16(28, r.U32(24)));
      break;
    case EMR_POLYLINETO16:
      canvas_.PolylineTo(r.Points16(28, r.U32(24)));
      break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16:
      canvas_.PolyPolyline(PolyPolygons(r, type == EMR_POLYPOLYLINE16));
      break;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16:
      canvas_.PolyPolygon(PolyPolygons(r, type == EMR_POLYPOLYGON16));
      break;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: {
      const uint64_t count = r.U32(24);
      const bool small = type == EMR_POLYDRAW16;
      const QPolygonF points = small ? r.Points16(28, count) : r.Points32(28, count);
      // One type byte per point follows the points. For 3 points they begin at 28 + 12 = 40 in the
      // 16-bit form and at 28 + 24 = 52 in the 32-bit one.
      const size_t typesAt = 28 + static_cast<size_t>(count) * (small ? 4 : 8);
      if (points.size() != static_cast<qsizetype>(count) || !r.Has(typesAt, count)) break;
      canvas_.PolyDraw(points, std::vector<uint8_t>(r.At(typesAt), r.At(typesAt) + count));
      break;
    }
    case EMR_SETWINDOWEXTEX:
      canvas_.SetWindowExt(Size(r, 8));
      break;
    case EMR_SETWINDOWORGEX:
      canvas_.SetWindowOrg(Point(r, 8));
      break;
    case EMR_SETVIEWPORTEXTEX:
      canvas_.SetViewportExt(Size(r, 8));
      break;
    case EMR_SETVIEWPORTORGEX:
      canvas_.SetViewportOrg(Point(r, 8));
      break;
    case EMR_SCALEVIEWPORTEXTEX:
      canvas_.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
      break;
    case EMR_SCALEWINDOWEXTEX:
      canvas_.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
      break;
    case EMR_SETPIXELV:
      canvas_.SetPixel(Point(r, 8), gdi::ColorRef(r.U32(16)));
      break;
    case EMR_SETMAPMODE:
      canvas_.SetMapMode(r.U32(8));
      break;
    case EMR_SETBKMODE:
      canvas_.SetBkMode(r.U32(8));
      break;
    case EMR_SETPOLYFILLMODE:
      canvas_.SetPolyFillMode(r.U32(8));
      break;
    case EMR_SETROP2:
      canvas_.SetRop2(r.U32(8));
      break;
    case EMR_SETTEXTALIGN:
      canvas_.SetTextAlign(r.U32(8));
      break;
    case EMR_SETTEXTCOLOR:
      canvas_.SetTextColor(gdi::ColorRef(r.U32(8)));
      break;
    case EMR_SETBKCOLOR:
      canvas_.SetBkColor(gdi::ColorRef(r.U32(8)));
      break;
    case EMR_OFFSETCLIPRGN:
      canvas_.OffsetClip(Point(r, 8));
      break;
    case EMR_MOVETOEX:
      canvas_.MoveTo(Point(r, 8));
      break;
    case EMR_EXCLUDECLIPRECT:
      canvas_.ExcludeClipRect(r.Rect32(8));
      break;
    case EMR_INTERSECTCLIPRECT:
      canvas_.IntersectClipRect(r.Rect32(8));
      break;
    case EMR_SAVEDC:
      canvas_.SaveDC();
      break;
    case EMR_RESTOREDC:
      // Read as signed, because GDI counts negative values back from the latest save: -1 undoes
      // the last one.
      canvas_.RestoreDC(r.I32(8));
      break;
    case EMR_SETWORLDTRANSFORM:
      canvas_.SetWorldTransform(Xform(r, 8));
      break;
    case EMR_MODIFYWORLDTRANSFORM:
      // The mode follows the matrix's six floats, which fill 8 to 31.
      canvas_.ModifyWorldTransform(Xform(r, 8), r.U32(32));
      break;
    case EMR_SELECTOBJECT:
      Select(r.U32(8));
      break;
    case EMR_CREATEPEN: {
      gdi::Pen pen;
      pen.style = r.U32(12);
      pen.width = r.I32(16);
      pen.color = gdi::ColorRef(r.U32(24));
      Create(r.U32(8), pen);
      break;
    }
    case EMR_EXTCREATEPEN:
      Create(r.U32(8), ExtPen(r));
      break;
    case EMR_CREATEBRUSHINDIRECT: {
      gdi::Brush brush;
      brush.style = r.U32(12);
      brush.color = gdi::ColorRef(r.U32(16));
      brush.hatch = r.U32(20);
      Create(r.U32(8), brush);
      break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
      Create(r.U32(8), PatternBrush(r, type == EMR_CREATEMONOBRUSH));
      break;
    case EMR_EXTCREATEFONTINDIRECTW:
      Create(r.U32(8), FontOf(r));
      break;
    case EMR_CREATEPALETTE:
      // Holds the index with an empty palette, replacing what was there. Selecting it changes
      // nothing, as SelectObject has no case for palettes.
      Create(r.U32(8), gdi::Palette{});
      break;
    case EMR_DELETEOBJECT:
      // An unknown index is ignored, and so is a stock object's, since the table never holds one.
      objects_.erase(r.U32(8));
      break;
    case EMR_ANGLEARC:
      canvas_.AngleArc(Point(r, 8), r.U32(16), r.F32(20), r.F32(24));
      break;
    case EMR_ELLIPSE:
      canvas_.Ellipse(r.Rect32(8));
      break;
    case EMR_RECTANGLE:
      canvas_.Rectangle(r.Rect32(8));
      break;
    case EMR_ROUNDRECT:
      canvas_.RoundRect(r.Rect32(8), Size(r, 24));
      break;
    case EMR_ARC:
      canvas_.Arc(r.Rect32(8), Point(r, 24), Point(r, 32), gdi::ArcKind::Arc);
      break;
    case EMR_CHORD:
      canvas_.Arc(r.Rect32(8), Point(r, 24), Point(r, 32), gdi::ArcKind::Chord);
      break;
    case EMR_PIE:
      canvas_.Arc(r.Rect32(8), Point(r, 24), Point(r, 32), gdi::ArcKind::Pie);
      break;
    case EMR_ARCTO:
      canvas_.ArcTo(r.Rect32(8), Point(r, 24), Point(r, 32));
      break;
    case EMR_LINETO:
      canvas_.LineTo(Point(r, 8));
      break;
    case EMR_SETARCDIRECTION:
      canvas_.SetArcDirection(r.U32(8) == 2);  // AD_CLOCKWISE
      break;
    case EMR_SETMITERLIMIT:
      canvas_.SetMiterLimit(r.U32(8));
      break;
    case EMR_BEGINPATH:
      canvas_.BeginPath();
      break;
    case EMR_ENDPATH:
      canvas_.EndPath();
      break;
    case EMR_CLOSEFIGURE:
      canvas_.CloseFigure();
      break;
    case EMR_FILLPATH:
      canvas_.FillPath();
      break;
    case EMR_STROKEANDFILLPATH:
      canvas_.StrokeAndFillPath();
      break;
    case EMR_STROKEPATH:
      canvas_.StrokePath();
      break;
    case EMR_WIDENPATH:
      canvas_.WidenPath();
      break;
    case EMR_SELECTCLIPPATH:
      canvas_.SelectClipPath(r.U32(8));
      break;
    case EMR_ABORTPATH:
      canvas_.AbortPath();
      break;
    case EMR_FILLRGN:
      if (const auto brush = BrushAt(r.U32(28))) {
        canvas_.FillArea(RegionData(r, 32, r.U32(24)), *brush);
      }
      break;
    case EMR_FRAMERGN:
      if (const auto brush = BrushAt(r.U32(28))) {
        // The frame's thickness at 32 pushes the region data to 40; in EMR_FILLRGN it begins at
        // 32.
        canvas_.FrameArea(RegionData(r, 40, r.U32(24)), *brush, Size(r, 32));
      }
      break;
    case EMR_INVERTRGN:
      canvas_.InvertArea(RegionData(r, 28, r.U32(24)));
      break;
    case EMR_PAINTRGN: {
      const gdi::Brush brush = canvas_.SelectedBrush();
      canvas_.FillArea(RegionData(r, 28, r.U32(24)), brush);
      break;
    }
    case EMR_EXTSELECTCLIPRGN: {
      const uint64_t bytes = r.U32(8);
      const uint32_t mode = r.U32(12);
      // No region data is not the same as an empty region: the canvas gets nullptr for the first
      // and an empty path for the second, and GDI takes a missing region with RGN_COPY as removing
      // the clip.
      if (bytes == 0) {
        canvas_.CombineClip(nullptr, mode);
      } else {
        const QPainterPath area = RegionData(r, 16, bytes);
        canvas_.CombineClip(&area, mode);
      }
      break;
    }
    case EMR_BITBLT:
      BitBlt(r, false, type);
      break;
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
      BitBlt(r, true, type);
      break;
    case EMR_STRETCHDIBITS:
      StretchDibits(r);
      break;
    case EMR_SETDIBITSTODEVICE:
      SetDibitsToDevice(r);
      break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      ExtTextOut(r, type == EMR_EXTTEXTOUTW);
      break;
    case EMR_SMALLTEXTOUT:
      SmallTextOut(r);
      break;
    default:  // comments, palettes, colour management, and the rarer records
      break;
  }
}

}  // namespace

// Walks the records from the header to the end record, the end of the data or the canvas's stop,
// which is looked at between records only. What has been drawn by then stays.
void PlayEnhancedMetafile(Canvas& canvas, const uint8_t* records, size_t size) {
  EmfPlayer player(canvas);
  for (size_t offset = 0; offset + 8 <= size && !canvas.Stopped();) {
    const uint32_t type = U32(records + offset);
    const uint32_t length = U32(records + offset + 4);
    // A length below 8 couldn't cover the record's own type and length, and 0 would keep the loop
    // in place for ever. A record must also fit in the rest: at offset 88 of 100 bytes, a length
    // of 16 ends the playing, as only 12 are left.
    if (length < 8 || length > size - offset || type == EMR_EOF) break;
    if (type != EMR_HEADER) player.Play(type, Record(records + offset, length));
    offset += length;
  }
}

}  // namespace pictures
