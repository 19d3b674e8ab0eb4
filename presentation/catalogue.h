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
