// The browser edition's door into the calculation core: each function takes the page's texts,
// decimal separator and language ("ru" or "en"), asks the core, and hands back plain JavaScript
// objects. Nothing is calculated here; numbers pass through as the core's doubles, and texts as
// the core and the presentation library write them, the same figures in either language.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/fault.h"
#include "calc/all_variants.h"
#include "calc/calc.h"
#include "calc/machining_time.h"
#include "calc/variants.h"
#include "presentation/setup_sheet.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"
#include "presentation/variant_table.h"
#include "web/binding/page_data.h"

namespace {

using emscripten::val;

using presentation::Language;

// Exposes the calculation core to JavaScript through embind. The bound functions take the page's
// texts, let the core convert and calculate, and pack the results into plain objects. A single
// calculation hands its whole request to the core, while the views that compare variants first go
// through Convert and read its inputs only if Usable is set. Failures travel as fields of the
// returned object, written by SetFault, or as separate range and time errors. No state is kept
// between calls.
const char* FaultName(calc::TFaultKind kind) {
  switch (kind) {
    case calc::TFaultKind::None:
      return "none";
    case calc::TFaultKind::Input:
      return "input";
    case calc::TFaultKind::ZeroDivide:
      return "zeroDivide";
    case calc::TFaultKind::Overflow:
      return "overflow";
    case calc::TFaultKind::InvalidOp:
      return "invalidOp";
  }
  return "none";
}

// The switch has no default, so a compiler can warn when a new enumerator lacks a name; a value
// outside the enum falls through to the last return.
const char* FieldName(calc::TInputField field) {
  switch (field) {
    case calc::TInputField::None:
      return "";
    case calc::TInputField::Teeth:
      return "edt2";
    case calc::TInputField::HelixAngle:
      return "edt3";
    case calc::TInputField::Module:
      return "edt4";
    case calc::TInputField::Feed:
      return "edt6";
    case calc::TInputField::Variant:
      return "variant";
  }
  return "";
}

// Only the exact text "," selects the comma; anything else, such as ";" or ",,", means the point.
char Point(const std::string& point) {
  return point == "," ? ',' : '.';
}

// The six texts share one type, so the compiler cannot notice two swapped arguments; callers must
// keep this order. The numbers stay text here, and the core converts them.
calc::TCalcRequest Request(int gearIndex, const std::string& teeth, const std::string& helix,
                           const std::string& module, const std::string& feed,
                           const std::string& variant, const std::string& point) {
  calc::TCalcRequest request;
  request.GearIndex = gearIndex;
  request.TeethText = teeth;
  request.HelixAngleText = helix;
  request.ModuleText = module;
  request.FeedText = feed;
  request.VariantText = variant;
  request.DecimalPoint = Point(point);
  return request;
}

val InputObject(const calc::TPlungeInput& input) {
  val object = val::object();
  object.set("teeth", input.Teeth);
  unsigned ignored = 0;  // m and beta1 as the nearest JavaScript numbers
  object.set("helix", calc::ExtendedToDouble(input.HelixAngle, ignored));
  object.set("module", calc::ExtendedToDouble(input.Module, ignored));
  object.set("feed", input.Feed);
  object.set("feedText", calc::FormatResultText(input.Feed, '.', false));
  object.set("variant", input.VariantNo);
  return object;
}

// The outcome's common part: the fault, the message, and the error report's text for a fault.
void SetFault(val& object, calc::TFaultKind kind, Language language) {
  object.set("fault", FaultName(kind));
  object.set("message", web::FaultMessage(kind, language));
  object.set("report", kind == calc::TFaultKind::None || kind == calc::TFaultKind::Input
                           ? std::string()
                           : base::WithFullStop(presentation::FaultText(kind)));
}

// One calculation, as the calculate command does it.
val Calculate(int gearIndex, const std::string& teeth, const std::string& helix,
              const std::string& module, const std::string& feed, const std::string& variant,
              const std::string& point, const std::string& languageCode) {
  const calc::TCalcOutcome outcome =
      calc::Calculate(Request(gearIndex, teeth, helix, module, feed, variant, point));
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  SetFault(object, outcome.Fault, language);
  object.set("badField", FieldName(outcome.BadField));
  object.set("gear", static_cast<int>(outcome.GearType));
  object.set("input", InputObject(outcome.Input));
  object.set("los", outcome.Los);
  object.set("agrees",
             calc::FeedSignMatches(outcome.GearType, outcome.Input.VariantNo, outcome.Input.Feed));
  object.set("text", outcome.Succeeded() ? web::ResultText(outcome.Los, Point(point), language)
                                         : std::string());
  return object;
}

// The same request's texts converted as the calculate command converts them, for the views
// that compare variants; fault "none" with the inputs, or the request's own fault.
struct TConverted {
  // Convert fills only the gear type, the inputs, the fault and the message; the other members
  // keep their initial values.
  calc::TCalcOutcome Outcome;
  // True only once the conversion has returned without throwing; callers test it before they
  // calculate with Outcome.Input.
  bool Usable = false;
};

TConverted Convert(int gearIndex, const std::string& teeth, const std::string& helix,
                   const std::string& module, const std::string& feed, const std::string& point) {
  TConverted converted;
  converted.Outcome.GearType = gearIndex == 0 ? calc::gtSpur : calc::gtHelical;
  try {
    converted.Outcome.Input = calc::ConvertInputs(teeth, helix, module, feed, Point(point));
    converted.Usable = true;
  } catch (const calc::EConvertError&) {
    converted.Outcome.Fault = calc::TFaultKind::Input;
  } catch (const calc::EMathError& fault) {
    converted.Outcome.Fault = calc::FaultKindOf(fault);
  }
  return converted;
}

// The rows of every variant of all (of a request whose texts converted), as allVariants hands
// them.
val VariantRows(const calc::TAllVariants& all, char point, Language language) {
  val rows = val::array();
  for (const calc::TVariantOutcome& row : all.Rows) {
    val item = val::object();
    item.set("variant", row.VariantNo);
    item.set("ok", row.Succeeded);
    item.set("los", row.Los);
    item.set("text", row.Succeeded ? web::ResultText(row.Los, point, language)
                                   : base::WithFullStop(row.Text));
    item.set("shortest", row.Shortest);
    item.set("agrees", row.FeedSignMatches);
    rows.call<void>("push", item);
  }
  return rows;
}

// The common part of a request's outcome for the views that compare variants: the fault, the
// gear type and the inputs.
val ComparisonObject(const TConverted& converted, Language language) {
  val object = val::object();
  SetFault(object, converted.Outcome.Fault, language);
  object.set("gear", static_cast<int>(converted.Outcome.GearType));
  object.set("input", InputObject(converted.Outcome.Input));
  return object;
}

// Every variant of the gear type side by side, the shortest marked.
val AllVariants(int gearIndex, const std::string& teeth, const std::string& helix,
                const std::string& module, const std::string& feed, const std::string& point,
                const std::string& languageCode) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  const Language language = web::PageLanguage(languageCode);
  val object = ComparisonObject(converted, language);
  object.set("rows", converted.Usable
                         ? VariantRows(calc::CalcAllVariants(converted.Outcome.GearType,
                                                             converted.Outcome.Input, Point(point)),
                                       Point(point), language)
                         : val::array());
  return object;
}

