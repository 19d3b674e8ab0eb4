// A Windows device context played onto a QPainter: the state that metafile records change
// (mapping, world transform, selected objects, colours and modes, clipping, the path bracket)
// and the drawing operations they call. Coordinates are logical unless named otherwise; the
// device space is the metafile's reference device, which the setup maps onto the target.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/gdi/GdiObjects.h"

namespace gdi {

struct CanvasSetup {
  QTransform deviceToTarget;  // device space onto the painter's coordinates
  QRectF deviceFrame;         // the part of the device space that is the picture
  double pixelsPerMmX = 96 / 25.4;
  double pixelsPerMmY = 96 / 25.4;
  // The window and viewport before the first record; Windows metafiles start with the window
  // on their bounding box and the viewport on the picture.
  uint32_t mapMode = MM_TEXT;
  QPointF windowOrg, viewportOrg;
  QSizeF windowExt{1, 1}, viewportExt{1, 1};
  // When given, the players end the drawing early once it is set, from any thread.
  const std::atomic<bool>* stop = nullptr;
};

enum class ArcKind { Arc, Chord, Pie, ArcTo };

class Canvas {
 public:
  Canvas(QPainter& painter, const CanvasSetup& setup);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Mapping. Extents of 0 are ignored, as GDI refuses them.
  void SetMapMode(uint32_t mode);
  void SetWindowOrg(QPointF origin);
  void SetWindowExt(QSizeF extent);
  void SetViewportOrg(QPointF origin);
  void SetViewportExt(QSizeF extent);
  void OffsetWindowOrg(QPointF by);
  void OffsetViewportOrg(QPointF by);
  void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void SetWorldTransform(const QTransform& transform);
  // mode: 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const QTransform& transform, uint32_t mode);

  // Attributes.
  void SetTextColor(QColor color) { state_.textColor = color; }
  void SetBkColor(QColor color) { state_.bkColor = color; }
  void SetBkMode(uint32_t mode) { state_.bkMode = mode; }
  void SetTextAlign(uint32_t align) { state_.textAlign = align; }
  void SetPolyFillMode(uint32_t mode) { state_.polyFillMode = mode; }
  void SetRop2(uint32_t rop) { state_.rop2 = rop; }
  void SetArcDirection(bool clockwise) { state_.clockwise = clockwise; }
  void SetMiterLimit(double limit);
  void SetTextCharExtra(double extra) { state_.charExtra = extra; }
  void SelectPen(const Pen& pen) { state_.pen = pen; }
  void SelectBrush(const Brush& brush) { state_.brush = brush; }
  void SelectFont(const Font& font) { state_.font = font; }
  const Brush& SelectedBrush() const { return state_.brush; }
  const Font& SelectedFont() const { return state_.font; }
  QColor TextColor() const { return state_.textColor; }
  QColor BkColor() const { return state_.bkColor; }

  // SaveDC and RestoreDC: which < 0 counts back from the last save, which > 0 is the number of
  // a save counted from the first.
  void SaveDC();
  void RestoreDC(int32_t which);

  // Lines and curves from the current position, which they move.
  void MoveTo(QPointF point);
  void LineTo(QPointF point);
  void PolylineTo(const QPolygonF& points);
  void PolyBezierTo(const QPolygonF& points);  // groups of three points
  void ArcTo(const QRectF& box, QPointF start, QPointF end) {
    Arc(box, start, end, ArcKind::ArcTo);
  }
  void AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
  // PolyDraw: per point PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, with PT_CLOSEFIGURE 1.
  void PolyDraw(const QPolygonF& points, const std::vector<uint8_t>& types);

  // Figures that leave the current position alone.
  void Polyline(const QPolygonF& points);
  void PolyBezier(const QPolygonF& points);  // a start point, then groups of three
  void Polygon(const QPolygonF& points);
  void PolyPolygon(const std::vector<QPolygonF>& polygons);
  void PolyPolyline(const std::vector<QPolygonF>& polylines);
  void Rectangle(const QRectF& box);
  void RoundRect(const QRectF& box, QSizeF corner);
  void Ellipse(const QRectF& box);
  void Arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind);
  void SetPixel(QPointF point, QColor color);

