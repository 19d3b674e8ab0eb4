// Where everything sits on the two scheme charts, and the worked examples they print. Kept
// free of drawing so that the tests can check the generated pictures and the printed numbers
// against it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

// Both charts are one column this wide, so that the viewer's picture area at its design size
// (617 px, less its vertical scroll bar) never needs a horizontal scroll bar.
inline constexpr int ChartWidth = 596;

// Text sizes in pixels that the layout leaves room for.
inline constexpr int BodyTextSize = 13;    // legend, cells, set-up lines, formulas
inline constexpr int BodyLineHeight = 17;  // one line of body text

// A worked example: the inputs it is computed for and Los as the program writes it (with a
// decimal point, whatever the user's separator).
struct TExample {
  calc::TPlungeInput Input;
  std::string Text;
};

// The inputs of the spur chart's examples: z = 30, m = 4, and S = -2 and +2.
inline constexpr int32_t SpurExampleTeeth = 30;
inline constexpr int32_t SpurExampleModule = 4;
inline constexpr std::array<double, 2> SpurExampleFeeds = {-2.0, 2.0};

// The inputs of the helical chart's examples: z = 40, beta1 = 15, m = 3, and S of this size
// with the sign of the variant's feed direction.
inline constexpr int32_t HelicalExampleTeeth = 40;
inline constexpr int32_t HelicalExampleHelix = 15;
inline constexpr int32_t HelicalExampleModule = 3;
inline constexpr double HelicalExampleFeed = 2.0;

// Runs the model for the example and writes its result text.
TExample WorkedExample(calc::TGearType gear, const calc::TPlungeInput& input);

// Whether a formula reads the feed S.
bool UsesFeed(const calc::TFormulaPair& pair);

// ---------------------------------------------------------------------------------------------
// Spur chart: a table with one row per formula pair.

struct TSpurRow {
  const calc::TFormulaPair* Pair;
  bool UsesFeed;
  TBox Box;  // the whole row; the cells below divide it
  TBox Variants;
  TBox Formula;
  TBox Inputs;                       // which inputs the formula uses
  std::array<TBox, 2> ExampleCells;  // S = -2 and S = +2; drawn as one cell without S
  std::array<TExample, 2> Examples;  // for SpurExampleFeeds, in that order
};

struct TSpurChart {
  int Width = 0;
  int Height = 0;
  TBox Title;
  TBox Legend;
  TBox Header;  // the column captions over the rows
  std::vector<TSpurRow> Rows;

  // The boxes that hold everything drawn; they do not overlap.
  std::vector<TBox> Boxes() const;
};

TSpurChart SpurLayout();

// ---------------------------------------------------------------------------------------------
// Helical chart: one card per variant, the two mirror variants of a pair one under the other
// with their shared formula below, clockwise pairs under one heading and anticlockwise pairs
// under another.

struct THeading {
  calc::THobRotation Rotation;
  TBox Box;
};

struct THelicalCard {
  const calc::TVariantInfo* Variant;
  TBox Box;  // the card; the parts below lie inside it
  TBox Caption;
  TBox Sketch;
  TBox Lines;  // the set-up in words
  TBox ExampleLine;
  TExample Example;
};

struct TFormulaLine {
  const calc::TFormulaPair* Pair;
  TBox Box;
};

struct THelicalChart {
  int Width = 0;
  int Height = 0;
  TBox Title;
  TBox Legend;
  std::vector<THeading> Headings;
  std::vector<THelicalCard> Cards;
  std::vector<TFormulaLine> Formulas;

  // The boxes that hold everything drawn; they do not overlap.
  std::vector<TBox> Boxes() const;
};

THelicalChart HelicalLayout();

// The number of set-up lines on a helical card.
inline constexpr int SetupLineCount = 6;

}  // namespace charts
