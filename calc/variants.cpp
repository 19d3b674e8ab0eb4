// The machining variants: which numbers share a formula and what set-up each helical number
// stands for. Nothing here takes part in the computation; the windows and the charts show it.
#include "calc/variants.h"

namespace calc {

// The numbers in these rows must be the same set as SpurVariants. For variant 11 with z = 28 and m
// = 2 the text reads (-0.5 + 3.86)·2 = 6.72.
const std::array<TFormulaPair, 4> SpurFormulas = {{
    {1, 2, "((-0.0014·S·S + 0.013·S + 0.03)·z + 0.01·S·S + 0.2·S + 3.4)·m"},
    {3, 4, "((1e-5·S·S + 0.011·S + 0.01)·z - 0.02·S·S + 0.3·S + 3.4)·m"},
    {11, 22, "(-14/z + 3.86)·m"},
    {33, 44, "(0.0014·z + 3.23)·m"},
}};

// Each pair must agree with the Mirror column of HelicalVariantInfo, as 1 and 4 do. Adjacent
// literals join into one text, so the line breaks do not show in it.
const std::array<TFormulaPair, 8> HelicalFormulas = {{
    {1, 4,
     "((7e-5·β1·β1 - 0.0032·β1 + 0.0423)·z + 0.0012·β1·β1 - 0.044·β1 + 3.95)·(0.1·S + 0.8)·m"},
    {2, 3,
     "(((-1.88e-4·S + 0.00215)·β1 + 0.0071·S + 0.039)·z + (-0.00356·S + 0.155)·β1 + 0.215·S + "
     "3.34)·m"},
    {5, 8,
     "((-4.2e-5·β1·β1 + 0.0035·β1 + 0.032)·z + 0.003·β1·β1 + 0.05·β1 + 3.8)·(0.06·S + 0.87)·m"},
    {6, 7,
     "((-4.11e-4·S - 4.72e-5·β1 + 0.0128·S + 0.0125)·z + (0.00269·S + 0.00269)·β1 + 0.0652·S + "
     "2.98 + ((1.36e-6·S - 2.124e-7)·β1 - 4.25e-5·S - 4.47e-5)·z·z)·m"},
    {11, 44, "((-5e-5·β1·β1 + 0.0045·β1 - 0.005)·z + 0.003·β1·β1 + 0.06·β1 + 2.8)·m"},
    {22, 33,
     "((4.29e-4·S + (2.1e-5·S - 4.09e-5·β1) + 0.0045)·z + (0.00156·S + 0.0115)·β1 + 0.033·S + "
     "3.122)·m"},
    {55, 88, "((-0.1·β1 - 12.4)/z + 0.021·β1 + 3.73)·m"},
    {66, 77,
     "(((-1.515e-4·S + 0.00284)·β1 + 0.0053·S + 0.00234)·z + (-0.011·S + 0.211)·β1 + 0.17·S + "
     "2.246)·m"},
}};

namespace {
constexpr auto CW = THobRotation::Clockwise;
constexpr auto ACW = THobRotation::Anticlockwise;
constexpr auto Conv = TFeedDirection::Conventional;
constexpr auto Climb = TFeedDirection::Climb;
constexpr auto In = TLosVector::In;
constexpr auto Out = TLosVector::Out;
}  // namespace

// The columns follow the member order of TVariantInfo; FeedSign, K0 and K1 are all int, so swapped
// values would still compile. Besides the mirror pairs, n and 11·n also correspond: they have the
// same hands and feed direction, while the rotation, FeedSign, the cutting signs and Los are the
// opposite, as in 1 and 11.
const std::array<TVariantInfo, 16> HelicalVariantInfo = {{
    {1, CW, Conv, -1, +1, +1, "-A", "+B", Out, 4},
    {2, CW, Conv, -1, +1, -1, "-C", "+D", In, 3},
    {3, CW, Conv, -1, -1, +1, "+C", "-D", In, 2},
    {4, CW, Conv, -1, -1, -1, "+A", "-B", Out, 1},
    {5, CW, Climb, +1, +1, +1, "-E", "+F", In, 8},
    {6, CW, Climb, +1, +1, -1, "-G", "+H", Out, 7},
    {7, CW, Climb, +1, -1, +1, "+G", "-H", Out, 6},
    {8, CW, Climb, +1, -1, -1, "+E", "-F", In, 5},
    {11, ACW, Conv, +1, +1, +1, "+A", "-B", In, 44},
    {22, ACW, Conv, +1, +1, -1, "+C", "-D", Out, 33},
    {33, ACW, Conv, +1, -1, +1, "-C", "+D", Out, 22},
    {44, ACW, Conv, +1, -1, -1, "-A", "+B", In, 11},
    {55, ACW, Climb, -1, +1, +1, "+E", "-F", Out, 88},
    {66, ACW, Climb, -1, +1, -1, "+G", "-H", In, 77},
    {77, ACW, Climb, -1, -1, +1, "-G", "+H", In, 66},
    {88, ACW, Climb, -1, -1, -1, "-E", "+F", Out, 55},
}};

// The result points into the table, so the caller does not own it.
const TVariantInfo* FindVariantInfo(int32_t Number) {
  for (const TVariantInfo& info : HelicalVariantInfo)
    if (info.Number == Number) return &info;
  return nullptr;
}

const TFormulaPair* FindFormula(TGearType GearType, int32_t Number) {
  // The two tables are arrays of different sizes and so of different types, hence the generic
  // parameter. It has to be a reference, because the returned address must point into the table
  // and not into a copy.
  auto find = [Number](const auto& pairs) -> const TFormulaPair* {
    for (const TFormulaPair& pair : pairs)
      if (pair.First == Number || pair.Second == Number) return &pair;
    return nullptr;
  };
  // The gear type matters because the numbers overlap: 1 is paired with 2 for spur gears and with
  // 4 for helical ones.
  return GearType == gtSpur ? find(SpurFormulas) : find(HelicalFormulas);
}

}  // namespace calc
