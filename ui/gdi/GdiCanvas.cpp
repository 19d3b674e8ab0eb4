/*
 * Draws GDI-style calls through a QPainter. Points arrive in logical coordinates and Logical()
 * maps them to device coordinates; the painter's own transform, set in the constructor, carries
 * device to target. A whole shape goes through Figure, a line from the current position through
 * Continue, and both either draw at once with DrawDevice or, inside a path bracket, collect in
 * path_. Settings live in state_, which SaveDC and RestoreDC copy as a whole, while the path
 * bracket's fields stay outside it.
 */
#include "ui/gdi/GdiCanvas.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

// Deeper save stacks than this come only from broken files.
constexpr size_t kMaxSavedStates = 4096;
// The pixels of the bitmaps one drawing decodes, together: a chart's pictures are far smaller,
// while run-length coding lets a few bytes claim a bitmap of the largest size.
constexpr int64_t kBitmapBudget = int64_t{1} << 26;
// Qt refuses wider pens; a pen that wide covers any picture anyway.
constexpr double kMaxPenWidth = 32767;

// The geometric mean of the two axis scales: 2 by 8 gives sqrt(16) = 4. Rotation and mirroring do
// not change it.
double AreaScale(const QTransform& t) {
  return std::sqrt(std::fabs(t.m11() * t.m22() - t.m12() * t.m21()));
}

QPainterPath OpenPath(const QPolygonF& points) {
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points[0]);
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  return path;
}

QPainterPath ClosedPath(const QPolygonF& points) {
  QPainterPath path = OpenPath(points);
  if (!points.isEmpty()) path.closeSubpath();
  return path;
}

// Each curve takes three points and a remainder is ignored: six points from index 1 give one
// curve, of points 1 to 3. The path must already stand at the curve's start.
void AddBeziers(QPainterPath& path, const QPolygonF& points, qsizetype from) {
  for (qsizetype i = from; i + 2 < points.size(); i += 3) {
    path.cubicTo(points[i], points[i + 1], points[i + 2]);
  }
}

}  // namespace

