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
  // The scheme charts. The spur chart: its title, its legend, its column captions (the inputs'
  // over two lines), a row's pair of variants and the notes under a cell's inputs or example.
  // The helical chart: its title, the heading over the variants of one rotation (%1 the
  // rotation, %2 and %4 the feed directions, %3 and %5 their signs), a card's caption, the
  // labels of its set-up lines, its example's inputs, the caption of a pair's formula, and its
  // legend, a meaning per symbol and the two terms that are words.
  SpurChartTitle,
  SpurChartLegend,
  SpurChartVariantsColumn,
  SpurChartLosColumn,
  SpurChartInputsColumn,
  SpurChartExampleColumn,
  SpurChartVariantPair,
  SpurChartDividesByTeeth,
  SpurChartAnyFeed,
  HelicalChartTitle,
  HelicalChartHeading,
  HelicalChartCard,
  HelicalChartRotationLine,
  HelicalChartFeedLine,
  HelicalChartHobHandLine,
  HelicalChartGearHandLine,
  HelicalChartSequenceLine,
  HelicalChartExample,
  HelicalChartFormula,
  HelicalLegendTeeth,
  HelicalLegendHelixAngle,
  HelicalLegendModule,
  HelicalLegendFeed,
  HelicalLegendHobHand,
  HelicalLegendGearHand,
  HelicalLegendSequence,
  HelicalLegendLos,
  HelicalLegendExampleTerm,
  HelicalLegendExample,
  HelicalLegendSketchTerm,
  HelicalLegendSketch,
  // The set-up sheet: its title, the date, the part fields (as the page and as the window's
  // labels take them), the gear's inputs, the chosen variant, the set-up's captions, the
  // warning, the results, the formulas and what they rest on, the time inputs, the table's
  // columns, and the window's commands and dialogs.
  SheetTitle,
  SheetDate,
  SheetDesignation,
  SheetPartName,
  SheetMaterial,
  SheetMachine,
  SheetDesignationLabel,
  SheetPartNameLabel,
  SheetMaterialLabel,
  SheetMachineLabel,
  SheetDateLabel,
  SheetGearType,
  SheetHelixAngle,
  SheetModule,
  SheetVariantHeading,  // %1: the variant number
  SetupRotationCaption,
  SetupFeedCaption,
  SetupHobHandCaption,
  SetupGearHandCaption,
  SetupCuttingCaption,
  SetupFormulaCaption,
  SheetFeedSignWarning,  // %1: the variant number
  SheetLosCaption,
  SheetStrokeCaption,  // %1: the formula of L
  SheetTimeCaption,
  StrokeFormula,
  HobSpeedFormula,
  TimeFormula,
  SheetTimeSource,  // %1: the formula of T_o, %2: that of n0
  SheetSingleCut,
  SheetTimeInputs,
  FaceWidthSymbol,
  OverrunSymbol,
  StartsSymbol,
  HobSpeedSymbol,
  CuttingSpeedSymbol,
  HobDiameterSymbol,
  SheetVariantColumn,
  SheetMinSecColumn,
  SheetShortestColumn,
  SheetPrintButton,
  SheetSavePdfButton,
  SheetCloseButton,
  SheetSaveTitle,
  SheetFileName,
  SheetPrintTitle,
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
  PageNoRequest,
  PageSetupRotation,
  PageSetupFeed,
  PageSetupCut,
  PageSpurVariantHint,
  PageHelicalVariantHint,
  PageHintHobHand,
  PageHintGearHand,
  PagePlotFrom,
  PagePlotTo,
  PagePlotTimeInstead,
  PagePlotButton,
  PagePlotLabel,
  PageSpeedLegend,
  PageSpeedGiven,
  PageSpeedFromCutting,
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
  PageSheetNoRequest,
  PageSheetPlotTitle,
  PageSheetPlotAlt,
  // The page's list of parts imported from an interchange file, and whether the browser keeps it.
  PageLibraryTitle,
  PageLibraryIntro,
  PageLibraryImport,
  PageLibraryExport,
  PageLibraryClear,
  PageLibraryKept,
  PageLibraryNotKept,
  PageLibraryTooLarge,
  PageLibraryUnreadable,  // %1: why
  PageLibraryChoose,      // %1: the designation
  PageLibraryFilled,      // %1: the designation
  // The desktop program: the scheme viewer and the variant lists' hints.
  ViewerFitToWindow,
  ViewerPictureName,   // %1: the gear type the viewer's caption names
  SpurVariantsHint,    // %1, %2: the two variant numbers; %3: the formula
  HelicalVariantHint,  // %1: the variant number
  HintHobRotation,
  HintFeed,
  HintHobHand,
  HintGearHand,
  HintCuttingSequence,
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
  // The main window beside its fields and its result: the captions that name z's and S's
  // neighbours in a field's note (z and S are named by TeethCaption and FeedCaption), the
  // warnings of a result, the inputs a result came from, and the all-variants window's banner
  // while it shows the inputs of an earlier calculation.
  HelixAngleCaption,
  ModuleCaption,
  FeedSignWarning,
  OutsideFormulaWarning,
  ResultInputs,         // %1 the gear type, %2 the variant, %3 z, %4 beta1, %5 m, %6 S
  ResultOfOtherInputs,  // %1 the result's caption, %2 ResultInputs
  AllVariantsOfEarlierInputs,
  // The whole operation: its sections, the captions of its fields, a cut's field as a message
  // names it, its units, the rule of a variant number, its result lines, the notes of what was
  // not given or left out, and what stopped a figure.
  OperationHobSection,
  OperationRoughingSection,
  OperationFinishingSection,
  OperationPlungeSection,
  OperationRapidsSection,
  OperationPieceTimeSection,
  OperationCostSection,
  OperationFinishingSwitch,
  OperationCurrencyCaption,
  OperationFaceWidth,
  OperationStarts,
  OperationHobDiameter,
  OperationBlanks,
  OperationSpacer,
  OperationVariant,
  OperationFeed,
  OperationOverrun,
  OperationHobSpeed,
  OperationCuttingSpeed,
  OperationApproach,
  OperationReturn,
  OperationPlungeDepth,
  OperationRadialFeed,
  OperationRapidRate,
  OperationHandling,
  OperationServicing,
  OperationRest,
  OperationSetupTime,
  OperationBatch,
  OperationGashes,
  OperationShiftLength,
  OperationAxialPitch,
  OperationToolLife,
  OperationSharpenings,
  OperationHobPrice,
  OperationSharpeningCost,
  OperationMachineRate,
  OperationFieldOfCut,
  OperationRoughingName,
  OperationFinishingName,
  UnitMillimetresPerRevolution,
  UnitMillimetresPerMinute,
  UnitPercent,
  UnitMetresPerTooth,
  UnitPieces,
  UnitPerHour,
  DefaultCurrency,
  RuleNotAVariant,
  OperationLosResult,
  OperationHobSpeedResult,
  OperationStrokeResult,
  OperationCutTimeResult,
  OperationCutRapidsResult,
  OperationDepthResult,
  OperationDefaultDepth,  // %1 h, %2 the factor 2.25 with the request's decimal separator
  OperationPlungeTimeResult,
  OperationMachiningTimeResult,
  OperationAuxiliaryTimeResult,
  OperationOperatingTimeResult,
  OperationPieceTimeResult,
  OperationPieceSetupTimeResult,
  OperationPartsResult,
  OperationShiftPerPartResult,
  OperationShiftPerStackResult,
  OperationHobCostResult,
  OperationMachineCostResult,
  OperationCostResult,
  OperationNotGiven,
  OperationLeftOut,
  OperationTermPlunge,
  OperationTermRoughingRapids,
  OperationTermFinishingRapids,
  OperationTermHandling,
  OperationTermServicing,
  OperationTermRest,
  OperationTermSetupShare,
  OperationTermHobCost,
  OperationTermMachineCost,
  OperationOverflow,
  OperationTeethNotPositive,
  OperationHobLifeUndefined,
  OperationHobLifeBelowOnePart,
  // The all-variants window's module could not be loaded: %1 its file, %2 why.
  ViewsModuleFault,
  // The library of parts: its faults and notices (library_texts.h builds them, %1 the library,
  // the record or the file, %2 and %3 who changed it and when, or a row and a field), the
  // kinds of its records, the import's summary and refusals, and the captions of its list.
  LibraryMissing,
  LibraryCreateOffer,
  LibraryCreateHint,
  LibraryCannotOpen,
  LibraryLocked,
  LibraryReadOnly,
  LibraryCorrupt,
  LibraryNewerSchema,
  LibraryMigrationNeeded,
  LibraryConflict,
  LibraryDeleted,
  LibraryExists,
  LibraryNotFound,
  LibraryTooLong,
  LibraryEmptyKey,
  LibraryInUse,
  LibraryDiskFull,
  LibraryUnreachable,
  LibraryBadLocation,
  LibraryBadInterchange,
  LibraryBadInterchangeAt,
  LibraryEngineFault,
  LibraryRecordPart,
  LibraryRecordHob,
  LibraryRecordMachine,
  LibraryNetworkFileSystem,
  LibraryMigrated,
  LibraryMigratedServer,
  LibraryPasswordStripped,
  LibraryMigrateAdvice,
  LibraryImported,
  LibraryCsvNoDesignation,
  LibraryCsvRepeatedColumn,
  LibraryCsvBadRow,
  LibraryCannotRead,
  LibraryDesignationColumn,
  LibraryNameColumn,
  LibraryMaterialColumn,
  LibraryMachineColumn,
  LibraryBlankDiameterColumn,
  LibraryGearColumn,
  LibraryVariantColumn,
  LibraryPieceTimeColumn,
  LibraryChangedColumn,
  LibraryChangedByColumn,
  LibraryPreparedBy,
  LibraryCheckedBy,
  LibraryApprovedBy,
  // The operation in the time tab and on the set-up sheet: the hob's designation, how the
  // roughing cut follows the main window, the sheet's operation block, its cuts' columns, and
  // the signature block with the window's fields for it.
  OperationHobDesignation,
  OperationFollowsMainWindow,
  OperationResultsHeading,
  SheetOperationHeading,
  SheetCutColumn,
  SheetCutsHeading,
  SheetTimesHeading,
  SheetHobLifeHeading,
  SheetSignaturesHeading,
  SheetPrepared,
  SheetChecked,
  SheetApproved,
  SheetSignatureName,
  SheetSignatureSign,
  SheetSignatureDate,
  SheetPreparedLabel,
  SheetCheckedLabel,
  SheetApprovedLabel,
  SheetSignatureNamePlaceholder,
  SheetSignatureDatePlaceholder,
  // The set-up sheet's block of the operation (its cuts, then the figures of its sections and
  // the hob's designation) and its signature block; the page's fields for them.
  OperationSheetHeading,
  OperationSheetCut,
  OperationSheetVariant,
  OperationSheetHobDesignation,
  SignaturePrepared,
  SignatureChecked,
  SignatureApproved,
  SignatureName,
  SignatureSign,
  SignatureDate,
  PageSignatureTitle,
  PageOperationNoResult,
  // The operation's tab: the machine and the hob of the library, and the machine's checks.
  OperationMachineCaption,
  OperationBlankDiameterCaption,
  OperationLibraryChoiceHint,
  OperationLibraryFault,  // %1: why the library's hobs and machines could not be read
  OperationTakeStep,
  OperationTakeStepHint,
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