// The range is half-open: end points just past the last number, and equal pointers give an empty
// array.
val Numbers(const int32_t* begin, const int32_t* end) {
  val list = val::array();
  for (const int32_t* n = begin; n != end; ++n) list.call<void>("push", *n);
  return list;
}

// A template, so that the spur and helical lists may be containers of different types, as long as
// each yields TFormulaPair elements.
template <typename Pairs>
val PairList(const Pairs& pairs) {
  val list = val::array();
  for (const calc::TFormulaPair& pair : pairs) {
    val item = val::object();
    item.set("first", pair.First);
    item.set("second", pair.Second);
    item.set("formula", std::string(pair.Formula));
    list.call<void>("push", item);
  }
  return list;
}

// The variant lists, the formula pairs, the set-up of each helical variant in words and the
// gear names.
val Variants(const std::string& languageCode) {
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  object.set("spur", Numbers(calc::SpurVariants.data(),
                             calc::SpurVariants.data() + calc::SpurVariants.size()));
  object.set("helical", Numbers(calc::HelicalVariants.data(),
                                calc::HelicalVariants.data() + calc::HelicalVariants.size()));
  object.set("spurPairs", PairList(calc::SpurFormulas));
  object.set("helicalPairs", PairList(calc::HelicalFormulas));
  val setups = val::object();
  for (const int32_t number : calc::HelicalVariants) {
    const presentation::ShownSetup words = web::SetupWords(number, language);
    val item = val::object();
    item.set("rotation", words.Rotation);
    item.set("feed", words.Feed);
    item.set("k0", words.K0);
    item.set("k1", words.K1);
    item.set("cut", words.Cut);
    item.set("los", words.Los);
    setups.set(std::to_string(number), item);
  }
  object.set("helicalSetups", setups);
  val gears = val::array();
  gears.call<void>("push", web::GearName(calc::gtSpur, language));
  gears.call<void>("push", web::GearName(calc::gtHelical, language));
  object.set("gearNames", gears);
  return object;
}

