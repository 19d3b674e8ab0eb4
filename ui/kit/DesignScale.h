// The windows are laid out for 96 dpi, where their font is 11 pixels high. On a denser screen
// the font grows with the density, and the layout with the font's text height, so that every
// text keeps its room.
#pragma once

#include <QFont>

constexpr double kDesignDpi = 96.0;

// A design length or edge position on this screen.
int Scaled(int design, double factor);

struct DesignScale {
  QFont font;           // the window font at the screen's density
  double factor = 1.0;  // screen pixels per design pixel
  int operator()(int design) const { return Scaled(design, factor); }
};

// designFont at its design pixel size, for a screen of dpi logical dots per inch.
DesignScale DesignScaleFor(const QFont& designFont, double dpi);
