#include <gtest/gtest.h>

#include <set>

#include "calc/calc.h"

using namespace calc;

// The mirror of a helical variant has the same rotation, feed and Los vector, both hands
// reversed and the cutting sequence with its signs reversed; pairs share one formula.
TEST(Variants, HelicalMirrorsAreConsistent) {
  auto flip = [](std::string s) {
    s[0] = s[0] == '+' ? '-' : '+';
    return s;
  };
  for (const TVariantInfo& v : HelicalVariantInfo) {
    const TVariantInfo* m = FindVariantInfo(v.Mirror);
    ASSERT_NE(m, nullptr) << v.Number;
    EXPECT_EQ(m->Mirror, v.Number);
    EXPECT_EQ(m->Rotation, v.Rotation);
    EXPECT_EQ(m->Feed, v.Feed);
    EXPECT_EQ(m->FeedSign, v.FeedSign);
    EXPECT_EQ(m->Los, v.Los);
    EXPECT_EQ(m->K0, -v.K0);
    EXPECT_EQ(m->K1, -v.K1);
    EXPECT_EQ(flip(m->CutFrom), v.CutFrom);
    EXPECT_EQ(flip(m->CutTo), v.CutTo);
    EXPECT_EQ(FindFormula(gtHelical, v.Number), FindFormula(gtHelical, v.Mirror));
  }
}

TEST(Variants, EveryListedNumberHasOneFormula) {
  std::set<int32_t> spur, helical;
  for (const auto& p : SpurFormulas) spur.insert({p.First, p.Second});
  for (const auto& p : HelicalFormulas) helical.insert({p.First, p.Second});
  EXPECT_EQ(spur, std::set<int32_t>(SpurVariants.begin(), SpurVariants.end()));
  EXPECT_EQ(helical, std::set<int32_t>(HelicalVariants.begin(), HelicalVariants.end()));
  EXPECT_EQ(FindFormula(gtSpur, 55), nullptr);
  EXPECT_EQ(FindVariantInfo(9), nullptr);
}