// A missing key reads as undefined and gives an empty string, and so does a value of another type:
// the number 12 is not turned into "12".
std::string Text(const val& object, const char* key) {
  const val value = object[key];
  return value.isString() ? value.as<std::string>() : std::string();
}

// The time fields of the page (byHobSpeed, and the keys of the time inputs' description:
// faceWidth, overrun, starts, hobSpeed, cuttingSpeed, hobDiameter) as the time calculation's
// request.
calc::TTimeRequest TimeRequest(const val& fields, const std::string& point) {
  calc::TTimeRequest request;
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs())
    *request.FieldText(input.Field) = Text(fields, input.PageKey);
  request.SpeedSource = fields["byHobSpeed"].as<bool>() ? calc::THobSpeedSource::HobSpeed
                                                        : calc::THobSpeedSource::CuttingSpeed;
  request.DecimalPoint = Point(point);
  return request;
}

// The feed range the plot starts with for a request's inputs.
val DefaultRange(int gearIndex, const std::string& teeth, const std::string& helix,
                 const std::string& module, const std::string& feed, const std::string& point) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  val object = val::object();
  // Runs even when the conversion failed, but the lines below then discard the range. This result
  // has no fault entry, so unusable inputs show only as two empty strings.
  const web::TRange range = web::DefaultRange(converted.Outcome.Input.Feed, Point(point));
  object.set("from", converted.Usable ? range.From : std::string());
  object.set("to", converted.Usable ? range.To : std::string());
  return object;
}

// The working stroke and main time of every variant for the request's inputs and the time
// fields (faceWidth, overrun, starts, byHobSpeed, hobSpeed, cuttingSpeed, hobDiameter).
val MachiningTime(int gearIndex, const std::string& teeth, const std::string& helix,
                  const std::string& module, const std::string& feed, const std::string& point,
                  const val& fields, const std::string& languageCode) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  SetFault(object, converted.Outcome.Fault, language);
  val errors = val::object();
  object.set("fieldErrors", errors);
  object.set("ok", false);
  object.set("rows", val::array());
  if (!converted.Usable) return object;

  const calc::TTimeInputs inputs = calc::ConvertTimeInputs(TimeRequest(fields, point));
  for (const calc::TTimeFieldError& error : inputs.Errors)
    errors.set(presentation::FindTimeInput(error.Field)->PageKey,
               presentation::TimeFieldErrorText(error, language));
  if (!inputs.Succeeded()) return object;

  const calc::TPlungeInput& input = converted.Outcome.Input;
  const calc::TAllVariants all =
      calc::CalcAllVariants(converted.Outcome.GearType, input, Point(point));
  const calc::TAllVariantTimes times = calc::CalcAllVariantTimes(input, all, inputs.Input);
  val rows = val::array();
  for (size_t i = 0; i < all.Rows.size(); ++i) {
    const calc::TVariantOutcome& row = all.Rows[i];
    const calc::TMachiningTime& time = times.Rows[i];
    val item = val::object();
    item.set("variant", row.VariantNo);
    item.set("losOk", row.Succeeded);
    item.set("losText", row.Succeeded ? web::ResultText(row.Los, Point(point), language)
                                      : base::WithFullStop(row.Text));
    const std::string fault = presentation::TimeFaultText(time, language);
    item.set("strokeText", time.HasStroke()
                               ? presentation::StrokeText(time.Stroke, Point(point), language)
                               : base::WithFullStop(fault));
    item.set("timeOk", time.Succeeded());
    item.set("timeText", time.Succeeded()
                             ? presentation::TimeText(time.Time, Point(point), language)
                             : (time.HasStroke() ? fault : std::string()));
    item.set("minSecText", time.Succeeded() ? calc::FormatMinSecText(time.Time) : std::string());
    item.set("shortest", static_cast<bool>(times.Shortest[i]));
    rows.call<void>("push", item);
  }
  object.set("rows", rows);
  object.set("ok", true);
  object.set("hobSpeedText",
             presentation::HobSpeedText(inputs.Input.HobSpeed, Point(point), language));
  return object;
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
      return "mark";
  }
  return "text";
}

