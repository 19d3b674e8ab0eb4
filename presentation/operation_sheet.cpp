/*
 * Assembles the operation's part of the set-up sheet and its signature rows as plain data for a
 * front end to lay out. MakeOperationSheet goes through the result twice: first directly, for a
 * table row per cut that is on, then through MakeOperationResults, from which it takes the lines
 * of the other sections, the cuts' warnings and the notes. The figures of a cut thus stand in the
 * table and are not repeated as fields. MakeSignatureBlock is independent of this and only joins
 * role words with the typed names and dates.
 */
#include "presentation/operation_sheet.h"

#include "calc/text.h"
#include "presentation/catalogue.h"
#include "presentation/operation_texts.h"
#include "presentation/time_texts.h"

namespace presentation {

namespace {

SheetTableCell Figure(std::string text) {
  return {std::move(text), ValueKind::Figure, 1};
}

SheetTableCell Missing(Language language) {
  return {Text(TextId::NoValue, language), ValueKind::Missing, 1};
}

// The writer runs only when there is a value, so the formatters passed in need no case for a
// missing one; the dash is chosen here.
template <typename Write>
SheetTableCell Cell(const std::optional<double>& value, Language language, Write write) {
  return value ? Figure(write(*value)) : Missing(language);
}

std::string WithUnit(const std::string& figure, TextId unit, Language language) {
  return figure + ' ' + Text(unit, language);
}

}  // namespace

OperationSheetBlock MakeOperationSheet(const calc::TOperationResult& result,
                                       const calc::TOperationInput& input, char point,
                                       Language language, std::string_view currency,
                                       std::string_view hob) {
  OperationSheetBlock block;
  block.Heading = Text(TextId::OperationSheetHeading, language);
  // Eight headings, matched by position alone: the loop below must push eight cells per row in
  // this same order, whichever of them are dashes or faults.
  block.Columns = {Text(TextId::OperationSheetCut, language),
                   Text(TextId::OperationSheetVariant, language),
                   "S",
                   "Los",
                   "n₀",
                   "v",
                   "L",
                   "Tₒ"};
  const auto plain = [point](double v) { return calc::FormatResultText(v, point, false); };
  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    const calc::TCutResult& c = result.Cuts[static_cast<size_t>(cut)];
    // A cut that is off gives no row at all, so a row's index does not tell which cut it is; its
    // first cell does.
    if (!c.On) continue;
    const bool roughing = cut == calc::TCut::Roughing;
    std::vector<SheetTableCell> row;
    row.push_back(
        {Text(roughing ? TextId::OperationRoughingSection : TextId::OperationFinishingSection,
              language),
         ValueKind::Text, 1});
    row.push_back(c.VariantNo ? Figure(std::to_string(*c.VariantNo)) : Missing(language));
    row.push_back(Cell(c.Feed, language, [&](double v) {
      return WithUnit(plain(v), TextId::UnitMillimetresPerRevolution, language);
    }));
    // The fault is tested before the value and takes its place, so a Los standing beside a fault
    // is not shown.
    if (c.LosFault != calc::TFaultKind::None)
      row.push_back({FaultText(c.LosFault), ValueKind::Fault, 1});
    else
      row.push_back(
          Cell(c.Los, language, [&](double v) { return OperationLengthText(v, point, language); }));
    row.push_back(Cell(c.HobSpeed, language,
                       [&](double v) { return OperationHobSpeedText(v, point, language); }));
    const bool byCuttingSpeed =
        input.SpeedSource[static_cast<size_t>(cut)] == calc::THobSpeedSource::CuttingSpeed;
    // The cutting speed is read from the inputs, and only when the cut's n₀ was derived from it;
    // otherwise the cell gets a dash, even if a speed was typed.
    const std::optional<double> v =
        byCuttingSpeed ? input.Value(calc::CutField(cut, calc::TCutField::CuttingSpeed))
                       : std::nullopt;
    row.push_back(Cell(v, language, [&](double value) {
      return WithUnit(plain(value), TextId::UnitMetresPerMinute, language);
    }));
    row.push_back(Cell(c.Stroke, language,
                       [&](double v) { return OperationLengthText(v, point, language); }));
    // Here the value comes first: the fault is worded only when there is no time. TimeFaultText
    // takes a whole machining time, so one is made that carries just the fault.
    if (!c.Time && c.TimeFault != calc::TTimeFault::None) {
      calc::TMachiningTime fault;
      fault.Fault = c.TimeFault;
      row.push_back({TimeFaultText(fault, language), ValueKind::Fault, 1});
    } else {
      row.push_back(Cell(c.Time, language,
                         [&](double v) { return OperationMinutesText(v, point, language); }));
    }
    block.Cuts.push_back(std::move(row));
  }

  const OperationResultTexts texts = MakeOperationResults(result, point, language, currency);
  for (const OperationResultSection& section : texts.Sections) {
    const bool cut = section.Section == OperationSection::Roughing ||
                     section.Section == OperationSection::Finishing;
    // Lines of the plunge, rapids, piece time and cost are copied as they are; a cut's lines are
    // skipped because the table already has its figures.
    if (!cut) {
      block.Fields.insert(block.Fields.end(), section.Lines.begin(), section.Lines.end());
      continue;
    }
    const TextId name = section.Section == OperationSection::Roughing
                            ? TextId::OperationRoughingName
                            : TextId::OperationFinishingName;
    // Both cuts can give the same warning, so each is joined with its cut's name before they meet
    // in one list.
    for (const std::string& warning : section.Warnings)
      block.Notes.push_back(
          TextWith(TextId::OperationFieldOfCut, language, {warning, Text(name, language)}));
  }
  // The designation is added even when it is empty, and as text, so an empty one does not turn
  // into the dash of a missing figure.
  block.Fields.push_back({Text(TextId::OperationSheetHobDesignation, language), std::string(hob),
                          ValueKind::Text, Join::Colon});
  block.Notes.insert(block.Notes.end(), texts.Notes.begin(), texts.Notes.end());
  return block;
}

const char* SignatureRoleText(SignatureRole role, Language language) {
  switch (role) {
    case SignatureRole::Prepared:
      return Text(TextId::SignaturePrepared, language);
    case SignatureRole::Checked:
      return Text(TextId::SignatureChecked, language);
    case SignatureRole::Approved:
      break;
  }
  return Text(TextId::SignatureApproved, language);
}

SignatureBlock MakeSignatureBlock(const std::array<SignatureEntry, kSignatureRoleCount>& typed,
                                  Language language) {
  SignatureBlock block;
  // Four columns stand over rows of three members: the third column, for the signature, has no
  // typed value. A front end must therefore leave that cell empty and put the date under the
  // fourth.
  block.Columns = {std::string(), Text(TextId::SignatureName, language),
                   Text(TextId::SignatureSign, language), Text(TextId::SignatureDate, language)};
  // The index is both the role and the place in the typed array, so the roles must run from 0
  // without gaps and kSignatureRoleCount must grow with them.
  for (size_t i = 0; i < kSignatureRoleCount; ++i)
    block.Rows.push_back(
        {SignatureRoleText(static_cast<SignatureRole>(i), language), typed[i].Name, typed[i].Date});
  return block;
}

}  // namespace presentation
