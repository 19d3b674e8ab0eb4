/*
 * Turns typed requests and calculated figures into worded values for the page. The functions keep
 * no state between calls and share only a constant table of texts, so they can be called in any
 * order. Where typed texts come in, they are read first, and unusable ones end the call early with
 * a flag or message in the result. Otherwise the inputs go through the calculation functions for
 * numbers and then through the presentation functions for words, tables or curves. The decimal
 * separator travels with the inputs, so figures are written as the user types them.
 */
#include "web/binding/page_data.h"

#include <cstdio>

#include "calc/all_variants.h"
#include "calc/feed_sweep.h"
#include "presentation/time_texts.h"

namespace web {

namespace {

using presentation::Language;
using presentation::TextId;

// Each under the name of its id.
#define PAGE_TEXT(id) \
  { #id, TextId::id }

// The macro builds key and id from one token, so they cannot drift apart: PAGE_TEXT(ModuleUnit)
// becomes {"ModuleUnit", TextId::ModuleUnit}, and a name missing from TextId does not compile. A
// text reaches the page's list only through an entry here.
constexpr TPageText kPageTexts[] = {
    PAGE_TEXT(ApplicationTitle),
    PAGE_TEXT(MainWindowTitle),
    PAGE_TEXT(MainTitleBand),
    PAGE_TEXT(GearTypeLabel),
    PAGE_TEXT(TeethLabel),
    PAGE_TEXT(TeethUnit),
    PAGE_TEXT(HelixAngleLabel),
    PAGE_TEXT(HelixAngleUnit),
    PAGE_TEXT(ModuleLabel),
    PAGE_TEXT(ModuleUnit),
    PAGE_TEXT(FeedLabel),
    PAGE_TEXT(FeedUnit),
    PAGE_TEXT(SchemeButton),
    PAGE_TEXT(VariantLabel),
    PAGE_TEXT(CalculateButton),
    PAGE_TEXT(ResultLabel),
    PAGE_TEXT(PageSeparatorNote),
    PAGE_TEXT(PageSeparatorSwitch),
    PAGE_TEXT(PageSeparatorSwitchTitle),
    PAGE_TEXT(PageLanguageSwitch),
    PAGE_TEXT(PageLanguageSwitchTitle),
    PAGE_TEXT(PageCompareSection),
    PAGE_TEXT(PageCompareTabs),
    PAGE_TEXT(PageTabAllVariants),
    PAGE_TEXT(PageTabPlot),
    PAGE_TEXT(PageTabTime),
    PAGE_TEXT(PageTabCharts),
    PAGE_TEXT(PageTablePrompt),
    PAGE_TEXT(PageNoRequest),
    PAGE_TEXT(PageSetupRotation),
    PAGE_TEXT(PageSetupFeed),
    PAGE_TEXT(PageSetupCut),
    PAGE_TEXT(PageSpurVariantHint),
    PAGE_TEXT(PageHelicalVariantHint),
    PAGE_TEXT(PageHintHobHand),
    PAGE_TEXT(PageHintGearHand),
    PAGE_TEXT(PagePlotFrom),
    PAGE_TEXT(PagePlotTo),
    PAGE_TEXT(PagePlotTimeInstead),
    PAGE_TEXT(PagePlotButton),
    PAGE_TEXT(PagePlotLabel),
    PAGE_TEXT(PageSpeedLegend),
    PAGE_TEXT(PageSpeedGiven),
    PAGE_TEXT(PageSpeedFromCutting),
    PAGE_TEXT(PageTimeButton),
    PAGE_TEXT(PageTimeFormulaNote),
    PAGE_TEXT(PageTimeNotCalculated),
    PAGE_TEXT(ChosenVariant),
    PAGE_TEXT(StrokeResult),
    PAGE_TEXT(HobSpeedResult),
    PAGE_TEXT(TimeResult),
    PAGE_TEXT(ShortestTimeResult),
    PAGE_TEXT(PageChartsFit),
    PAGE_TEXT(PageSpurChartsAlt),
    PAGE_TEXT(PageHelicalChartsAlt),
    PAGE_TEXT(PageViewerClose),
    PAGE_TEXT(PageLoading),
    PAGE_TEXT(PageStartFailed),
    PAGE_TEXT(PageSheetTitle),
    PAGE_TEXT(PagePartNumber),
    PAGE_TEXT(PagePartName),
    PAGE_TEXT(PagePartMaterial),
    PAGE_TEXT(PagePartMachine),
    PAGE_TEXT(PagePrintButton),
    PAGE_TEXT(PagePrintNote),
    PAGE_TEXT(PageSheetNoRequest),
    PAGE_TEXT(PageSheetPlotTitle),
    PAGE_TEXT(PageSheetPlotAlt),
    PAGE_TEXT(PageLibraryTitle),
    PAGE_TEXT(PageLibraryIntro),
    PAGE_TEXT(PageLibraryImport),
    PAGE_TEXT(PageLibraryExport),
    PAGE_TEXT(PageLibraryClear),
    PAGE_TEXT(PageLibraryKept),
    PAGE_TEXT(PageLibraryNotKept),
    PAGE_TEXT(PageLibraryTooLarge),
    PAGE_TEXT(PageLibraryUnreadable),
    PAGE_TEXT(PageLibraryChoose),
    PAGE_TEXT(PageLibraryFilled),
    PAGE_TEXT(OperationFinishingSwitch),
    PAGE_TEXT(OperationCurrencyCaption),
    PAGE_TEXT(OperationSheetHeading),
    PAGE_TEXT(OperationSheetHobDesignation),
    PAGE_TEXT(PageOperationNoResult),
    PAGE_TEXT(PageSignatureTitle),
    PAGE_TEXT(SignaturePrepared),
    PAGE_TEXT(SignatureChecked),
    PAGE_TEXT(SignatureApproved),
    PAGE_TEXT(SignatureName),
    PAGE_TEXT(SignatureDate),
};

#undef PAGE_TEXT

}  // namespace

Language PageLanguage(const std::string& code) {
  // The match is exact, so "EN" and "en-US" fall back to Russian just as an empty code does.
  return presentation::LanguageOfCode(code).value_or(Language::Russian);
}

TPageTexts PageTexts() {
  // Hands out a view of the static array, not a copy: the pointers stay valid for the whole run
  // and the caller must not free them. The count follows the array when entries are added.
  return {kPageTexts, std::size(kPageTexts)};
}

std::string ResultText(double los, char point, Language language) {
  // The false leaves out the formatter's own unit, so that the unit of the chosen language can be
  // appended. With 9.858, a comma and English this gives "9,858", then "9,858 mm".
  std::string text = calc::FormatResultText(los, point, false);
  text += ' ';
  text += presentation::Text(TextId::UnitMillimetres, language);
  return text;
}

std::string FaultMessage(calc::TFaultKind kind, Language language) {
  // Only the input notice depends on the language; arithmetic faults read the same in both.
  return kind == calc::TFaultKind::Input ? presentation::Text(TextId::InputErrorNotice, language)
                                         : presentation::FaultText(kind);
}

presentation::ShownSetup SetupWords(int32_t number, Language language) {
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  // The lookup gives null for a number it does not know, so the pointer is tested before it is
  // dereferenced.
  return info ? presentation::ShowSetup(*info, language) : presentation::ShownSetup{};
}

std::string GearName(calc::TGearType gear, Language language) {
  return presentation::ShownGearTypeWord(gear, language);
}

TPageTable PageTable(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                     Language language) {
  const calc::TAllVariants all = calc::CalcAllVariants(gear, input, point);
  // The null stands for the times: without them the table ends before the stroke and time columns.
  return {presentation::InputsCaption(gear, input, point, language),
          presentation::MakeVariantTable(gear, all, nullptr, point, language)};
}

namespace {

// Of a table with the times, the columns of the variant, of Los and of the time.
presentation::VariantTable TimeColumns(const presentation::VariantTable& table) {
  std::vector<size_t> kept;
  for (size_t c = 0; c < table.Columns.size(); ++c) {
    const presentation::VariantColumn kind = table.Columns[c].Kind;
    // A negative StrokeColumn means the table has no time columns. Otherwise everything from the
    // stroke column to the end is kept, which relies on the time columns standing last.
    if (kind == presentation::VariantColumn::Variant || kind == presentation::VariantColumn::Los ||
        (table.StrokeColumn >= 0 && c >= static_cast<size_t>(table.StrokeColumn)))
      kept.push_back(c);
  }
  presentation::VariantTable out;
  for (const size_t c : kept) {
    // The index is taken before the push, so it is the place the stroke column is about to fill.
    // If it was column 7 of 11, the kept columns are 0, 1, 7, 8, 9 and 10, and the new index is 2.
    if (static_cast<int>(c) == table.StrokeColumn)
      out.StrokeColumn = static_cast<int>(out.Columns.size());
    out.Columns.push_back(table.Columns[c]);
  }
  for (const presentation::TableRow& row : table.Rows) {
    // Copying the whole row keeps its marks, such as Shortest and Greyed; only the cells are then
    // picked anew. Each row needs a cell for every column, as the index is not checked.
    presentation::TableRow shown = row;
    shown.Cells.clear();
    for (const size_t c : kept) shown.Cells.push_back(row.Cells[c]);
    out.Rows.push_back(std::move(shown));
  }
  return out;
}

}  // namespace

TRequestSheet RequestSheet(const calc::TCalcRequest& request, const calc::TTimeRequest& time,
                           const presentation::SheetPart& part, const presentation::SheetDate& date,
                           const std::string& version, Language language) {
  const calc::TCalcOutcome outcome = calc::Calculate(request);
  // A feed beyond the doubles is recognised by its field, not by the Input kind, hence the second
  // test. A model fault such as division by z = 0 passes both and still gets a full sheet.
  const bool converted =
      outcome.Fault != calc::TFaultKind::Input && outcome.BadField != calc::TInputField::Feed;
  if (!converted) return BlankSheet(part, date, language);
  presentation::SheetFacts facts =
      presentation::CalculateSheetFacts(outcome.GearType, outcome.Input, time);
  // These are set after the calculation because it returns a complete new set of facts, which
  // would overwrite them.
  facts.Part = part;
  facts.Date = date;
  facts.Version = version;
  return {true, presentation::MakeSetupSheet(facts, language)};
}

TRequestSheet BlankSheet(const presentation::SheetPart& part, const presentation::SheetDate& date,
                         Language language) {
  presentation::SheetFacts facts;
  facts.Part = part;
  facts.Date = date;
  // Building a sheet from otherwise empty facts gives the title, date and part the same wording as
  // on a full sheet. Only those are copied, so sections made from default inputs never reach the
  // page, and Calculated stays false.
  const presentation::SetupSheet whole = presentation::MakeSetupSheet(facts, language);
  TRequestSheet blank;
  blank.Sheet.Lang = language;
  blank.Sheet.Title = whole.Title;
  blank.Sheet.Date = whole.Date;
  blank.Sheet.Part = whole.Part;
  return blank;
}

TPageTimes PageTimes(calc::TGearType gear, const calc::TPlungeInput& input,
                     const calc::TTimeRequest& request, int32_t chosen, Language language) {
  TPageTimes out;
  const calc::TTimeInputs inputs = calc::ConvertTimeInputs(request);
  if (!inputs.Succeeded()) return out;
  const char point = request.DecimalPoint;
  // Los comes first because the times are derived from it. The table and the results below share
  // these same outcomes, so their figures agree.
  const calc::TAllVariants all = calc::CalcAllVariants(gear, input, point);
  const calc::TAllVariantTimes times = calc::CalcAllVariantTimes(input, all, inputs.Input);
  out.Calculated = true;
  out.Table = TimeColumns(presentation::MakeVariantTable(gear, all, &times, point, language));
  out.Results = presentation::MakeTimeResults(all, times, inputs.Input, chosen, point, language);
  return out;
}

TPagePlot PagePlot(calc::TGearType gear, const calc::TPlungeInput& input,
                   const std::string& fromText, const std::string& toText, char point,
                   const calc::TTimeInput* time, Language language) {
  TPagePlot out;
  const calc::FeedReading from = calc::ReadFeed(fromText, point);
  const calc::FeedReading to = calc::ReadFeed(toText, point);
  // A text that is no feed, an empty or reversed range, or one too wide or too narrow to draw,
  // as the desktop plot refuses them.
  out.Refusal = presentation::PlotRangeError(from, to, language);
  // Sampling must wait for this check, since the feeds of unreadable or reversed ends, such as "2"
  // to "1", give no usable range.
  if (!out.Refusal.empty()) return out;
  const std::vector<double> feeds = calc::FeedSamples(from.Feed, to.Feed);
  // The sweep and the plot receive the same samples, so values match feeds by index. A null time
  // plots Los, otherwise the main time.
  out.Plot = presentation::MakeFeedPlot(
      gear, input, feeds, calc::SweepFeed(gear, input, feeds, point), time, point, language);
  return out;
}

std::string ColourText(const presentation::Rgb& colour) {
  // Seven characters and the terminating null fill the buffer exactly. Zero padding keeps two
  // digits per channel: 5, 160, 255 gives "#05a0ff".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.Red, colour.Green, colour.Blue);
  return text;
}

TRange DefaultRange(double feed, char point) {
  const calc::FeedRangeEnds ends = calc::PlotStartRange(feed);
  // Written with the same separator that PagePlot needs to read the two texts back.
  return {calc::FormatResultText(ends.From, point, false),
          calc::FormatResultText(ends.To, point, false)};
}

std::string DecimalText(double value, const std::string& point) {
  // Any string but a single comma, the empty one included, selects the point.
  return calc::FormatResultText(value, point == "," ? ',' : '.', false);
}

}  // namespace web
