// Text output of the metafile canvas: the font realized at the device size the mapping gives,
// placed by the text alignment, stepped by the metafile's own character advances when it has
// them (so that charts keep their layout with substitute fonts).
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/gdi/GdiCanvas.h"

namespace gdi {
namespace {

constexpr int kMaxFontPixels = 2048;
constexpr double kMaxCachedGlyph = 256;  // pixels on the target

double Length(QPointF v) {
  return std::hypot(v.x(), v.y());
}

// One logical unit at the reference point, as the mapping puts it on the device.
struct LocalAxes {
  QPointF origin;         // the reference point
  QPointF unitX, unitY;   // a unit step along x and along y
  double sx = 0, sy = 0;  // their lengths
};

LocalAxes AxesAt(const QTransform& logical, QPointF reference) {
  LocalAxes axes;
  axes.origin = logical.map(reference);
  axes.unitX = logical.map(reference + QPointF(1, 0)) - axes.origin;
  axes.unitY = logical.map(reference + QPointF(0, 1)) - axes.origin;
  axes.sx = Length(axes.unitX);
  axes.sy = Length(axes.unitY);
  return axes;
}

// The font as Qt realizes it at a device height, and the scale from its units to the device.
struct RealizedFont {
  QFont qfont;
  int pixels;  // the pixel size asked of Qt
  QFontMetricsF metrics;
  double cell;        // ascent and descent
  double k;           // device pixels per unit of the realized font
  double unitDevice;  // device pixels per local unit along the baseline
};

RealizedFont Realize(const Font& font, double height, double sx) {
  QFont qfont;
  if (!font.face.isEmpty()) qfont.setFamily(font.face);
  const int pixels = static_cast<int>(std::clamp(std::lround(height), 1L, long{kMaxFontPixels}));
  qfont.setPixelSize(pixels);
  qfont.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight ? font.weight : 400, 100, 900)));
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikeOut);
  qfont.setKerning(false);
  const QFontMetricsF metrics(qfont);
  const double cell = metrics.ascent() + metrics.descent();
  // A positive height is the cell's, a negative one the characters' own.
  const double k = font.height > 0 && cell > 0 ? height / cell : height / pixels;
  double stretch = 1;
  if (font.width != 0 && metrics.averageCharWidth() > 0) {
    stretch = std::clamp(std::fabs(font.width) * sx / (metrics.averageCharWidth() * k), 0.05, 20.0);
  }
  return {qfont, pixels, metrics, cell, k, k * stretch};
}

// The run in local units: with advances, each character (a surrogate pair as one) and the step
// after it; without, the text as one piece. width is the whole run's length.
struct RunLayout {
  std::vector<QString> pieces;
  std::vector<QPointF> steps;
  double width = 0;
};

RunLayout LayOut(const QString& text, const std::vector<QPointF>* advances,
                 const RealizedFont& font, const LocalAxes& axes, double charExtra, bool pdy) {
  RunLayout run;
  if (!advances) {
    run.width =
        font.metrics.horizontalAdvance(text) + charExtra * axes.sx / font.unitDevice * text.size();
    return run;
  }
  size_t next = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QString piece(text[i]);
    QPointF step;
    const auto take = [&] {
      if (next < advances->size()) step += (*advances)[next++];
    };
    take();
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
      piece += text[++i];
      take();
    }
    const QPointF local(
        step.x() * axes.sx / font.unitDevice + charExtra * axes.sx / font.unitDevice,
        pdy ? -step.y() * axes.sy / font.k : 0);
    run.pieces.push_back(piece);
    run.steps.push_back(local);
    run.width += local.x();
  }
  return run;
}

// Where the run's first character goes, in local units from the reference point.
QPointF AlignedStart(uint32_t textAlign, double width, const QFontMetricsF& metrics) {
  double x0 = 0;
  switch (textAlign & TA_HORIZONTAL_MASK) {
    case TA_CENTER:
      x0 = -width / 2;
      break;
    case TA_RIGHT:
      x0 = -width;
      break;
    default:
      break;
  }
  double y0 = metrics.ascent();
  switch (textAlign & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      y0 = 0;
      break;
    case TA_BOTTOM:
      y0 = -metrics.descent();
      break;
    default:
      break;
  }
  return QPointF(x0, y0);
}

