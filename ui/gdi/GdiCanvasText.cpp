// Text output of the metafile canvas: the font realized at the device size the mapping gives,
// placed by the text alignment, stepped by the metafile's own character advances when it has
// them (so that charts keep their layout with substitute fonts).
#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

#include "ui/gdi/GdiCanvas.h"

namespace gdi {
namespace {

constexpr int kMaxFontPixels = 2048;
constexpr double kMaxCachedGlyph = 256;  // pixels on the target

double Length(QPointF v) {
  return std::hypot(v.x(), v.y());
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
  const QTransform& logical = Logical();
  const QPointF origin = logical.map(reference);
  const QPointF unitX = logical.map(reference + QPointF(1, 0)) - origin;
  const QPointF unitY = logical.map(reference + QPointF(0, 1)) - origin;
  const double sx = Length(unitX);
  const double sy = Length(unitY);
  const Font& font = state_.font;
  const double defaultHeight = 12 * setup_.pixelsPerMmY * 25.4 / 96;
  const double height = font.height == 0 ? defaultHeight : std::fabs(font.height) * sy;
  const double onTarget = height * targetScale_;
  if (!std::isfinite(onTarget) || onTarget < 0.5 || onTarget > 50000 || sx == 0) return;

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
  // Device pixels per unit of the realized font: a positive height is the cell's, a negative
  // one the characters' own.
  const double k = font.height > 0 && cell > 0 ? height / cell : height / pixels;
  double stretch = 1;
  if (font.width != 0 && metrics.averageCharWidth() > 0) {
    stretch = std::clamp(std::fabs(font.width) * sx / (metrics.averageCharWidth() * k), 0.05, 20.0);
  }
  const double unitDevice = k * stretch;  // device pixels per local unit along the baseline

  // Characters and their advances in local units.
  std::vector<QString> pieces;
  std::vector<QPointF> steps;
  double width = 0;
  if (advances) {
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
      const QPointF local(step.x() * sx / unitDevice + state_.charExtra * sx / unitDevice,
                          (options & ETO_PDY) ? -step.y() * sy / k : 0);
      pieces.push_back(piece);
      steps.push_back(local);
      width += local.x();
    }
  } else {
    width = metrics.horizontalAdvance(text) + state_.charExtra * sx / unitDevice * text.size();
  }

  double x0 = 0;
  switch (state_.textAlign & TA_HORIZONTAL_MASK) {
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
  switch (state_.textAlign & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      y0 = 0;
      break;
    case TA_BOTTOM:
      y0 = -metrics.descent();
      break;
    default:
      break;
  }

  // The baseline turns with the escapement and with any rotation the mapping carries; the
  // characters stay upright when the mapping only mirrors an axis.
  const double turn = std::atan2(-unitX.y(), std::fabs(unitX.x())) * 180 / M_PI;
  QTransform local = QTransform::fromTranslate(origin.x(), origin.y());
  local.rotate(-(font.escapement / 10.0 + turn));
  local.scale(unitDevice, k);
  const QTransform full = local * setup_.deviceToTarget * base_;
  painter_.setWorldTransform(full);
  painter_.setFont(qfont);
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (state_.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
    painter_.fillRect(QRectF(x0, y0 - metrics.ascent(), width, cell), state_.bkColor);
  }
  // Glyphs far from the sizes and shapes screens show go as outlines: the glyph cache of
  // Qt's FreeType engine does not cope with them.
  const double scaleX = std::hypot(full.m11(), full.m12());
  const double scaleY = std::hypot(full.m21(), full.m22());
  const bool outlines = scaleX > 4 * scaleY || scaleY > 4 * scaleX ||
                        pixels * std::max(scaleX, scaleY) > kMaxCachedGlyph;
  QPainterPath glyphs;
  const auto draw = [&](QPointF at, const QString& piece) {
    if (outlines) {
      glyphs.addText(at, qfont, piece);
    } else {
      painter_.drawText(at, piece);
    }
  };
  painter_.setPen(state_.textColor);
  if (advances) {
    QPointF at(x0, y0);
    for (size_t i = 0; i < pieces.size(); ++i) {
      draw(at, pieces[i]);
      at += steps[i];
    }
  } else {
    draw(QPointF(x0, y0), text);
  }
  if (outlines) painter_.fillPath(glyphs, state_.textColor);
  painter_.setWorldTransform(setup_.deviceToTarget * base_);

  if (state_.textAlign & TA_UPDATECP) {
    state_.position = reference + QPointF(width * unitDevice / sx, 0);
  }
}

}  // namespace gdi
