#include "web/binding/page_data.h"

#include "calc/feed_sweep.h"

namespace web {

namespace {

using presentation::Language;
using presentation::TextId;

// Each under the name of its id.
#define PAGE_TEXT(id) \
  { #id, TextId::id }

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
    PAGE_TEXT(FaceWidthCaption),
    PAGE_TEXT(OverrunCaption),
    PAGE_TEXT(StartsCaption),
    PAGE_TEXT(CuttingSpeedCaption),
    PAGE_TEXT(UnitMillimetres),
    PAGE_TEXT(UnitRevolutionsPerMinute),
    PAGE_TEXT(UnitMinutes),
    PAGE_TEXT(UnitMetresPerMinute),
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
    PAGE_TEXT(PageShortestNote),
    PAGE_TEXT(PageNoRequest),
    PAGE_TEXT(PageColumnVariant),
    PAGE_TEXT(PageColumnShortest),
    PAGE_TEXT(PageColumnFormula),
    PAGE_TEXT(PageColumnHobHand),
    PAGE_TEXT(PageColumnGearHand),
    PAGE_TEXT(PageColumnMinSec),
    PAGE_TEXT(PageSetupRotation),
    PAGE_TEXT(PageSetupFeed),
    PAGE_TEXT(PageSetupCut),
    PAGE_TEXT(PageShortestTitle),
    PAGE_TEXT(PageFeedDisagreesTitle),
    PAGE_TEXT(PageSpurVariantHint),
    PAGE_TEXT(PageHelicalVariantHint),
    PAGE_TEXT(PageHintHobHand),
    PAGE_TEXT(PageHintGearHand),
    PAGE_TEXT(PagePlotFrom),
    PAGE_TEXT(PagePlotTo),
    PAGE_TEXT(PagePlotTimeInstead),
    PAGE_TEXT(PagePlotButton),
    PAGE_TEXT(PagePlotLabel),
    PAGE_TEXT(PagePlotSeries),
    PAGE_TEXT(PageSpeedLegend),
    PAGE_TEXT(PageSpeedGiven),
    PAGE_TEXT(PageSpeedFromCutting),
    PAGE_TEXT(PageHobDiameterLabel),
    PAGE_TEXT(PageStartsUnit),
    PAGE_TEXT(PageTimeButton),
    PAGE_TEXT(PageTimeFormulaNote),
    PAGE_TEXT(PageTimeNotCalculated),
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
};

#undef PAGE_TEXT

}  // namespace

Language PageLanguage(const std::string& code) {
  return code == "en" ? Language::English : Language::Russian;
}

TPageTexts PageTexts() {
  return {kPageTexts, std::size(kPageTexts)};
}

std::string ResultText(double los, char point, Language language) {
  std::string text = calc::FormatResultText(los, point, false);
  text += ' ';
  text += presentation::Text(TextId::UnitMillimetres, language);
  return text;
}

std::string FaultMessage(calc::TFaultKind kind, const std::string& message, Language language) {
  return kind == calc::TFaultKind::Input ? presentation::Text(TextId::InputErrorNotice, language)
                                         : message;
}

presentation::ShownSetup SetupWords(int32_t number, Language language) {
  const calc::TVariantInfo* info = calc::FindVariantInfo(number);
  return info ? presentation::ShowSetup(*info, language) : presentation::ShownSetup{};
}

std::string GearName(calc::TGearType gear, Language language) {
  return presentation::ShownGearTypeWord(gear, language);
}

std::string RangeErrorText(TRangeError error, Language language) {
  switch (error) {
    case TRangeError::None:
      return {};
    case TRangeError::Unreadable:
      return presentation::Text(TextId::InputErrorNotice, language);
    case TRangeError::Order:
      return presentation::Text(TextId::PagePlotRangeOrder, language);
    case TRangeError::TooWide:
      return presentation::Text(TextId::PagePlotRangeTooWide, language);
    case TRangeError::TooNarrow:
      break;
  }
  return presentation::Text(TextId::PagePlotRangeTooNarrow, language);
}

TCurves SweepCurves(calc::TGearType gear, const calc::TPlungeInput& input,
                    const std::string& fromText, const std::string& toText, char point,
                    const calc::TTimeInput* time) {
  TCurves out;
  const calc::FeedReading from = calc::ReadFeed(fromText, point);
  const calc::FeedReading to = calc::ReadFeed(toText, point);
  if (from.Fault != calc::TFaultKind::None || to.Fault != calc::TFaultKind::None) {
    out.RangeError = TRangeError::Unreadable;
    return out;
  }
  // An empty or reversed range, or one too wide or too narrow to draw, as the desktop plot.
  switch (calc::CheckPlotRange(from.Feed, to.Feed)) {
    case calc::TPlotRangeFault::None:
      break;
    case calc::TPlotRangeFault::Order:
      out.RangeError = TRangeError::Order;
      return out;
    case calc::TPlotRangeFault::TooWide:
      out.RangeError = TRangeError::TooWide;
      return out;
    case calc::TPlotRangeFault::TooNarrow:
      out.RangeError = TRangeError::TooNarrow;
      return out;
  }
  out.Feeds = calc::FeedSamples(from.Feed, to.Feed);
  std::vector<calc::FeedCurve> sweeps = calc::SweepFeed(gear, input, out.Feeds, point);
  if (time) {
    sweeps = calc::TimeCurves(sweeps, *time, input.Teeth, input.Feed,
                              calc::TimePlotZeroGap(from.Feed, to.Feed));
  }
  for (const calc::FeedCurve& sweep : sweeps) {
    TCurve curve;
    curve.Label = std::to_string(sweep.Pair->First) + "/" + std::to_string(sweep.Pair->Second);
    curve.Los.assign(out.Feeds.size(), 0.0);
    curve.Ok.assign(out.Feeds.size(), false);
    // The segments hold the feeds in order, leaving out those without a value.
    size_t i = 0;
    for (const calc::FeedSegment& segment : sweep.Segments)
      for (const calc::FeedPoint& p : segment) {
        while (i < out.Feeds.size() && out.Feeds[i] != p.Feed) ++i;
        if (i == out.Feeds.size()) break;
        curve.Los[i] = p.Los;
        curve.Ok[i] = true;
        ++i;
      }
    out.Curves.push_back(std::move(curve));
  }
  return out;
}

TRequestSheet RequestSheet(const calc::TCalcRequest& request, const calc::TTimeRequest& time,
                           const presentation::SheetPart& part, const presentation::SheetDate& date,
                           const std::string& version, Language language) {
  const calc::TCalcOutcome outcome = calc::Calculate(request);
  const bool converted =
      outcome.Fault != calc::TFaultKind::Input && outcome.BadField != calc::TInputField::Feed;
  if (!converted) return BlankSheet(part, date, language);
  presentation::SheetFacts facts =
      presentation::CalculateSheetFacts(outcome.GearType, outcome.Input, time);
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
  const presentation::SetupSheet whole = presentation::MakeSetupSheet(facts, language);
  TRequestSheet blank;
  blank.Sheet.Lang = language;
  blank.Sheet.Title = whole.Title;
  blank.Sheet.Date = whole.Date;
  blank.Sheet.Part = whole.Part;
  return blank;
}

TRange DefaultRange(double feed, char point) {
  const calc::FeedRangeEnds ends = calc::PlotStartRange(feed);
  return {calc::FormatResultText(ends.From, point, false),
          calc::FormatResultText(ends.To, point, false)};
}

std::string DecimalText(double value, const std::string& point) {
  return calc::FormatResultText(value, point == "," ? ',' : '.', false);
}

}  // namespace web
