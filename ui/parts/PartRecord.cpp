/*
 * Converts between a stored part and the texts the windows work with, and works out the piece time
 * from them. FillPart gathers a calculation request and the operation's texts into a part;
 * RequestOf and OperationOf split a part back into those two. The main window's inputs travel in
 * the request, while the blank diameter and signatures are fields of the record, reached by name
 * through RecordField. The equipment functions copy the library's hobs and machines into the lists
 * the operation chooses from.
 */
#include "ui/parts/PartRecord.h"

#include <string_view>

#include "calc/operation.h"
#include "presentation/part_inputs.h"
#include "presentation/part_operation.h"
#include "presentation/parts_texts.h"
#include "presentation/words.h"

namespace {

using presentation::Language;
namespace key = presentation::part_key;

// The gear type as the batch writes it ("spur", "helical").
const char* GearWord(int gearIndex) {
  // Index 0 is spur and any other index is helical; RequestOf gives back 0 or 1 to match.
  return presentation::GearTypeWord(gearIndex == 0 ? calc::gtSpur : calc::gtHelical,
                                    Language::English);
}

// The record's own fields that the windows' texts carry, beside the caller's four.
std::string* RecordField(storage::Part& part, const std::string& name) {
  // The pointer leads into the part passed in, so it is good only as long as that part is.
  if (name == key::kBlankDiameter) return &part.blankDiameter;
  storage::Signature& s = part.signature;
  // Name and date alternate in the order of kSignatureKeys, three pairs in all: entry 1 of the
  // keys leads to signature[2] and signature[3], checkedBy and checkedOn. A change in either order
  // must be made in both.
  std::string* const signature[] = {&s.preparedBy, &s.preparedOn, &s.checkedBy,
                                    &s.checkedOn,  &s.approvedBy, &s.approvedOn};
  for (size_t i = 0; i < presentation::kSignatureKeys.size(); ++i) {
    if (name == presentation::kSignatureKeys[i].Name) return signature[2 * i];
    if (name == presentation::kSignatureKeys[i].Date) return signature[2 * i + 1];
  }
  return nullptr;
}

}  // namespace

void FillPart(storage::Part& part, const calc::TCalcRequest& request,
              const OperationTexts& operation) {
  // Only the inputs start afresh; a record field that the operation does not name keeps the value
  // the part came with.
  part.inputs.clear();
  // A record field takes its text even when empty, so clearing a signature clears it in the part.
  // Names that are other part columns or main window inputs are passed over, as the caller or the
  // request supplies those.
  for (const auto& [name, text] : operation) {
    if (std::string* field = RecordField(part, name))
      *field = text;
    else if (!presentation::IsPartColumn(name) && !presentation::IsMainWindowInput(name) &&
             !text.empty())
      part.inputs[name] = text;
  }
  const std::pair<const char*, const std::string*> main[] = {{key::kTeeth, &request.TeethText},
                                                             {key::kHelix, &request.HelixAngleText},
                                                             {key::kModule, &request.ModuleText},
                                                             {key::kFeed, &request.FeedText},
                                                             {key::kVariant, &request.VariantText}};
  part.inputs[key::kGear] = GearWord(request.GearIndex);
  for (const auto& [name, text] : main)
    if (!text->empty()) part.inputs[name] = *text;
  // This must come last, since it reads the inputs just filled in; it also replaces the piece time
  // the part had before.
  part.pieceTime = presentation::PartPieceTime(part.inputs, request.DecimalPoint);
}

calc::TCalcRequest RequestOf(const storage::Part& part, char point) {
  const auto text = [&](const char* name) {
    // An input that is absent reads as an empty text, the counterpart of FillPart leaving empty
    // texts out.
    const auto found = part.inputs.find(name);
    return found == part.inputs.end() ? std::string() : found->second;
  };
  calc::TCalcRequest request;
  const std::string gear = text(key::kGear);
  // The gear word may be in English or Russian. If neither reading knows it, type stays empty, the
  // comparison below fails and the index is 0, as for spur.
  std::optional<calc::TGearType> type = presentation::GearTypeFromWord(gear, Language::English);
  if (!type) type = presentation::GearTypeFromWord(gear, Language::Russian);
  request.GearIndex = type == calc::gtHelical ? 1 : 0;
  request.TeethText = text(key::kTeeth);
  request.HelixAngleText = text(key::kHelix);
  request.ModuleText = text(key::kModule);
  request.FeedText = text(key::kFeed);
  request.VariantText = text(key::kVariant);
  request.DecimalPoint = point;
  return request;
}

OperationTexts OperationOf(const storage::Part& part) {
  OperationTexts texts;
  for (const auto& [name, text] : presentation::WrittenPartTexts(part.inputs))
    if (!presentation::IsMainWindowInput(name)) texts[name] = text;
  // RecordField hands out pointers to change through, so it is given a copy; the texts are copied
  // out before it goes.
  storage::Part record = part;
  for (const char* name : presentation::kPartColumns)
    if (const std::string* field = RecordField(record, name)) texts[name] = *field;
  // Set last, so the record's own four fields win over any input kept under the same key.
  texts[key::kDesignation] = part.designation;
  texts[key::kName] = part.name;
  texts[key::kMaterial] = part.material;
  texts[key::kMachine] = part.machine;
  return texts;
}

std::optional<double> PieceTimeOf(const calc::TCalcRequest& request,
                                  const std::map<std::string, std::string>& inputs) {
  // Works on a copy, so the caller's inputs stay as they are. The request's five texts replace
  // those in the copy even when empty, where FillPart would leave them out: a cleared feed must
  // not fall back to the feed in inputs.
  presentation::PartTexts texts = inputs;
  texts[key::kGear] = GearWord(request.GearIndex);
  for (const auto& [name, text] :
       {std::pair{key::kTeeth, &request.TeethText}, std::pair{key::kHelix, &request.HelixAngleText},
        std::pair{key::kModule, &request.ModuleText}, std::pair{key::kFeed, &request.FeedText},
        std::pair{key::kVariant, &request.VariantText}})
    texts[name] = *text;
  return presentation::PartPieceTime(texts, request.DecimalPoint);
}

presentation::EquipmentChoices EquipmentOf(storage::Library& library) {
  // The entries are filled by position, so the order of the values must follow the members of the
  // choices' types; many neighbours are alike in kind, and a swap could go unnoticed. A storage
  // fault passes through to the caller.
  presentation::EquipmentChoices choices;
  for (const storage::Hob& h : library.Hobs())
    choices.hobs.push_back({h.designation, h.outsideDiameter, h.starts, h.hand, h.usableLength,
                            h.gashes, h.axialPitch, h.toolLife, h.sharpenings, h.price,
                            h.sharpeningCost});
  for (const storage::Machine& m : library.Machines())
    choices.machines.push_back(
        {m.name,
         {m.largestModule, m.largestBlankDiameter, m.axialStroke, m.helixSwivel, m.hobSpeedMin,
          m.hobSpeedMax, m.speedSteps, m.feedSteps},
         m.rapidRate});
  return choices;
}

presentation::EquipmentChoices LoadEquipment(const storage::Location& location,
                                             presentation::Language language) {
  try {
    // The library is opened for this one read and closed on return, which is enough because the
    // choices are returned by value.
    const std::unique_ptr<storage::Library> library = storage::Library::Open(location);
    return EquipmentOf(*library);
  } catch (const storage::Error& error) {
    // The fault goes out with both lists empty, not with a half-read set.
    presentation::EquipmentChoices none;
    none.fault = presentation::LibraryErrorText(error, language);
    return none;
  }
}
