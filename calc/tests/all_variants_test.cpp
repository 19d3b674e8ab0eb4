#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc.h"
#include "point_guard.h"

using namespace calc;

namespace {

// Each row must be exactly what the calculate command gives for that variant.
void ExpectRowsMatchSingleRequests(int32_t gear, const std::string& z, const std::string& b,
                                   const std::string& m, const std::string& s) {
  const TAllVariants all =
      CalcAllVariants(gear == 0 ? gtSpur : gtHelical, ConvertInputs(z, b, m, s));
  ASSERT_EQ(all.Rows.size(), gear == 0 ? SpurVariants.size() : HelicalVariants.size());
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const TVariantOutcome& row = all.Rows[i];
    EXPECT_EQ(row.VariantNo, gear == 0 ? SpurVariants[i] : HelicalVariants[i]);
    const std::string variant = std::to_string(row.VariantNo);
    try {
      const TCalcResult single = RunCalculation(gear, z, b, m, s, variant);
      EXPECT_TRUE(row.Succeeded) << variant;
      EXPECT_EQ(row.Text, single.Text) << variant;
    } catch (const EMathError& fault) {
      EXPECT_FALSE(row.Succeeded) << variant;
      EXPECT_EQ(row.Text, fault.what()) << variant;
    }
  }
}

}  // namespace

TEST(CalcAllVariants, RowsEqualSingleRequests) {
  PointGuard point('.');
  ExpectRowsMatchSingleRequests(0, "30", "0", "4", "-2");
  ExpectRowsMatchSingleRequests(1, "40", "15", "3", "1.5");
  // z = 0 faults in the dividing variants only; the other rows still have their results.
  ExpectRowsMatchSingleRequests(0, "0", "0", "4", "1");
  ExpectRowsMatchSingleRequests(1, "0", "15", "3", "-1");
}

// The shortest is judged among the variants whose feed direction asks for the sign S has
// (all of them for S = ±0 and for spur gears) and whose Los is above zero, and every variant
// that ties for it is marked. The marks of the first three rows once went to 6 (climb, +S) for
// S = -2, and to one of each tying pair; for S = -10 they went to 1 and 4, at Los = -2.3772.
TEST(CalcAllVariants, ShortestAmongMatchingFeedSigns) {
  const struct {
    TGearType gear;
    TPlungeInput input;
    std::vector<int32_t> shortest;
    std::vector<int32_t> disagreeing;
  } rows[] = {
      {gtHelical, {40, 15, 3, -2.0, 0}, {1, 4}, {5, 6, 7, 8, 11, 22, 33, 44}},
      {gtHelical, {40, 15, 3, 2.0, 0}, {22, 33}, {1, 2, 3, 4, 55, 66, 77, 88}},
      {gtSpur, {30, 0, 4, -2.0, 0}, {3, 4}, {}},
      {gtHelical, {40, 15, 3, 0.0, 0}, {1, 4}, {}},
      {gtHelical, {40, 15, 3, -0.0, 0}, {1, 4}, {}},
      // z = 0: 55 and 88 fault and are neither compared nor marked.
      {gtHelical, {0, 15, 3, -1.0, 0}, {1, 4}, {5, 6, 7, 8, 11, 22, 33, 44}},
      // Los <= 0 (1 and 4 at -2.3772 mm) lies outside the formulas: shown, never marked.
      {gtHelical, {40, 15, 3, -10.0, 0}, {55, 88}, {5, 6, 7, 8, 11, 22, 33, 44}},
  };
  for (const auto& row : rows) {
    const TAllVariants all = CalcAllVariants(row.gear, row.input, '.');
    std::vector<int32_t> shortest, disagreeing;
    for (const TVariantOutcome& v : all.Rows) {
      if (v.Shortest) shortest.push_back(v.VariantNo);
      if (!v.FeedSignMatches) disagreeing.push_back(v.VariantNo);
      EXPECT_TRUE(v.Succeeded || v.VariantNo == 55 || v.VariantNo == 88) << v.VariantNo;
    }
    EXPECT_EQ(shortest, row.shortest) << row.input.Feed;
    EXPECT_EQ(disagreeing, row.disagreeing) << row.input.Feed;
    ASSERT_GE(all.Shortest, 0);
    EXPECT_EQ(all.Rows[all.Shortest].VariantNo, row.shortest.front());
  }
  // A shorter value whose sign disagrees is still shown as the model gives it.
  const TAllVariants minus = CalcAllVariants(gtHelical, {40, 15, 3, -2.0, 0}, ',');
  EXPECT_EQ(minus.Rows[5].Text, "6,8517372 мм");
  EXPECT_LT(minus.Rows[5].Los, minus.Rows[0].Los);
}

TEST(CalcAllVariants, EveryRowFaulted) {
  TPlungeInput input;
  input.Module = 4;
  input.Feed = 1e160;  // overflows every formula that uses the feed ...
  const TAllVariants all = CalcAllVariants(gtSpur, input);
  // ... and z = 0 divides by zero in 11/22, so only 33/44 succeed.
  EXPECT_EQ(all.Shortest, 6);
  EXPECT_EQ(all.Rows[0].Text, "Floating point overflow");
  EXPECT_EQ(all.Rows[0].Fault, TFaultKind::Overflow);
  EXPECT_EQ(all.Rows[4].Text, "Floating point division by zero");
  EXPECT_EQ(all.Rows[4].Fault, TFaultKind::ZeroDivide);
  EXPECT_EQ(all.Rows[6].Fault, TFaultKind::None);
  input.Feed = 0;
  input.Module = 0;
  input.Teeth = 0;
  EXPECT_EQ(CalcAllVariants(gtHelical, input).Rows[12].Text,
            "Floating point division by zero");  // 55
}

TEST(ConvertInputs, FaultsAsTheCalculateCommand) {
  PointGuard point('.');
  EXPECT_THROW(ConvertInputs("30", "0", "4,", "1"), EConvertError);
  EXPECT_THROW(ConvertInputs("x", "0", "4", "1e999"), EConvertError);  // first text decides
  EXPECT_THROW(ConvertInputs("30", "0", "4", "1e999"), EOverflow);
  const TPlungeInput in = ConvertInputs("$1E", " -15", "0x3", "-1.25");
  EXPECT_EQ(in.Teeth, 30);
  EXPECT_TRUE(in.HelixAngle.SameBits(-15));
  EXPECT_TRUE(in.Module.SameBits(3));
  EXPECT_EQ(in.Feed, -1.25);
}
