#include "presentation/part_operation.h"

#include <cstddef>

#include "presentation/words.h"

namespace presentation {

namespace {

using F = calc::TOperationField;

bool Given(const calc::TOperationRequest& request, calc::TCut cut, calc::TCutField field) {
  return !request.Text(calc::CutField(cut, field)).empty();
}

}  // namespace

PartRequests PartRequestsOf(const PartInputs& inputs, char point) {
  PartRequests r;
  r.Gear = GearTypeFromWord(PartText(inputs, kPartGearKey), Language::English);
  calc::TOperationRequest& op = r.Operation;
  op.DecimalPoint = point;
  for (const PartKey& key : PartKeys()) op.Text(key.Field) = PartText(inputs, key.Field);

  calc::TCalcRequest& plunge = r.Plunge;
  plunge.GearIndex = r.Gear == calc::gtHelical ? 1 : 0;
  plunge.TeethText = PartText(inputs, kPartTeethKey);
  plunge.HelixAngleText = PartText(inputs, kPartHelixKey);
  if (plunge.HelixAngleText.empty() && r.Gear == calc::gtSpur) plunge.HelixAngleText = "0";
  plunge.ModuleText = PartText(inputs, kPartModuleKey);
  plunge.FeedText = op.Text(F::RoughingFeed);
  plunge.VariantText = op.Text(F::RoughingVariant);
  plunge.DecimalPoint = point;

  using calc::TCut;
  using calc::TCutField;
  for (size_t i = static_cast<size_t>(F::FinishingVariant);
       i <= static_cast<size_t>(F::FinishingReturn); ++i)
    op.Finishing = op.Finishing || !op.Texts[i].empty();
  bool cutting = false;
  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    if (cut == TCut::Finishing && !op.Finishing) continue;
    const bool hob = Given(op, cut, TCutField::HobSpeed);
    const bool v = Given(op, cut, TCutField::CuttingSpeed);
    r.BothSpeeds = r.BothSpeeds || (hob && v);
    // The roughing cut's n₀ when given, the finishing cut's v when given.
    const bool byCutting = cut == TCut::Roughing ? !hob : v;
    op.SpeedSource[static_cast<size_t>(cut)] =
        byCutting ? calc::THobSpeedSource::CuttingSpeed : calc::THobSpeedSource::HobSpeed;
    cutting = cutting || v;
  }
  if (!cutting) op.Text(F::HobDiameter).clear();
  return r;
}

std::optional<calc::TOperationResult> PartOperation(const PartRequests& requests) {
  if (!requests.Gear || requests.BothSpeeds) return std::nullopt;
  const calc::TConversion gear =
      calc::ConvertRequest(requests.Plunge, calc::TConvertedTexts::GearDataAndFeed);
  if (!gear.Succeeded()) return std::nullopt;
  const calc::TOperationInputs converted =
      calc::ConvertOperation(requests.Operation, *requests.Gear);
  if (!converted.Succeeded()) return std::nullopt;
  return calc::CalcOperation(*requests.Gear, gear.Input, converted.Input);
}

std::optional<double> PartPieceTime(const PartInputs& inputs, char point) {
  const std::optional<calc::TOperationResult> result = PartOperation(PartRequestsOf(inputs, point));
  return result ? result->PieceSetupTime : std::nullopt;
}

}  // namespace presentation
