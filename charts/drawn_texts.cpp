/*
 * Stands in for an image as a paint target and records text instead of rendering. A QPainter
 * opened on the device gets the Engine from paintEngine(), whose drawing overrides do nothing
 * except drawTextItem, which appends the item's string to the list that Texts() returns. Sizes and
 * resolution come from metric(), so that fonts and text boxes are measured as for a picture.
 */
#include "charts/drawn_texts.h"

#include <QImage>
#include <QPaintEngine>

namespace charts {

// Claims every feature, so that the painter hands text on as text items rather than as paths.
class DrawnTexts::Engine : public QPaintEngine {
 public:
  Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // The list is not cleared here, so a second painter on the same device adds to the texts of the
  // first.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
};

DrawnTexts::DrawnTexts(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<Engine>()) {}

// Defined here because destroying the unique_ptr needs the complete Engine, which the header only
// declares.
DrawnTexts::~DrawnTexts() = default;

const QStringList& DrawnTexts::Texts() const {
  return engine_->texts;
}

QPaintEngine* DrawnTexts::paintEngine() const {
  return engine_.get();
}

// The metrics of an image of the same size, so that text is laid out as on the chart.
int DrawnTexts::metric(PaintDeviceMetric metric) const {
  // One pixel is enough: only resolution, depth and the like are read from it, never its size.
  static const QImage like(1, 1, QImage::Format_RGB32);
  switch (metric) {
    case PdmWidth:
      return width_;
    case PdmHeight:
      return height_;
    case PdmWidthMM:
      // Pixels to millimetres: at 3780 dots per metre, 596 pixels give 157.67, rounded to 158.
      return qRound(width_ * 1000.0 / like.dotsPerMeterX());
    case PdmHeightMM:
      return qRound(height_ * 1000.0 / like.dotsPerMeterY());
    case PdmNumColors:
      return like.colorCount();
    case PdmDepth:
      return like.depth();
    case PdmDpiX:
    case PdmPhysicalDpiX:
      return like.logicalDpiX();
    case PdmDpiY:
    case PdmPhysicalDpiY:
      return like.logicalDpiY();
    case PdmDevicePixelRatio:
      return qRound(like.devicePixelRatio());
    case PdmDevicePixelRatioScaled:
      return qRound(like.devicePixelRatio() * devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}

}  // namespace charts
