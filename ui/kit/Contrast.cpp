#include "ui/kit/Contrast.h"

#include <QLabel>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

// At 8 bits a channel, as the screen shows it.
QColor AtLightness(const QColor& colour, double lightness) {
  const QColor hsl = colour.toHsl();
  const QColor rgb = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(),
                                      std::clamp(lightness, 0.0, 1.0), hsl.alphaF())
                         .toRgb();
  return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor WithContrast(const QColor& colour, const QColor& other, double minimum) {
  if (ContrastRatio(colour, other) >= minimum) return colour;
  // Away from other: towards white when other is the darker of black and white's middle.
  const bool lighter = ContrastRatio(Qt::white, other) >= ContrastRatio(Qt::black, other);
  double near = colour.toHsl().lightnessF(), far = lighter ? 1.0 : 0.0;
  if (ContrastRatio(AtLightness(colour, far), other) < minimum) return AtLightness(colour, far);
  // The least move that reaches the ratio: the ratio grows steadily with the distance.
  for (int i = 0; i < 30; ++i) {
    const double middle = (near + far) / 2;
    (ContrastRatio(AtLightness(colour, middle), other) >= minimum ? far : near) = middle;
  }
  return AtLightness(colour, far);  // far reaches the ratio, also at 8 bits a channel
}

QColor GreyedTextColour(const QColor& text, const QColor& background) {
  const QColor a = text.toRgb(), b = background.toRgb();
  return WithContrast(
      QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2),
      background);
}

void SetReadableTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, WithContrast(colour, palette.color(QPalette::Window)));
  label->setPalette(palette);
}
