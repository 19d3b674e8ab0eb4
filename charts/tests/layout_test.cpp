#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "charts/layout.h"

using charts::TBox;

namespace {

// The viewer's picture area at its design size, and more than any style's vertical scroll bar.
constexpr int ViewerWidth = 617;
constexpr int ViewerHeight = 412;
constexpr int ScrollBarAllowance = 20;

bool Overlap(const TBox& a, const TBox& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

bool Contains(const TBox& outer, const TBox& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// Every box non-empty, inside outer and clear of the others.
void ExpectInsideAndApart(const TBox& outer, const std::vector<TBox>& boxes,
                          const std::string& what) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GT(boxes[i].Width, 0) << what << " box " << i;
    EXPECT_GT(boxes[i].Height, 0) << what << " box " << i;
    EXPECT_TRUE(Contains(outer, boxes[i])) << what << " box " << i;
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << what << " boxes " << i << " and " << j;
  }
}

// Lays a chart out while the user's separator is a comma: the printed examples must not
// follow it.
template <typename Layout>
auto LaidOutUnderComma(Layout layout) {
  const char saved = calc::DecimalPoint;
  calc::DecimalPoint = ',';
  auto chart = layout();
  calc::DecimalPoint = saved;
  return chart;
}

// The window's text for Los, with a point.
std::string ModelText(calc::TGearType gear, const calc::TPlungeInput& input) {
  const char saved = calc::DecimalPoint;
  calc::DecimalPoint = '.';
  const std::string text = calc::FormatResultText(calc::CalcPlungeLength(gear, input));
  calc::DecimalPoint = saved;
  return text;
}

TEST(ChartLayout, BoxesInsideThePictureAndApart) {
  const charts::TSpurChart spur = charts::SpurLayout();
  ExpectInsideAndApart({0, 0, spur.Width, spur.Height}, spur.Boxes(), "spur");
  for (const auto& row : spur.Rows)
    ExpectInsideAndApart(
        row.Box, {row.Variants, row.Formula, row.Inputs, row.ExampleCells[0], row.ExampleCells[1]},
        "spur row " + std::to_string(row.Pair->First));

  const charts::THelicalChart helical = charts::HelicalLayout();
  ExpectInsideAndApart({0, 0, helical.Width, helical.Height}, helical.Boxes(), "helical");
  for (const auto& card : helical.Cards)
    ExpectInsideAndApart(card.Box, {card.Caption, card.Sketch, card.Lines, card.ExampleLine},
                         "card " + std::to_string(card.Variant->Number));
}

// At natural size the viewer scrolls the charts vertically only.
TEST(ChartLayout, OneColumnNarrowerThanTheViewer) {
  const charts::TSpurChart spur = charts::SpurLayout();
  const charts::THelicalChart helical = charts::HelicalLayout();
  EXPECT_LE(spur.Width, ViewerWidth - ScrollBarAllowance);
  EXPECT_LE(helical.Width, ViewerWidth - ScrollBarAllowance);
  EXPECT_GT(helical.Height, ViewerHeight);
}

TEST(SpurLayout, OneRowPerFormulaPairCoveringEveryVariant) {
  const charts::TSpurChart chart = charts::SpurLayout();
  std::multiset<int32_t> shown;
  for (const auto& row : chart.Rows) {
    shown.insert(row.Pair->First);
    shown.insert(row.Pair->Second);
    EXPECT_EQ(calc::FindFormula(calc::gtSpur, row.Pair->First), row.Pair);
    EXPECT_EQ(calc::FindFormula(calc::gtSpur, row.Pair->Second), row.Pair);
  }
  EXPECT_EQ(shown, std::multiset<int32_t>(calc::SpurVariants.begin(), calc::SpurVariants.end()));
  // Rows top to bottom, each below the previous one.
  for (size_t i = 1; i < chart.Rows.size(); ++i)
    EXPECT_EQ(chart.Rows[i].Box.Y, chart.Rows[i - 1].Box.Bottom());
}

// z = 30, m = 4 with S = -2 and S = +2, for both variants of the row.
TEST(SpurLayout, ExamplesAreTheModelsResults) {
  const double feeds[] = {-2.0, 2.0};
  const charts::TSpurChart chart = LaidOutUnderComma(charts::SpurLayout);
  ASSERT_EQ(chart.Rows.size(), calc::SpurFormulas.size());
  for (const auto& row : chart.Rows)
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << "variants " << row.Pair->First << ", S = " << feeds[i]);
      const calc::TPlungeInput& shown = row.Examples[i].Input;
      EXPECT_EQ(shown.Teeth, 30);
      EXPECT_EQ(shown.Module, 4);
      EXPECT_EQ(shown.Feed, feeds[i]);
      for (int32_t variant : {row.Pair->First, row.Pair->Second}) {
        calc::TPlungeInput input;
        input.Teeth = 30;
        input.Module = 4;
        input.Feed = feeds[i];
        input.VariantNo = variant;
        EXPECT_EQ(row.Examples[i].Text, ModelText(calc::gtSpur, input)) << variant;
      }
    }
}

