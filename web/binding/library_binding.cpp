// The library of parts as the page has it: the interchange file that the desktop and
// hobcalc-cli write (docs/interchange.md), read and written by the storage library's own code
// (storage/interchange.h) with its rules for every record (storage/records.h), its faults in the
// presentation library's words. The page holds the parts it imported as one such document, which
// this binding writes; it lists them and hands a part's texts to the page's form.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/operation.h"
#include "presentation/catalogue.h"
#include "presentation/library_texts.h"
#include "presentation/operation_texts.h"
#include "presentation/part_inputs.h"
#include "presentation/parts_texts.h"
#include "presentation/words.h"
#include "storage/error.h"
#include "storage/interchange.h"
#include "storage/records.h"
#include "web/binding/page_data.h"

namespace {

using emscripten::val;
using presentation::Language;
using presentation::PartsTextId;

// Texts pass as std::string, which embind reads as UTF-8 from a JavaScript string and as the
// bytes themselves from a Uint8Array (a file as read from the disk).

// Updates a record whose key the list holds, adds one it does not, in the file's order: what an
// import does to the library.
template <typename Record>
void Merge(std::vector<Record>& held, const std::vector<Record>& brought,
           std::string Record::*key) {
  std::map<std::string, size_t> at;
  for (size_t i = 0; i < held.size(); ++i) at[held[i].*key] = i;
  for (const Record& record : brought) {
    const auto found = at.find(record.*key);
    if (found != at.end()) {
      held[found->second] = record;
    } else {
      at[record.*key] = held.size();
      held.push_back(record);
    }
  }
}

storage::Contents Held(const std::string& document) {
  return document.empty() ? storage::Contents() : storage::ReadInterchange(document);
}

// A file imported into what the page holds (held: the document this binding wrote last, or ""
// for nothing): {ok, document, summary, message}. The file is read as hobcalc-cli --import reads
// one: its format and version, the type of every member, every text within 32,767 characters
// and every key given, or nothing of it is taken. document is the merged library as the
// interchange file holds it; summary says what the file brought; message is the fault, with the
// file's name before it when one is given.
val ImportLibrary(const std::string& held, const std::string& bytes, const std::string& name,
                  const std::string& languageCode) {
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  object.set("ok", false);
  const auto fault = [&](const storage::Error& error) {
    object.set("message", (name.empty() ? std::string() : name + ": ") +
                              presentation::LibraryErrorText(error, name, language));
  };
  try {
    const storage::Contents brought = storage::ReadInterchange(bytes);
    storage::CheckContents(brought);
    storage::Contents contents = Held(held);
    Merge(contents.machines, brought.machines, &storage::Machine::name);
    Merge(contents.hobs, brought.hobs, &storage::Hob::designation);
    Merge(contents.parts, brought.parts, &storage::Part::designation);
    object.set("document", storage::WriteInterchange(contents));
    object.set("summary", presentation::TextWith(presentation::TextId::LibraryImported, language,
                                                 {std::to_string(brought.parts.size()),
                                                  std::to_string(brought.hobs.size()),
                                                  std::to_string(brought.machines.size())}));
    object.set("ok", true);
  } catch (const storage::Error& error) {
    fault(error);
  } catch (const std::exception& other) {
    fault(storage::Error(storage::ErrorKind::Engine, other.what()));
  }
  return object;
}

std::string Input(const storage::Part& part, const char* key) {
  return presentation::PartText(part.inputs, key);
}

// The parts of a document the page holds as its list shows them, in the document's order:
// {columns, rows: [[designation, name, material, machine, gear, z, m, β1, variant, Tpc]]}, the
// gear in the page's words and Tpc as stored, with the separator; with the search's caption and
// hint, and the count's pattern (%1 shown of %2).
val PartList(const std::string& document, const std::string& point,
             const std::string& languageCode) {
  const Language language = web::PageLanguage(languageCode);
  val columns = val::array();
  for (PartsTextId id = PartsTextId::ColumnDesignation; id != PartsTextId::ColumnChanged;
       id = static_cast<PartsTextId>(static_cast<size_t>(id) + 1))
    columns.call<void>("push", std::string(presentation::PartsText(id, language)));
  val rows = val::array();
  for (const storage::Part& part : Held(document).parts) {
    const std::string gearWord = Input(part, presentation::part_key::kGear);
    const auto gear = presentation::GearTypeFromWord(gearWord, Language::English);
    val row = val::array();
    for (const std::string& text :
         {part.designation, part.name, part.material, part.machine,
          gear ? std::string(presentation::ShownGearTypeWord(*gear, language)) : gearWord,
          Input(part, presentation::part_key::kTeeth), Input(part, presentation::part_key::kModule),
          Input(part, presentation::part_key::kHelix),
          Input(part, presentation::part_key::kVariant),
          part.pieceTime ? presentation::PieceTimeText(*part.pieceTime, point == "," ? ',' : '.')
                         : std::string()})
      row.call<void>("push", text);
    rows.call<void>("push", row);
  }
  val object = val::object();
  object.set("columns", columns);
  object.set("rows", rows);
  object.set("search", presentation::PartsCaption(PartsTextId::SearchLabel, language));
  object.set("searchHint", presentation::PartsCaption(PartsTextId::SearchHint, language));
  object.set("shown", std::string(presentation::PartsText(PartsTextId::Shown, language)));
  return object;
}

// The text of an operation's field in a part, under its key or its earlier one
// (presentation/part_inputs.h); none when the part holds neither key.
std::optional<std::string> FieldText(const storage::Part& part, calc::TOperationField field) {
  const std::string text = presentation::PartText(part.inputs, field);
  const char* earlier = presentation::EarlierFieldKey(field);
  if (!text.empty() || part.inputs.count(presentation::OperationFieldKey(field)) ||
      (earlier && part.inputs.count(earlier)))
    return text;
  return std::nullopt;
}

// The speed source of a part's cut as the windows read it (presentation::ReadOperation): "hob"
// for n₀, "cutting" for v, "" where the part gives neither speed nor source.
const char* SpeedSource(const storage::Part& part, const calc::TOperationRequest& request,
                        calc::TCut cut) {
  using calc::TCutField;
  const char* sourceKey = cut == calc::TCut::Roughing
                              ? presentation::part_key::kRoughingSpeedSource
                              : presentation::part_key::kFinishingSpeedSource;
  if (request.Text(calc::CutField(cut, TCutField::HobSpeed)).empty() &&
      request.Text(calc::CutField(cut, TCutField::CuttingSpeed)).empty() &&
      Input(part, sourceKey).empty())
    return "";
  return request.SpeedSource[static_cast<size_t>(cut)] == calc::THobSpeedSource::CuttingSpeed
             ? "cutting"
             : "hob";
}

// The decimal separator a part's figures are typed with: "," or "." when they hold only that
// one, "" when none or both.
std::string PointOf(const storage::Part& part) {
  bool comma = false, dot = false;
  for (const auto& [key, text] : part.inputs) {
    if (key == presentation::part_key::kGear) continue;
    comma = comma || text.find(',') != std::string::npos;
    dot = dot || text.find('.') != std::string::npos;
  }
  return comma == dot ? "" : comma ? "," : ".";
}

// The form of the part at `index` (0 for the first) of a document the page holds: the main
// form's {gear (0 spur, 1 helical), teeth, helix, module, feed, variant}, point (PointOf), the
// operation's fields the part holds under the page's keys (fields), each cut's speed source
// (roughingSpeed, finishingSpeed), whether it has a finishing cut (a finishing feed given), and
// the set-up sheet's part fields and signatures; null for no such part.
val PartForm(const std::string& document, int index) {
  using F = calc::TOperationField;
  const storage::Contents contents = Held(document);
  if (index < 0 || static_cast<size_t>(index) >= contents.parts.size()) return val::null();
  const storage::Part& part = contents.parts[static_cast<size_t>(index)];
  val form = val::object();
  const std::string gear = Input(part, presentation::part_key::kGear);
  auto type = presentation::GearTypeFromWord(gear, Language::English);
  if (!type) type = presentation::GearTypeFromWord(gear, Language::Russian);
  form.set("gear", type == calc::gtHelical ? 1 : 0);
  form.set("teeth", Input(part, presentation::part_key::kTeeth));
  form.set("helix", Input(part, presentation::part_key::kHelix));
  form.set("module", Input(part, presentation::part_key::kModule));
  // The main window's variant and feed, which the page's roughing cut takes.
  form.set("variant", Input(part, presentation::part_key::kVariant));
  form.set("feed", Input(part, presentation::part_key::kFeed));
  form.set("point", PointOf(part));

  val fields = val::object();
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    if (input.Field == F::RoughingVariant || input.Field == F::RoughingFeed) continue;
    if (const auto text = FieldText(part, input.Field)) fields.set(input.PageKey, *text);
  }
  form.set("fields", fields);
  const calc::TOperationRequest request =
      presentation::ReadOperation(part.inputs, PointOf(part) == "." ? '.' : ',').Request;
  form.set("roughingSpeed", std::string(SpeedSource(part, request, calc::TCut::Roughing)));
  form.set("finishingSpeed", std::string(SpeedSource(part, request, calc::TCut::Finishing)));
  form.set("finishing", request.Finishing);

  val sheet = val::object();
  sheet.set("designation", part.designation);
  sheet.set("name", part.name);
  sheet.set("material", part.material);
  sheet.set("machine", part.machine);
  form.set("part", sheet);
  const storage::Signature& s = part.signature;
  val signatures = val::array();
  for (const auto& [name, date] :
       {std::pair{&s.preparedBy, &s.preparedOn}, std::pair{&s.checkedBy, &s.checkedOn},
        std::pair{&s.approvedBy, &s.approvedOn}}) {
    val entry = val::object();
    entry.set("name", *name);
    entry.set("date", *date);
    signatures.call<void>("push", entry);
  }
  form.set("signatures", signatures);
  return form;
}

}  // namespace

EMSCRIPTEN_BINDINGS(hobcalc_library) {
  emscripten::function("importLibrary", &ImportLibrary);
  emscripten::function("partList", &PartList);
  emscripten::function("partForm", &PartForm);
}
