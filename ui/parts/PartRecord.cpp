#include "ui/parts/PartRecord.h"

#include <string_view>

#include "calc/operation.h"
#include "presentation/part_keys.h"
#include "presentation/part_operation.h"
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

// The part's inputs of the window's texts, each under the key it is written under.
presentation::PartInputs InputsOf(const calc::TCalcRequest& request,
                                  const OperationTexts& operation) {
  using F = calc::TOperationField;
  presentation::PartInputs inputs;
  for (const auto& [key, text] : operation)
    if (!IsSheetField(key)) inputs[key] = text;
  inputs = presentation::WrittenPartInputs(std::move(inputs));
  inputs[presentation::kPartGearKey] = GearWord(request.GearIndex);
  inputs[presentation::kPartTeethKey] = request.TeethText;
  inputs[presentation::kPartHelixKey] = request.HelixAngleText;
  inputs[presentation::kPartModuleKey] = request.ModuleText;
  inputs[presentation::PartKeyOf(F::RoughingFeed)] = request.FeedText;
  inputs[presentation::PartKeyOf(F::RoughingVariant)] = request.VariantText;
  return inputs;
}

}  // namespace

void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation) {
  part.inputs = InputsOf(request, operation);
  part.pieceTime = presentation::PartPieceTime(part.inputs, request.DecimalPoint);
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
  request.FeedText = presentation::PartText(part.inputs, calc::TOperationField::RoughingFeed);
  request.VariantText = presentation::PartText(part.inputs, calc::TOperationField::RoughingVariant);
  request.DecimalPoint = point;
  return request;
}

OperationTexts OperationOf(const storage::Part& part) {
  using F = calc::TOperationField;
  OperationTexts texts = presentation::WrittenPartInputs(part.inputs);
  for (const char* key :
       {presentation::kPartGearKey, presentation::kPartTeethKey, presentation::kPartHelixKey,
        presentation::kPartModuleKey, presentation::PartKeyOf(F::RoughingFeed),
        presentation::PartKeyOf(F::RoughingVariant)})
    texts.erase(key);
  texts["designation"] = part.designation;
  texts["name"] = part.name;
  texts["material"] = part.material;
  texts["machine"] = part.machine;
  return texts;
}

std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const OperationTexts& operation) {
  return presentation::PartPieceTime(InputsOf(request, operation), request.DecimalPoint);
}
