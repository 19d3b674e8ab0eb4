// The catalogue of the texts the front ends show, each under an id with a Russian and an English
// text. The Russian texts are the program's own; the English ones follow the shop terms of
// gear hobbing, with Latin symbols (Lov for the overtravel). A caption may mark its access key
// with '&', as the desktop's labels take it; messages and sheets show it without the mark. A
// text may hold "%1", "%2", … where values go.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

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
  // The all-variants window: its title, tabs and buttons; the variant table's columns, marks,
  // notes and legend; the time tab's captions and results; the plot's controls, axes, legend
  // and messages.
  AllVariantsTitle,
  InputsCaption,  // %1 the gear, %2 z, %3 β1, %4 m, %5 S
  TableTab,
  PlotTab,
  TimeTab,
  SheetButton,
  SheetButtonHint,
  CloseButton,
  VariantTableName,
  CopyTableButton,
  CopyTableHint,
  CopyAllCommand,
  ColumnVariant,
  ColumnLos,
  ColumnShortest,
  ColumnFormula,
  ColumnRotation,
  ColumnFeed,
  ColumnHobHand,
  ColumnGearHand,
  ColumnSequence,
  ColumnLosVector,
  ColumnStroke,
  ColumnTime,
  ColumnMinSec,
  ColumnShortestTime,
  ShortestHint,
  SignNote,
  SignNoteOfVariant,  // %1 the variant, %2 the note
  LosOutsideFormula,
  TableLegend,
  TableLegendHelical,  // %1 the sign note
  TeethFromMainWindow,
  FeedFromMainWindow,
  CalculateTimeButton,
  ChosenVariant,  // %1 the variant
  StrokeResult,
  HobSpeedResult,
  TimeResult,
  ShortestTimeResult,
  ShortestTimeVariant,   // %1 the variant, %2 its time
  ShortestTimeVariants,  // %1 the variants, %2 their time
  NoValue,
  TimeNote,
  DrawButton,
  SavePngButton,
  SaveSvgButton,
  ValuesButton,
  ValuesTableName,
  TimeSwitch,
  TimeSwitchHint,
  RangeFrom,
  RangeTo,
  RangeFromName,
  RangeToName,
  PlotName,
  FeedAxis,
  LosAxis,
  TimeAxis,
  FeedMarker,   // %1 S
  ApartSeries,  // %1 the series' label
  PlotHover,    // %1 the pair, %2 S, %3 "Los" or "Tₒ", %4 the value
  SavePlotTitle,
  SavePlotName,  // the file name offered, without its extension
  RangeReversed,
  RangeTooWide,
  RangeTooNarrow,
  Count
};

// The text of an id in a language; never null.
const char* Text(TextId id, Language language);
// The same without the access key's mark.
std::string Caption(TextId id, Language language);
// The text of an id with "%1", "%2", … replaced by the values in their order.
std::string TextWith(TextId id, Language language, std::initializer_list<std::string_view> values);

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
