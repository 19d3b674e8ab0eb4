// The Windows-metafile player (MS-WMF). The viewport belongs to the player: it spans the
// picture, so the viewport records are skipped and every mapping but the isotropic one plays as
// anisotropic, the window records giving the logical area the picture shows.
#include <functional>
#include <queue>
#include <vector>

#include "ui/gdi/GdiText.h"
#include "ui/pictures/metafile/MetafilePlayers.h"
#include "ui/pictures/metafile/MetafileRecord.h"

namespace pictures {
namespace {

using gdi::Canvas;
using Record = MetafileRecord;

// For records of fixed length the high byte is the number of parameter words: META_LINETO, 0x0213,
// has two. Blit relies on this to tell whether a transfer carries a bitmap.
enum : uint16_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETPOLYFILLMODE = 0x0106,
  META_SETTEXTCHAREXTRA = 0x0108,
  META_RESTOREDC = 0x0127,
  META_INVERTREGION = 0x012A,
  META_PAINTREGION = 0x012B,
  META_SELECTCLIPREGION = 0x012C,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_OFFSETWINDOWORG = 0x020F,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_OFFSETCLIPRGN = 0x0220,
  META_FILLREGION = 0x0228,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_SCALEWINDOWEXT = 0x0410,
  META_EXCLUDECLIPRECT = 0x0415,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F,
  META_FRAMEREGION = 0x0429,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_PATBLT = 0x061D,
  META_CREATEREGION = 0x06FF,
  META_ARC = 0x0817,
  META_PIE = 0x081A,
  META_CHORD = 0x0830,
  META_BITBLT = 0x0922,
  META_DIBBITBLT = 0x0940,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHBLT = 0x0B23,
  META_DIBSTRETCHBLT = 0x0B41,
  META_SETDIBTODEV = 0x0D33,
  META_STRETCHDIB = 0x0F43,
};

constexpr size_t kParams = 6;  // size and function before the parameters
// Keeps every index within 16 bits, the width of the indexes in the records and in free_.
constexpr size_t kMaxObjects = 65535;
// A region's scan count is a 16-bit field of the file, so this bounds the rectangles one record
// can add to a path.
constexpr size_t kMaxRegionScans = 10000;

// Plays one record at a time. The drawing state lives in the canvas; the player itself keeps only
// the object table, which has to last from record to record because later records name objects by
// slot. One player therefore serves one run through a metafile.
class WmfPlayer {
 public:
  explicit WmfPlayer(Canvas& canvas) : canvas_(canvas) {}
  void Play(uint16_t function, const Record& r);

 private:
  // The 16-bit parameter number i, signed or not.
  static int16_t P(const Record& r, size_t i) { return r.I16(kParams + 2 * i); }
  static uint16_t UP(const Record& r, size_t i) { return r.U16(kParams + 2 * i); }
  // Parameters stand in the reverse order of the GDI call, so y comes before x. A rectangle record
  // with 100, 100, 60, 50 gives the box from (50, 60) to (100, 100). The box is not normalized:
  // swapped edges give a negative width or height.
  static QRectF Box(const Record& r, size_t first) {  // bottom, right, top, left
    return QRectF(QPointF(P(r, first + 3), P(r, first + 2)), QPointF(P(r, first + 1), P(r, first)));
  }
  void Create(gdi::Object object);
  void Delete(uint16_t index);
  // Null only for an index past the table; an emptied slot gives a pointer to a monostate. The
  // pointer holds until the next Create, which may move the vector's storage.
  const gdi::Object* At(uint16_t index) const {
    return index < objects_.size() ? &objects_[index] : nullptr;
  }
  // Null as well when the slot is empty or holds another kind of object, so callers need a single
  // test.
  const gdi::Region* RegionAt(uint16_t index) const {
    const gdi::Object* object = At(index);
    return object ? std::get_if<gdi::Region>(object) : nullptr;
  }
  void Select(uint16_t index);
  gdi::Region Region(const Record& r) const;
  gdi::Font FontOf(const Record& r) const;
  void TextOut(const Record& r);
  void ExtTextOut(const Record& r);
  // A DIB that fills the rest of the record.
  QImage Dib(const Record& r, size_t at) {
    // Also keeps the subtraction below from wrapping round when the record ends before the bitmap.
    if (!r.Has(at, 4)) return {};
    return RecordBitmap(canvas_, r.At(at), r.Size() - at, nullptr, 0);
  }
  void Blit(const Record& r, uint16_t function);

