#include "charts/layout.h"

#include <stdexcept>

namespace charts {

namespace {

constexpr int Margin = 24;
constexpr int TitleHeight = 40;
constexpr int GapBelowTitle = 8;
constexpr int HeadingHeight = 34;
constexpr int PanelGap = 16;       // between the two panels of a row
constexpr int FormulaGap = 4;      // between the panels and their formula
constexpr int FormulaHeight = 28;  // one line: a formula must not wrap
constexpr int RowGap = 18;
constexpr int GroupGap = 14;

struct TGrid {
  int Width;
  int LegendHeight;
  int PanelHeight;
};

// Lays the rows out top to bottom; a heading starts each group of rows whose first variant
// turns the hob the other way (helical charts only).
template <size_t N>
TChartLayout Lay(const std::array<calc::TFormulaPair, N>& pairs, const TGrid& grid, bool headings) {
  TChartLayout layout;
  layout.Width = grid.Width;
  const int inner = grid.Width - 2 * Margin;
  const int panelWidth = (inner - PanelGap) / 2;

  int y = Margin;
  layout.Title = {Margin, y, inner, TitleHeight};
  y += TitleHeight + GapBelowTitle;
  layout.Legend = {Margin, y, inner, grid.LegendHeight};
  y += grid.LegendHeight + RowGap;

  const calc::TVariantInfo* previous = nullptr;
  for (const calc::TFormulaPair& pair : pairs) {
    if (headings) {
      const calc::TVariantInfo* info = calc::FindVariantInfo(pair.First);
      if (!info) throw std::logic_error("helical pair without set-up data");
      if (!previous || previous->Rotation != info->Rotation) {
        if (previous) y += GroupGap;
        layout.Headings.push_back({info->Rotation, {Margin, y, inner, HeadingHeight}});
        y += HeadingHeight + 6;
      }
      previous = info;
    }
    layout.Panels.push_back({pair.First, {Margin, y, panelWidth, grid.PanelHeight}});
    layout.Panels.push_back(
        {pair.Second, {Margin + panelWidth + PanelGap, y, panelWidth, grid.PanelHeight}});
    y += grid.PanelHeight + FormulaGap;
    layout.Formulas.push_back({&pair, {Margin, y, inner, FormulaHeight}});
    y += FormulaHeight + RowGap;
  }
  layout.Height = y - RowGap + Margin;
  return layout;
}

}  // namespace

TChartLayout HelicalLayout() {
  return Lay(calc::HelicalFormulas, {1440, 62, 222}, true);
}

TChartLayout SpurLayout() {
  return Lay(calc::SpurFormulas, {1040, 24, 84}, false);
}

}  // namespace charts