const char* NoteName(presentation::SheetNoteKind kind) {
  switch (kind) {
    case presentation::SheetNoteKind::FeedSignDisagrees:
      return "feedSignDisagrees";
    case presentation::SheetNoteKind::TimeFieldError:
      return "timeFieldError";
    case presentation::SheetNoteKind::TimeSource:
      return "timeSource";
    case presentation::SheetNoteKind::SingleCut:
      return "singleCut";
    case presentation::SheetNoteKind::OperationFieldError:
      return "operationFieldError";
    case presentation::SheetNoteKind::OperationNote:
      return "operationNote";
  }
  return "";
}

val Strings(const std::vector<std::string>& texts) {
  val list = val::array();
  for (const std::string& text : texts) list.call<void>("push", text);
  return list;
}

// A caption with its value: label, value, kind ("text", "figure", "fault", "missing", "mark")
// and joint ("colon" for "label: value", "equals" for "label = value").
val FieldObject(const presentation::LabelValue& field) {
  val object = val::object();
  object.set("label", field.Label);
  object.set("value", field.Value);
  object.set("kind", KindName(field.Kind));
  object.set("joint", field.Joint == presentation::Join::Equals ? "equals" : "colon");
  return object;
}

val SectionObject(const presentation::SheetSection& section) {
  val object = val::object();
  object.set("heading", section.Heading);
  val fields = val::array();
  for (const presentation::LabelValue& field : section.Fields)
    fields.call<void>("push", FieldObject(field));
  object.set("fields", fields);
  return object;
}

val NoteList(const std::vector<presentation::SheetNote>& notes) {
  val list = val::array();
  for (const presentation::SheetNote& note : notes) {
    val item = val::object();
    item.set("kind", NoteName(note.Kind));
    item.set("text", note.Text);
    list.call<void>("push", item);
  }
  return list;
}

// The sketch's parameters, null for none: the variant, the hob's sense of rotation, the signs of
// the feed and of the hands (+1 right, -1 left), and its words.
val SketchObject(const presentation::SheetSketch& sketch) {
  if (sketch.Variant == 0) return val::null();
  val object = val::object();
  object.set("variant", sketch.Variant);
  object.set("clockwise", sketch.Rotation == calc::THobRotation::Clockwise);
  object.set("feedSign", sketch.FeedSign);
  object.set("k0", sketch.K0);
  object.set("k1", sketch.K1);
  object.set("feedSignText", sketch.FeedSignText);
  object.set("cutFrom", sketch.CutFrom);
  object.set("cutTo", sketch.CutTo);
  return object;
}

val TableObject(const presentation::SheetTable& table) {
  val object = val::object();
  object.set("columns", Strings(table.Columns));
  val rows = val::array();
  for (const presentation::SheetTableRow& row : table.Rows) {
    val item = val::object();
    item.set("variant", row.Variant);
    item.set("shortest", row.Shortest);
    item.set("disagrees", row.Disagrees);
    val cells = val::array();
    for (const presentation::SheetTableCell& cell : row.Cells) {
      val c = val::object();
      c.set("text", cell.Text);
      c.set("kind", KindName(cell.Kind));
      c.set("span", cell.Span);
      cells.call<void>("push", c);
    }
    item.set("cells", cells);
    rows.call<void>("push", item);
  }
  object.set("rows", rows);
  return object;
}

