// All variants of a gear type side by side: the same model and result text as the calculate
// command, one row per variant number, so that the set-ups can be compared.
#include "calc/all_variants.h"

#include "calc/arithmetic.h"
#include "calc/text.h"
#include "calc/variants.h"

namespace calc {

namespace {

template <typename Numbers>
TAllVariants Run(TGearType gear, TPlungeInput input, const Numbers& numbers) {
  detail::ArithmeticScope scope;  // once for all rows rather than once per variant
  TAllVariants all;
  all.Rows.reserve(numbers.size());
  for (const int32_t number : numbers) {
    TVariantOutcome row;
    row.VariantNo = number;
    input.VariantNo = number;
    try {
      row.Los = CalcPlungeLength(gear, input);
      row.Text = FormatResultText(row.Los);
      row.Succeeded = true;
      if (all.Shortest < 0 || row.Los < all.Rows[all.Shortest].Los)
        all.Shortest = static_cast<int>(all.Rows.size());
    } catch (const EMathError& fault) {
      row.Text = fault.what();
    }
    all.Rows.push_back(std::move(row));
  }
  return all;
}

}  // namespace

TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input) {
  return GearType == gtSpur ? Run(GearType, Input, SpurVariants)
                            : Run(GearType, Input, HelicalVariants);
}

}  // namespace calc