  // The path bracket: figures drawn between BeginPath and EndPath go into the path, which the
  // next fill, stroke or clip operation uses up.
  void BeginPath();
  void EndPath() { pathOpen_ = false; }
  void AbortPath();
  void CloseFigure();
  void FillPath() { UsePath(true, false); }
  void StrokePath() { UsePath(false, true); }
  void StrokeAndFillPath() { UsePath(true, true); }
  void WidenPath();
  void SelectClipPath(uint32_t mode);

  // Clipping.
  void IntersectClipRect(const QRectF& box);
  void ExcludeClipRect(const QRectF& box);
  void OffsetClip(QPointF logicalOffset);
  // Combines the clip with a device-space area by RGN_*; RGN_COPY without an area removes it.
  void CombineClip(const QPainterPath* deviceArea, uint32_t mode);

  // Areas given in device space (the regions of enhanced metafiles), or in logical space
  // mapped to it (those of Windows metafiles).
  QPainterPath ToDevice(const QPainterPath& logical) const;
  void FillArea(const QPainterPath& deviceArea, const Brush& brush);
  void FrameArea(const QPainterPath& deviceArea, const Brush& brush, QSizeF logicalSize);
  void InvertArea(const QPainterPath& deviceArea);

  // Text at reference (or at the current position under TA_UPDATECP). advances, when given,
  // hold each character's step in logical units (x, y); rect is the opaque or clipping box.
  void Text(QPointF reference, const QString& text, const std::vector<QPointF>* advances,
            uint32_t options, const QRectF* rect);

  // Copies the source part of image to the logical destination (a negative width or height
  // mirrors it) with a raster operation; PatBlt fills with the brush.
  void DrawImage(const QRectF& destination, const QImage& image, const QRectF& source, uint32_t rop,
                 double opacity = 1.0);
  void PatBlt(const QRectF& destination, uint32_t rop);
  // Bitmaps decoded in one drawing share a budget of 2^26 pixels, so that a small metafile
  // cannot make the players decode gigabytes of run-length coded pixels. False when it is spent.
  bool TakePixels(int64_t pixels);
  // Whether the drawing has been called off (CanvasSetup::stop).
  bool Stopped() const { return setup_.stop && setup_.stop->load(std::memory_order_relaxed); }

 private:
  struct State {
    uint32_t mapMode = MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
    Pen pen;
    Brush brush;
    Font font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    uint32_t bkMode = OPAQUE;
    uint32_t textAlign = 0;
    uint32_t polyFillMode = ALTERNATE;
    uint32_t rop2 = R2_COPYPEN;
    bool clockwise = false;
    double miterLimit = 10;
    double charExtra = 0;
    QPointF position;
    bool clipped = false;
    QPainterPath clip;  // device space
  };

  static bool Finite(const QTransform& transform);
  const QTransform& Logical() const;  // logical to device
  void MappingChanged() { logicalValid_ = false; }
  double DeviceScale() const;  // device units per logical unit, averaged over both axes
  QPen DevicePen() const;
  QBrush DeviceBrush(const Brush& brush) const;
  void PrepareRop(uint32_t rop2);
  // Sets mode, or plain source-over where the paint engine has no raster operations.
  void SetRasterMode(QPainter::CompositionMode mode);
  void DrawDevice(const QPainterPath& path, bool fill, bool stroke);
  // A figure: into the open path, or drawn with the pen (and the brush when closed).
  void Figure(const QPainterPath& logical, bool closed);
  QPainterPath FromPosition() const;
  // Goes on from the current position along logical (which starts there) and moves it.
  void Continue(const QPainterPath& logical);
  QRectF Limit() const;  // device space beyond which areas are cut off
  void UsePath(bool fill, bool stroke);
  void SetClip(bool clipped, const QPainterPath& area);
  void ApplyClip();
  QPainterPath Bounded(const QPainterPath& deviceArea) const;
  void DrawTextRun(const QString& text, const std::vector<QPointF>* advances, QPointF reference,
                   uint32_t options);

  QPainter& painter_;
  CanvasSetup setup_;
  QTransform base_;  // the painter's own transform at the start
  double targetScale_ = 1;
  State state_;
  std::vector<State> saved_;
  mutable QTransform logical_;
  mutable bool logicalValid_ = false;
  bool pathOpen_ = false;
  bool figureOpen_ = false;
  QPointF figureStart_;
  QPainterPath path_;  // device space
  int64_t pixelsLeft_;
};

}  // namespace gdi