bool Canvas::Finite(const QTransform& t) {
  for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The painter must outlive the canvas: the destructor undoes both saves made here, so other saves
// and restores must stay paired.
Canvas::Canvas(QPainter& painter, const CanvasSetup& setup)
    : painter_(painter), setup_(setup), pixelsLeft_(kBitmapBudget) {
  state_.mapMode = setup.mapMode;
  state_.windowOrg = setup.windowOrg;
  state_.windowExt = setup.windowExt;
  state_.viewportOrg = setup.viewportOrg;
  state_.viewportExt = setup.viewportExt;
  painter_.save();
  base_ = painter_.worldTransform();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Qt applies the left factor first, so points go from device to target and then through the
  // caller's transform.
  painter_.setWorldTransform(setup_.deviceToTarget * base_);
  targetScale_ = AreaScale(setup_.deviceToTarget * base_);
  painter_.save();  // the level that each change of the clip restores
}

Canvas::~Canvas() {
  painter_.restore();
  painter_.restore();
}

// ---------------------------------------------------------------------------------------------
// Mapping

const QTransform& Canvas::Logical() const {
  // Every setter that alters an input of this matrix calls MappingChanged, as does RestoreDC; a
  // new one must do the same.
  if (logicalValid_) return logical_;
  double sx = 1;
  double sy = 1;
  const double mmX = setup_.pixelsPerMmX;
  const double mmY = setup_.pixelsPerMmY;
  switch (state_.mapMode) {
    // In the metric and English modes y grows upwards, hence the negative sy. One unit here is 0.1
    // mm, so at 4 pixels per mm 100 units span 40 pixels.
    case MM_LOMETRIC:
      sx = mmX * 0.1, sy = -mmY * 0.1;
      break;
    case MM_HIMETRIC:
      sx = mmX * 0.01, sy = -mmY * 0.01;
      break;
    case MM_LOENGLISH:
      sx = mmX * 0.254, sy = -mmY * 0.254;
      break;
    case MM_HIENGLISH:
      sx = mmX * 0.0254, sy = -mmY * 0.0254;
      break;
    case MM_TWIPS:
      sx = mmX * 25.4 / 1440, sy = -mmY * 25.4 / 1440;
      break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      sx = state_.viewportExt.width() / state_.windowExt.width();
      sy = state_.viewportExt.height() / state_.windowExt.height();
      // Both axes take the smaller scale but keep their signs: a viewport of 200 by -100 over a
      // window of 100 by 100 gives 2 and -1, which become 1 and -1.
      if (state_.mapMode == MM_ISOTROPIC) {
        const double scale = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(scale, sx);
        sy = std::copysign(scale, sy);
      }
      break;
    default:
      break;
  }
  // The window origin lands on the viewport origin: with origins 10 and 50 and sx 2, x = 15 gives
  // (15 - 10) * 2 + 50 = 60.
  const QTransform page(sx, 0, 0, sy, state_.viewportOrg.x() - state_.windowOrg.x() * sx,
                        state_.viewportOrg.y() - state_.windowOrg.y() * sy);
  logical_ = state_.world * page;
  // A zero window extent from the setup, or an overflow, would put infinities into the paths; the
  // zero matrix maps every point to the origin instead.
  if (!Finite(logical_)) logical_ = QTransform(0, 0, 0, 0, 0, 0);
  logicalValid_ = true;
  return logical_;
}

double Canvas::DeviceScale() const {
  return AreaScale(Logical());
}

QPainterPath Canvas::ToDevice(const QPainterPath& logical) const {
  return Logical().map(logical);
}

void Canvas::SetMapMode(uint32_t mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  state_.mapMode = mode;
  MappingChanged();
}

void Canvas::SetWindowOrg(QPointF origin) {
  state_.windowOrg = origin;
  MappingChanged();
}

void Canvas::SetWindowExt(QSizeF extent) {
  // Logical() divides by the extent. ScaleWindowExt relies on this check too, when a zero
  // numerator gives a zero extent.
  if (extent.width() == 0 || extent.height() == 0) return;
  state_.windowExt = extent;
  MappingChanged();
}

void Canvas::SetViewportOrg(QPointF origin) {
  state_.viewportOrg = origin;
  MappingChanged();
}

void Canvas::SetViewportExt(QSizeF extent) {
  if (extent.width() == 0 || extent.height() == 0) return;
  state_.viewportExt = extent;
  MappingChanged();
}

void Canvas::OffsetWindowOrg(QPointF by) {
  SetWindowOrg(state_.windowOrg + by);
}

void Canvas::OffsetViewportOrg(QPointF by) {
  SetViewportOrg(state_.viewportOrg + by);
}

void Canvas::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetWindowExt(
      QSizeF(state_.windowExt.width() * xNum / xDenom, state_.windowExt.height() * yNum / yDenom));
}

void Canvas::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) return;
  SetViewportExt(QSizeF(state_.viewportExt.width() * xNum / xDenom,
                        state_.viewportExt.height() * yNum / yDenom));
}

void Canvas::SetWorldTransform(const QTransform& transform) {
  if (!Finite(transform)) return;
  state_.world = transform;
  MappingChanged();
}

// Mode 1 resets to identity, 2 applies transform before the present world, 3 after it, and 4
// replaces it. The order matters: a shift applied before a scale of 2 is itself doubled.
void Canvas::ModifyWorldTransform(const QTransform& transform, uint32_t mode) {
  switch (mode) {
    case 1:
      SetWorldTransform(QTransform());
      break;
    case 2:
      SetWorldTransform(transform * state_.world);
      break;
    case 3:
      SetWorldTransform(state_.world * transform);
      break;
    case 4:
      SetWorldTransform(transform);
      break;
    default:
      break;
  }
}

void Canvas::SetMiterLimit(double limit) {
  if (std::isfinite(limit) && limit >= 1) state_.miterLimit = std::min(limit, 1000.0);
}

// ---------------------------------------------------------------------------------------------
// Saved states

void Canvas::SaveDC() {
  if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
}

void Canvas::RestoreDC(int32_t which) {
  // A negative which counts back from the newest save, a positive one numbers the saves from 1:
  // with three saved, -1 gives index 2 and 1 gives index 0. Zero becomes -1 and is refused.
  const int64_t index =
      which < 0 ? static_cast<int64_t>(saved_.size()) + which : static_cast<int64_t>(which) - 1;
  if (index < 0 || index >= static_cast<int64_t>(saved_.size())) return;
  // Read before state_ is overwritten: the clip is applied again if either the old or the new
  // state has one.
  const bool clipChanged = saved_[index].clipped || state_.clipped;
  state_ = saved_[index];
  saved_.resize(static_cast<size_t>(index));
  MappingChanged();
  if (clipChanged) ApplyClip();
}