// The set-up sheet of a request, the desktop's document (presentation::MakeSetupSheet) as plain
// objects: texts the form's texts of the request (gear, teeth, helix, module, feed, variant), or
// null for none; time the time fields as machiningTime takes them; part its four fields
// (designation, name, material, machine); date year, month and day. "calculated" is false for
// no request or texts that do not convert: then only the title, the date and the part are set.
val SetupSheet(const val& texts, const std::string& point, const val& timeFields, const val& part,
               const val& date, const std::string& languageCode) {
  const Language language = web::PageLanguage(languageCode);
  const presentation::SheetPart sheetPart{Text(part, "designation"), Text(part, "name"),
                                          Text(part, "material"), Text(part, "machine")};
  const presentation::SheetDate day{date["year"].as<int>(), date["month"].as<int>(),
                                    date["day"].as<int>()};
  web::TRequestSheet made;
  if (texts.isNull() || texts.isUndefined()) {
    made = web::BlankSheet(sheetPart, day, language);
  } else {
    made = web::RequestSheet(
        Request(texts["gear"].as<int>(), Text(texts, "teeth"), Text(texts, "helix"),
                Text(texts, "module"), Text(texts, "feed"), Text(texts, "variant"), point),
        TimeRequest(timeFields, point), sheetPart, day, HOBCALC_VERSION, language);
  }
  const presentation::SetupSheet& sheet = made.Sheet;
  val object = val::object();
  object.set("calculated", made.Calculated);
  object.set("title", sheet.Title);
  object.set("date", FieldObject(sheet.Date));
  object.set("part", SectionObject(sheet.Part));
  if (!made.Calculated) return object;
  object.set("gear", SectionObject(sheet.Gear));
  object.set("variant", sheet.Variant);
  object.set("setup", SectionObject(sheet.Setup));
  object.set("sketch", SketchObject(sheet.Sketch));
  object.set("warnings", NoteList(sheet.Warnings));
  object.set("results", SectionObject(sheet.Results));
  object.set("formulas", Strings(sheet.Formulas));
  object.set("timeInputs", SectionObject(sheet.TimeInputs));
  object.set("timeErrors", NoteList(sheet.TimeErrors));
  object.set("notes", NoteList(sheet.Notes));
  object.set("table", TableObject(sheet.Table));
  object.set("footer", sheet.Footer);
  return object;
}

// The page's texts in a language, under the names of their ids; without the desktop's access
// key marks.
val Texts(const std::string& languageCode) {
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  for (const web::TPageText& text : web::PageTexts())
    object.set(text.Key, presentation::Caption(text.Id, language));
  return object;
}

}  // namespace

EMSCRIPTEN_BINDINGS(hobcalc) {
  emscripten::function("texts", &Texts);
  emscripten::function("calculate", &Calculate);
  emscripten::function("allVariants", &AllVariants);
  emscripten::function("variants", &Variants);
  emscripten::function("defaultRange", &DefaultRange);
  emscripten::function("machiningTime", &MachiningTime);
  emscripten::function("setupSheet", &SetupSheet);
  emscripten::function("decimalText", &web::DecimalText);
}

