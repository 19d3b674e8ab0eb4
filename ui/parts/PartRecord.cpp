#include "ui/parts/PartRecord.h"

#include <string_view>

#include "calc/operation.h"
#include "presentation/operation_texts.h"
#include "presentation/words.h"

namespace {

using presentation::Language;

bool IsSheetField(const std::string& key) {
  for (const char* field : kSheetFields)
    if (key == field) return true;
  return false;
}

// The gear type as the batch writes it ("spur", "helical").
const char* GearWord(int gearIndex) {
  return presentation::GearTypeWord(gearIndex == 0 ? calc::gtSpur : calc::gtHelical,
                                    Language::English);
}

std::string Find(const OperationTexts& texts, const std::string& key) {
  const auto found = texts.find(key);
  return found == texts.end() ? std::string() : found->second;
}

}  // namespace

void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation) {
  namespace in = storage::input;
  part.inputs.clear();
  for (const auto& [key, text] : operation)
    if (!IsSheetField(key)) part.inputs[key] = text;
  part.inputs[in::kGear] = GearWord(request.GearIndex);
  part.inputs[in::kTeeth] = request.TeethText;
  part.inputs[in::kHelix] = request.HelixAngleText;
  part.inputs[in::kModule] = request.ModuleText;
  part.inputs[in::kFeed] = request.FeedText;
  part.inputs[in::kVariant] = request.VariantText;
  part.pieceTime = PieceTimeOf(request, operation);
}

calc::TCalcRequest RequestOf(const storage::Part& part, char point) {
  namespace in = storage::input;
  const auto text = [&](const char* key) {
    const auto found = part.inputs.find(key);
    return found == part.inputs.end() ? std::string() : found->second;
  };
  calc::TCalcRequest request;
  const std::string gear = text(in::kGear);
  std::optional<calc::TGearType> type = presentation::GearTypeFromWord(gear, Language::English);
  if (!type) type = presentation::GearTypeFromWord(gear, Language::Russian);
  request.GearIndex = type == calc::gtHelical ? 1 : 0;
  request.TeethText = text(in::kTeeth);
  request.HelixAngleText = text(in::kHelix);
  request.ModuleText = text(in::kModule);
  request.FeedText = text(in::kFeed);
  request.VariantText = text(in::kVariant);
  request.DecimalPoint = point;
  return request;
}

OperationTexts OperationOf(const storage::Part& part) {
  namespace in = storage::input;
  OperationTexts texts;
  for (const auto& [key, text] : part.inputs)
    if (key != in::kGear && key != in::kTeeth && key != in::kHelix && key != in::kModule &&
        key != in::kFeed && key != in::kVariant)
      texts[key] = text;
  texts["designation"] = part.designation;
  texts["name"] = part.name;
  texts["material"] = part.material;
  texts["machine"] = part.machine;
  return texts;
}

std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const OperationTexts& operation) {
  using F = calc::TOperationField;
  const calc::TCalcOutcome gear = calc::Calculate(request);
  if (gear.Fault == calc::TFaultKind::Input || gear.BadField != calc::TInputField::None)
    return std::nullopt;
  calc::TOperationRequest op;
  op.DecimalPoint = request.DecimalPoint;
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
    op.Text(input.Field) = Find(operation, input.Column);
  if (op.Text(F::RoughingVariant).empty()) op.Text(F::RoughingVariant) = request.VariantText;
  if (op.Text(F::RoughingFeed).empty()) op.Text(F::RoughingFeed) = request.FeedText;
  op.Finishing = !op.Text(F::FinishingFeed).empty();
  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    const bool byCuttingSpeed =
        op.Text(calc::CutField(cut, calc::TCutField::HobSpeed)).empty() &&
        !op.Text(calc::CutField(cut, calc::TCutField::CuttingSpeed)).empty();
    op.SpeedSource[static_cast<size_t>(cut)] =
        byCuttingSpeed ? calc::THobSpeedSource::CuttingSpeed : calc::THobSpeedSource::HobSpeed;
  }
  const calc::TOperationInputs converted = calc::ConvertOperation(op, gear.GearType);
  if (!converted.Succeeded()) return std::nullopt;
  return calc::CalcOperation(gear.GearType, gear.Input, converted.Input).PieceSetupTime;
}
