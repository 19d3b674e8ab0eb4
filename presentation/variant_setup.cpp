#include "presentation/variant_setup.h"

#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/words.h"

namespace presentation {

std::vector<LabelValue> VariantSetup(calc::TGearType gear, int32_t variant, Language language) {
  const calc::TVariantInfo* info =
      gear == calc::gtHelical ? calc::FindVariantInfo(variant) : nullptr;
  if (!info) return {};
  constexpr Spelling kShown = Spelling::Shown;
  return {
      {Caption(TextId::SetupRotationCaption, language),
       RotationWord(info->Rotation, language, kShown)},
      {Caption(TextId::SetupFeedCaption, language),
       std::string(FeedWord(info->Feed, language, kShown)) + ", " +
           FeedSignWord(info->FeedSign, language, kShown)},
      {Caption(TextId::SetupHobHandCaption, language), SignedHandWord(info->K0, language)},
      {Caption(TextId::SetupGearHandCaption, language), SignedHandWord(info->K1, language)},
      {Caption(TextId::SetupCuttingCaption, language),
       CuttingSequence(WithMinusSign(info->CutFrom), WithMinusSign(info->CutTo), language)},
      {"Los", LosVectorWord(info->Los), ValueKind::Text, Join::Equals},
  };
}

std::optional<LabelValue> VariantFormula(calc::TGearType gear, int32_t variant, Language language) {
  const calc::TFormulaPair* pair = calc::FindFormula(gear, variant);
  if (!pair) return std::nullopt;
  return LabelValue{Caption(TextId::SetupFormulaCaption, language), pair->Formula};
}

}  // namespace presentation