// ---------------------------------------------------------------------------------------------
// Pens, brushes, raster operations

QPen Canvas::DevicePen() const {
  const Pen& pen = state_.pen;
  const uint32_t style = pen.style & PS_STYLE_MASK;
  if (style == PS_NULL) return QPen(Qt::NoPen);
  QColor color = pen.color;
  // PrepareRop treats these two operations as plain painting, so the colour itself must carry the
  // black or white.
  if (state_.rop2 == R2_BLACK) color = Qt::black;
  if (state_.rop2 == R2_WHITE) color = Qt::white;
  QPen result(color);
  const double width = std::fabs(pen.width) * DeviceScale();
  // A wide pen must cover at least one unit of the target, not of the device: width 5 at
  // DeviceScale 0.1 is 0.5 device units, wide with a targetScale_ of 4 but a hairline with 1.
  const bool geometric = ((pen.style & PS_GEOMETRIC) || std::fabs(pen.width) > 1) &&
                         std::isfinite(width) && width * targetScale_ >= 1.0;
  if (geometric) {
    result.setWidthF(std::min(width, kMaxPenWidth));
    switch (pen.style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_SQUARE:
        result.setCapStyle(Qt::SquareCap);
        break;
      case PS_ENDCAP_FLAT:
        result.setCapStyle(Qt::FlatCap);
        break;
      default:
        result.setCapStyle(Qt::RoundCap);
    }
    switch (pen.style & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL:
        result.setJoinStyle(Qt::BevelJoin);
        break;
      case PS_JOIN_MITER:
        result.setJoinStyle(Qt::MiterJoin);
        break;
      default:
        result.setJoinStyle(Qt::RoundJoin);
    }
    result.setMiterLimit(state_.miterLimit);
  } else {
    result.setWidth(0);  // one pixel at any scale
    result.setCapStyle(Qt::FlatCap);
  }

  // Dash patterns in units of the pen's width: pixels for thin pens.
  QList<qreal> dashes;
  switch (style) {
    case PS_DASH:
      dashes = geometric ? QList<qreal>{3, 1} : QList<qreal>{18, 6};
      break;
    case PS_DOT:
      dashes = geometric ? QList<qreal>{1, 1} : QList<qreal>{3, 3};
      break;
    case PS_DASHDOT:
      dashes = geometric ? QList<qreal>{3, 1, 1, 1} : QList<qreal>{9, 6, 3, 6};
      break;
    case PS_DASHDOTDOT:
      dashes = geometric ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3};
      break;
    case PS_ALTERNATE:
      dashes = {1, 1};
      break;
    case PS_USERSTYLE: {
      // Lengths and width are both logical, so their quotient is in pen widths: 10 with a width of
      // 5 gives 2. The unit cannot be 0, since a geometric pen has passed the width test above.
      const double unit = geometric ? std::fabs(pen.width) : 1.0;
      double total = 0;
      for (size_t i = 0; i < pen.dashes.size() && i < 32; ++i) {
        const double length = std::fabs(pen.dashes[i]) / unit;
        dashes.append(std::isfinite(length) ? std::min(length, 1e4) : 1.0);
        total += dashes.back();
      }
      // Qt needs dashes and gaps in pairs, so an odd list runs twice: {2, 1, 1} becomes {2, 1, 1,
      // 2, 1, 1}.
      if (dashes.size() % 2) dashes.append(dashes);
      // An empty or nearly zero-length pattern is drawn solid.
      if (total < 0.5) dashes.clear();
      break;
    }
    default:
      break;
  }
  if (!dashes.isEmpty()) result.setDashPattern(dashes);
  return result;
}

