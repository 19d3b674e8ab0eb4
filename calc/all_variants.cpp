// All variants of a gear type side by side: the same model and result text as the calculate
// command, one row per variant number, so that the set-ups can be compared.
#include "calc/all_variants.h"

#include "calc/arithmetic.h"
#include "calc/text.h"
#include "calc/variants.h"

namespace calc {

// A helical variant's set-up asks for S of one sign; S = ±0 and a spur gear ask for none.
bool FeedSignMatches(TGearType GearType, int32_t VariantNo, double Feed) {
  if (GearType == gtSpur || Feed == 0) return true;
  const TVariantInfo* info = FindVariantInfo(VariantNo);
  return !info || (Feed < 0) == (info->FeedSign < 0);
}

namespace {

template <typename Numbers>
TAllVariants Run(TGearType gear, TPlungeInput input, char point, const Numbers& numbers) {
  detail::ArithmeticScope scope;  // once for all rows rather than once per variant
  TAllVariants all;
  all.Rows.reserve(numbers.size());
  const TVariantOutcome* least = nullptr;
  for (const int32_t number : numbers) {
    TVariantOutcome row;
    row.VariantNo = number;
    row.FeedSignMatches = FeedSignMatches(gear, number, input.Feed);
    input.VariantNo = number;
    try {
      row.Los = CalcPlungeLength(gear, input);
      row.Text = FormatResultText(row.Los, point, true);
      row.Succeeded = true;
    } catch (const EMathError& fault) {
      row.Fault = FaultKindOf(fault);
      row.Text = fault.what();
    }
    all.Rows.push_back(std::move(row));
  }
  for (const TVariantOutcome& row : all.Rows)
    if (ComparedForShortest(row) && (!least || row.Los < least->Los)) least = &row;
  if (!least) return all;
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    TVariantOutcome& row = all.Rows[i];
    row.Shortest = ComparedForShortest(row) && row.Los == least->Los;
    if (row.Shortest && all.Shortest < 0) all.Shortest = static_cast<int>(i);
  }
  return all;
}

}  // namespace

TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input, char Point) {
  return GearType == gtSpur ? Run(GearType, Input, Point, SpurVariants)
                            : Run(GearType, Input, Point, HelicalVariants);
}

TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input) {
  return CalcAllVariants(GearType, Input, DecimalPoint);
}

}  // namespace calc
