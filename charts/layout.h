// Where everything sits on the two scheme charts in each language, and the worked examples
// they print. Kept free of drawing so that the tests can check the generated pictures and the
// printed numbers against it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "drawing/measures.h"
#include "presentation/language.h"

namespace charts {

struct Area {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
};

// Both charts are one column this wide, so that the viewer's picture area at its design size
// (617 px, less its vertical scroll bar) never needs a horizontal scroll bar.
inline constexpr int kChartWidth = 596;

// Text sizes in pixels that the layout leaves room for.
inline constexpr int kBodyTextSize =
    drawing::kBodyTextSize;                 // legend, cells, set-up lines, formulas
inline constexpr int kBodyLineHeight = 17;  // one line of body text

// The charts of a language are the same on every desktop: their examples are written with the
// decimal comma of Russian texts or the decimal point of English ones, whatever the user's
// separator (the legends say that the program follows the user's).
constexpr char ChartDecimalPoint(presentation::Language language) {
  return language == presentation::Language::Russian ? ',' : '.';
}

// A worked example: the inputs it is computed for and Los as the program writes it, with the
// unit of the chart's language.
struct ExampleResult {
  calc::TPlungeInput Input;
  std::string Text;
};

// The inputs of the spur chart's examples: z = 30, m = 4, and S = -2 and +2.
inline constexpr int32_t kSpurExampleTeeth = 30;
inline constexpr int32_t kSpurExampleModule = 4;
inline constexpr std::array<double, 2> kSpurExampleFeeds = {-2.0, 2.0};

// The inputs of the helical chart's examples: z = 40, beta1 = 15, m = 3, and S of this size
// with the sign of the variant's feed direction.
inline constexpr int32_t kHelicalExampleTeeth = 40;
inline constexpr int32_t kHelicalExampleHelix = 15;
inline constexpr int32_t kHelicalExampleModule = 3;
inline constexpr double kHelicalExampleFeed = 2.0;

// Runs the model for the example and writes its result text with the separator point.
ExampleResult WorkedExample(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                            presentation::Language language);

// Whether a formula reads the feed S.
bool UsesFeed(const calc::TFormulaPair& pair);

// ---------------------------------------------------------------------------------------------
// Spur chart: a table with one row per formula pair.

struct SpurRow {
  const calc::TFormulaPair* Pair;
  bool UsesFeed;
  Area Box;  // the whole row; the cells below divide it
  Area Variants;
  Area Formula;
  Area Inputs;                            // which inputs the formula uses
  std::array<Area, 2> ExampleCells;       // S = -2 and S = +2; drawn as one cell without S
  std::array<ExampleResult, 2> Examples;  // for kSpurExampleFeeds, in that order
};

struct SpurChart {
  presentation::Language TextLanguage = presentation::Language::Russian;
  int Width = 0;
  int Height = 0;
  Area Title;
  Area Legend;
  Area Header;  // the column captions over the rows
  std::vector<SpurRow> Rows;

  // The boxes that hold everything drawn; they do not overlap.
  std::vector<Area> Boxes() const;
};

// The chart in a language, its examples written with the language's separator or with point.
SpurChart SpurLayout(presentation::Language language);
SpurChart SpurLayout(presentation::Language language, char point);

// ---------------------------------------------------------------------------------------------
// Helical chart: one card per variant, the two mirror variants of a pair one under the other
// with their shared formula below, clockwise pairs under one heading and anticlockwise pairs
// under another.

struct Heading {
  calc::THobRotation Rotation;
  Area Box;
};

struct HelicalCard {
  const calc::TVariantInfo* Variant;
  Area Box;  // the card; the parts below lie inside it
  Area Caption;
  Area Sketch;
  Area Lines;  // the set-up in words
  Area ExampleLine;
  ExampleResult Example;
};

struct FormulaLine {
  const calc::TFormulaPair* Pair;
  Area Box;
};

struct HelicalChart {
  presentation::Language TextLanguage = presentation::Language::Russian;
  int Width = 0;
  int Height = 0;
  int LabelWidth = 0;  // of a card's set-up lines: their labels, then their values
  Area Title;
  Area Legend;
  std::vector<Heading> Headings;
  std::vector<HelicalCard> Cards;
  std::vector<FormulaLine> Formulas;

  // The boxes that hold everything drawn; they do not overlap.
  std::vector<Area> Boxes() const;
};

HelicalChart HelicalLayout(presentation::Language language);
HelicalChart HelicalLayout(presentation::Language language, char point);

// The number of set-up lines on a helical card.
inline constexpr int kSetupLineCount = 6;
// The box of a helical card's sketch: the sketch's own, which the set-up sheet draws as well,
// beside set-up lines of 22 pixels each.
inline constexpr int kHelicalSketchWidth = drawing::kSketchWidth;
inline constexpr int kHelicalSketchHeight = drawing::kSketchHeight;
static_assert(kHelicalSketchHeight == kSetupLineCount * 22,
              "the set-up lines fill the sketch's height");

}  // namespace charts