QBrush Canvas::DeviceBrush(const Brush& brush) const {
  QColor color = brush.color;
  if (state_.rop2 == R2_BLACK) color = Qt::black;
  if (state_.rop2 == R2_WHITE) color = Qt::white;
  switch (brush.style) {
    case BS_NULL:
      return QBrush(Qt::NoBrush);
    case BS_HATCHED:
      switch (brush.hatch) {
        case HS_HORIZONTAL:
          return QBrush(color, Qt::HorPattern);
        case HS_VERTICAL:
          return QBrush(color, Qt::VerPattern);
        case HS_FDIAGONAL:
          return QBrush(color, Qt::FDiagPattern);
        case HS_BDIAGONAL:
          return QBrush(color, Qt::BDiagPattern);
        case HS_CROSS:
          return QBrush(color, Qt::CrossPattern);
        case HS_DIAGCROSS:
          return QBrush(color, Qt::DiagCrossPattern);
        default:
          return QBrush(color);
      }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
      if (!brush.pattern.isNull()) return QBrush(brush.pattern);
      return QBrush(color);
    default:
      return QBrush(color);
  }
}

// Source is the pen or brush colour, destination what is already drawn. R2_COPYPEN, R2_BLACK and
// R2_WHITE take the default and paint over.
void Canvas::PrepareRop(uint32_t rop2) {
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop2) {
    case R2_NOTMERGEPEN:
      mode = QPainter::RasterOp_NotSourceAndNotDestination;
      break;
    case R2_MASKNOTPEN:
      mode = QPainter::RasterOp_NotSourceAndDestination;
      break;
    case R2_NOTCOPYPEN:
      mode = QPainter::RasterOp_NotSource;
      break;
    case R2_MASKPENNOT:
      mode = QPainter::RasterOp_SourceAndNotDestination;
      break;
    case R2_NOT:
      mode = QPainter::RasterOp_NotDestination;
      break;
    case R2_XORPEN:
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case R2_NOTMASKPEN:
      mode = QPainter::RasterOp_NotSourceOrNotDestination;
      break;
    case R2_MASKPEN:
      mode = QPainter::RasterOp_SourceAndDestination;
      break;
    case R2_NOTXORPEN:
      mode = QPainter::RasterOp_NotSourceXorDestination;
      break;
    case R2_MERGENOTPEN:
      mode = QPainter::RasterOp_NotSourceOrDestination;
      break;
    case R2_MERGEPENNOT:
      mode = QPainter::RasterOp_SourceOrNotDestination;
      break;
    case R2_MERGEPEN:
      mode = QPainter::RasterOp_SourceOrDestination;
      break;
    default:
      break;
  }
  SetRasterMode(mode);
}

void Canvas::SetRasterMode(QPainter::CompositionMode mode) {
  QPaintEngine* engine = painter_.paintEngine();
  // Engines without raster operations paint over instead, so an XOR shape still appears there, in
  // its plain colour.
  if (mode != QPainter::CompositionMode_SourceOver &&
      !(engine && engine->hasFeature(QPaintEngine::RasterOpModes))) {
    mode = QPainter::CompositionMode_SourceOver;
  }
  painter_.setCompositionMode(mode);
}