// The variant table, the time tab and the feed plot as the desktop shows them: the presentation
// library's models, handed over as they are. Every figure a model holds as a number passes as
// the core's double.
namespace {

const char* AlignmentName(presentation::Alignment alignment) {
  switch (alignment) {
    case presentation::Alignment::Left:
      return "left";
    case presentation::Alignment::Centre:
      return "centre";
    case presentation::Alignment::Right:
      return "right";
  }
  return "left";
}

const char* ColumnName(presentation::VariantColumn column) {
  using presentation::VariantColumn;
  switch (column) {
    case VariantColumn::Variant:
      return "variant";
    case VariantColumn::Los:
      return "los";
    case VariantColumn::Shortest:
      return "shortest";
    case VariantColumn::Formula:
      return "formula";
    case VariantColumn::Rotation:
      return "rotation";
    case VariantColumn::Feed:
      return "feed";
    case VariantColumn::HobHand:
      return "hobHand";
    case VariantColumn::GearHand:
      return "gearHand";
    case VariantColumn::Sequence:
      return "sequence";
    case VariantColumn::LosVector:
      return "losVector";
    case VariantColumn::Stroke:
      return "stroke";
    case VariantColumn::Time:
      return "time";
    case VariantColumn::MinSec:
      return "minSec";
    case VariantColumn::ShortestTime:
      return "shortestTime";
  }
  return "";
}

// A number, or null where there is none.
val Maybe(const std::optional<double>& value) {
  return value ? val(*value) : val::null();
}

// [{kind, header, hint, headerAlign, cellAlign}]
val ColumnList(const presentation::VariantTable& table) {
  val columns = val::array();
  for (const presentation::TableColumn& column : table.Columns) {
    val item = val::object();
    item.set("kind", ColumnName(column.Kind));
    item.set("header", column.Header);
    item.set("hint", column.Hint);
    item.set("headerAlign", AlignmentName(column.HeaderAlignment));
    item.set("cellAlign", AlignmentName(column.CellAlignment));
    columns.call<void>("push", item);
  }
  return columns;
}

// {columns, rows: [{variant, shortest, greyed, cells: [{text, hint, fault, value}]}], legend}
val TableObject(const presentation::VariantTable& table) {
  val rows = val::array();
  for (const presentation::TableRow& row : table.Rows) {
    val item = val::object();
    item.set("variant", row.VariantNo);
    item.set("shortest", row.Shortest);
    item.set("greyed", row.Greyed);
    val cells = val::array();
    for (const presentation::TableCell& cell : row.Cells) {
      val shown = val::object();
      shown.set("text", cell.Text);
      shown.set("hint", cell.Hint);
      shown.set("fault", cell.Fault);
      shown.set("value", Maybe(cell.Value));
      cells.call<void>("push", shown);
    }
    item.set("cells", cells);
    rows.call<void>("push", item);
  }
  val object = val::object();
  object.set("columns", ColumnList(table));
  object.set("rows", rows);
  object.set("legend", table.Legend);
  return object;
}

// allVariants' outcome, with the table as the desktop shows it (table) and the inputs it
// belongs to (caption) once the texts converted; each variant worked out once for both.
val VariantTable(int gearIndex, const std::string& teeth, const std::string& helix,
                 const std::string& module, const std::string& feed, const std::string& point,
                 const std::string& languageCode) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  const Language language = web::PageLanguage(languageCode);
  val object = ComparisonObject(converted, language);
  if (!converted.Usable) {
    object.set("rows", val::array());
    return object;
  }
  const calc::TGearType gear = converted.Outcome.GearType;
  const calc::TAllVariants all = calc::CalcAllVariants(gear, converted.Outcome.Input, Point(point));
  object.set("rows", VariantRows(all, Point(point), language));
  object.set("caption",
             presentation::InputsCaption(gear, converted.Outcome.Input, Point(point), language));
  object.set("table", TableObject(presentation::MakeVariantTable(gear, all, nullptr, Point(point),
                                                                 language)));
  return object;
}

// The columns whose cells follow the request: Los and the mark of the shortest. Every other
// cell shows its variant's text, the same for every request; its tooltip too, unless the row
// is greyed, when every cell but the mark's has the row's note.
bool FollowsRequest(presentation::VariantColumn kind) {
  return kind == presentation::VariantColumn::Los || kind == presentation::VariantColumn::Shortest;
}

// What the table of a gear type shows for every request, in a language: {columns, legend, rows:
// [{variant, cells: [{text, hint}]}]}, the cells of Los and of the mark empty and each
// tooltip that of a row not greyed. variantFigures gives the rest.
val VariantTableTexts(int gearIndex, const std::string& languageCode) {
  const calc::TGearType gear = gearIndex == 0 ? calc::gtSpur : calc::gtHelical;
  // Rows that succeeded, agree with S and are not the shortest: only the variant's own texts.
  calc::TAllVariants all;
  const auto add = [&all](const auto& numbers) {
    for (const int32_t number : numbers) {
      calc::TVariantOutcome row;
      row.VariantNo = number;
      row.Succeeded = true;
      row.Los = 1.0;
      all.Rows.push_back(row);
    }
  };
  if (gear == calc::gtSpur)
    add(calc::SpurVariants);
  else
    add(calc::HelicalVariants);
  const presentation::VariantTable table =
      presentation::MakeVariantTable(gear, all, nullptr, '.', web::PageLanguage(languageCode));
  val object = val::object();
  object.set("columns", ColumnList(table));
  object.set("legend", table.Legend);
  val rows = val::array();
  for (const presentation::TableRow& row : table.Rows) {
    val item = val::object();
    item.set("variant", row.VariantNo);
    val cells = val::array();
    for (size_t c = 0; c < row.Cells.size(); ++c) {
      const bool follows = FollowsRequest(table.Columns[c].Kind);
      val cell = val::object();
      cell.set("text", follows ? std::string() : row.Cells[c].Text);
      cell.set("hint", follows ? std::string() : row.Cells[c].Hint);
      cells.call<void>("push", cell);
    }
    item.set("cells", cells);
    rows.call<void>("push", item);
  }
  object.set("rows", rows);
  return object;
}