// The chart says whether a formula reads S; the model must agree.
TEST(SpurLayout, FeedColumnAgreesWithTheModel) {
  for (const auto& row : charts::SpurLayout().Rows) {
    std::set<std::string> results;
    for (double feed : {-2.0, 0.5, 2.0, 7.0}) {
      calc::TPlungeInput input;
      input.Teeth = 30;
      input.Module = 4;
      input.Feed = feed;
      input.VariantNo = row.Pair->First;
      results.insert(ModelText(calc::gtSpur, input));
    }
    EXPECT_EQ(row.UsesFeed, results.size() > 1) << "variants " << row.Pair->First;
  }
}

// Each pair's two cards stand one under the other with nothing between, and the formula they
// share directly below them, as wide as the cards.
TEST(HelicalLayout, MirrorCardsTogetherWithTheirFormulaBelow) {
  const charts::THelicalChart chart = charts::HelicalLayout();
  std::multiset<int32_t> shown;
  for (const auto& card : chart.Cards) shown.insert(card.Variant->Number);
  EXPECT_EQ(shown,
            std::multiset<int32_t>(calc::HelicalVariants.begin(), calc::HelicalVariants.end()));

  ASSERT_EQ(chart.Formulas.size(), calc::HelicalFormulas.size());
  const std::vector<TBox> all = chart.Boxes();
  for (const auto& line : chart.Formulas) {
    const calc::TFormulaPair& pair = *line.Pair;
    SCOPED_TRACE(testing::Message() << pair.First << " and " << pair.Second);
    EXPECT_EQ(calc::FindVariantInfo(pair.First)->Mirror, pair.Second);
    auto cardOf = [&](int32_t number) {
      return std::find_if(chart.Cards.begin(), chart.Cards.end(),
                          [&](const auto& c) { return c.Variant->Number == number; });
    };
    const auto first = cardOf(pair.First);
    const auto second = cardOf(pair.Second);
    ASSERT_TRUE(first != chart.Cards.end() && second != chart.Cards.end());
    EXPECT_EQ(first->Box.X, second->Box.X);
    EXPECT_EQ(first->Box.Width, second->Box.Width);
    EXPECT_GE(second->Box.Y, first->Box.Bottom());
    EXPECT_LT(second->Box.Y - first->Box.Bottom(), 12);
    EXPECT_GE(line.Box.Y, second->Box.Bottom());
    EXPECT_LT(line.Box.Y - second->Box.Bottom(), 12);
    EXPECT_LE(line.Box.X, first->Box.X);
    EXPECT_GE(line.Box.Right(), first->Box.Right());

    const TBox span = {first->Box.X, first->Box.Y, first->Box.Width,
                       line.Box.Bottom() - first->Box.Y};
    int inside = 0;
    for (const TBox& box : all) inside += Overlap(box, span);
    EXPECT_EQ(inside, 3) << "something stands between the cards and their formula";
  }
}

TEST(HelicalLayout, CardsUnderTheHeadingOfTheirRotation) {
  const charts::THelicalChart chart = charts::HelicalLayout();
  ASSERT_EQ(chart.Headings.size(), 2u);
  EXPECT_NE(chart.Headings[0].Rotation, chart.Headings[1].Rotation);
  for (const auto& card : chart.Cards) {
    const charts::THeading* above = nullptr;
    for (const auto& heading : chart.Headings)
      if (heading.Box.Bottom() <= card.Box.Y && (!above || heading.Box.Y > above->Box.Y))
        above = &heading;
    ASSERT_NE(above, nullptr) << card.Variant->Number;
    EXPECT_EQ(above->Rotation, card.Variant->Rotation) << card.Variant->Number;
  }
}

// z = 40, beta1 = 15, m = 3 and S = 2 with the sign of the variant's feed direction.
TEST(HelicalLayout, ExamplesAreTheModelsResultsWithTheVariantsFeedSign) {
  const charts::THelicalChart chart = LaidOutUnderComma(charts::HelicalLayout);
  ASSERT_EQ(chart.Cards.size(), calc::HelicalVariants.size());
  for (const auto& card : chart.Cards) {
    const calc::TVariantInfo& v = *card.Variant;
    SCOPED_TRACE(testing::Message() << "variant " << v.Number);
    calc::TPlungeInput input;
    input.Teeth = 40;
    input.HelixAngle = 15;
    input.Module = 3;
    input.Feed = v.FeedSign > 0 ? 2.0 : -2.0;
    input.VariantNo = v.Number;
    const calc::TPlungeInput& shown = card.Example.Input;
    EXPECT_EQ(shown.Teeth, input.Teeth);
    EXPECT_EQ(shown.HelixAngle, input.HelixAngle);
    EXPECT_EQ(shown.Module, input.Module);
    EXPECT_EQ(shown.Feed, input.Feed);
    EXPECT_EQ(card.Example.Text, ModelText(calc::gtHelical, input));
  }
}

}  // namespace
