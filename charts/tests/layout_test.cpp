/*
 * Checks the geometry and the worked examples of both chart layouts without drawing anything.
 * Boxes must be non-empty, inside their parent and apart, and narrow enough for the viewer. The
 * rows and cards must cover the model's variants, and the printed examples must equal what the
 * model computes for the same input. Several tests change the global calc::DecimalPoint during a
 * layout, through one helper that puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "charts/layout.h"

using charts::Area;
using presentation::Language;

namespace {

// The viewer's picture area at its design size, and more than any style's vertical scroll bar.
constexpr int kViewerWidth = 617;
constexpr int kViewerHeight = 412;
// Taken off the viewer's width, it leaves 617 - 20 = 597 pixels as the widest a chart may be.
constexpr int kScrollBarAllowance = 20;

// The comparisons are strict, so boxes that only share an edge do not overlap: for spans 0 to 10
// and 10 to 20, 10 < 10 is false. Table rows, which touch, depend on this.
bool Overlap(const Area& a, const Area& b) {
  return a.X < b.Right() && b.X < a.Right() && a.Y < b.Bottom() && b.Y < a.Bottom();
}

// Edges may coincide, so a cell can fill its row to the border.
bool Contains(const Area& outer, const Area& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// Every box non-empty, inside outer and clear of the others.
void ExpectInsideAndApart(const Area& outer, const std::vector<Area>& boxes,
                          const std::string& what) {
  // EXPECT rather than ASSERT lets one run report every faulty box. Size is checked on its own
  // because an empty box can still lie inside the outer one.
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GT(boxes[i].Width, 0) << what << " box " << i;
    EXPECT_GT(boxes[i].Height, 0) << what << " box " << i;
    EXPECT_TRUE(Contains(outer, boxes[i])) << what << " box " << i;
    // Starting at i + 1 tests each pair once and keeps a box from being compared with itself,
    // which would count as an overlap.
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << what << " boxes " << i << " and " << j;
  }
}

constexpr Language kLanguages[] = {Language::Russian, Language::English};

// Lays a chart out in a language while the user's separator is the other language's: the
// printed examples must not follow it.
template <typename Chart>
Chart LaidOutUnderTheOtherPoint(Chart (*layout)(Language), Language language) {
  // The separator is a global of the model, so it is put back before returning; otherwise later
  // tests would run with the changed one.
  const char saved = calc::DecimalPoint;
  // If the chart's own separator is a comma, the global becomes a point, and otherwise a comma. A
  // layout that read the global would then print a text that differs from ModelText.
  calc::DecimalPoint = charts::ChartDecimalPoint(language) == ',' ? '.' : ',';
  Chart chart = layout(language);
  calc::DecimalPoint = saved;
  return chart;
}

// The text for Los: in Russian the window's, with the decimal comma; in English with the
// decimal point and "mm".
std::string ModelText(calc::TGearType gear, const calc::TPlungeInput& input, Language language) {
  // The separator is passed explicitly below, so the expected text does not depend on
  // calc::DecimalPoint either.
  const double los = calc::CalcPlungeLength(gear, input);
  if (language == Language::Russian) return calc::FormatResultText(los, ',', true);
  return calc::FormatResultText(los, '.', false) + " mm";
}

// Checks two levels: the chart's boxes against the whole picture, then the parts of each row or
// card against its own box.
TEST(ChartLayout, BoxesInsideThePictureAndApart) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(static_cast<int>(language));
    const charts::SpurChart spur = charts::SpurLayout(language);
    EXPECT_EQ(spur.TextLanguage, language);
    ExpectInsideAndApart({0, 0, spur.Width, spur.Height}, spur.Boxes(), "spur");
    for (const auto& row : spur.Rows)
      ExpectInsideAndApart(
          row.Box,
          {row.Variants, row.Formula, row.Inputs, row.ExampleCells[0], row.ExampleCells[1]},
          "spur row " + std::to_string(row.Pair->First));

    const charts::HelicalChart helical = charts::HelicalLayout(language);
    EXPECT_EQ(helical.TextLanguage, language);
    ExpectInsideAndApart({0, 0, helical.Width, helical.Height}, helical.Boxes(), "helical");
    for (const auto& card : helical.Cards) {
      ExpectInsideAndApart(card.Box, {card.Caption, card.Sketch, card.Lines, card.ExampleLine},
                           "card " + std::to_string(card.Variant->Number));
      // The labels take up part of the card's text lines; a label width equal to the full width
      // would leave no room for the values beside them.
      EXPECT_GT(helical.LabelWidth, 0);
      EXPECT_LT(helical.LabelWidth, card.Lines.Width);
    }
  }
}

// At natural size the viewer scrolls the charts vertically only, in either language.
TEST(ChartLayout, OneColumnNarrowerThanTheViewer) {
  for (const Language language : kLanguages) {
    const charts::SpurChart spur = charts::SpurLayout(language);
    const charts::HelicalChart helical = charts::HelicalLayout(language);
    EXPECT_LE(spur.Width, kViewerWidth - kScrollBarAllowance);
    EXPECT_LE(helical.Width, kViewerWidth - kScrollBarAllowance);
    // The helical chart is taller than the viewer, so it needs the vertical scroll bar that the
    // width limit above leaves room for.
    EXPECT_GT(helical.Height, kViewerHeight);
  }
}

TEST(SpurLayout, OneRowPerFormulaPairCoveringEveryVariant) {
  const charts::SpurChart chart = charts::SpurLayout(Language::English);
  // A multiset keeps repeats, so a variant shown in two rows fails the comparison below, where a
  // set would hide it.
  std::multiset<int32_t> shown;
  for (const auto& row : chart.Rows) {
    shown.insert(row.Pair->First);
    shown.insert(row.Pair->Second);
    // Pointers are compared, not contents: the row must refer to the very entry the model finds
    // for the variant, not to an equal copy.
    EXPECT_EQ(calc::FindFormula(calc::gtSpur, row.Pair->First), row.Pair);
    EXPECT_EQ(calc::FindFormula(calc::gtSpur, row.Pair->Second), row.Pair);
  }
  EXPECT_EQ(shown, std::multiset<int32_t>(calc::SpurVariants.begin(), calc::SpurVariants.end()));
  // Rows top to bottom, each below the previous one.
  for (size_t i = 1; i < chart.Rows.size(); ++i)
    EXPECT_EQ(chart.Rows[i].Box.Y, chart.Rows[i - 1].Box.Bottom());
}

// z = 30, m = 4 with S = -2 and S = +2, for both variants of the row, in each language.
TEST(SpurLayout, ExamplesAreTheModelsResults) {
  // In the order of the example columns: Examples[0] is for S = -2, Examples[1] for S = +2.
  const double feeds[] = {-2.0, 2.0};
  for (const Language language : kLanguages) {
    const charts::SpurChart chart = LaidOutUnderTheOtherPoint(charts::SpurLayout, language);
    // Without this a chart with no rows would pass, as the loop below would have nothing to check.
    ASSERT_EQ(chart.Rows.size(), calc::SpurFormulas.size());
    for (const auto& row : chart.Rows)
      for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message()
                     << "language " << static_cast<int>(language) << ", variants "
                     << row.Pair->First << ", S = " << feeds[i]);
        const calc::TPlungeInput& shown = row.Examples[i].Input;
        // The expected inputs are written out as numbers, so a change of the layout's example
        // values fails here instead of passing unnoticed.
        EXPECT_EQ(shown.Teeth, 30);
        EXPECT_EQ(shown.Module, 4);
        EXPECT_EQ(shown.Feed, feeds[i]);
        // The row prints one text for two variants, so the model must give that same text for both
        // of them.
        for (int32_t variant : {row.Pair->First, row.Pair->Second}) {
          calc::TPlungeInput input;
          input.Teeth = 30;
          input.Module = 4;
          input.Feed = feeds[i];
          input.VariantNo = variant;
          EXPECT_EQ(row.Examples[i].Text, ModelText(calc::gtSpur, input, language)) << variant;
        }
      }
  }
}

// The examples are written with the separator passed down, never the user's.
TEST(SpurLayout, ExamplesTakeTheSeparatorPassedIn) {
  // The unary plus turns the lambda into a plain function pointer; the template cannot deduce
  // Chart from the lambda's own type.
  const charts::SpurChart chart = LaidOutUnderTheOtherPoint(
      +[](Language language) { return charts::SpurLayout(language, ';'); }, Language::Russian);
  // Filled by position, so these values depend on the order of the fields in TPlungeInput.
  const calc::TPlungeInput input{30, 0, 4, -2.0, 1};
  EXPECT_EQ(chart.Rows[0].Examples[0].Text,
            calc::FormatResultText(calc::CalcPlungeLength(calc::gtSpur, input), ';', true));
  // The comparison above would also hold for a text with no separator in it; this makes sure that
  // one was really printed.
  EXPECT_NE(chart.Rows[0].Examples[0].Text.find(';'), std::string::npos);
}

// The chart says whether a formula reads S; the model must agree.
TEST(SpurLayout, FeedColumnAgreesWithTheModel) {
  for (const auto& row : charts::SpurLayout(Language::Russian).Rows) {
    // Collects the distinct printed results over several feeds: a single entry means that S made
    // no visible difference, two or more that the formula reads it.
    std::set<std::string> results;
    // A formula that used only the size of S would agree for -2 and 2, but 0.5 and 7 would still
    // tell it apart.
    for (double feed : {-2.0, 0.5, 2.0, 7.0}) {
      calc::TPlungeInput input;
      input.Teeth = 30;
      input.Module = 4;
      input.Feed = feed;
      input.VariantNo = row.Pair->First;
      results.insert(ModelText(calc::gtSpur, input, Language::Russian));
    }
    EXPECT_EQ(row.UsesFeed, results.size() > 1) << "variants " << row.Pair->First;
  }
}

// Each pair's two cards stand one under the other with nothing between, and the formula they
// share directly below them, as wide as the cards.
TEST(HelicalLayout, MirrorCardsTogetherWithTheirFormulaBelow) {
  for (const Language language : kLanguages) {
    SCOPED_TRACE(static_cast<int>(language));
    const charts::HelicalChart chart = charts::HelicalLayout(language);
    // As a multiset this also catches a variant that has two cards.
    std::multiset<int32_t> shown;
    for (const auto& card : chart.Cards) shown.insert(card.Variant->Number);
    EXPECT_EQ(shown,
              std::multiset<int32_t>(calc::HelicalVariants.begin(), calc::HelicalVariants.end()));

    ASSERT_EQ(chart.Formulas.size(), calc::HelicalFormulas.size());
    const std::vector<Area> all = chart.Boxes();
    for (const auto& line : chart.Formulas) {
      const calc::TFormulaPair& pair = *line.Pair;
      SCOPED_TRACE(testing::Message() << pair.First << " and " << pair.Second);
      // The two variants sharing a formula must be each other's mirror in the model's table,
      // looked up here from the first.
      EXPECT_EQ(calc::FindVariantInfo(pair.First)->Mirror, pair.Second);
      // Gives end() when no card has the number, so both results are checked before they are
      // dereferenced.
      auto cardOf = [&](int32_t number) {
        return std::find_if(chart.Cards.begin(), chart.Cards.end(),
                            [&](const auto& c) { return c.Variant->Number == number; });
      };
      const auto first = cardOf(pair.First);
      const auto second = cardOf(pair.Second);
      ASSERT_TRUE(first != chart.Cards.end() && second != chart.Cards.end());
      EXPECT_EQ(first->Box.X, second->Box.X);
      EXPECT_EQ(first->Box.Width, second->Box.Width);
      // Together with the next line this allows a gap of 0 to 11 pixels between the cards; the
      // formula below them has the same limits.
      EXPECT_GE(second->Box.Y, first->Box.Bottom());
      EXPECT_LT(second->Box.Y - first->Box.Bottom(), 12);
      EXPECT_GE(line.Box.Y, second->Box.Bottom());
      EXPECT_LT(line.Box.Y - second->Box.Bottom(), 12);
      // The formula box may stick out past the cards on either side but may not be narrower than
      // they are.
      EXPECT_LE(line.Box.X, first->Box.X);
      EXPECT_GE(line.Box.Right(), first->Box.Right());

      // Runs from the top of the first card to the bottom of the formula, as wide as the cards.
      const Area span = {first->Box.X, first->Box.Y, first->Box.Width,
                         line.Box.Bottom() - first->Box.Y};
      int inside = 0;
      // Each overlap adds 1. The two cards and their formula make 3; a fourth box would stand
      // among them, and fewer would mean that Boxes() leaves one of them out.
      for (const Area& box : all) inside += Overlap(box, span);
      EXPECT_EQ(inside, 3) << "something stands between the cards and their formula";
    }
  }
}

TEST(HelicalLayout, CardsUnderTheHeadingOfTheirRotation) {
  const charts::HelicalChart chart = charts::HelicalLayout(Language::English);
  ASSERT_EQ(chart.Headings.size(), 2u);
  EXPECT_NE(chart.Headings[0].Rotation, chart.Headings[1].Rotation);
  for (const auto& card : chart.Cards) {
    // Ends up as the lowest heading that finishes at or above the card's top. With headings ending
    // at 100 and 500, a card at 550 has both above it and takes the second, while a card at 150
    // takes the first.
    const charts::Heading* above = nullptr;
    for (const auto& heading : chart.Headings)
      if (heading.Box.Bottom() <= card.Box.Y && (!above || heading.Box.Y > above->Box.Y))
        above = &heading;
    // Stops the test when no heading is above the card, since the next line dereferences the
    // pointer.
    ASSERT_NE(above, nullptr) << card.Variant->Number;
    EXPECT_EQ(above->Rotation, card.Variant->Rotation) << card.Variant->Number;
  }
}

// z = 40, beta1 = 15, m = 3 and S = 2 with the sign of the variant's feed direction.
TEST(HelicalLayout, ExamplesAreTheModelsResultsWithTheVariantsFeedSign) {
  for (const Language language : kLanguages) {
    const charts::HelicalChart chart = LaidOutUnderTheOtherPoint(charts::HelicalLayout, language);
    // A missing card would otherwise go unnoticed, because the loop checks only the cards that are
    // there.
    ASSERT_EQ(chart.Cards.size(), calc::HelicalVariants.size());
    for (const auto& card : chart.Cards) {
      const calc::TVariantInfo& v = *card.Variant;
      SCOPED_TRACE(testing::Message()
                   << "language " << static_cast<int>(language) << ", variant " << v.Number);
      calc::TPlungeInput input;
      input.Teeth = 40;
      input.HelixAngle = 15;
      input.Module = 3;
      // The size of the feed is fixed and only its sign follows the variant: a FeedSign of 1 gives
      // 2, one of -1 gives -2.
      input.Feed = v.FeedSign > 0 ? 2.0 : -2.0;
      input.VariantNo = v.Number;
      const calc::TPlungeInput& shown = card.Example.Input;
      EXPECT_EQ(shown.Teeth, input.Teeth);
      EXPECT_EQ(shown.HelixAngle, input.HelixAngle);
      EXPECT_EQ(shown.Module, input.Module);
      EXPECT_EQ(shown.Feed, input.Feed);
      // The inputs were compared first, so a mismatch here alone points to the calculation or the
      // formatting and not to a wrong example.
      EXPECT_EQ(card.Example.Text, ModelText(calc::gtHelical, input, language));
    }
  }
}

}  // namespace
