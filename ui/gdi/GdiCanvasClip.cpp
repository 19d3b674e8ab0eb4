// Clipping and region areas of the metafile canvas, kept in device space as painter paths.
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

#include "ui/gdi/GdiCanvas.h"

namespace gdi {
namespace {

// More complex clip areas than this come only from broken files.
constexpr int kMaxClipElements = 20000;

}  // namespace

// The margin is the frame's width plus height on each side: a 100 by 50 frame at the origin gives
// 151, so x runs from -151 to 251. The added 1 keeps the limit from being empty when the frame is.
QRectF Canvas::Limit() const {
  const QRectF frame = setup_.deviceFrame;
  const double margin = frame.width() + frame.height() + 1;
  return frame.adjusted(-margin, -margin, margin, margin);
}

QPainterPath Canvas::Bounded(const QPainterPath& deviceArea) const {
  const QRectF limit = Limit();
  if (limit.contains(deviceArea.boundingRect())) return deviceArea;
  QPainterPath bound;
  bound.addRect(limit);
  return deviceArea.intersected(bound);
}

void Canvas::CombineClip(const QPainterPath* deviceArea, uint32_t mode) {
  if (mode == RGN_COPY) {
    SetClip(deviceArea != nullptr, deviceArea ? Bounded(*deviceArea) : QPainterPath());
    return;
  }
  if (!deviceArea) return;
  const QPainterPath area = Bounded(*deviceArea);
  QPainterPath everything;
  everything.addRect(Limit());
  // No clip counts as the whole limit rectangle, which gives RGN_XOR and RGN_DIFF something finite
  // to cut from.
  const QPainterPath current = state_.clipped ? state_.clip : everything;
  QPainterPath result;
  switch (mode) {
    case RGN_AND:
      result = state_.clipped ? current.intersected(area) : area;
      break;
    case RGN_OR:
      // Adding an area to an unclipped canvas leaves it unclipped.
      if (!state_.clipped) return;
      result = current.united(area);
      break;
    case RGN_XOR:
      result = current.subtracted(area).united(area.subtracted(current));
      break;
    case RGN_DIFF:
      result = current.subtracted(area);
      break;
    default:
      return;
  }
  // A result that is too complex is dropped and the previous clip stays in force.
  if (result.elementCount() > kMaxClipElements) return;
  SetClip(true, result);
}

void Canvas::IntersectClipRect(const QRectF& box) {
  QPainterPath path;
  path.addRect(box.normalized());
  const QPainterPath device = ToDevice(path);
  CombineClip(&device, RGN_AND);
}

void Canvas::ExcludeClipRect(const QRectF& box) {
  QPainterPath path;
  path.addRect(box.normalized());
  const QPainterPath device = ToDevice(path);
  CombineClip(&device, RGN_DIFF);
}

void Canvas::OffsetClip(QPointF logicalOffset) {
  if (!state_.clipped) return;
  // Subtracting the mapped origin removes the mapping's translation and leaves the pure offset: at
  // 2 device units per logical unit, (3, 0) moves the clip by 6.
  const QPointF by = Logical().map(logicalOffset) - Logical().map(QPointF(0, 0));
  SetClip(true, Bounded(state_.clip.translated(by)));
}

void Canvas::SetClip(bool clipped, const QPainterPath& area) {
  state_.clipped = clipped;
  state_.clip = area;
  ApplyClip();
}

// Intersecting can only narrow a clip, so the painter first goes back to its saved state and saves
// it again for the next call. This needs one saved level on entry, and it also drops the pen,
// brush and other settings made since that save.
void Canvas::ApplyClip() {
  painter_.restore();
  painter_.save();
  if (state_.clipped) painter_.setClipPath(state_.clip, Qt::IntersectClip);
}

// ---------------------------------------------------------------------------------------------
// Areas

void Canvas::FillArea(const QPainterPath& deviceArea, const Brush& brush) {
  const QBrush fill = DeviceBrush(brush);
  if (fill.style() == Qt::NoBrush) return;
  QPainterPath area = Bounded(deviceArea);
  // With the winding rule, overlapping rectangles of a region fill as one area, where odd-even
  // filling would leave holes.
  area.setFillRule(Qt::WindingFill);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(fill);
  painter_.drawPath(area);
}

void Canvas::FrameArea(const QPainterPath& deviceArea, const Brush& brush, QSizeF logicalSize) {
  const QPointF size = Logical().map(QPointF(logicalSize.width(), logicalSize.height())) -
                       Logical().map(QPointF(0, 0));
  const double w = std::max(1.0, std::fabs(size.x()));
  const double h = std::max(1.0, std::fabs(size.y()));
  const QPainterPath area = Bounded(deviceArea);
  // The inner area is what remains under shifts by the frame's thickness in all four directions. A
  // square from 0 to 10 with thickness 1 leaves 1 to 9, so the frame lies inside the area's edge.
  const QPainterPath inner = area.intersected(area.translated(w, 0))
                                 .intersected(area.translated(-w, 0))
                                 .intersected(area.translated(0, h))
                                 .intersected(area.translated(0, -h));
  FillArea(area.subtracted(inner), brush);
}

void Canvas::InvertArea(const QPainterPath& deviceArea) {
  Brush white;
  QPaintEngine* engine = painter_.paintEngine();
  // Without raster operations nothing is drawn, since an ordinary fill would cover the area
  // instead of inverting it.
  if (!engine || !engine->hasFeature(QPaintEngine::RasterOpModes)) return;
  painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
  FillArea(deviceArea, white);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace gdi
