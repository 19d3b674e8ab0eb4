// Where everything sits on the two scheme charts. Kept free of drawing so that the tests can
// check the generated pictures against it.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/calc.h"

namespace charts {

struct TBox {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
};

// The panel of one variant number.
struct TVariantPanel {
  int32_t Variant;
  TBox Box;
};

// The formula a pair of variants selects, written under the pair's two panels.
struct TFormulaLine {
  const calc::TFormulaPair* Pair;
  TBox Box;
};

// A heading over a group of rows; Rotation is the hob rotation of the group (helical only).
struct THeading {
  calc::THobRotation Rotation;
  TBox Box;
};

struct TChartLayout {
  int Width = 0;
  int Height = 0;
  TBox Title;   // chart title
  TBox Legend;  // how to read the panels
  std::vector<THeading> Headings;
  std::vector<TVariantPanel> Panels;
  std::vector<TFormulaLine> Formulas;
};

// Helical chart: one row per formula pair, the two mirror variants side by side, clockwise
// rows under one heading and anticlockwise rows under another.
TChartLayout HelicalLayout();

// Spur chart: one row per formula pair, the two variants side by side.
TChartLayout SpurLayout();

}  // namespace charts
