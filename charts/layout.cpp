#include "charts/layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "presentation/catalogue.h"

namespace charts {

namespace {

constexpr int kMargin = 14;
// 596 - 2 * 14 = 568 pixels between the side margins.
constexpr int kInner = kChartWidth - 2 * kMargin;
constexpr int kTitleHeight = 32;
constexpr int kGapBelowTitle = 6;
constexpr int kGapBelowLegend = 14;
constexpr int kCellPadding = 6;

// Lines that wrapped text of this many characters needs at kBodyTextSize: DejaVu Sans averages
// well under 0.6 em a character in formulas, and the drawing refuses text that does not fit,
// so a low estimate shows up as a failed build, not as a clipped line.
int WrappedLines(size_t characters, int width) {
  // For the 168 px inside the spur formula column this is 168 / 7.8, about 21.5 characters a line,
  // so 30 characters give 2 lines. Empty text still gets one line.
  const double perLine = width / (0.6 * kBodyTextSize);
  return std::max(1, static_cast<int>((characters + perLine - 1) / perLine));
}

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
// so a two-byte Cyrillic letter counts once. Using strlen would overestimate the lines needed.
size_t Utf8Length(const char* text) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

int LinesHeight(int lines) {
  return lines * kBodyLineHeight + 2 * kCellPadding;
}

// What a language's texts need: the spur chart's column widths, left to right, and the lines of
// its legend; the lines of the helical chart's legend, the characters of the caption before a
// pair's formula ("Variants 11 and 44: Los = ") and the width of a card's set-up labels.
struct Measures {
  int SpurVariants;
  int SpurFormula;
  int SpurInputs;
  int SpurLegendLines;
  int HelicalLegendLines;
  size_t FormulaCaption;
  int SetupLabels;
};

const Measures& MeasuresOf(presentation::Language language) {
  static constexpr Measures kRussian = {90, 180, 94, 5, 19, 24, 128};
  static constexpr Measures kEnglish = {100, 172, 94, 6, 20, 26, 128};
  return language == presentation::Language::Russian ? kRussian : kEnglish;
}

}  // namespace

ExampleResult WorkedExample(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                            presentation::Language language) {
  return {input, calc::FormatResultText(calc::CalcPlungeLength(gear, input), point, false) + " " +
                     presentation::Text(presentation::TextId::UnitMillimetres, language)};
}

bool UsesFeed(const calc::TFormulaPair& pair) {
  // Looks at the text alone, so a capital S anywhere in the formula counts as the feed.
  return std::strchr(pair.Formula, 'S') != nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace spur {
constexpr int kHeaderHeight = 2 * kBodyLineHeight + 2 * kCellPadding;
}  // namespace spur

SpurChart SpurLayout(presentation::Language language) {
  return SpurLayout(language, ChartDecimalPoint(language));
}

SpurChart SpurLayout(presentation::Language language, char point) {
  // The columns fill the inner width, the two examples' equally.
  const Measures& measures = MeasuresOf(language);
  const int example =
      (kInner - measures.SpurVariants - measures.SpurFormula - measures.SpurInputs) / 2;
  SpurChart chart;
  chart.TextLanguage = language;
  chart.Width = kChartWidth;
  int y = kMargin;
  chart.Title = {kMargin, y, kInner, kTitleHeight};
  y += kTitleHeight + kGapBelowTitle;
  const int legendHeight = measures.SpurLegendLines * kBodyLineHeight;
  chart.Legend = {kMargin, y, kInner, legendHeight};
  y += legendHeight + kGapBelowLegend;
  chart.Header = {kMargin, y, kInner, spur::kHeaderHeight};
  y += spur::kHeaderHeight;

  for (const calc::TFormulaPair& pair : calc::SpurFormulas) {
    SpurRow row{};
    row.Pair = &pair;
    row.UsesFeed = UsesFeed(pair);
    // A row without S shows one example over two lines: the value and that S does not count.
    const int lines = std::max(
        WrappedLines(Utf8Length(pair.Formula), measures.SpurFormula - 2 * kCellPadding), 2);
    const int height = LinesHeight(lines);
    row.Box = {kMargin, y, kInner, height};
    int x = kMargin;
    auto cell = [&](int width) {
      const Area box{x, y, width, height};
      x += width;
      return box;
    };
    row.Variants = cell(measures.SpurVariants);
    row.Formula = cell(measures.SpurFormula);
    row.Inputs = cell(measures.SpurInputs);
    row.ExampleCells[0] = cell(example);
    row.ExampleCells[1] = cell(kMargin + kInner - x);
    for (size_t i = 0; i < kSpurExampleFeeds.size(); ++i) {
      calc::TPlungeInput input;
      input.Teeth = kSpurExampleTeeth;
      input.Module = kSpurExampleModule;
      input.Feed = kSpurExampleFeeds[i];
      input.VariantNo = pair.First;
      row.Examples[i] = WorkedExample(calc::gtSpur, input, point, language);
    }
    chart.Rows.push_back(row);
    y += height;
  }
  chart.Height = y + kMargin;
  return chart;
}

std::vector<Area> SpurChart::Boxes() const {
  std::vector<Area> boxes = {Title, Legend, Header};
  // The cells are left out because they lie inside the row's box and would overlap it.
  for (const SpurRow& row : Rows) boxes.push_back(row.Box);
  return boxes;
}

// ---------------------------------------------------------------------------------------------

namespace helical {
constexpr int kHeadingHeight = 30;
constexpr int kGapBelowHeading = 8;
constexpr int kCaptionHeight = 28;
constexpr int kSketchWidth = kHelicalSketchWidth;
constexpr int kSketchHeight = kHelicalSketchHeight;
constexpr int kExampleHeight = 24;
// 6 + 28 + 132 + 6 + 24 + 6 = 202, the same stack that the card lambda builds from the top down;
// change the two together.
constexpr int kCardHeight = 6 + kCaptionHeight + kSketchHeight + 6 + kExampleHeight + 6;
constexpr int kCardGap = 6;     // between the two cards of a pair
constexpr int kFormulaGap = 4;  // between the second card and the pair's formula
constexpr int kPairGap = 18;
constexpr int kGroupGap = 10;
}  // namespace helical

HelicalChart HelicalLayout(presentation::Language language) {
  return HelicalLayout(language, ChartDecimalPoint(language));
}

HelicalChart HelicalLayout(presentation::Language language, char point) {
  using namespace helical;
  const Measures& measures = MeasuresOf(language);
  HelicalChart chart;
  chart.TextLanguage = language;
  chart.Width = kChartWidth;
  chart.LabelWidth = measures.SetupLabels;
  int y = kMargin;
  chart.Title = {kMargin, y, kInner, kTitleHeight};
  y += kTitleHeight + kGapBelowTitle;
  const int legendHeight = measures.HelicalLegendLines * kBodyLineHeight;
  chart.Legend = {kMargin, y, kInner, legendHeight};
  y += legendHeight + kGapBelowLegend;

  auto card = [&](int32_t number) {
    const calc::TVariantInfo* info = calc::FindVariantInfo(number);
    if (!info) throw std::logic_error("helical variant without set-up data");
    HelicalCard c{};
    c.Variant = info;
    c.Box = {kMargin, y, kInner, kCardHeight};
    const int top = y + 6;
    c.Caption = {kMargin + 12, top, 240, kCaptionHeight};
    c.Sketch = {kMargin + 8, top + kCaptionHeight, kSketchWidth, kSketchHeight};
    const int linesX = c.Sketch.Right() + 10;
    c.Lines = {linesX, c.Sketch.Y, kMargin + kInner - 12 - linesX, kSketchHeight};
    c.ExampleLine = {kMargin + 12, c.Sketch.Bottom() + 6, kInner - 24, kExampleHeight};
    calc::TPlungeInput input;
    input.Teeth = kHelicalExampleTeeth;
    input.HelixAngle = kHelicalExampleHelix;
    input.Module = kHelicalExampleModule;
    input.Feed = kHelicalExampleFeed * info->FeedSign;
    input.VariantNo = number;
    c.Example = WorkedExample(calc::gtHelical, input, point, language);
    chart.Cards.push_back(c);
    y += kCardHeight;
    return info;
  };

  const calc::TVariantInfo* previous = nullptr;
  for (const calc::TFormulaPair& pair : calc::HelicalFormulas) {
    const calc::TVariantInfo* info = calc::FindVariantInfo(pair.First);
    if (!info) throw std::logic_error("helical pair without set-up data");
    if (!previous || previous->Rotation != info->Rotation) {
      if (previous) y += kGroupGap;
      chart.Headings.push_back({info->Rotation, {kMargin, y, kInner, kHeadingHeight}});
      y += kHeadingHeight + kGapBelowHeading;
    }
    previous = card(pair.First);
    y += kCardGap;
    card(pair.Second);
    y += kFormulaGap;
    // The caption, "Los = " and the formula, wrapped inside the line's padding.
    const int lines =
        WrappedLines(measures.FormulaCaption + Utf8Length(pair.Formula), kInner - 2 * 8);
    const int height = lines * kBodyLineHeight + 8;
    chart.Formulas.push_back({&pair, {kMargin, y, kInner, height}});
    y += height + kPairGap;
  }
  chart.Height = y - kPairGap + kMargin;
  return chart;
}

std::vector<Area> HelicalChart::Boxes() const {
  std::vector<Area> boxes = {Title, Legend};
  for (const Heading& h : Headings) boxes.push_back(h.Box);
  for (const HelicalCard& c : Cards) boxes.push_back(c.Box);
  for (const FormulaLine& f : Formulas) boxes.push_back(f.Box);
  return boxes;
}

}  // namespace charts
