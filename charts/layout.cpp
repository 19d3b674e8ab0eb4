#include "charts/layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace charts {

namespace {

constexpr int Margin = 14;
constexpr int Inner = ChartWidth - 2 * Margin;
constexpr int TitleHeight = 32;
constexpr int GapBelowTitle = 6;
constexpr int GapBelowLegend = 14;
constexpr int CellPadding = 6;

// Lines that wrapped text of this many characters needs at BodyTextSize: DejaVu Sans averages
// well under 0.6 em a character in formulas, and the drawing refuses text that does not fit,
// so a low estimate shows up as a failed build, not as a clipped line.
int WrappedLines(size_t characters, int width) {
  const double perLine = width / (0.6 * BodyTextSize);
  return std::max(1, static_cast<int>((characters + perLine - 1) / perLine));
}

size_t Utf8Length(const char* text) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
  return n;
}

int LinesHeight(int lines) {
  return lines * BodyLineHeight + 2 * CellPadding;
}

}  // namespace

TExample WorkedExample(calc::TGearType gear, const calc::TPlungeInput& input) {
  // The chart is the same on every desktop: always a decimal point.
  struct TPointSeparator {
    char Saved = calc::DecimalPoint;
    TPointSeparator() { calc::DecimalPoint = '.'; }
    ~TPointSeparator() { calc::DecimalPoint = Saved; }
  } point;
  return {input, calc::FormatResultText(calc::CalcPlungeLength(gear, input))};
}