// Local units onto the device. The baseline turns with the escapement and with any rotation
// the mapping carries; the characters stay upright when the mapping only mirrors an axis.
QTransform LocalToDevice(const LocalAxes& axes, int escapement, const RealizedFont& font) {
  const double turn = std::atan2(-axes.unitX.y(), std::fabs(axes.unitX.x())) * 180 / M_PI;
  QTransform local = QTransform::fromTranslate(axes.origin.x(), axes.origin.y());
  local.rotate(-(escapement / 10.0 + turn));
  local.scale(font.unitDevice, font.k);
  return local;
}

// Glyphs far from the sizes and shapes screens show go as outlines: the glyph cache of Qt's
// FreeType engine does not cope with them.
bool AsOutlines(const QTransform& localToTarget, int pixels) {
  const double scaleX = std::hypot(localToTarget.m11(), localToTarget.m12());
  const double scaleY = std::hypot(localToTarget.m21(), localToTarget.m22());
  return scaleX > 4 * scaleY || scaleY > 4 * scaleX ||
         pixels * std::max(scaleX, scaleY) > kMaxCachedGlyph;
}

// Paints the run's glyphs from start on a painter already set to local units and the font.
void PaintGlyphs(QPainter& painter, const QString& text, const RunLayout& run, QPointF start,
                 const QFont& qfont, bool outlines, QColor color) {
  QPainterPath glyphs;
  const auto draw = [&](QPointF at, const QString& piece) {
    if (outlines) {
      glyphs.addText(at, qfont, piece);
    } else {
      painter.drawText(at, piece);
    }
  };
  painter.setPen(color);
  if (run.pieces.empty()) {
    draw(start, text);
  } else {
    QPointF at = start;
    for (size_t i = 0; i < run.pieces.size(); ++i) {
      draw(at, run.pieces[i]);
      at += run.steps[i];
    }
  }
  if (outlines) painter.fillPath(glyphs, color);
}

}  // namespace

void Canvas::Text(QPointF reference, const QString& text, const std::vector<QPointF>* advances,
                  uint32_t options, const QRectF* rect) {
  if (state_.textAlign & TA_UPDATECP) reference = state_.position;
  painter_.save();
  if (rect) {
    QPainterPath box;
    box.addRect(rect->normalized());
    const QPainterPath device = ToDevice(box);
    if (options & ETO_OPAQUE) {
      painter_.setPen(Qt::NoPen);
      painter_.setBrush(state_.bkColor);
      painter_.drawPath(device);
    }
    if (options & ETO_CLIPPED) painter_.setClipPath(device, Qt::IntersectClip);
  }
  // Glyph numbers belong to the font the producer had; another font would show other glyphs.
  if (!text.isEmpty() && !(options & ETO_GLYPH_INDEX)) {
    DrawTextRun(text, advances, reference, options);
  }
  painter_.restore();
}

void Canvas::DrawTextRun(const QString& text, const std::vector<QPointF>* advances,
                         QPointF reference, uint32_t options) {
  const LocalAxes axes = AxesAt(Logical(), reference);
  const Font& font = state_.font;
  const double defaultHeight = 12 * setup_.pixelsPerMmY * 25.4 / 96;
  const double height = font.height == 0 ? defaultHeight : std::fabs(font.height) * axes.sy;
  const double onTarget = height * targetScale_;
  if (!std::isfinite(onTarget) || onTarget < 0.5 || onTarget > 50000 || axes.sx == 0) return;

  const RealizedFont realized = Realize(font, height, axes.sx);
  const RunLayout run = LayOut(text, advances, realized, axes, state_.charExtra, options & ETO_PDY);
  const QPointF start = AlignedStart(state_.textAlign, run.width, realized.metrics);
  const QTransform localToTarget =
      LocalToDevice(axes, font.escapement, realized) * setup_.deviceToTarget * base_;

  painter_.setWorldTransform(localToTarget);
  painter_.setFont(realized.qfont);
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (state_.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
    painter_.fillRect(
        QRectF(start.x(), start.y() - realized.metrics.ascent(), run.width, realized.cell),
        state_.bkColor);
  }
  PaintGlyphs(painter_, text, run, start, realized.qfont,
              AsOutlines(localToTarget, realized.pixels), state_.textColor);
  painter_.setWorldTransform(setup_.deviceToTarget * base_);

  if (state_.textAlign & TA_UPDATECP) {
    state_.position = reference + QPointF(run.width * realized.unitDevice / axes.sx, 0);
  }
}

}  // namespace gdi
