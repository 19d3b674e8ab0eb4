/*
 * Builds the setup sheet in two steps: typed facts are calculated first, then put into words in
 * one language. CalculateSheetFacts converts the time inputs and calculates the variants, and
 * their times if the conversion succeeded; the caller adds the part, date, version, signatures
 * and, if wanted, the operation's facts from CalculateSheetOperation. MakeSetupSheet turns these
 * into sections, tables and notes without failing on bad input: a value that could not be
 * calculated becomes a dash or the text of its fault. SheetTexts then flattens a finished sheet
 * into a list of strings.
 */
#include "presentation/setup_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "calc/text.h"
#include "calc/variants.h"
#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"
#include "presentation/variant_setup.h"
#include "presentation/words.h"

namespace presentation {

namespace {

constexpr char kDash[] = "—";
constexpr char kMark[] = "✓";

// A text of the catalogue with its "%1" and "%2" filled.
std::string Filled(TextId id, Language language, std::string_view first,
                   std::string_view second = {}) {
  std::string text = Text(id, language);
  // Both places are always tried, so with one value a "%2" in the text is replaced by nothing
  // rather than left standing.
  for (const auto& [place, value] : {std::pair{"%1", first}, std::pair{"%2", second}})
    if (const size_t at = text.find(place); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string WithUnit(std::string figure, TextId unit, Language language) {
  return figure + ' ' + Text(unit, language);
}

std::string Figure(double value, char point) {
  return calc::FormatResultText(value, point, false);
}

// A typed text without the blanks around it.
std::string Trimmed(const std::string& text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kBlanks);
  // Empty or all-blank text ends here, so the search from the end below always finds a character.
  // For "  12 " first is 2 and the last is 3, which gives a length of 2 and "12".
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

LabelValue Dash(std::string label) {
  return {std::move(label), kDash, ValueKind::Missing};
}

// Los of a variant: the figure with its unit, or the message of its fault.
LabelValue LosValue(const calc::TVariantOutcome& row, char point, Language language) {
  // The label stays empty in both cases: the table uses only the value and its kind, and
  // MakeSetupSheet sets the label itself for the results block.
  if (row.Succeeded)
    return {
        {}, WithUnit(Figure(row.Los, point), TextId::UnitMillimetres, language), ValueKind::Figure};
  return {{}, FaultText(row.Fault), ValueKind::Fault};
}

SheetSection TimeInputsSection(const calc::TTimeRequest& request, Language language) {
  SheetSection section{Caption(TextId::SheetTimeInputs, language), {}};
  const bool fromCuttingSpeed = request.SpeedSource == calc::THobSpeedSource::CuttingSpeed;
  for (const TimeInputDescription& input : TimeInputs()) {
    const bool speedInput = input.Field == calc::TTimeField::HobSpeed;
    const bool cuttingInput = input.Field == calc::TTimeField::CuttingSpeed ||
                              input.Field == calc::TTimeField::HobDiameter;
    // The hob speed is either typed or derived from the cutting speed and the hob diameter. Only
    // the fields of the chosen source are listed, so a leftover text in the other source's fields
    // does not look like an input of the result.
    if ((speedInput && fromCuttingSpeed) || (cuttingInput && !fromCuttingSpeed)) continue;
    // The text is shown as typed, not as converted, so an input that was refused still appears
    // here while its error goes to the sheet's TimeErrors.
    std::string value = Trimmed(*request.FieldText(input.Field));
    if (input.Unit) value += std::string(" ") + Text(*input.Unit, language);
    section.Fields.push_back(
        {TimeFieldSymbol(input.Field, language), std::move(value), ValueKind::Text, Join::Equals});
  }
  return section;
}

// The operation's block: its cuts, its times per stack and per piece, the hob's life and cost,
// and its notes, from the result's own lines (presentation/operation_texts.h).
SheetOperation OperationBlock(const SheetOperationFacts& facts, char point, Language language) {
  SheetOperation block;
  block.On = true;
  block.Heading = Caption(TextId::SheetOperationHeading, language);
  const calc::TOperationRequest& request = facts.Source.Request;
  // Without a result an empty one stands in, so the block keeps its headings and cut rows, with
  // dashes in place of figures, and the notes below tell which fields were refused.
  const calc::TOperationResult result = facts.Result.value_or(calc::TOperationResult{});
  const OperationResultTexts texts =
      MakeOperationResults(result, point, language, facts.Source.Currency);

  block.Cuts.Columns = {Caption(TextId::SheetCutColumn, language),
                        Caption(TextId::SheetVariantColumn, language),
                        "S",
                        "n₀",
                        "v",
                        "L",
                        "Tₒ"};
  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    // The cut's enum value indexes both result.Cuts and request.SpeedSource, so the enum's order
    // and those arrays must stay in step.
    const size_t i = static_cast<size_t>(cut);
    const calc::TCutResult& c = result.Cuts[i];
    // The result knows which cuts were on. Without one the request decides: roughing is always
    // listed and finishing only if asked for, so a refused request with Finishing off still shows
    // one row.
    const bool on = facts.Result ? c.On : cut == calc::TCut::Roughing || request.Finishing;
    if (!on) continue;
    const auto figure = [](std::string text) {
      return SheetTableCell{std::move(text), ValueKind::Figure};
    };
    const SheetTableCell dash{kDash, ValueKind::Missing};
    SheetTableRow row{c.VariantNo.value_or(0), {}, false, !c.FeedSignMatches};
    // The cells from here on follow the order of Cuts.Columns, and each branch below pushes
    // exactly one cell, giving seven cells for seven columns. A value that is absent must push a
    // dash, or the later cells would shift to the left.
    row.Cells.push_back({OperationSectionTitle(
        cut == calc::TCut::Roughing ? OperationSection::Roughing : OperationSection::Finishing,
        language)});
    row.Cells.push_back(c.VariantNo ? figure(std::to_string(*c.VariantNo)) : dash);
    row.Cells.push_back(c.Feed ? figure(WithUnit(Figure(*c.Feed, point),
                                                 TextId::UnitMillimetresPerRevolution, language))
                               : dash);
    row.Cells.push_back(c.HobSpeed ? figure(WholeHobSpeedText(*c.HobSpeed, point, language))
                                   : dash);
    // The cutting speed is read from the converted inputs, not from the result, and is shown only
    // if this cut's hob speed came from it. If n₀ was typed, v stays a dash.
    const std::optional<double> v =
        facts.Inputs.Input.Value(calc::CutField(cut, calc::TCutField::CuttingSpeed));
    const bool fromV = request.SpeedSource[i] == calc::THobSpeedSource::CuttingSpeed;
    row.Cells.push_back(
        fromV && v ? figure(WithUnit(Figure(*v, point), TextId::UnitMetresPerMinute, language))
                   : dash);
    row.Cells.push_back(c.Stroke ? figure(OperationLengthText(*c.Stroke, point, language)) : dash);
    // The time comes first; failing that, a fault of Los is named before a fault of the time, and
    // a dash is left for a cut with neither.
    if (c.Time) {
      row.Cells.push_back(figure(OperationMinutesText(*c.Time, point, language)));
    } else if (c.LosFault != calc::TFaultKind::None) {
      row.Cells.push_back({FaultText(c.LosFault), ValueKind::Fault});
    } else if (c.TimeFault != calc::TTimeFault::None) {
      // TimeFaultText takes a whole TMachiningTime, so the bare fault is wrapped in one.
      calc::TMachiningTime fault;
      fault.Fault = c.TimeFault;
      row.Cells.push_back({TimeFaultText(fault, language), ValueKind::Fault});
    } else {
      row.Cells.push_back(dash);
    }
    block.Cuts.Rows.push_back(std::move(row));
  }

  block.Times.Heading = Caption(TextId::SheetTimesHeading, language);
  block.HobLife.Heading = Caption(TextId::SheetHobLifeHeading, language);
  block.HobLife.Fields.push_back(
      {Caption(TextId::OperationHobDesignation, language), Trimmed(facts.Source.HobDesignation)});
  // Roughing and finishing are skipped because the cuts table already has them. Cost lines go
  // after the hob's designation, and the lines of the remaining sections go to the times in the
  // result's own order.
  for (const OperationResultSection& section : texts.Sections) {
    if (section.Section == OperationSection::Roughing ||
        section.Section == OperationSection::Finishing)
      continue;
    SheetSection& into = section.Section == OperationSection::Cost ? block.HobLife : block.Times;
    into.Fields.insert(into.Fields.end(), section.Lines.begin(), section.Lines.end());
  }
  for (const calc::TOperationFieldError& error : facts.Inputs.Errors)
    block.Notes.push_back(
        {SheetNoteKind::OperationFieldError, OperationFieldErrorText(error, language)});
  for (const std::string& note : texts.Notes)
    block.Notes.push_back({SheetNoteKind::OperationNote, note});
  return block;
}

}  // namespace

SheetOperationFacts CalculateSheetOperation(calc::TGearType gear, const calc::TPlungeInput& input,
                                            const SheetOperationSource& source) {
  SheetOperationFacts facts;
  facts.Source = source;
  facts.Inputs = calc::ConvertOperation(source.Request, gear);
  // A refused field leaves Result empty while Inputs keeps the errors; OperationBlock relies on
  // this to choose between figures and dashes with notes.
  if (facts.Inputs.Succeeded()) facts.Result = calc::CalcOperation(gear, input, facts.Inputs.Input);
  return facts;
}

SheetFacts CalculateSheetFacts(calc::TGearType gear, const calc::TPlungeInput& input,
                               const calc::TTimeRequest& time) {
  SheetFacts facts;
  facts.Gear = gear;
  facts.Input = input;
  facts.Variants = calc::CalcAllVariants(gear, input, time.DecimalPoint);
  facts.Time = time;
  facts.TimeInputs = calc::ConvertTimeInputs(time);
  // Times stays empty when an input was refused, and MakeSetupSheet then takes its untimed path.
  // Part, Date, Version, Operation and Signatures keep their defaults here for the caller to fill.
  if (facts.TimeInputs.Succeeded())
    facts.Times = calc::CalcAllVariantTimes(input, facts.Variants, facts.TimeInputs.Input);
  return facts;
}

SetupSheet MakeSetupSheet(const SheetFacts& facts, Language language) {
  const char point = facts.Time.DecimalPoint;
  const calc::TPlungeInput& in = facts.Input;
  const std::vector<calc::TVariantOutcome>& variants = facts.Variants.Rows;
  SetupSheet sheet;
  sheet.Lang = language;
  sheet.DecimalPoint = point;
  sheet.Title = Caption(TextId::SheetTitle, language);
  sheet.Date = {Caption(TextId::SheetDate, language), DateText(facts.Date, language)};
  sheet.Part.Fields = {{Caption(TextId::SheetDesignation, language), facts.Part.Designation},
                       {Caption(TextId::SheetPartName, language), facts.Part.Name},
                       {Caption(TextId::SheetMaterial, language), facts.Part.Material},
                       {Caption(TextId::SheetMachine, language), facts.Part.Machine}};
  sheet.Gear.Fields = {
      {Caption(TextId::SheetGearType, language),
       GearTypeWord(facts.Gear, language, Spelling::Shown)},
      {Caption(TextId::TeethCaption, language),
       WithUnit(std::to_string(in.Teeth), TextId::TeethUnit, language), ValueKind::Figure},
      {Caption(TextId::SheetHelixAngle, language),
       WithUnit(calc::FormatInputText(in.HelixAngle, point), TextId::HelixAngleUnit, language),
       ValueKind::Figure},
      {Caption(TextId::SheetModule, language),
       WithUnit(calc::FormatInputText(in.Module, point), TextId::ModuleUnit, language),
       ValueKind::Figure},
      {Caption(TextId::FeedCaption, language),
       WithUnit(Figure(in.Feed, point), TextId::FeedUnit, language), ValueKind::Figure}};

  // The chosen variant: its set-up, its formula, its sketch and whether S agrees with it.
  sheet.Variant = in.VariantNo;
  sheet.Setup.Heading = Filled(TextId::SheetVariantHeading, language, std::to_string(in.VariantNo));
  sheet.Setup.Fields = VariantSetup(facts.Gear, in.VariantNo, language);
  // The formula is optional: if the variant has none, the section ends with the set-up lines.
  if (auto formula = VariantFormula(facts.Gear, in.VariantNo, language))
    sheet.Setup.Fields.push_back(std::move(*formula));
  // If the number is unknown or the gear is not helical, Sketch keeps Variant 0, which tells the
  // front end to draw none.
  if (const calc::TVariantInfo* info = calc::FindVariantInfo(in.VariantNo);
      info && facts.Gear == calc::gtHelical) {
    sheet.Sketch = {info->Number,
                    info->Rotation,
                    info->FeedSign,
                    info->K0,
                    info->K1,
                    FeedSignWord(info->FeedSign, language, Spelling::Shown),
                    WithMinusSign(info->CutFrom),
                    WithMinusSign(info->CutTo)};
  }
  // The warning uses the sign check already stored in the chosen variant's row, the same flag that
  // greys the row in the table, so the two cannot disagree.
  for (const calc::TVariantOutcome& row : variants)
    if (row.VariantNo == in.VariantNo && !row.FeedSignMatches)
      sheet.Warnings.push_back(
          {SheetNoteKind::FeedSignDisagrees,
           Filled(TextId::SheetFeedSignWarning, language, std::to_string(in.VariantNo))});

  // The times, where the time inputs are usable; else only the faults of Los are known.
  const bool timed = facts.TimeInputs.Succeeded() && facts.Times.Rows.size() == variants.size() &&
                     facts.Times.Shortest.size() == variants.size();
  // The table loop below reads variants, times.Rows and shortest with one index, which is why
  // timed also demands equal sizes. Times that do not match the variants are treated as if there
  // were none.
  calc::TAllVariantTimes times;
  if (timed) {
    times = facts.Times;
  } else {
    // One row per variant is still needed. A fault of Los is carried over, so it can be shown in
    // place of the times; the other rows get a blank time that the lambdas below turn into a dash.
    for (const calc::TVariantOutcome& row : variants)
      times.Rows.push_back(row.Succeeded ? calc::TMachiningTime{} : calc::LosFaultTime(row.Fault));
    times.Shortest.assign(variants.size(), false);
  }
  // Without a shortest time the mark is the least Los, as the all-variants table has it.
  std::vector<bool> shortest = times.Shortest;
  // This also covers a timed sheet in which no variant was marked, not only an untimed one.
  if (std::none_of(shortest.begin(), shortest.end(), [](bool b) { return b; }))
    for (size_t i = 0; i < variants.size(); ++i) shortest[i] = variants[i].Shortest;

  // The dash is tested first, so that a blank time of an untimed sheet is not printed as a figure.
  // L is judged by HasStroke and Tₒ by Succeeded, so a row may show its stroke beside a fault of
  // the time.
  auto stroke = [&](const calc::TMachiningTime& t) -> LabelValue {
    if (!timed && t.Fault == calc::TTimeFault::None) return Dash({});
    if (t.HasStroke()) return {{}, StrokeText(t.Stroke, point, language), ValueKind::Figure};
    return {{}, TimeFaultText(t, language), ValueKind::Fault};
  };
  auto time = [&](const calc::TMachiningTime& t) -> LabelValue {
    if (!timed && t.Fault == calc::TTimeFault::None) return Dash({});
    if (t.Succeeded()) return {{}, TimeText(t.Time, point, language), ValueKind::Figure};
    return {{}, TimeFaultText(t, language), ValueKind::Fault};
  };

  sheet.Table.Columns = {Caption(TextId::SheetVariantColumn, language),
                         "Los",
                         "L",
                         "Tₒ",
                         Caption(TextId::SheetMinSecColumn, language),
                         Caption(TextId::SheetShortestColumn, language)};
  // Both stay null if no row has the chosen number, and the results block then keeps its dashes.
  // They point into facts.Variants.Rows and the local times.Rows, neither of which may be resized
  // after the loop.
  const calc::TVariantOutcome* chosen = nullptr;
  const calc::TMachiningTime* chosenTime = nullptr;
  for (size_t i = 0; i < variants.size(); ++i) {
    const calc::TVariantOutcome& row = variants[i];
    const calc::TMachiningTime& t = times.Rows[i];
    if (row.VariantNo == in.VariantNo) {
      chosen = &row;
      chosenTime = &t;
    }
    SheetTableRow line{row.VariantNo, {}, shortest[i], !row.FeedSignMatches};
    const LabelValue los = LosValue(row, point, language);
    line.Cells.push_back({std::to_string(row.VariantNo)});
    line.Cells.push_back({los.Value, los.Kind});
    // The spans must add up to the six columns: with the fault, 1 + 1 + 3 + 1; otherwise variant,
    // Los, L, Tₒ, min:s and the mark, one each.
    if (t.Fault == calc::TTimeFault::Los) {  // the fault stands in place of L, Tₒ and min:s
      line.Cells.push_back({TimeFaultText(t, language), ValueKind::Fault, 3});
    } else {
      for (const LabelValue& cell : {stroke(t), time(t)})
        line.Cells.push_back({cell.Value, cell.Kind});
      // timed is tested as well, so the blank time of an untimed row gets no minutes and seconds.
      // The empty cell in the other branch keeps the mark in its own column.
      if (t.Succeeded() && timed)
        line.Cells.push_back({calc::FormatMinSecText(t.Time), ValueKind::Figure});
      else
        line.Cells.push_back({});
    }
    line.Cells.push_back(shortest[i] ? SheetTableCell{kMark, ValueKind::Mark} : SheetTableCell{});
    sheet.Table.Rows.push_back(std::move(line));
  }

  // The chosen variant's figures.
  const std::string strokeFormula = Text(TextId::StrokeFormula, language);
  const std::string hobSpeedFormula = Text(TextId::HobSpeedFormula, language);
  const std::string timeFormula = Text(TextId::TimeFormula, language);
  LabelValue losResult = chosen ? LosValue(*chosen, point, language) : Dash({});
  losResult.Label = Caption(TextId::SheetLosCaption, language);
  // The three results below start as dashes that already have their captions. Later steps replace
  // the value and the kind and carry the label over.
  LabelValue strokeResult = Dash(Filled(TextId::SheetStrokeCaption, language, strokeFormula));
  LabelValue hobSpeedResult = Dash(Caption(TextId::HobSpeedCaption, language));
  // The hob speed depends on the time inputs alone, so it is shown even if the chosen variant has
  // no Los.
  if (facts.TimeInputs.Succeeded())
    hobSpeedResult = {hobSpeedResult.Label,
                      WholeHobSpeedText(facts.TimeInputs.Input.HobSpeed, point, language),
                      ValueKind::Figure};
  LabelValue timeResult = Dash(Caption(TextId::SheetTimeCaption, language));
  // An untimed sheet gets past this only if Los itself failed: L and Tₒ then both name that fault
  // instead of a dash, as the chosen row of the table does.
  if (chosenTime && (timed || chosenTime->Fault == calc::TTimeFault::Los)) {
    const LabelValue l = stroke(*chosenTime), t = time(*chosenTime);
    strokeResult = {strokeResult.Label, l.Value, l.Kind};
    timeResult = {timeResult.Label, t.Value, t.Kind};
    // Beyond minutes and seconds (a huge time) the figure stands alone.
    if (const std::string minSec = calc::FormatMinSecText(chosenTime->Time);
        chosenTime->Succeeded() && !minSec.empty())
      timeResult.Value += " (" + minSec + ")";
  }
  sheet.Results.Fields = {losResult, strokeResult, hobSpeedResult, timeResult};
  sheet.Formulas = {strokeFormula, hobSpeedFormula, timeFormula};

  sheet.TimeInputs = TimeInputsSection(facts.Time, language);
  for (const calc::TTimeFieldError& error : facts.TimeInputs.Errors)
    sheet.TimeErrors.push_back(
        {SheetNoteKind::TimeFieldError, TimeFieldErrorText(error, language)});
  // The time formula fills "%1" and the hob speed formula "%2"; both are the strings used in
  // Formulas, so the note and the formulas agree.
  sheet.Notes = {{SheetNoteKind::TimeSource,
                  Filled(TextId::SheetTimeSource, language, timeFormula, hobSpeedFormula)}};
  // With the operation the sheet has every cut; without it, the time is that of one.
  if (facts.Operation)
    sheet.Operation = OperationBlock(*facts.Operation, point, language);
  else
    sheet.Notes.push_back({SheetNoteKind::SingleCut, Text(TextId::SheetSingleCut, language)});
  sheet.Signatures.Columns = {{},
                              Caption(TextId::SheetSignatureName, language),
                              Caption(TextId::SheetSignatureSign, language),
                              Caption(TextId::SheetSignatureDate, language)};
  // The order must match facts.Signatures: index 0 is prepared, 1 checked, 2 approved. Names and
  // dates are trimmed, so a field holding only blanks counts as empty and is left for the pen.
  const TextId roles[kSheetSignatureCount] = {TextId::SheetPrepared, TextId::SheetChecked,
                                              TextId::SheetApproved};
  for (size_t i = 0; i < kSheetSignatureCount; ++i)
    sheet.Signatures.Rows.push_back({Caption(roles[i], language), Trimmed(facts.Signatures[i].Name),
                                     Trimmed(facts.Signatures[i].Date)});
  sheet.Footer = Caption(TextId::MainTitleBand, language) + " — hobcalc " + facts.Version;
  return sheet;
}

std::string DateText(const SheetDate& date, Language language) {
  // Only the year marks a missing date; the month and day are printed without a check.
  if (date.Year == 0) return {};
  // Padding gives the fixed width: day 5, month 3 of 2026 is "05.03.2026" in Russian and
  // "2026-03-05" in English. The size passed to snprintf cuts an absurdly long number short
  // instead of overrunning the buffer.
  char text[32];
  if (language == Language::Russian)
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.Day, date.Month, date.Year);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

// Keep these patterns in step with the two formats in DateText, so that a date field and the
// printed sheet write a day alike.
const char* DatePattern(Language language) {
  return language == Language::Russian ? "dd.MM.yyyy" : "yyyy-MM-dd";
}

std::vector<std::string> SheetTexts(const SetupSheet& sheet) {
  // A text field added to SetupSheet has to be added to this list too, or a check of the sheet's
  // language will not see it. Empty strings are kept, for example the operation's headings on a
  // sheet of one cut, so a caller must accept them.
  std::vector<std::string> texts{sheet.Title, sheet.Date.Label, sheet.Date.Value};
  for (const SheetSection* section :
       {&sheet.Part, &sheet.Gear, &sheet.Setup, &sheet.Results, &sheet.TimeInputs,
        &sheet.Operation.Times, &sheet.Operation.HobLife}) {
    texts.push_back(section->Heading);
    for (const LabelValue& field : section->Fields) {
      texts.push_back(field.Label);
      texts.push_back(field.Value);
    }
  }
  texts.push_back(sheet.Sketch.FeedSignText);
  texts.push_back(sheet.Sketch.CutFrom);
  texts.push_back(sheet.Sketch.CutTo);
  for (const std::vector<SheetNote>* notes :
       {&sheet.Warnings, &sheet.TimeErrors, &sheet.Notes, &sheet.Operation.Notes})
    for (const SheetNote& note : *notes) texts.push_back(note.Text);
  texts.insert(texts.end(), sheet.Formulas.begin(), sheet.Formulas.end());
  texts.insert(texts.end(), sheet.Table.Columns.begin(), sheet.Table.Columns.end());
  for (const SheetTableRow& row : sheet.Table.Rows)
    for (const SheetTableCell& cell : row.Cells) texts.push_back(cell.Text);
  texts.push_back(sheet.Operation.Heading);
  texts.insert(texts.end(), sheet.Operation.Cuts.Columns.begin(),
               sheet.Operation.Cuts.Columns.end());
  for (const SheetTableRow& row : sheet.Operation.Cuts.Rows)
    for (const SheetTableCell& cell : row.Cells) texts.push_back(cell.Text);
  texts.insert(texts.end(), sheet.Signatures.Columns.begin(), sheet.Signatures.Columns.end());
  for (const SheetSignatureRow& row : sheet.Signatures.Rows)
    texts.insert(texts.end(), {row.Role, row.Name, row.Date});
  texts.push_back(sheet.Footer);
  return texts;
}

}  // namespace presentation