bool UsesFeed(const calc::TFormulaPair& pair) {
  return std::strchr(pair.Formula, 'S') != nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace spur {
// Column widths of the table, left to right; they fill the inner width.
constexpr int Variants = 90;
constexpr int Formula = 180;
constexpr int Inputs = 94;
constexpr int Example = (Inner - Variants - Formula - Inputs) / 2;
constexpr int LegendLines = 3;
constexpr int HeaderHeight = 2 * BodyLineHeight + 2 * CellPadding;
}  // namespace spur

TSpurChart SpurLayout() {
  TSpurChart chart;
  chart.Width = ChartWidth;
  int y = Margin;
  chart.Title = {Margin, y, Inner, TitleHeight};
  y += TitleHeight + GapBelowTitle;
  const int legendHeight = spur::LegendLines * BodyLineHeight;
  chart.Legend = {Margin, y, Inner, legendHeight};
  y += legendHeight + GapBelowLegend;
  chart.Header = {Margin, y, Inner, spur::HeaderHeight};
  y += spur::HeaderHeight;

  for (const calc::TFormulaPair& pair : calc::SpurFormulas) {
    TSpurRow row{};
    row.Pair = &pair;
    row.UsesFeed = UsesFeed(pair);
    // A row without S shows one example over two lines: the value and that S does not count.
    const int lines =
        std::max(WrappedLines(Utf8Length(pair.Formula), spur::Formula - 2 * CellPadding), 2);
    const int height = LinesHeight(lines);
    row.Box = {Margin, y, Inner, height};
    int x = Margin;
    auto cell = [&](int width) {
      const TBox box{x, y, width, height};
      x += width;
      return box;
    };
    row.Variants = cell(spur::Variants);
    row.Formula = cell(spur::Formula);
    row.Inputs = cell(spur::Inputs);
    row.ExampleCells[0] = cell(spur::Example);
    row.ExampleCells[1] = cell(Margin + Inner - x);
    for (size_t i = 0; i < SpurExampleFeeds.size(); ++i) {
      calc::TPlungeInput input;
      input.Teeth = SpurExampleTeeth;
      input.Module = SpurExampleModule;
      input.Feed = SpurExampleFeeds[i];
      input.VariantNo = pair.First;
      row.Examples[i] = WorkedExample(calc::gtSpur, input);
    }
    chart.Rows.push_back(row);
    y += height;
  }
  chart.Height = y + Margin;
  return chart;
}

std::vector<TBox> TSpurChart::Boxes() const {
  std::vector<TBox> boxes = {Title, Legend, Header};
  for (const TSpurRow& row : Rows) boxes.push_back(row.Box);
  return boxes;
}

// ---------------------------------------------------------------------------------------------

namespace helical {
constexpr int LegendLines = 18;
constexpr int HeadingHeight = 30;
constexpr int GapBelowHeading = 8;
constexpr int CaptionHeight = 28;
constexpr int SketchWidth = 226;
constexpr int SetupLineHeight = 22;
constexpr int SketchHeight = SetupLineCount * SetupLineHeight;
constexpr int ExampleHeight = 24;
constexpr int CardHeight = 6 + CaptionHeight + SketchHeight + 6 + ExampleHeight + 6;
constexpr int CardGap = 6;     // between the two cards of a pair
constexpr int FormulaGap = 4;  // between the second card and the pair's formula
constexpr int PairGap = 18;
constexpr int GroupGap = 10;
}  // namespace helical

THelicalChart HelicalLayout() {
  using namespace helical;
  THelicalChart chart;
  chart.Width = ChartWidth;
  int y = Margin;
  chart.Title = {Margin, y, Inner, TitleHeight};
  y += TitleHeight + GapBelowTitle;
  const int legendHeight = LegendLines * BodyLineHeight;
  chart.Legend = {Margin, y, Inner, legendHeight};
  y += legendHeight + GapBelowLegend;

  auto card = [&](int32_t number) {
    const calc::TVariantInfo* info = calc::FindVariantInfo(number);
    if (!info) throw std::logic_error("helical variant without set-up data");
    THelicalCard c{};
    c.Variant = info;
    c.Box = {Margin, y, Inner, CardHeight};
    const int top = y + 6;
    c.Caption = {Margin + 12, top, 240, CaptionHeight};
    c.Sketch = {Margin + 8, top + CaptionHeight, SketchWidth, SketchHeight};
    const int linesX = c.Sketch.Right() + 10;
    c.Lines = {linesX, c.Sketch.Y, Margin + Inner - 12 - linesX, SketchHeight};
    c.ExampleLine = {Margin + 12, c.Sketch.Bottom() + 6, Inner - 24, ExampleHeight};
    calc::TPlungeInput input;
    input.Teeth = HelicalExampleTeeth;
    input.HelixAngle = HelicalExampleHelix;
    input.Module = HelicalExampleModule;
    input.Feed = HelicalExampleFeed * info->FeedSign;
    input.VariantNo = number;
    c.Example = WorkedExample(calc::gtHelical, input);
    chart.Cards.push_back(c);
    y += CardHeight;
    return info;
  };

  const calc::TVariantInfo* previous = nullptr;
  for (const calc::TFormulaPair& pair : calc::HelicalFormulas) {
    const calc::TVariantInfo* info = calc::FindVariantInfo(pair.First);
    if (!info) throw std::logic_error("helical pair without set-up data");
    if (!previous || previous->Rotation != info->Rotation) {
      if (previous) y += GroupGap;
      chart.Headings.push_back({info->Rotation, {Margin, y, Inner, HeadingHeight}});
      y += HeadingHeight + GapBelowHeading;
    }
    previous = card(pair.First);
    y += CardGap;
    card(pair.Second);
    y += FormulaGap;
    // "Варианты 11 и 44: Los = " and the formula, wrapped inside the line's padding.
    const int lines = WrappedLines(24 + Utf8Length(pair.Formula), Inner - 2 * 8);
    const int height = lines * BodyLineHeight + 8;
    chart.Formulas.push_back({&pair, {Margin, y, Inner, height}});
    y += height + PairGap;
  }
  chart.Height = y - PairGap + Margin;
  return chart;
}

std::vector<TBox> THelicalChart::Boxes() const {
  std::vector<TBox> boxes = {Title, Legend};
  for (const THeading& h : Headings) boxes.push_back(h.Box);
  for (const THelicalCard& c : Cards) boxes.push_back(c.Box);
  for (const TFormulaLine& f : Formulas) boxes.push_back(f.Box);
  return boxes;
}

}  // namespace charts
