// A saved part's texts by their keys: the roughing cut's overtravel and speeds read under their
// key or, where that has no text, under the name earlier files wrote, and written under their key
// alone; and the part's Tpc of those texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "presentation/part_inputs.h"
#include "presentation/part_operation.h"

namespace {

using F = calc::TOperationField;
using PartInputs = presentation::PartTexts;

TEST(PartTexts, EachFieldIsReadUnderEitherKeyAndWrittenUnderOne) {
  struct Case {
    PartInputs inputs;
    F field;
    std::string text;    // PartText
    PartInputs written;  // WrittenPartTexts
  };
  const Case cases[] = {
      {{{"overrun", "5"}}, F::RoughingOverrun, "5", {{"overrun", "5"}}},
      {{{"roughing_overrun", "5"}}, F::RoughingOverrun, "5", {{"overrun", "5"}}},
      // The batch's key first; the other where the batch's is empty.
      {{{"hob_speed", "160"}, {"roughing_hob_speed", "200"}},
       F::RoughingHobSpeed,
       "160",
       {{"hob_speed", "160"}}},
      // The roughing cut's own variant and feed are keys of their own, not earlier names.
      {{{"variant", ""}, {"roughing_variant", "22"}},
       F::RoughingVariant,
       "22",
       {{"variant", ""}, {"roughing_variant", "22"}}},
      {{{"feed", "-1"}, {"roughing_feed", ""}},
       F::RoughingFeed,
       "",
       {{"feed", "-1"}, {"roughing_feed", ""}}},
      {{{"roughing_cutting_speed", "60"}, {"spacer", "5"}, {"x", "y"}},
       F::RoughingCuttingSpeed,
       "60",
       {{"cutting_speed", "60"}, {"spacer", "5"}, {"x", "y"}}},
      // A field of the operation's own has one key, which is its column.
      {{{"finishing_overrun", "4"}}, F::FinishingOverrun, "4", {{"finishing_overrun", "4"}}},
      {{{"face_width", "30"}}, F::Blanks, "", {{"face_width", "30"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(presentation::PartText(c.inputs, c.field), c.text) << c.text;
    EXPECT_EQ(presentation::WrittenPartTexts(c.inputs), c.written) << c.text;
  }
  EXPECT_EQ(presentation::WrittenPartKey("roughing_hob_speed"), "hob_speed");
  EXPECT_EQ(presentation::WrittenPartKey("finishing_hob_speed"), "finishing_hob_speed");
}

// The worked case of the operation under either spelling gives the same Tpc, 10,5310 min, and so
// does a cut given both n₀ and v whose source says v; the finishing cut's switch off leaves the
// cut out; a refused text and a gear type that names none give none.
TEST(PartTexts, PieceTimeOfEitherSpelling) {
  const PartInputs common = {{"gear", "helical"},
                             {"teeth", "40"},
                             {"helix", "15°30'"},
                             {"module", "2,5"},
                             {"face_width", "30"},
                             {"starts", "1"},
                             {"hob_diameter", "80"},
                             {"finishing_feed", "-1"},
                             {"finishing_cutting_speed", "80"},
                             {"roughing_approach", "20"},
                             {"roughing_return", "20"},
                             {"finishing_approach", "20"},
                             {"finishing_return", "20"},
                             {"radial_feed", "0,5"},
                             {"rapid_rate", "2000"},
                             {"blanks", "2"},
                             {"spacer", "5"},
                             {"handling_time", "0,5"},
                             {"servicing_allowance", "4"},
                             {"rest_allowance", "4"},
                             {"setup_time", "30"},
                             {"batch_size", "100"},
                             {"hob_gashes", "12"},
                             {"shift_length", "100"},
                             {"axial_pitch", "7,86"},
                             {"tool_life", "4"},
                             {"sharpenings", "15"},
                             {"hob_price", "60000"},
                             {"sharpening_cost", "3000"},
                             {"machine_rate", "1800"}};
  auto with = [&](const PartInputs& more) {
    PartInputs inputs = common;
    inputs.insert(more.begin(), more.end());
    return inputs;
  };
  const PartInputs batch =
      with({{"variant", "1"}, {"feed", "-2"}, {"overrun", "5"}, {"cutting_speed", "60"}});
  const PartInputs windows = with({{"variant", "1"},
                                   {"feed", "-2"},
                                   {"roughing_overrun", "5"},
                                   {"roughing_cutting_speed", "60"}});
  const std::optional<double> tpc = presentation::PartPieceTime(batch, ',');
  ASSERT_TRUE(tpc);
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", *tpc);
  EXPECT_STREQ(text, "10.5310");
  EXPECT_EQ(presentation::PartPieceTime(windows, ','), tpc);
  PartInputs both = batch;
  both["hob_speed"] = "239";
  both["roughing_speed_source"] = "cutting_speed";
  EXPECT_EQ(presentation::PartPieceTime(both, ','), tpc);
  PartInputs off = batch;
  off["finishing"] = "no";
  const std::optional<double> roughingOnly = presentation::PartPieceTime(off, ',');
  ASSERT_TRUE(roughingOnly);
  EXPECT_LT(*roughingOnly, *tpc);
  PartInputs refused = batch;
  refused["handling_time"] = "0.5";  // the other separator
  PartInputs unnamed = batch;
  unnamed["gear"] = "worm";
  for (const PartInputs& none : {refused, unnamed, PartInputs{}})
    EXPECT_FALSE(presentation::PartPieceTime(none, ','));
}

}  // namespace
