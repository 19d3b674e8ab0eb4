// The whole hobbing operation for the page (calc/operation.h): the form of its sections, the
// operation of a request with the results, the notes and the set-up sheet's block, and the
// sheet's signature block. As the rest of the binding, it calculates nothing and spells
// nothing: the core's figures in the presentation library's words, as plain JavaScript objects.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>

#include "calc/operation.h"
#include "calc/request.h"
#include "presentation/operation_sheet.h"
#include "presentation/operation_texts.h"
#include "web/binding/page_data.h"

namespace {

using emscripten::val;
using presentation::Language;

// Texts pass as std::string, which embind reads as UTF-8 (a const char* it would read as
// Latin-1).

const char* SectionKey(presentation::OperationSection section) {
  using S = presentation::OperationSection;
  switch (section) {
    case S::Hob:
      return "hob";
    case S::Roughing:
      return "roughing";
    case S::Finishing:
      return "finishing";
    case S::Plunge:
      return "plunge";
    case S::Rapids:
      return "rapids";
    case S::PieceTime:
      return "pieceTime";
    case S::Cost:
      break;
  }
  return "cost";
}

const char* KindName(presentation::ValueKind kind) {
  switch (kind) {
    case presentation::ValueKind::Text:
      return "text";
    case presentation::ValueKind::Figure:
      return "figure";
    case presentation::ValueKind::Fault:
      return "fault";
    case presentation::ValueKind::Missing:
      return "missing";
    case presentation::ValueKind::Mark:
      break;
  }
  return "mark";
}

std::string Text(const val& object, const char* key) {
  const val value = object[key];
  return value.isString() ? value.as<std::string>() : std::string();
}

bool Flag(const val& object, const char* key) {
  const val value = object[key];
  return value.isTrue();
}

val Strings(const std::vector<std::string>& texts) {
  val list = val::array();
  for (const std::string& text : texts) list.call<void>("push", text);
  return list;
}

val Line(const presentation::LabelValue& line) {
  val object = val::object();
  object.set("label", line.Label);
  object.set("value", line.Value);
  object.set("kind", KindName(line.Kind));
  return object;
}

val Lines(const std::vector<presentation::LabelValue>& lines) {
  val list = val::array();
  for (const presentation::LabelValue& line : lines) list.call<void>("push", Line(line));
  return list;
}

// The sections of the operation's form in their order, each with its fields: key (the page key
// of presentation::OperationInputs), label and unit, the currency's typed as `currency`.
val OperationForm(const std::string& languageCode, const std::string& currency) {
  const Language language = web::PageLanguage(languageCode);
  val sections = val::array();
  for (size_t s = 0; s < presentation::kOperationSectionCount; ++s) {
    const auto section = static_cast<presentation::OperationSection>(s);
    val fields = val::array();
    for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
      if (input.Section != section) continue;
      val field = val::object();
      field.set("key", input.PageKey);
      field.set("label", std::string(presentation::OperationFieldLabel(input.Field, language)));
      field.set("unit", presentation::OperationFieldUnit(input.Field, language, currency));
      fields.call<void>("push", field);
    }
    val item = val::object();
    item.set("key", SectionKey(section));
    item.set("title", std::string(presentation::OperationSectionTitle(section, language)));
    item.set("fields", fields);
    sections.call<void>("push", item);
  }
  return sections;
}