// Takes a path already in device coordinates and draws it with the pen, brush and fill mode in
// force now, not those from when it was built.
void Canvas::DrawDevice(const QPainterPath& path, bool fill, bool stroke) {
  if (state_.rop2 == R2_NOP || path.isEmpty()) return;
  const QPen pen = stroke ? DevicePen() : QPen(Qt::NoPen);
  const QBrush brush = fill ? DeviceBrush(state_.brush) : QBrush(Qt::NoBrush);
  if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush) return;
  QPainterPath shape = path;
  shape.setFillRule(state_.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  painter_.setPen(pen);
  painter_.setBrush(brush);
  painter_.setBackgroundMode(state_.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(state_.bkColor);
  PrepareRop(state_.rop2);
  painter_.drawPath(shape);
  // SetPixel sets no mode of its own and counts on plain painting.
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---------------------------------------------------------------------------------------------
// Figures

void Canvas::Figure(const QPainterPath& logical, bool closed) {
  // A line after a whole figure starts a new subpath instead of joining on, and the current
  // position stays where it was.
  if (pathOpen_) {
    path_.addPath(ToDevice(logical));
    figureOpen_ = false;
  } else {
    DrawDevice(ToDevice(logical), closed, true);
  }
}

QPainterPath Canvas::FromPosition() const {
  QPainterPath path;
  path.moveTo(state_.position);
  return path;
}

void Canvas::Continue(const QPainterPath& logical) {
  if (!pathOpen_) {
    DrawDevice(ToDevice(logical), false, true);
  } else if (figureOpen_) {
    // The new part starts at the current position, where the last one ended, so the figure stays
    // unbroken and can be closed to its start.
    path_.connectPath(ToDevice(logical));
  } else {
    path_.addPath(ToDevice(logical));
    // Must be noted before the position moves on below, because CloseFigure returns to it.
    figureStart_ = state_.position;
    figureOpen_ = true;
  }
  state_.position = logical.currentPosition();
}

void Canvas::MoveTo(QPointF point) {
  state_.position = point;
  // The new subpath begins only with the next line, so repeated moves leave nothing in the path.
  figureOpen_ = false;
}

void Canvas::LineTo(QPointF point) {
  PolylineTo(QPolygonF{point});
}

void Canvas::PolylineTo(const QPolygonF& points) {
  if (points.isEmpty()) return;
  QPainterPath path = FromPosition();
  for (const QPointF& p : points) path.lineTo(p);
  Continue(path);
}

void Canvas::PolyBezierTo(const QPolygonF& points) {
  if (points.size() < 3) return;
  QPainterPath path = FromPosition();
  AddBeziers(path, points, 0);
  Continue(path);
}

void Canvas::AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees) {
  if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return;
  const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path = FromPosition();
  // A straight line first joins the current position to the arc's start. The start is folded into
  // one turn, 725 becoming 5, and the sweep is held to ten turns.
  path.arcTo(box, std::fmod(startDegrees, 360.0), std::clamp(sweepDegrees, -3600.0, 3600.0));
  Continue(path);
}

void Canvas::PolyDraw(const QPolygonF& points, const std::vector<uint8_t>& types) {
  QPainterPath path = FromPosition();
  QPointF start = state_.position;
  const qsizetype count = std::min<qsizetype>(points.size(), static_cast<qsizetype>(types.size()));
  for (qsizetype i = 0; i < count; ++i) {
    const uint8_t type = types[static_cast<size_t>(i)];
    // Bit 0 is the close flag and is masked off to find the kind: 6 moves, 4 starts a curve of
    // three points, the rest draw a line. A curve with too few points left becomes a line.
    if ((type & ~1) == 6) {
      path.moveTo(points[i]);
      start = points[i];
    } else if ((type & ~1) == 4 && i + 2 < count) {
      path.cubicTo(points[i], points[i + 1], points[i + 2]);
      i += 2;
    } else {
      path.lineTo(points[i]);
    }
    // After a curve i stands on its third point, so that point's flag decides. Types 6, 2, 3 move,
    // draw two lines and close back to the first point.
    if (types[static_cast<size_t>(i)] & 1) {
      path.closeSubpath();
      path.moveTo(start);
    }
  }
  Figure(path, false);
  state_.position = path.currentPosition();
}

void Canvas::Polyline(const QPolygonF& points) {
  if (points.size() >= 2) Figure(OpenPath(points), false);
}

void Canvas::PolyBezier(const QPolygonF& points) {
  if (points.size() < 4) return;
  QPainterPath path;
  path.moveTo(points[0]);
  AddBeziers(path, points, 1);
  Figure(path, false);
}

void Canvas::Polygon(const QPolygonF& points) {
  if (points.size() >= 2) Figure(ClosedPath(points), true);
}

void Canvas::PolyPolygon(const std::vector<QPolygonF>& polygons) {
  // The rings share one path so that the fill mode judges them together; drawn singly, an inner
  // ring could not leave a hole.
  QPainterPath path;
  for (const QPolygonF& polygon : polygons) {
    if (polygon.size() >= 2) path.addPath(ClosedPath(polygon));
  }
  Figure(path, true);
}

void Canvas::PolyPolyline(const std::vector<QPolygonF>& polylines) {
  QPainterPath path;
  for (const QPolygonF& polyline : polylines) {
    if (polyline.size() >= 2) path.addPath(OpenPath(polyline));
  }
  Figure(path, false);
}

void Canvas::Rectangle(const QRectF& box) {
  QPainterPath path;
  path.addRect(box.normalized());
  Figure(path, true);
}

void Canvas::RoundRect(const QRectF& box, QSizeF corner) {
  QPainterPath path;
  // The corner is the full size of its ellipse while Qt wants radii: 20 by 10 gives 10 and 5.
  path.addRoundedRect(box.normalized(), std::fabs(corner.width()) / 2,
                      std::fabs(corner.height()) / 2);
  Figure(path, true);
}

void Canvas::Ellipse(const QRectF& box) {
  QPainterPath path;
  path.addEllipse(box.normalized());
  Figure(path, true);
}

void Canvas::Arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind) {
  const QRectF r = box.normalized();
  const QPointF c = r.center();
  const double rx = r.width() / 2;
  const double ry = r.height() / 2;
  const auto angle = [&](QPointF p) {
    if (rx == 0 || ry == 0) return 0.0;
    // Dividing by the radii gives the angle as Qt counts it on an ellipse, and the minus turns y
    // upwards. In a box of 100 by 50 at the origin, the point (100, 0) gives atan2(1, 1) = 45
    // degrees.
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / M_PI;
  };
  const double from = angle(start);
  double sweep = angle(end) - from;
  // The direction holds on the device: a mapping that mirrors one axis turns it over.
  const bool mirrored = Logical().determinant() < 0;
  // Positive sweeps run counter-clockwise in Qt. From 90 to 0 the raw sweep is -90: without
  // mirroring it stays so when clockwise and becomes 270 otherwise. Equal angles give a whole
  // turn.
  if (state_.clockwise == mirrored) {
    while (sweep <= 0) sweep += 360;
  } else {
    while (sweep >= 0) sweep -= 360;
  }
  QPainterPath path;
  switch (kind) {
    case ArcKind::Arc:
      path.arcMoveTo(r, from);
      path.arcTo(r, from, sweep);
      Figure(path, false);
      break;
    case ArcKind::Chord:
      path.arcMoveTo(r, from);
      path.arcTo(r, from, sweep);
      path.closeSubpath();
      Figure(path, true);
      break;
    case ArcKind::Pie:
      path.moveTo(c);
      path.arcTo(r, from, sweep);
      path.closeSubpath();
      Figure(path, true);
      break;
    case ArcKind::ArcTo:
      // Unlike the other kinds, this one starts with a line from the current position and moves
      // the position to the arc's end.
      path = FromPosition();
      path.arcTo(r, from, sweep);
      Continue(path);
      break;
  }
}

