// The catalogue of the texts the front ends show, each under an id with a Russian and an English
// text. The Russian texts are the program's own; the English ones follow the shop terms of
// gear hobbing, with Latin symbols (Lov for the overtravel). A caption may mark its access key
// with '&', as the desktop's labels take it; messages and sheets show it without the mark. A
// text may hold "%1" where a value goes.
#pragma once

#include <cstddef>
#include <string>

#include "presentation/language.h"

namespace presentation {

enum class TextId : size_t {
  // The captions of the machining-time fields, and of the plunge inputs the time checks.
  FaceWidthCaption,
  OverrunCaption,
  StartsCaption,
  HobSpeedCaption,
  CuttingSpeedCaption,
  HobDiameterCaption,
  TeethCaption,
  FeedCaption,
  // Units, without the blank that separates them from a figure.
  UnitMillimetres,
  UnitRevolutionsPerMinute,
  UnitMinutes,
  UnitMetresPerMinute,
  // The rules a time field's text can break, after "caption: ".
  RuleEmpty,
  RuleNotANumber,  // %1: the decimal separator
  RuleTooLarge,
  RuleNegative,
  RuleNotPositive,
  RuleNotWhole,
  RuleLessThanOne,
  RuleHobSpeedOutOfRange,
  // Why a variant has no machining time, after "caption: " of z or of S.
  TimeNeedsTeeth,
  TimeUndefinedAtZeroFeed,
  // The program's title, and the main form: its captions in the order of the form, its
  // commands, the result's caption and the input-error notice.
  ApplicationTitle,
  MainWindowTitle,
  MainTitleBand,
  GearTypeLabel,
  TeethLabel,
  TeethUnit,
  HelixAngleLabel,
  HelixAngleUnit,
  ModuleLabel,
  ModuleUnit,
  FeedLabel,
  FeedUnit,
  SchemeButton,
  VariantLabel,
  CalculateButton,
  ResultLabel,
  CopyCommand,
  AllVariantsCommand,
  InputErrorNotice,
  // The browser page: its form, tabs, tables, plot, time tab, charts, dialogs and set-up sheet,
  // beside the main form's texts above. "%2" and "%3" mark a second and a third value.
  PageSeparatorNote,
  PageSeparatorSwitch,
  PageSeparatorSwitchTitle,
  PageLanguageSwitch,
  PageLanguageSwitchTitle,
  PageCompareSection,
  PageCompareTabs,
  PageTabAllVariants,
  PageTabPlot,
  PageTabTime,
  PageTabCharts,
  PageTablePrompt,
  PageShortestNote,
  PageNoRequest,
  PageColumnVariant,
  PageColumnShortest,
  PageColumnFormula,
  PageColumnHobHand,
  PageColumnGearHand,
  PageColumnMinSec,
  PageSetupRotation,
  PageSetupFeed,
  PageSetupCut,
  PageShortestTitle,
  PageFeedDisagreesTitle,
  PageSpurVariantHint,
  PageHelicalVariantHint,
  PageHintHobHand,
  PageHintGearHand,
  PagePlotFrom,
  PagePlotTo,
  PagePlotTimeInstead,
  PagePlotButton,
  PagePlotLabel,
  PagePlotSeries,
  PagePlotRangeOrder,
  PagePlotRangeTooWide,
  PagePlotRangeTooNarrow,
  PageSpeedLegend,
  PageSpeedGiven,
  PageSpeedFromCutting,
  PageHobDiameterLabel,
  PageStartsUnit,
  PageTimeButton,
  PageTimeFormulaNote,
  PageTimeNotCalculated,
  PageChartsFit,
  PageSpurChartsAlt,
  PageHelicalChartsAlt,
  PageViewerClose,
  PageLoading,
  PageStartFailed,
  PageSheetTitle,
  PagePartNumber,
  PagePartName,
  PagePartMaterial,
  PagePartMachine,
  PagePrintButton,
  PagePrintNote,
  PageSheetDate,
  PageSheetNoRequest,
  PageSheetGearType,
  PageSheetTeeth,
  PageSheetHelixAngle,
  PageSheetModule,
  PageSheetFeed,
  PageSheetFeedWarning,
  PageSheetAllVariants,
  PageSheetPlotTitle,
  PageSheetPlotAlt,
  PageSheetFooter,
  Count
};

// The text of an id in a language; never null.
const char* Text(TextId id, Language language);
// The same without the access key's mark.
std::string Caption(TextId id, Language language);

// Every row of the catalogue in the order of the ids, for the checks.
struct CatalogueRow {
  TextId Id;
  const char* Russian;
  const char* English;
};
struct CatalogueRows {
  const CatalogueRow* Rows;
  size_t Count;
};
CatalogueRows AllTexts();

}  // namespace presentation