// JSON's text of a string and of a number (null for none, or for a figure JSON cannot write);
// 17 significant digits read back as the same double.
void AppendJson(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendJson(std::string& out, const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) {
    out += "null";
    return;
  }
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.17g", *value);
  out += digits;
}

void AppendJson(std::string& out, bool value) {
  out += value ? "true" : "false";
}

// Of variantTable's outcome what follows the request, each variant worked out once, as the
// text of a JSON object (one text crosses to the page, not a value for each field): the fault,
// message, report, gear and caption, and per row {variant, shortest, greyed, note (the tooltip
// of every cell but the mark's on a greyed row, else empty), los, fault, value (the cell of
// Los: its text, whether it is a fault, its figure or null), mark, markHint (the cell of the
// mark)}.
std::string VariantFigures(int gearIndex, const std::string& teeth, const std::string& helix,
                           const std::string& module, const std::string& feed,
                           const std::string& point, const std::string& languageCode) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  const Language language = web::PageLanguage(languageCode);
  const calc::TFaultKind kind = converted.Outcome.Fault;
  std::string out = "{\"fault\":";
  AppendJson(out, std::string(FaultName(kind)));
  out += ",\"message\":";
  AppendJson(out, web::FaultMessage(kind, language));
  out += ",\"report\":";
  AppendJson(out, kind == calc::TFaultKind::None || kind == calc::TFaultKind::Input
                      ? std::string()
                      : base::WithFullStop(presentation::FaultText(kind)));
  out += ",\"gear\":";
  out += std::to_string(static_cast<int>(converted.Outcome.GearType));
  out += ",\"rows\":[";
  if (converted.Usable) {
    const calc::TGearType gear = converted.Outcome.GearType;
    const calc::TPlungeInput& input = converted.Outcome.Input;
    const calc::TAllVariants all = calc::CalcAllVariants(gear, input, Point(point));
    const presentation::VariantTable table =
        presentation::MakeVariantTable(gear, all, nullptr, Point(point), language);
    size_t los = 0;
    size_t mark = 0;
    for (size_t c = 0; c < table.Columns.size(); ++c) {
      if (table.Columns[c].Kind == presentation::VariantColumn::Los) los = c;
      if (table.Columns[c].Kind == presentation::VariantColumn::Shortest) mark = c;
    }
    for (size_t r = 0; r < table.Rows.size(); ++r) {
      const presentation::TableRow& row = table.Rows[r];
      const presentation::TableCell& losCell = row.Cells[los];
      const presentation::TableCell& markCell = row.Cells[mark];
      out += r ? ",{\"variant\":" : "{\"variant\":";
      out += std::to_string(row.VariantNo);
      out += ",\"shortest\":";
      AppendJson(out, row.Shortest);
      out += ",\"greyed\":";
      AppendJson(out, row.Greyed);
      out += ",\"note\":";
      AppendJson(out, row.Greyed ? losCell.Hint : std::string());
      out += ",\"los\":";
      AppendJson(out, losCell.Text);
      out += ",\"fault\":";
      AppendJson(out, losCell.Fault);
      out += ",\"value\":";
      AppendJson(out, losCell.Value);
      out += ",\"mark\":";
      AppendJson(out, markCell.Text);
      out += ",\"markHint\":";
      AppendJson(out, markCell.Hint);
      out += '}';
    }
    out += "],\"caption\":";
    AppendJson(out, presentation::InputsCaption(gear, input, Point(point), language));
  } else {
    out += ']';
  }
  out += '}';
  return out;
}

