#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "calc/calc.h"
#include "charts/layout.h"

using charts::TBox;
using charts::TChartLayout;

namespace {

struct TChartCase {
  const char* Name;
  TChartLayout (*Layout)();
  calc::TGearType Gear;
  std::vector<std::pair<int32_t, int32_t>> Pairs;  // variants that must sit side by side
};

const TChartCase Charts[] = {
    {"helical",
     charts::HelicalLayout,
     calc::gtHelical,
     {{1, 4}, {2, 3}, {5, 8}, {6, 7}, {11, 44}, {22, 33}, {55, 88}, {66, 77}}},
    {"spur", charts::SpurLayout, calc::gtSpur, {{1, 2}, {3, 4}, {11, 22}, {33, 44}}},
};

void PrintTo(const TChartCase& chart, std::ostream* out) {
  *out << chart.Name;
}

// The viewer's picture area at its design size.
constexpr int ViewerWidth = 617;
constexpr int ViewerHeight = 412;

bool Overlap(const TBox& a, const TBox& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

const charts::TVariantPanel* PanelOf(const TChartLayout& layout, int32_t variant) {
  for (const auto& panel : layout.Panels)
    if (panel.Variant == variant) return &panel;
  return nullptr;
}

std::vector<TBox> AllBoxes(const TChartLayout& layout) {
  std::vector<TBox> boxes = {layout.Title, layout.Legend};
  for (const auto& h : layout.Headings) boxes.push_back(h.Box);
  for (const auto& p : layout.Panels) boxes.push_back(p.Box);
  for (const auto& f : layout.Formulas) boxes.push_back(f.Box);
  return boxes;
}

class ChartLayoutTest : public testing::TestWithParam<TChartCase> {};

TEST_P(ChartLayoutTest, OnePanelForEachVariantOfTheGearType) {
  const TChartLayout layout = GetParam().Layout();
  std::multiset<int32_t> shown;
  for (const auto& panel : layout.Panels) shown.insert(panel.Variant);
  const std::multiset<int32_t> expected =
      GetParam().Gear == calc::gtSpur
          ? std::multiset<int32_t>(calc::SpurVariants.begin(), calc::SpurVariants.end())
          : std::multiset<int32_t>(calc::HelicalVariants.begin(), calc::HelicalVariants.end());
  EXPECT_EQ(shown, expected);
}

// The two variants of a pair share a row with nothing between them, and the formula they
// select spans both panels directly below.
TEST_P(ChartLayoutTest, PairsSideBySideWithTheirFormulaBelow) {
  const TChartLayout layout = GetParam().Layout();
  ASSERT_EQ(layout.Formulas.size(), GetParam().Pairs.size());
  for (auto [a, b] : GetParam().Pairs) {
    SCOPED_TRACE(testing::Message() << a << " and " << b);
    const auto* pa = PanelOf(layout, a);
    const auto* pb = PanelOf(layout, b);
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->Box.Y, pb->Box.Y);
    EXPECT_EQ(pa->Box.Height, pb->Box.Height);
    const TBox& left = pa->Box.X < pb->Box.X ? pa->Box : pb->Box;
    const TBox& right = pa->Box.X < pb->Box.X ? pb->Box : pa->Box;
    EXPECT_LE(left.Right(), right.X);
    EXPECT_LT(right.X - left.Right(), left.Width / 8) << "the pair is not adjacent";
    const TBox row = {left.X, left.Y, right.Right() - left.X, left.Height};
    for (const auto& other : layout.Panels) {
      if (other.Variant == a || other.Variant == b) continue;
      EXPECT_FALSE(Overlap(other.Box, row)) << "variant " << other.Variant << " stands in the row";
    }

    const calc::TFormulaPair* formula = calc::FindFormula(GetParam().Gear, a);
    ASSERT_NE(formula, nullptr);
    ASSERT_EQ(calc::FindFormula(GetParam().Gear, b), formula);
    auto line = std::find_if(layout.Formulas.begin(), layout.Formulas.end(),
                             [&](const charts::TFormulaLine& f) { return f.Pair == formula; });
    ASSERT_NE(line, layout.Formulas.end());
    EXPECT_GE(line->Box.Y, left.Bottom());
    EXPECT_LT(line->Box.Y - left.Bottom(), 12);
    EXPECT_LE(line->Box.X, left.X);
    EXPECT_GE(line->Box.Right(), right.Right());
  }
}

TEST_P(ChartLayoutTest, BoxesInsideThePictureAndApart) {
  const TChartLayout layout = GetParam().Layout();
  EXPECT_GT(layout.Width, ViewerWidth);
  EXPECT_GT(layout.Height, ViewerHeight);
  const std::vector<TBox> boxes = AllBoxes(layout);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const TBox& box = boxes[i];
    EXPECT_GT(box.Width, 0) << i;
    EXPECT_GT(box.Height, 0) << i;
    EXPECT_GE(box.X, 0) << i;
    EXPECT_GE(box.Y, 0) << i;
    EXPECT_LE(box.Right(), layout.Width) << i;
    EXPECT_LE(box.Bottom(), layout.Height) << i;
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(box, boxes[j])) << "boxes " << i << " and " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartLayoutTest, testing::ValuesIn(Charts),
                         [](const auto& info) { return std::string(info.param.Name); });

// The helical pairs are the mirror set-ups, and each row stands under the heading of its
// hob rotation.
TEST(HelicalLayout, MirrorRowsUnderTheirRotation) {
  const TChartLayout layout = charts::HelicalLayout();
  ASSERT_EQ(layout.Headings.size(), 2u);
  EXPECT_NE(layout.Headings[0].Rotation, layout.Headings[1].Rotation);
  for (auto [a, b] : Charts[0].Pairs) {
    const calc::TVariantInfo* info = calc::FindVariantInfo(a);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Mirror, b);
  }
  for (const auto& panel : layout.Panels) {
    const charts::THeading* above = nullptr;
    for (const auto& heading : layout.Headings)
      if (heading.Box.Bottom() <= panel.Box.Y && (!above || heading.Box.Y > above->Box.Y))
        above = &heading;
    ASSERT_NE(above, nullptr) << panel.Variant;
    EXPECT_EQ(above->Rotation, calc::FindVariantInfo(panel.Variant)->Rotation) << panel.Variant;
  }
}

TEST(SpurLayout, HasNoHeadings) {
  EXPECT_TRUE(charts::SpurLayout().Headings.empty());
}

}  // namespace