void Canvas::SetPixel(QPointF point, QColor color) {
  const QPointF device = Logical().map(point);
  if (!std::isfinite(device.x()) || !std::isfinite(device.y())) return;
  // Fills one device unit, snapped down: (3.7, -0.2) fills the square at (3, -1). It is drawn at
  // once even while a path is open.
  painter_.fillRect(QRectF(std::floor(device.x()), std::floor(device.y()), 1, 1), color);
}

// ---------------------------------------------------------------------------------------------
// The path bracket

void Canvas::BeginPath() {
  path_ = QPainterPath();
  pathOpen_ = true;
  figureOpen_ = false;
}

void Canvas::AbortPath() {
  path_ = QPainterPath();
  pathOpen_ = false;
  figureOpen_ = false;
}

void Canvas::CloseFigure() {
  if (!pathOpen_ || !figureOpen_) return;
  path_.closeSubpath();
  figureOpen_ = false;
  state_.position = figureStart_;
}

void Canvas::UsePath(bool fill, bool stroke) {
  // The copy must precede AbortPath, which empties path_. Its points are device coordinates, so
  // later mapping changes do not move it.
  const QPainterPath path = path_;
  AbortPath();
  DrawDevice(path, fill, stroke);
}

void Canvas::WidenPath() {
  QPainterPathStroker stroker(DevicePen());
  const double width = std::fabs(state_.pen.width) * DeviceScale();
  // DevicePen gives thin pens width 0, so the width is worked out again here and kept at one
  // device unit or more.
  stroker.setWidth(std::isfinite(width) ? std::clamp(width, 1.0, kMaxPenWidth) : 1.0);
  path_ = stroker.createStroke(path_);
  figureOpen_ = false;
}

void Canvas::SelectClipPath(uint32_t mode) {
  QPainterPath area = path_;
  // DrawDevice is not involved here, so the fill mode has to be put on the area before it joins
  // the clip.
  area.setFillRule(state_.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  AbortPath();
  CombineClip(&area, mode);
}

}  // namespace gdi
