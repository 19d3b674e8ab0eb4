#include "presentation/part_operation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "presentation/words.h"

namespace presentation {

namespace {

using F = calc::TOperationField;

bool Given(const calc::TOperationRequest& request, calc::TCut cut, calc::TCutField field) {
  return !request.Text(calc::CutField(cut, field)).empty();
}

// Where a key's text goes in the requests: an operation field under its key or its other key,
// or one of the gear's texts.
struct Slot {
  enum Kind { Field, OtherKey, Gear, Teeth, Helix, Module } kind;
  size_t field = 0;
};

// Every key, looked up once per key a part holds rather than once per field.
const std::unordered_map<std::string_view, Slot>& Slots() {
  static const std::unordered_map<std::string_view, Slot> slots = [] {
    std::unordered_map<std::string_view, Slot> made = {{kPartGearKey, {Slot::Gear}},
                                                       {kPartTeethKey, {Slot::Teeth}},
                                                       {kPartHelixKey, {Slot::Helix}},
                                                       {kPartModuleKey, {Slot::Module}}};
    for (const PartKey& key : PartKeys()) {
      made[key.Key] = {Slot::Field, static_cast<size_t>(key.Field)};
      if (key.OtherKey) made[key.OtherKey] = {Slot::OtherKey, static_cast<size_t>(key.Field)};
    }
    return made;
  }();
  return slots;
}

}  // namespace

PartRequests PartRequestsOf(const PartInputs& inputs, char point) {
  PartRequests r;
  calc::TOperationRequest& op = r.Operation;
  calc::TCalcRequest& plunge = r.Plunge;
  op.DecimalPoint = point;
  plunge.DecimalPoint = point;
  // As PartText reads them: a field's key first, its other key where that has no text.
  std::array<const std::string*, calc::kOperationFieldCount> other{};
  std::string_view gear;
  const std::unordered_map<std::string_view, Slot>& slots = Slots();
  for (const auto& [key, text] : inputs) {
    const auto found = slots.find(key);
    if (found == slots.end() || text.empty()) continue;
    const Slot& slot = found->second;
    switch (slot.kind) {
      case Slot::Field:
        op.Texts[slot.field] = text;
        break;
      case Slot::OtherKey:
        other[slot.field] = &text;
        break;
      case Slot::Gear:
        gear = text;
        break;
      case Slot::Teeth:
        plunge.TeethText = text;
        break;
      case Slot::Helix:
        plunge.HelixAngleText = text;
        break;
      case Slot::Module:
        plunge.ModuleText = text;
        break;
    }
  }
  for (size_t i = 0; i < calc::kOperationFieldCount; ++i)
    if (other[i] && op.Texts[i].empty()) op.Texts[i] = *other[i];

  r.Gear = GearTypeFromWord(gear, Language::English);
  plunge.GearIndex = r.Gear == calc::gtHelical ? 1 : 0;
  if (plunge.HelixAngleText.empty() && r.Gear == calc::gtSpur) plunge.HelixAngleText = "0";
  plunge.FeedText = op.Text(F::RoughingFeed);
  plunge.VariantText = op.Text(F::RoughingVariant);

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