  Canvas& canvas_;
  // A slot's position is the index the records use, so deleting empties a slot and never erases
  // it, which would shift all the later ones.
  std::vector<gdi::Object> objects_;
  // The emptied slots of objects_, lowest first.
  std::priority_queue<uint16_t, std::vector<uint16_t>, std::greater<uint16_t>> free_;
};

// A new object takes the lowest free slot of the table, as the records that name objects by
// their index expect.
void WmfPlayer::Create(gdi::Object object) {
  // After slots 3 and 1 are deleted, the next object goes to 1 and the one after it to 3; only
  // then does the table grow. With the table full and no slot free, the object is dropped.
  if (!free_.empty()) {
    objects_[free_.top()] = std::move(object);
    free_.pop();
  } else if (objects_.size() < kMaxObjects) {
    objects_.push_back(std::move(object));
  }
}

void WmfPlayer::Delete(uint16_t index) {
  // A slot already empty must not enter free_ twice: two later objects would then get the same
  // index, the second overwriting the first.
  if (index >= objects_.size() || std::holds_alternative<std::monostate>(objects_[index])) return;
  objects_[index] = std::monostate{};
  free_.push(index);
}

void WmfPlayer::Select(uint16_t index) {
  if (const gdi::Object* object = At(index)) SelectObject(canvas_, *object);
}

// A Region object: a 22-byte header, then scans of (count, top, bottom, count / 2 pairs of
// left and right, count).
gdi::Region WmfPlayer::Region(const Record& r) const {
  gdi::Region region;
  // With the winding rule, overlapping boxes of the same direction add up; the odd-even rule would
  // cut holes where they overlap.
  region.area.setFillRule(Qt::WindingFill);
  // The scan count is the sixth word of the region header.
  const size_t scans = std::min<size_t>(UP(r, 5), kMaxRegionScans);
  size_t at = kParams + 22;
  for (size_t i = 0; i < scans && r.Has(at, 6); ++i) {
    const size_t count = r.U16(at);
    const double top = r.I16(at + 2), bottom = r.I16(at + 4);
    // The scan's coordinates and the repeated count after them must fit whole; otherwise the
    // region keeps the scans read so far.
    if (!r.Has(at + 6, count * 2 + 2)) break;
    // Written as j + 1 < count so that a count of 0 does not wrap round and an odd last coordinate
    // is left out.
    for (size_t j = 0; j + 1 < count; j += 2) {
      const double left = r.I16(at + 6 + 2 * j), right = r.I16(at + 8 + 2 * j);
      // Normalizing puts swapped edges in order, so that each box is wound the same way, as the
      // fill rule needs.
      const QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
      if (!box.isEmpty()) region.area.addRect(box);
    }
    // A scan with a count of 4 holds two boxes and takes 6 + 8 + 2 = 16 bytes.
    at += 6 + count * 2 + 2;
  }
  return region;
}

gdi::Font WmfPlayer::FontOf(const Record& r) const {
  gdi::Font font;
  font.height = P(r, 0);
  font.width = P(r, 1);
  font.escapement = P(r, 2);
  // Parameter 3, the orientation in a LOGFONT, is passed over. After the weight the fields are
  // single bytes, hence the byte offsets.
  font.weight = P(r, 4);
  font.italic = r.U8(kParams + 10);
  font.underline = r.U8(kParams + 11);
  font.strikeOut = r.U8(kParams + 12);
  font.charset = r.U8(kParams + 13);
  // Five words and eight single bytes come before the face name, which ends at a zero byte, after
  // 32 bytes or with the record.
  const size_t faceAt = kParams + 18;
  size_t length = 0;
  while (length < 32 && r.Has(faceAt + length, 1) && r.U8(faceAt + length)) ++length;
  // The charset has to be set by now, since it decides how the name's bytes are decoded. With no
  // name, the default face of gdi::Font stays.
  if (length) font.face = gdi::DecodeAnsi(r.At(faceAt), length, font.charset);
  return font;
}

void WmfPlayer::TextOut(const Record& r) {
  const size_t length = UP(r, 0);
  const size_t stringAt = kParams + 2;
  // The string is padded to an even length, and y and x follow it. With 3 characters the string
  // starts at byte 8, y is at 12 and x at 14.
  const size_t after = stringAt + (length + 1) / 2 * 2;
  // The string is decoded through a raw pointer, so its full length is checked here; the record's
  // own reads would not catch an overrun.
  if (!r.Has(stringAt, length) || !r.Has(after, 4)) return;
  const QPointF reference(r.I16(after + 2), r.I16(after));
  // The bytes mean what the selected font's charset says, so the font must have been selected
  // before this record plays.
  const QString text = gdi::DecodeAnsi(r.At(stringAt), length, canvas_.SelectedFont().charset);
  canvas_.Text(reference, text, nullptr, 0, nullptr);
}

void WmfPlayer::ExtTextOut(const Record& r) {
  const QPointF reference(P(r, 1), P(r, 0));
  const size_t count = UP(r, 2);
  const uint16_t options = UP(r, 3);
  size_t at = kParams + 8;
  QRectF rect;
  // The rectangle is in the record only when one of these options is set; the string then starts
  // at byte 22 instead of 14. Its edges run left, top, right, bottom, unlike those that Box reads.
  const bool hasRect = options & (gdi::ETO_OPAQUE | gdi::ETO_CLIPPED);
  if (hasRect) {
    rect = QRectF(QPointF(r.I16(at), r.I16(at + 2)), QPointF(r.I16(at + 4), r.I16(at + 6)));
    at += 8;
  }
  if (!r.Has(at, count)) return;
  const QString text = gdi::DecodeAnsi(r.At(at), count, canvas_.SelectedFont().charset);
  // Stays empty when the record ends before the advances or the decoded text has another length
  // than the bytes; the canvas then gets a null pointer in place of advances.
  std::vector<QPointF> advances;
  const size_t dxAt = at + (count + 1) / 2 * 2;
  // One advance a byte, which for double-byte character sets means two for one character.
  if (count && r.Has(dxAt, count * 2) && text.size() == static_cast<qsizetype>(count)) {
    for (size_t i = 0; i < count; ++i) advances.push_back(QPointF(r.I16(dxAt + 2 * i), 0));
  }
  canvas_.Text(reference, text, advances.empty() ? nullptr : &advances, options,
               hasRect ? &rect : nullptr);
}

// The block transfers: rop first, then the geometry (which of them has a source differs).
void WmfPlayer::Blit(const Record& r, uint16_t function) {
  const uint32_t rop = r.U32(kParams);
  // A transfer without a bitmap is as long as its function's high byte says, plus the header.
  const bool withoutBitmap = r.Size() / 2 == static_cast<size_t>((function >> 8) + 3);
  // For META_DIBBITBLT, 0x0940, a record of 9 + 3 = 12 words has no bitmap. That form has a
  // reserved word after the source position, so its destination lies one parameter further on than
  // in the form with a bitmap.
  switch (function) {
    case META_DIBBITBLT:
    case META_BITBLT: {
      if (withoutBitmap) {  // ySrc, xSrc, reserved, height, width, yDest, xDest
        // With the words 7, 5, 3, 40, 30, 20, 10 after the rop, this fills 30 × 40 at (10, 20).
        canvas_.PatBlt(QRectF(P(r, 8), P(r, 7), P(r, 6), P(r, 5)), rop);
        return;
      }
      if (function == META_BITBLT) return;  // device-dependent bitmaps are not drawn
      // Eight words precede the bitmap: two of rop, the source y and x, then the destination's
      // height, width, y and x.
      const QImage image = Dib(r, kParams + 16);
      const QRectF destination(P(r, 7), P(r, 6), P(r, 5), P(r, 4));
      // The record has one size for both rectangles, so nothing is scaled in logical units. The
      // source position is passed on as it stands, without DibSource.
      canvas_.DrawImage(destination, image, QRectF(P(r, 3), P(r, 2), P(r, 5), P(r, 4)), rop);
      return;
    }
    case META_DIBSTRETCHBLT:
    case META_STRETCHBLT: {
      if (withoutBitmap) {
        canvas_.PatBlt(QRectF(P(r, 10), P(r, 9), P(r, 8), P(r, 7)), rop);
        return;
      }
      if (function == META_STRETCHBLT) return;
      // Ten words here, since the source has a height and width of its own.
      const QImage image = Dib(r, kParams + 20);
      const QRectF destination(P(r, 9), P(r, 8), P(r, 7), P(r, 6));
      canvas_.DrawImage(destination, image, QRectF(P(r, 5), P(r, 4), P(r, 3), P(r, 2)), rop);
      return;
    }
    case META_STRETCHDIB: {
      // Any other value means the colour table holds palette indexes, which cannot be looked up:
      // palettes are created without their entries.
      if (UP(r, 2) != gdi::DIB_RGB_COLORS) return;
      const QImage image = Dib(r, kParams + 22);
      if (image.isNull()) return;
      // For a bottom-up bitmap of two rows, a source of height 1 at y 0 is the bottom row as
      // shown; for a top-down one it is the top row.
      const QRectF source =
          DibSource(image, P(r, 6), P(r, 5), P(r, 4), P(r, 3), DibBottomUp(r, kParams + 22));
      canvas_.DrawImage(QRectF(P(r, 10), P(r, 9), P(r, 8), P(r, 7)), image, source, rop);
      return;
    }
    case META_SETDIBTODEV: {
      if (UP(r, 0) != gdi::DIB_RGB_COLORS) return;
      const QImage image = Dib(r, kParams + 18);
      if (image.isNull()) return;
      // Source and destination share this size, so one bitmap pixel covers one logical unit. With
      // a window of 2 × 2 over 100 × 100 pixels, each covers 50 × 50.
      const double width = P(r, 6), height = P(r, 5);
      const QRectF source =
          DibSource(image, P(r, 4), P(r, 3), width, height, DibBottomUp(r, kParams + 18));
      // This record has no rop field, so the copy is a plain one.
      canvas_.DrawImage(QRectF(P(r, 8), P(r, 7), width, height), image, source, gdi::SRCCOPY);
      return;
    }
    default:
      return;
  }
}

// Fields missing from a short record read as 0 here, so the cases read their parameters unchecked;
// only those taking arrays or raw bytes test the length. Functions not listed are skipped without
// ending the picture.
void WmfPlayer::Play(uint16_t function, const Record& r) {
  switch (function) {
    case META_SAVEDC:
      canvas_.SaveDC();
      break;
    case META_RESTOREDC:
      // Must be read as signed: a negative number counts back from the latest saved state, -1
      // being that state.
      canvas_.RestoreDC(P(r, 0));
      break;
    case META_SETBKMODE:
      canvas_.SetBkMode(UP(r, 0));
      break;
    case META_SETMAPMODE:
      // GDI's fixed mappings, such as MM_TEXT, ignore the window extent, while here the window
      // records have to set the scale.
      canvas_.SetMapMode(UP(r, 0) == gdi::MM_ISOTROPIC ? gdi::MM_ISOTROPIC : gdi::MM_ANISOTROPIC);
      break;
    case META_SETROP2:
      canvas_.SetRop2(UP(r, 0));
      break;
    case META_SETPOLYFILLMODE:
      canvas_.SetPolyFillMode(UP(r, 0));
      break;
    case META_SETTEXTCHAREXTRA:
      canvas_.SetTextCharExtra(P(r, 0));
      break;
    case META_SETTEXTALIGN:
      canvas_.SetTextAlign(UP(r, 0));
      break;
    case META_SETBKCOLOR:
      // A colour is one 32-bit value that fills two parameter words.
      canvas_.SetBkColor(gdi::ColorRef(r.U32(kParams)));
      break;
    case META_SETTEXTCOLOR:
      canvas_.SetTextColor(gdi::ColorRef(r.U32(kParams)));
      break;
    case META_SETWINDOWORG:
      canvas_.SetWindowOrg(QPointF(P(r, 1), P(r, 0)));
      break;
    case META_SETWINDOWEXT:
      canvas_.SetWindowExt(QSizeF(P(r, 1), P(r, 0)));
      break;
    case META_OFFSETWINDOWORG:
      canvas_.OffsetWindowOrg(QPointF(P(r, 1), P(r, 0)));
      break;
    case META_SCALEWINDOWEXT:
      // The file holds the y denominator, y numerator, x denominator and x numerator, in that
      // order; the canvas takes them the other way round.
      canvas_.ScaleWindowExt(P(r, 3), P(r, 2), P(r, 1), P(r, 0));
      break;
    case META_LINETO:
      canvas_.LineTo(QPointF(P(r, 1), P(r, 0)));
      break;
    case META_MOVETO:
      canvas_.MoveTo(QPointF(P(r, 1), P(r, 0)));
      break;
    case META_EXCLUDECLIPRECT:
      canvas_.ExcludeClipRect(Box(r, 0));
      break;
    case META_INTERSECTCLIPRECT:
      canvas_.IntersectClipRect(Box(r, 0));
      break;
    case META_OFFSETCLIPRGN:
      canvas_.OffsetClip(QPointF(P(r, 1), P(r, 0)));
      break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      const gdi::ArcKind kind = function == META_ARC   ? gdi::ArcKind::Arc
                                : function == META_PIE ? gdi::ArcKind::Pie
                                                       : gdi::ArcKind::Chord;
      // The end point comes first in the record, then the start point, then the box. With 0, 40,
      // 40, 80 before a box of 0 to 80, the arc starts at (80, 40), three o'clock, and ends at
      // (40, 0), twelve o'clock.
      canvas_.Arc(Box(r, 4), QPointF(P(r, 3), P(r, 2)), QPointF(P(r, 1), P(r, 0)), kind);
      break;
    }
    case META_ELLIPSE:
      canvas_.Ellipse(Box(r, 0));
      break;
    case META_RECTANGLE:
      canvas_.Rectangle(Box(r, 0));
      break;
    case META_ROUNDRECT:
      // The corner's height and width come first, which moves the box to parameter 2.
      canvas_.RoundRect(Box(r, 2), QSizeF(P(r, 1), P(r, 0)));
      break;
    case META_PATBLT:
      canvas_.PatBlt(QRectF(P(r, 5), P(r, 4), P(r, 3), P(r, 2)), r.U32(kParams));
      break;
    case META_SETPIXEL:
      canvas_.SetPixel(QPointF(P(r, 3), P(r, 2)), gdi::ColorRef(r.U32(kParams)));
      break;
    case META_TEXTOUT:
      TextOut(r);
      break;
    case META_EXTTEXTOUT:
      ExtTextOut(r);
      break;
    case META_POLYGON:
      // Points are stored x first, unlike single coordinates. A count that overruns the record
      // gives an empty polygon.
      canvas_.Polygon(r.Points16(kParams + 2, UP(r, 0)));
      break;
    case META_POLYLINE:
      canvas_.Polyline(r.Points16(kParams + 2, UP(r, 0)));
      break;
    case META_POLYPOLYGON: {
      const size_t polygons = UP(r, 0);
      // All the counts come before the first point, so the start of the points is known only if
      // the whole list of counts fits.
      if (!r.Has(kParams + 2, polygons * 2)) break;
      size_t at = kParams + 2 + polygons * 2;
      std::vector<QPolygonF> all;
      for (size_t i = 0; i < polygons; ++i) {
        const size_t count = UP(r, 1 + i);
        QPolygonF points = r.Points16(at, count);
        // Points16 returns nothing when the points overrun, so a size other than the count marks
        // the cut. The polygons read before it are still drawn.
        if (points.size() != static_cast<qsizetype>(count)) break;
        all.push_back(std::move(points));
        at += count * 4;
      }
      canvas_.PolyPolygon(all);
      break;
    }
    case META_FILLREGION:
    case META_FRAMEREGION: {
      const gdi::Region* region = RegionAt(UP(r, 0));
      const gdi::Object* brush = At(UP(r, 1));
      const gdi::Brush* fill = brush ? std::get_if<gdi::Brush>(brush) : nullptr;
      if (!region || !fill) break;
      // Regions are stored in logical units and converted when used, so the window in force at
      // this record decides where they fall.
      const QPainterPath area = canvas_.ToDevice(region->area);
      if (function == META_FILLREGION) {
        canvas_.FillArea(area, *fill);
      } else {
        // The frame's height comes before its width in the record.
        canvas_.FrameArea(area, *fill, QSizeF(P(r, 3), P(r, 2)));
      }
      break;
    }
    case META_INVERTREGION:
      if (const gdi::Region* region = RegionAt(UP(r, 0))) {
        canvas_.InvertArea(canvas_.ToDevice(region->area));
      }
      break;
    case META_PAINTREGION:
      if (const gdi::Region* region = RegionAt(UP(r, 0))) {
        const gdi::Brush brush = canvas_.SelectedBrush();
        canvas_.FillArea(canvas_.ToDevice(region->area), brush);
      }
      break;
    case META_SELECTCLIPREGION:
      if (const gdi::Region* region = RegionAt(UP(r, 0))) {
        const QPainterPath area = canvas_.ToDevice(region->area);
        canvas_.CombineClip(&area, gdi::RGN_COPY);
      } else {
        // Reached when the index names no region, an emptied slot included. In GDI, selecting a
        // null region is how a clip is cleared.
        canvas_.CombineClip(nullptr, gdi::RGN_COPY);
      }
      break;
    case META_SELECTOBJECT:
      Select(UP(r, 0));
      break;
    case META_DELETEOBJECT:
      Delete(UP(r, 0));
      break;
    case META_CREATEPENINDIRECT: {
      gdi::Pen pen;
      pen.style = UP(r, 0);
      pen.width = P(r, 1);
      // The pen's width is a point of two words, of which only x is used; the colour follows at
      // the fourth word.
      pen.color = gdi::ColorRef(r.U32(kParams + 6));
      Create(pen);
      break;
    }
    case META_CREATEBRUSHINDIRECT: {
      gdi::Brush brush;
      brush.style = UP(r, 0);
      brush.color = gdi::ColorRef(r.U32(kParams + 2));
      brush.hatch = UP(r, 3);
      Create(brush);
      break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
      gdi::Brush brush;
      brush.style = gdi::BS_DIBPATTERNPT;
      brush.color = Qt::gray;
      if (UP(r, 0) != gdi::BS_PATTERN && UP(r, 1) == gdi::DIB_RGB_COLORS) {
        brush.pattern = Dib(r, kParams + 4);
      }
      // Runs even when no pattern could be read: without an object in the slot, every later index
      // in the file would name the wrong one.
      Create(brush);
      break;
    }
    case META_CREATEPATTERNBRUSH: {
      gdi::Brush brush;  // a device-dependent pattern: grey stands in for it
      brush.color = Qt::gray;
      Create(brush);
      break;
    }
    case META_CREATEFONTINDIRECT:
      Create(FontOf(r));
      break;
    case META_CREATEPALETTE:
      // Nothing draws with the palette, but it has to take its slot to keep the numbering.
      Create(gdi::Palette{});
      break;
    case META_CREATEREGION:
      Create(Region(r));
      break;
    case META_BITBLT:
    case META_DIBBITBLT:
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
      Blit(r, function);
      break;
    default:  // escapes, palettes, viewport records, flood fills, and the rarer records
      break;
  }
}

}  // namespace

void PlayWindowsMetafile(Canvas& canvas, const uint8_t* records, size_t size) {
  WmfPlayer player(canvas);
  // Six bytes make the smallest record, a size and a function. Asking the canvas before each
  // record lets a stopped drawing end between two of them.
  for (size_t offset = 0; offset + 6 <= size && !canvas.Stopped();) {
    // The size counts 16-bit words. It is widened before doubling, since 0x80000000 words would
    // come to 0 in 32 bits.
    const uint64_t length = uint64_t{U32(records + offset)} * 2;
    const uint16_t function = U16(records + offset + 4);
    // A length under 6 could not hold the record's own header, and 0 would keep the loop at the
    // same offset for ever. The subtraction cannot wrap round, as offset never passes size.
    if (length < 6 || length > size - offset || function == META_EOF) break;
    player.Play(function, Record(records + offset, static_cast<size_t>(length)));
    offset += static_cast<size_t>(length);
  }
}

}  // namespace pictures