// The operation of a request: {gear, teeth, helix, module} the texts of the request whose z, β1
// and m it takes, sep its decimal separator, lang; fields the operation's texts under their page
// keys (the roughing cut's variant and feed among them), finishing whether there is a finishing
// cut, roughingByHobSpeed and finishingByHobSpeed each cut's speed source, currency and hob as
// typed. Gives {fault, message} of the gear's texts, fieldErrors (a message under the
// key of each refused field) and errors (the same in field order), ok once every field is
// usable, then sections ({key, title, lines: [{label, value, kind}], warnings}), notes and the
// set-up sheet's block (sheet: {heading, columns, cuts: [[{text, kind}]], fields, notes}).
val Operation(const val& request) {
  const Language language = web::PageLanguage(Text(request, "lang"));
  const char point = Text(request, "sep") == "," ? ',' : '.';
  val object = val::object();
  val errors = val::object();
  val errorList = val::array();
  object.set("fieldErrors", errors);
  object.set("errors", errorList);
  object.set("ok", false);

  calc::TCalcRequest gear;
  gear.GearIndex = request["gear"].as<int>();
  gear.TeethText = Text(request, "teeth");
  gear.HelixAngleText = Text(request, "helix");
  gear.ModuleText = Text(request, "module");
  gear.DecimalPoint = point;
  const calc::TConversion converted = calc::ConvertRequest(gear, calc::TConvertedTexts::GearData);
  // Only an unusable text can stop z, β1 and m.
  object.set("fault", converted.Succeeded() ? "none" : "input");
  object.set("message", web::FaultMessage(converted.Fault, language));
  if (!converted.Succeeded()) return object;
  const calc::TGearType gearType = gear.GearIndex == 0 ? calc::gtSpur : calc::gtHelical;

  calc::TOperationRequest texts;
  const val fields = request["fields"];
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs())
    texts.Text(input.Field) = Text(fields, input.PageKey);
  texts.Finishing = Flag(request, "finishing");
  const auto source = [&](const char* key) {
    return Flag(request, key) ? calc::THobSpeedSource::HobSpeed
                              : calc::THobSpeedSource::CuttingSpeed;
  };
  texts.SpeedSource = {source("roughingByHobSpeed"), source("finishingByHobSpeed")};
  texts.DecimalPoint = point;
  const calc::TOperationInputs inputs = calc::ConvertOperation(texts, gearType);
  for (const calc::TOperationFieldError& error : inputs.Errors) {
    const std::string message = presentation::OperationFieldErrorText(error, language);
    errors.set(presentation::FindOperationInput(error.Field).PageKey, message);
    errorList.call<void>("push", message);
  }
  if (!inputs.Succeeded()) return object;

  const std::string currency = Text(request, "currency");
  const calc::TOperationResult result =
      calc::CalcOperation(gearType, converted.Input, inputs.Input);
  const presentation::OperationResultTexts shown =
      presentation::MakeOperationResults(result, point, language, currency);
  val sections = val::array();
  for (const presentation::OperationResultSection& section : shown.Sections) {
    val item = val::object();
    item.set("key", SectionKey(section.Section));
    item.set("title", std::string(presentation::OperationSectionTitle(section.Section, language)));
    item.set("lines", Lines(section.Lines));
    item.set("warnings", Strings(section.Warnings));
    sections.call<void>("push", item);
  }
  object.set("sections", sections);
  object.set("notes", Strings(shown.Notes));

  const presentation::OperationSheetBlock block = presentation::MakeOperationSheet(
      result, inputs.Input, point, language, currency, Text(request, "hob"));
  val sheet = val::object();
  sheet.set("heading", block.Heading);
  sheet.set("columns", Strings(block.Columns));
  val cuts = val::array();
  for (const auto& row : block.Cuts) {
    val cells = val::array();
    for (const presentation::SheetTableCell& cell : row) {
      val c = val::object();
      c.set("text", cell.Text);
      c.set("kind", KindName(cell.Kind));
      cells.call<void>("push", c);
    }
    cuts.call<void>("push", cells);
  }
  sheet.set("cuts", cuts);
  sheet.set("fields", Lines(block.Fields));
  sheet.set("notes", Strings(block.Notes));
  object.set("sheet", sheet);
  object.set("ok", true);
  return object;
}

// The sheet's signature block for the names and dates typed ([{name, date}] in the order
// prepared, checked, approved): {columns, rows: [{role, name, date}]}.
val SignatureBlock(const val& typed, const std::string& languageCode) {
  std::array<presentation::SignatureEntry, presentation::kSignatureRoleCount> entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    const val entry = typed[i];
    if (entry.isUndefined() || entry.isNull()) continue;
    entries[i] = {Text(entry, "name"), Text(entry, "date")};
  }
  const presentation::SignatureBlock block =
      presentation::MakeSignatureBlock(entries, web::PageLanguage(languageCode));
  val object = val::object();
  object.set("columns", Strings({block.Columns.begin(), block.Columns.end()}));
  val rows = val::array();
  for (const presentation::SignatureRow& row : block.Rows) {
    val item = val::object();
    item.set("role", row.Role);
    item.set("name", row.Name);
    item.set("date", row.Date);
    rows.call<void>("push", item);
  }
  object.set("rows", rows);
  return object;
}

}  // namespace

EMSCRIPTEN_BINDINGS(hobcalc_operation) {
  emscripten::function("operationForm", &OperationForm);
  emscripten::function("operation", &Operation);
  emscripten::function("signatureBlock", &SignatureBlock);
}
