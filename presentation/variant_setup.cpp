/*
 * Turns a gear type and a variant number into captioned lines for display. The set-up lines are
 * composed by ShowSetup, the formula line comes from calc::FindFormula, and a number that is not
 * found gives an empty list or nullopt.
 */
#include "presentation/variant_setup.h"

#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/words.h"

namespace presentation {

std::vector<LabelValue> VariantSetup(calc::TGearType gear, int32_t variant, Language language) {
  // The lookup runs for a helical gear alone, so a spur number equal to a helical one gets no
  // set-up.
  const calc::TVariantInfo* info =
      gear == calc::gtHelical ? calc::FindVariantInfo(variant) : nullptr;
  if (!info) return {};
  const ShownSetup setup = ShowSetup(*info, language);
  return {
      {Caption(TextId::SetupRotationCaption, language), setup.Rotation},
      {Caption(TextId::SetupFeedCaption, language), setup.Feed},
      {Caption(TextId::SetupHobHandCaption, language), setup.K0},
      {Caption(TextId::SetupGearHandCaption, language), setup.K1},
      {Caption(TextId::SetupCuttingCaption, language), setup.SignedCut},
      {"Los", setup.Los, ValueKind::Text, Join::Equals},
  };
}

std::optional<LabelValue> VariantFormula(calc::TGearType gear, int32_t variant, Language language) {
  const calc::TFormulaPair* pair = calc::FindFormula(gear, variant);
  if (!pair) return std::nullopt;
  return LabelValue{Caption(TextId::SetupFormulaCaption, language), pair->Formula};
}

}  // namespace presentation