// machiningTime's outcome, with the time tab as the desktop shows it once the time fields are
// usable: the table of the times (table) and the results for the variant chosen (results:
// stroke, hobSpeed to whole rev/min, hobSpeedExact, time, shortest).
val TimeTab(int gearIndex, const std::string& teeth, const std::string& helix,
            const std::string& module, const std::string& feed, const std::string& point,
            const val& fields, int chosen, const std::string& languageCode) {
  val object = MachiningTime(gearIndex, teeth, helix, module, feed, point, fields, languageCode);
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  if (!converted.Usable) return object;
  const web::TPageTimes times =
      web::PageTimes(converted.Outcome.GearType, converted.Outcome.Input,
                     TimeRequest(fields, point), chosen, web::PageLanguage(languageCode));
  if (!times.Calculated) return object;
  object.set("table", TableObject(times.Table));
  val results = val::object();
  results.set("stroke", times.Results.Stroke);
  results.set("hobSpeed", times.Results.HobSpeed);
  results.set("hobSpeedExact", times.Results.HobSpeedExact);
  results.set("time", times.Results.Time);
  results.set("shortest", times.Results.Shortest);
  object.set("results", results);
  return object;
}

// The plot of Los, or with the time fields (not null) of the main time T_o, against S between
// the feeds FROM and TO: {fault, message, report, rangeError, timeError, plot}. The plot holds
// its texts, its marker of the input's feed (feed: {shown, value, label, colour}), its series
// ({name, label, colour, apart, atFeed}) and their values as uPlot takes them: data, the
// sampled feeds and then a list per series with null where it has no value.
val FeedPlot(int gearIndex, const std::string& teeth, const std::string& helix,
             const std::string& module, const std::string& feed, const std::string& fromText,
             const std::string& toText, const std::string& point, const val& timeFields,
             const std::string& languageCode) {
  const TConverted converted = Convert(gearIndex, teeth, helix, module, feed, point);
  const Language language = web::PageLanguage(languageCode);
  val object = val::object();
  SetFault(object, converted.Outcome.Fault, language);
  object.set("rangeError", std::string());
  object.set("timeError", std::string());
  if (!converted.Usable) return object;
  calc::TTimeInputs time;
  const bool byTime = !timeFields.isNull() && !timeFields.isUndefined();
  if (byTime) {
    time = calc::ConvertTimeInputs(TimeRequest(timeFields, point));
    if (!time.Succeeded()) {
      object.set("timeError", presentation::TimeFieldErrorText(time.Errors.front(), language));
      return object;
    }
  }
  const web::TPagePlot drawn =
      web::PagePlot(converted.Outcome.GearType, converted.Outcome.Input, fromText, toText,
                    Point(point), byTime ? &time.Input : nullptr, language);
  object.set("rangeError", drawn.Refusal);
  if (!drawn.Refusal.empty()) return object;

  const presentation::FeedPlotModel& model = drawn.Plot;
  val plot = val::object();
  plot.set("time", model.Time);
  plot.set("title", model.Title);
  plot.set("feedAxis", model.FeedAxis);
  plot.set("valueAxis", model.ValueAxis);
  val marker = val::object();
  marker.set("shown", model.FeedShown);
  marker.set("value", model.Feed);
  marker.set("label", model.FeedLabel);
  marker.set("colour", web::ColourText(model.FeedColour));
  plot.set("feed", marker);
  val data = val::array();
  val feeds = val::array();
  for (const double f : model.Feeds) feeds.call<void>("push", f);
  data.call<void>("push", feeds);
  val series = val::array();
  for (const presentation::PlotSeries& one : model.Series) {
    val item = val::object();
    item.set("name", one.Name);
    item.set("label", one.Label);
    item.set("colour", web::ColourText(one.Colour));
    item.set("apart", one.Apart);
    item.set("atFeed", one.AtFeedSucceeded ? val(one.AtFeed) : val::null());
    series.call<void>("push", item);
    val values = val::array();
    for (const std::optional<double>& v : one.Values) values.call<void>("push", Maybe(v));
    data.call<void>("push", values);
  }
  plot.set("series", series);
  plot.set("data", data);
  object.set("plot", plot);
  return object;
}

}  // namespace

EMSCRIPTEN_BINDINGS(hobcalc_views) {
  emscripten::function("variantTable", &VariantTable);
  emscripten::function("variantTableTexts", &VariantTableTexts);
  emscripten::function("variantFigures", &VariantFigures);
  emscripten::function("timeTab", &TimeTab);
  emscripten::function("feedPlot", &FeedPlot);
}
