/*
 * Turns a part's stored texts into the plunge and operation requests and calculates from them.
 * PartRequestsOf() only prepares texts; a refusal shows up in PartOperation(), which gives nothing
 * at the first step that fails. PartPieceTime() runs both and picks one figure.
 */
#include "presentation/part_operation.h"

#include <cstddef>
#include <string>

#include "presentation/words.h"

namespace presentation {

namespace {

using calc::TCut;
using calc::TCutField;

}  // namespace

PartRequests PartRequestsOf(const PartTexts& texts, char point) {
  PartRequests r;
  calc::TCalcRequest& plunge = r.Plunge;
  plunge.DecimalPoint = point;
  plunge.TeethText = PartText(texts, part_key::kTeeth);
  plunge.HelixAngleText = PartText(texts, part_key::kHelix);
  plunge.ModuleText = PartText(texts, part_key::kModule);
  plunge.FeedText = PartText(texts, part_key::kFeed);
  plunge.VariantText = PartText(texts, part_key::kVariant);
  r.Gear = GearTypeFromWord(PartText(texts, part_key::kGear), Language::English);
  // A gear word that names no type also gets index 0; PartOperation() stops on the empty Gear
  // before it converts the request.
  plunge.GearIndex = r.Gear == calc::gtHelical ? 1 : 0;
  if (plunge.HelixAngleText.empty() && r.Gear == calc::gtSpur) plunge.HelixAngleText = "0";

  calc::TOperationRequest& op = r.Operation = ReadOperation(texts, point).Request;
  bool cutting = false;
  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    if (cut == TCut::Finishing && !op.Finishing) continue;
    const calc::THobSpeedSource source = op.SpeedSource[static_cast<size_t>(cut)];
    cutting = cutting || (source == calc::THobSpeedSource::CuttingSpeed &&
                          !op.Text(calc::CutField(cut, TCutField::CuttingSpeed)).empty());
  }
  // Without this, a leftover hob diameter would reach ConvertOperation() even when both cuts run
  // by hob speed. op refers to r.Operation, so the clearing shows in the returned requests.
  if (!cutting) op.Text(calc::TOperationField::HobDiameter).clear();
  return r;
}

std::optional<calc::TOperationResult> PartOperation(const PartRequests& requests) {
  // Gear is dereferenced below, so its check has to come first.
  if (!requests.Gear) return std::nullopt;
  const calc::TConversion gear =
      calc::ConvertRequest(requests.Plunge, calc::TConvertedTexts::GearDataAndFeed);
  if (!gear.Succeeded()) return std::nullopt;
  const calc::TOperationInputs converted =
      calc::ConvertOperation(requests.Operation, *requests.Gear);
  if (!converted.Succeeded()) return std::nullopt;
  return calc::CalcOperation(*requests.Gear, gear.Input, converted.Input);
}

std::optional<double> PartPieceTime(const PartTexts& texts, char point) {
  const std::optional<calc::TOperationResult> result = PartOperation(PartRequestsOf(texts, point));
  return result ? result->PieceSetupTime : std::nullopt;
}

}  // namespace presentation
