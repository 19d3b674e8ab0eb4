/*
 * Describes the operation's input fields and words its errors, figures and results. One constant
 * table, kInputs, gives each field its section, caption, unit and outside names, and the label,
 * unit and error functions look fields up in it by index. Figures go through AppendFixed, which
 * settles decimals, separator and trimming, and the functions above it add units.
 * MakeOperationResults uses all of these to lay a calculated result out as sections of lines,
 * followed by notes. Nothing is kept between calls.
 */
#include "presentation/operation_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "calc/text.h"
#include "presentation/time_texts.h"

namespace presentation {

namespace {

using calc::TOperationField;
using F = calc::TOperationField;
using S = OperationSection;
using U = OperationUnitKind;

// Rows stand in the order of TOperationField, because FindOperationInput indexes the table by the
// field's value. Rows of kind Unit carry a unit text and the others nullopt, on which
// OperationFieldUnit relies. The names in the last columns cannot be derived from one another: the
// roughing overrun, for example, is "--roughing-overrun", "overrun" and "roughingOverrun", while
// the finishing one has its prefix in all three.
constexpr OperationInputDescription kInputs[calc::kOperationFieldCount] = {
    {F::FaceWidth, S::Hob, TextId::OperationFaceWidth, U::Unit, TextId::UnitMillimetres,
     "--face-width", "face_width", "faceWidth"},
    {F::Starts, S::Hob, TextId::OperationStarts, U::None, std::nullopt, "--starts", "starts",
     "starts"},
    {F::HobDiameter, S::Hob, TextId::OperationHobDiameter, U::Unit, TextId::UnitMillimetres,
     "--hob-diameter", "hob_diameter", "hobDiameter"},
    {F::Blanks, S::Hob, TextId::OperationBlanks, U::Unit, TextId::UnitPieces, "--blanks", "blanks",
     "blanks"},
    {F::Spacer, S::Hob, TextId::OperationSpacer, U::Unit, TextId::UnitMillimetres, "--spacer",
     "spacer", "spacer"},
    {F::RoughingVariant, S::Roughing, TextId::OperationVariant, U::None, std::nullopt,
     "--roughing-variant", "roughing_variant", "roughingVariant"},
    {F::RoughingFeed, S::Roughing, TextId::OperationFeed, U::Unit,
     TextId::UnitMillimetresPerRevolution, "--roughing-feed", "roughing_feed", "roughingFeed"},
    {F::RoughingOverrun, S::Roughing, TextId::OperationOverrun, U::Unit, TextId::UnitMillimetres,
     "--roughing-overrun", "overrun", "roughingOverrun"},
    {F::RoughingHobSpeed, S::Roughing, TextId::OperationHobSpeed, U::Unit,
     TextId::UnitRevolutionsPerMinute, "--roughing-hob-speed", "hob_speed", "roughingHobSpeed"},
    {F::RoughingCuttingSpeed, S::Roughing, TextId::OperationCuttingSpeed, U::Unit,
     TextId::UnitMetresPerMinute, "--roughing-cutting-speed", "cutting_speed",
     "roughingCuttingSpeed"},
    {F::RoughingApproach, S::Roughing, TextId::OperationApproach, U::Unit, TextId::UnitMillimetres,
     "--roughing-approach", "roughing_approach", "roughingApproach"},
    {F::RoughingReturn, S::Roughing, TextId::OperationReturn, U::Unit, TextId::UnitMillimetres,
     "--roughing-return", "roughing_return", "roughingReturn"},
    {F::FinishingVariant, S::Finishing, TextId::OperationVariant, U::None, std::nullopt,
     "--finishing-variant", "finishing_variant", "finishingVariant"},
    {F::FinishingFeed, S::Finishing, TextId::OperationFeed, U::Unit,
     TextId::UnitMillimetresPerRevolution, "--finishing-feed", "finishing_feed", "finishingFeed"},
    {F::FinishingOverrun, S::Finishing, TextId::OperationOverrun, U::Unit, TextId::UnitMillimetres,
     "--finishing-overrun", "finishing_overrun", "finishingOverrun"},
    {F::FinishingHobSpeed, S::Finishing, TextId::OperationHobSpeed, U::Unit,
     TextId::UnitRevolutionsPerMinute, "--finishing-hob-speed", "finishing_hob_speed",
     "finishingHobSpeed"},
    {F::FinishingCuttingSpeed, S::Finishing, TextId::OperationCuttingSpeed, U::Unit,
     TextId::UnitMetresPerMinute, "--finishing-cutting-speed", "finishing_cutting_speed",
     "finishingCuttingSpeed"},
    {F::FinishingApproach, S::Finishing, TextId::OperationApproach, U::Unit,
     TextId::UnitMillimetres, "--finishing-approach", "finishing_approach", "finishingApproach"},
    {F::FinishingReturn, S::Finishing, TextId::OperationReturn, U::Unit, TextId::UnitMillimetres,
     "--finishing-return", "finishing_return", "finishingReturn"},
    {F::PlungeDepth, S::Plunge, TextId::OperationPlungeDepth, U::Unit, TextId::UnitMillimetres,
     "--plunge-depth", "plunge_depth", "plungeDepth"},
    {F::RadialFeed, S::Plunge, TextId::OperationRadialFeed, U::Unit,
     TextId::UnitMillimetresPerRevolution, "--radial-feed", "radial_feed", "radialFeed"},
    {F::RapidRate, S::Rapids, TextId::OperationRapidRate, U::Unit, TextId::UnitMillimetresPerMinute,
     "--rapid-rate", "rapid_rate", "rapidRate"},
    {F::HandlingTime, S::PieceTime, TextId::OperationHandling, U::Unit, TextId::UnitMinutes,
     "--handling-time", "handling_time", "handlingTime"},
    {F::ServicingAllowance, S::PieceTime, TextId::OperationServicing, U::Unit, TextId::UnitPercent,
     "--servicing-allowance", "servicing_allowance", "servicingAllowance"},
    {F::RestAllowance, S::PieceTime, TextId::OperationRest, U::Unit, TextId::UnitPercent,
     "--rest-allowance", "rest_allowance", "restAllowance"},
    {F::SetupTime, S::PieceTime, TextId::OperationSetupTime, U::Unit, TextId::UnitMinutes,
     "--setup-time", "setup_time", "setupTime"},
    {F::BatchSize, S::PieceTime, TextId::OperationBatch, U::Unit, TextId::UnitPieces,
     "--batch-size", "batch_size", "batchSize"},
    {F::Gashes, S::Cost, TextId::OperationGashes, U::None, std::nullopt, "--hob-gashes",
     "hob_gashes", "hobGashes"},
    {F::ShiftLength, S::Cost, TextId::OperationShiftLength, U::Unit, TextId::UnitMillimetres,
     "--shift-length", "shift_length", "shiftLength"},
    {F::AxialPitch, S::Cost, TextId::OperationAxialPitch, U::Unit, TextId::UnitMillimetres,
     "--axial-pitch", "axial_pitch", "axialPitch"},
    {F::ToolLife, S::Cost, TextId::OperationToolLife, U::Unit, TextId::UnitMetresPerTooth,
     "--tool-life", "tool_life", "toolLife"},
    {F::Sharpenings, S::Cost, TextId::OperationSharpenings, U::None, std::nullopt, "--sharpenings",
     "sharpenings", "sharpenings"},
    {F::HobPrice, S::Cost, TextId::OperationHobPrice, U::Currency, std::nullopt, "--hob-price",
     "hob_price", "hobPrice"},
    {F::SharpeningCost, S::Cost, TextId::OperationSharpeningCost, U::Currency, std::nullopt,
     "--sharpening-cost", "sharpening_cost", "sharpeningCost"},
    {F::MachineRate, S::Cost, TextId::OperationMachineRate, U::CurrencyPerHour, std::nullopt,
     "--machine-rate", "machine_rate", "machineRate"},
};

// Compares each row's field with its index, so a swapped row, or one put in the wrong place, is
// found at the first index that disagrees.
constexpr bool InFieldOrder() {
  for (size_t i = 0; i < calc::kOperationFieldCount; ++i)
    if (static_cast<size_t>(kInputs[i].Field) != i) return false;
  return true;
}
// Stops the build when the table is out of order; otherwise fields would silently get each other's
// captions and units.
static_assert(InFieldOrder());

// Indexed by the value of OperationSection: a new section needs its title at the same position,
// and unlike the inputs this order is not checked at compile time.
constexpr TextId kSectionTitles[kOperationSectionCount] = {
    TextId::OperationHobSection,       TextId::OperationRoughingSection,
    TextId::OperationFinishingSection, TextId::OperationPlungeSection,
    TextId::OperationRapidsSection,    TextId::OperationPieceTimeSection,
    TextId::OperationCostSection,
};

// A figure to `decimals` places with the separator point, trailing zeros dropped when trim;
// beyond 15 digits as the result text writes it; appended to out.
void AppendFixed(std::string& out, double value, int decimals, char point, bool trim = false) {
  if (value == 0) value = 0.0;  // no "-0"
  // Written as a negation so that a NaN, for which the comparison is false, also takes this way
  // out together with infinities and large figures. Below the bound there are at most 11 whole
  // digits, which with 4 decimals makes the 15.
  if (!(std::fabs(value) < 1e11)) {
    out += calc::FormatResultText(value, point, false);
    return;
  }
  // Room for a sign, 12 whole digits (99999999999.9 rounds up to 12 of them at no decimals), a
  // separator, 25 decimals and the closing zero that snprintf writes. Callers that choose the
  // decimals must stay within that.
  char digits[40];
#if HOBCALC_HAVE_DOUBLE_TO_CHARS
  // std::to_chars writes the digits printf's %.*f writes, correctly rounded, many times faster.
  const std::to_chars_result written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  // std::to_chars writes no closing zero, so the length comes from the end pointer, and the text
  // is used only through this length.
  size_t length = static_cast<size_t>(written.ptr - digits);
#else
  // A C++ library without it (Emscripten's): printf's digits; the separator is replaced below,
  // whatever the locale wrote.
  size_t length =
      static_cast<size_t>(std::snprintf(digits, sizeof digits, "%.*f", decimals, value));
#endif
  if (decimals != 0) {
    // The separator is found by counting back from the end: 12.5 to 5 places is "12.50000", 8
    // characters, so index 8 - 5 - 1 = 2 is overwritten with point.
    digits[length - static_cast<size_t>(decimals) - 1] = point;
    // Trimming happens only when there are decimals, so a whole 160 keeps its zero. "12,50000"
    // becomes "12,5"; "12,00000" loses its five zeros, the loop stops at the separator, and the
    // next line removes that too.
    if (trim) {
      while (digits[length - 1] == '0') --length;
      if (digits[length - 1] == point) --length;
    }
  }
  out.append(digits, length);
}

std::string Fixed(double value, int decimals, char point, bool trim = false) {
  std::string text;
  AppendFixed(text, value, decimals, point, trim);
  return text;
}

std::string WithUnit(std::string figure, TextId unit, Language language) {
  figure += ' ';
  figure += Text(unit, language);
  return figure;
}

// The last code leaves the switch instead of returning inside it, so that every path ends in a
// return; there is no default label, which lets a compiler that checks enum switches point out a
// code added without a text.
TextId RuleText(calc::TOperationErrorCode code) {
  using C = calc::TOperationErrorCode;
  switch (code) {
    case C::NotANumber:
      return TextId::RuleNotANumber;
    case C::TooLarge:
      return TextId::RuleTooLarge;
    case C::Negative:
      return TextId::RuleNegative;
    case C::NotPositive:
      return TextId::RuleNotPositive;
    case C::NotWhole:
      return TextId::RuleNotWhole;
    case C::LessThanOne:
      return TextId::RuleLessThanOne;
    case C::NotAVariant:
      return TextId::RuleNotAVariant;
    case C::HobSpeedOutOfRange:
      break;
  }
  return TextId::RuleHobSpeedOutOfRange;
}

TextId TermText(calc::TOperationTerm term) {
  using T = calc::TOperationTerm;
  switch (term) {
    case T::Plunge:
      return TextId::OperationTermPlunge;
    case T::RoughingRapids:
      return TextId::OperationTermRoughingRapids;
    case T::FinishingRapids:
      return TextId::OperationTermFinishingRapids;
    case T::Handling:
      return TextId::OperationTermHandling;
    case T::ServicingAllowance:
      return TextId::OperationTermServicing;
    case T::RestAllowance:
      return TextId::OperationTermRest;
    case T::SetupShare:
      return TextId::OperationTermSetupShare;
    case T::HobCost:
      return TextId::OperationTermHobCost;
    case T::MachineCost:
      // As in RuleText, the last term is answered after the switch, and so is a value without a
      // case.
      break;
  }
  return TextId::OperationTermMachineCost;
}

}  // namespace

const char* OperationSectionTitle(OperationSection section, Language language) {
  return Text(kSectionTitles[static_cast<size_t>(section)], language);
}

OperationInputList OperationInputs() {
  return {kInputs, calc::kOperationFieldCount};
}

// There is no range check: the field must be one of the table's, and the compile-time check of the
// order makes its value the right index.
const OperationInputDescription& FindOperationInput(TOperationField field) {
  return kInputs[static_cast<size_t>(field)];
}

const char* OperationFieldLabel(TOperationField field, Language language) {
  return Text(FindOperationInput(field).Caption, language);
}

// Only spaces count as blank, and an empty text does too, as the search finds nothing in it. Any
// other text is returned as typed, with its surrounding spaces.
std::string CurrencyText(std::string_view currency, Language language) {
  const bool blank = currency.find_first_not_of(' ') == std::string_view::npos;
  return blank ? std::string(Text(TextId::DefaultCurrency, language)) : std::string(currency);
}

std::string OperationFieldUnit(TOperationField field, Language language,
                               std::string_view currency) {
  const OperationInputDescription& input = FindOperationInput(field);
  switch (input.UnitKind) {
    case U::None:
      return {};
    case U::Unit:
      // Unit is present in each row of this kind, so it can be read without a test; rows of the
      // other kinds hold nullopt and must not get here.
      return Text(*input.Unit, language);
    case U::Currency:
      return CurrencyText(currency, language);
    case U::CurrencyPerHour:
      break;
  }
  return TextWith(TextId::UnitPerHour, language, {CurrencyText(currency, language)});
}

// The two cuts share their captions: the roughing and the finishing feed both read OperationFeed.
// Where a field stands outside its section, in an error or a list, the cut's name has to be added
// to tell them apart; a field of no cut keeps its plain caption.
std::string OperationFieldName(TOperationField field, Language language) {
  const std::string caption = OperationFieldLabel(field, language);
  const std::optional<calc::TCut> cut = calc::CutOf(field);
  if (!cut) return caption;
  const TextId name =
      *cut == calc::TCut::Roughing ? TextId::OperationRoughingName : TextId::OperationFinishingName;
  return TextWith(TextId::OperationFieldOfCut, language, {caption, Text(name, language)});
}

// The separator is handed over for each code, as the one the figure was read with, so that a
// rule's text can quote it.
std::string OperationFieldErrorText(const calc::TOperationFieldError& error, Language language) {
  return OperationFieldName(error.Field, language) + ": " +
         TextWith(RuleText(error.Code), language, {std::string(1, error.DecimalPoint)});
}

// Worded in English only, with the name of the field as the caller gives it. Three codes have
// messages of their own; for the rest the field's rule decides, so that the message says what
// would be accepted. An unreadable "abc" in a field that must be positive gives "'abc' is not a
// number > 0 with the decimal separator ','", and a negative figure there gives the same ending.
std::string CommandLineOperationFieldError(const calc::TOperationFieldError& error,
                                           std::string_view name, std::string_view text) {
  using C = calc::TOperationErrorCode;
  std::string message = std::string(name) + ": '" + std::string(text) + "' ";
  const std::string separator =
      std::string(" with the decimal separator '") + error.DecimalPoint + "'";
  switch (error.Code) {
    case C::TooLarge:
      return message + "is too large";
    case C::NotAVariant:
      return message + "is not a machining variant of the gear type";
    case C::HobSpeedOutOfRange:
      return message + "gives no hob speed with the hob diameter";
    default:
      break;
  }
  using R = calc::TOperationRule;
  // kOperationFields is indexed by the field's value as kInputs is. The rules for whole numbers
  // leave the separator out, since no decimals are accepted there.
  switch (calc::kOperationFields[static_cast<size_t>(error.Field)].Rule) {
    case R::Number:
      return message + "is not a number" + separator;
    case R::NotNegative:
      return message + "is not a number >= 0" + separator;
    case R::Positive:
      return message + "is not a number > 0" + separator;
    case R::WholeAtLeastOne:
      return message + "is not a whole number >= 1";
    case R::WholeNotNegative:
      return message + "is not a whole number >= 0";
    case R::Variant:
      break;
  }
  return message + "is not a whole number";
}

std::string OperationLengthText(double millimetres, char point, Language language) {
  // Five places with the zeros dropped: 7.7259 is formatted as 7.72590 and shown as 7.7259. The
  // shift and the times keep all four places.
  return WithUnit(Fixed(millimetres, 5, point, true), TextId::UnitMillimetres, language);
}

std::string OperationShiftText(double millimetres, char point, Language language) {
  return WithUnit(Fixed(millimetres, 4, point), TextId::UnitMillimetres, language);
}

std::string OperationMinutesText(double minutes, char point, Language language) {
  return WithUnit(Fixed(minutes, 4, point), TextId::UnitMinutes, language);
}

// Writes over the caller's string instead of returning a new one, so that its storage can serve
// for many figures. As the string is cleared first, currency must not be a view into it. The
// decimals and the trimming repeat those of OperationLengthText, OperationShiftText,
// OperationMinutesText and MoneyText, and a change to one has to be made in both places.
void AssignOperationFigure(std::string& out, OperationFigureKind kind, double value, char point,
                           std::string_view currency, Language language) {
  out.clear();
  using K = OperationFigureKind;
  switch (kind) {
    case K::Length:
      AppendFixed(out, value, 5, point, true);
      break;
    case K::Shift:
      AppendFixed(out, value, 4, point);
      break;
    case K::Minutes:
      AppendFixed(out, value, 4, point);
      break;
    case K::Money:
      AppendFixed(out, value, 2, point);
      out += ' ';
      // The same test for a blank currency as in CurrencyText, done here without building a
      // temporary string.
      if (currency.find_first_not_of(' ') == std::string_view::npos)
        out += Text(TextId::DefaultCurrency, language);
      else
        out += currency;
      // Money has its currency already and must not run on into the length and time units below.
      return;
  }
  // Length and shift share millimetres, so only minutes need telling apart here.
  out += ' ';
  out += Text(kind == K::Minutes ? TextId::UnitMinutes : TextId::UnitMillimetres, language);
}

std::string OperationFigureText(double value, int decimals, char point) {
  return Fixed(value, decimals, point);
}

// The whole speed comes first and the figure to four places follows in brackets, so the rounding
// can be seen.
std::string OperationHobSpeedText(double hobSpeed, char point, Language language) {
  return WholeHobSpeedText(hobSpeed, point, language) + " (" + Fixed(hobSpeed, 4, point) + ")";
}

// A count of 12 with a quotient of 12.345 reads "12 (12.345)": the count has no decimals and the
// quotient keeps three.
std::string PartsText(double parts, double quotient, char point) {
  return Fixed(parts, 0, point) + " (" + Fixed(quotient, 3, point) + ")";
}

std::string MoneyText(double amount, char point, std::string_view currency, Language language) {
  return Fixed(amount, 2, point) + ' ' + CurrencyText(currency, language);
}

// The fields are named together with their cuts, since one list can hold the same caption for
// both. An empty list gives an empty text, which MakeOperationResults takes as no note.
std::string NotGivenText(const std::vector<TOperationField>& fields, Language language) {
  if (fields.empty()) return {};
  std::string list;
  for (const TOperationField field : fields) {
    if (!list.empty()) list += ", ";
    list += OperationFieldName(field, language);
  }
  return TextWith(TextId::OperationNotGiven, language, {list});
}

// Built like NotGivenText, from the terms that the calculation left out of its sums; empty when
// there are none.
std::string LeftOutText(const std::vector<calc::TOperationTerm>& terms, Language language) {
  if (terms.empty()) return {};
  std::string list;
  for (const calc::TOperationTerm term : terms) {
    if (!list.empty()) list += ", ";
    list += Text(TermText(term), language);
  }
  return TextWith(TextId::OperationLeftOut, language, {list});
}

const char* OperationIssueText(calc::TOperationIssue issue, Language language) {
  using I = calc::TOperationIssue;
  switch (issue) {
    case I::Overflow:
      return Text(TextId::OperationOverflow, language);
    case I::TeethNotPositive:
      return Text(TextId::OperationTeethNotPositive, language);
    case I::HobLifeUndefined:
      return Text(TextId::OperationHobLifeUndefined, language);
    case I::HobLifeBelowOnePart:
      break;
  }
  return Text(TextId::OperationHobLifeBelowOnePart, language);
}

namespace {

// The lines of one section, a figure or its dash.
class Lines {
 public:
  explicit Lines(Language language) : language_(language) {}
  // A missing value still adds its line, with the dash in place of the figure, so a section keeps
  // the same labels whatever was calculated. The writer is called only with a value.
  void Add(TextId label, const std::optional<double>& value,
           const std::function<std::string(double)>& text) {
    if (value)
      Add(label, text(*value), ValueKind::Figure);
    else
      Add(label, Text(TextId::NoValue, language_), ValueKind::Missing);
  }
  void Add(TextId label, std::string value, ValueKind kind) {
    section_.Lines.push_back({Caption(label, language_), std::move(value), kind, Join::Colon});
  }
  // Moves the section out, so it has to be the last call on the object: lines and warnings added
  // afterwards would not reach the result.
  OperationResultSection Take(OperationSection section) {
    section_.Section = section;
    return std::move(section_);
  }
  // Gives access to the section being built; what is pushed here must be there before Take.
  std::vector<std::string>& Warnings() { return section_.Warnings; }

 private:
  Language language_;
  OperationResultSection section_;
};

}  // namespace

// Each section is built in a Lines object of its own and taken when it is complete. Sections
// follow in the order of OperationSection, but the hob's has no results and a cut that is off is
// left out, so a caller must find a section by its Section member and not by position.
OperationResultTexts MakeOperationResults(const calc::TOperationResult& result, char point,
                                          Language language, std::string_view currency) {
  OperationResultTexts out;
  const auto length = [&](double v) { return OperationLengthText(v, point, language); };
  const auto minutes = [&](double v) { return OperationMinutesText(v, point, language); };
  const auto money = [&](double v) { return MoneyText(v, point, currency, language); };
  const auto shift = [&](double v) { return OperationShiftText(v, point, language); };

  for (const calc::TCut cut : {calc::TCut::Roughing, calc::TCut::Finishing}) {
    const calc::TCutResult& c = result.Cuts[static_cast<size_t>(cut)];
    if (!c.On) continue;
    Lines lines(language);
    // Add takes doubles, so the variant's number passes through one and is cast back before it is
    // written; without the cast std::to_string would give "4.000000" for 4.
    lines.Add(TextId::OperationVariant,
              c.VariantNo ? std::optional<double>(*c.VariantNo) : std::nullopt,
              [](double v) { return std::to_string(static_cast<int32_t>(v)); });
    lines.Add(TextId::OperationFeed, c.Feed, [&](double v) {
      return WithUnit(calc::FormatResultText(v, point, false), TextId::UnitMillimetresPerRevolution,
                      language);
    });
    // A fault of Los replaces the figure even if one is present; without a fault, a missing Los
    // shows as a dash.
    if (c.LosFault != calc::TFaultKind::None)
      lines.Add(TextId::OperationLosResult, FaultText(c.LosFault), ValueKind::Fault);
    else
      lines.Add(TextId::OperationLosResult, c.Los, length);
    lines.Add(TextId::OperationHobSpeedResult, c.HobSpeed,
              [&](double v) { return OperationHobSpeedText(v, point, language); });
    lines.Add(TextId::OperationStrokeResult, c.Stroke, length);
    // The time is the other way round: its fault is shown only when there is no value. Only Fault
    // is set in the temporary, as the rest of it has nothing to tell.
    if (c.TimeFault != calc::TTimeFault::None && !c.Time) {
      calc::TMachiningTime fault;
      fault.Fault = c.TimeFault;
      lines.Add(TextId::OperationCutTimeResult, TimeFaultText(fault, language), ValueKind::Fault);
    } else {
      lines.Add(TextId::OperationCutTimeResult, c.Time, minutes);
    }
    lines.Add(TextId::OperationCutRapidsResult, c.Rapids, minutes);
    // The warnings go with the section of their cut and leave its figures as they are; both can
    // stand for the same cut.
    if (!c.FeedSignMatches) lines.Warnings().push_back(Text(TextId::FeedSignWarning, language));
    if (!c.LosInFormulaRange)
      lines.Warnings().push_back(Text(TextId::OutsideFormulaWarning, language));
    out.Sections.push_back(lines.Take(cut == calc::TCut::Roughing ? S::Roughing : S::Finishing));
  }
  {
    Lines lines(language);
    lines.Add(TextId::OperationDepthResult, result.PlungeDepth, [&](double v) {
      // The depth is worded first because both readings use it: alone when it was given, or set
      // into the default's sentence together with the factor, "2,25" with a comma as the
      // separator. The factor is fixed text here, so it must be changed along with the default in
      // the calculation.
      const std::string text = length(v);
      // The default's factor with the separator of every other figure.
      const std::string factor = std::string("2") + point + "25";
      return result.PlungeDepthDefault
                 ? TextWith(TextId::OperationDefaultDepth, language, {text, factor})
                 : text;
    });
    lines.Add(TextId::OperationPlungeTimeResult, result.PlungeTime, minutes);
    out.Sections.push_back(lines.Take(S::Plunge));
  }
  {
    Lines lines(language);
    // The label is the one the cuts use for their own rapids, but the figure is that of the stack;
    // the section it stands in makes the difference.
    lines.Add(TextId::OperationCutRapidsResult, result.RapidsPerStack, minutes);
    out.Sections.push_back(lines.Take(S::Rapids));
  }
  {
    Lines lines(language);
    lines.Add(TextId::OperationMachiningTimeResult, result.MachiningTime, minutes);
    lines.Add(TextId::OperationAuxiliaryTimeResult, result.AuxiliaryTime, minutes);
    lines.Add(TextId::OperationOperatingTimeResult, result.OperatingTime, minutes);
    lines.Add(TextId::OperationPieceTimeResult, result.PieceTime, minutes);
    lines.Add(TextId::OperationPieceSetupTimeResult, result.PieceSetupTime, minutes);
    out.Sections.push_back(lines.Take(S::PieceTime));
  }
  {
    Lines lines(language);
    // Without a quotient the count itself stands in for it, so 12 parts read "12 (12.000)" with a
    // point as the separator.
    lines.Add(TextId::OperationPartsResult, result.PartsPerSharpening,
              [&](double q) { return PartsText(q, result.PartsQuotient.value_or(q), point); });
    lines.Add(TextId::OperationShiftPerPartResult, result.ShiftPerPart, shift);
    lines.Add(TextId::OperationShiftPerStackResult, result.ShiftPerStack, shift);
    lines.Add(TextId::OperationHobCostResult, result.HobCost, money);
    lines.Add(TextId::OperationMachineCostResult, result.MachineCost, money);
    lines.Add(TextId::OperationCostResult, result.OperationCost, money);
    out.Sections.push_back(lines.Take(S::Cost));
  }
  // Missing inputs are named before the terms left out, and an empty text adds no note. The loop
  // takes each text by value, as the elements of a braced list are const and could not be moved
  // from.
  for (std::string note :
       {NotGivenText(result.NotGiven, language), LeftOutText(result.LeftOut, language)})
    if (!note.empty()) out.Notes.push_back(std::move(note));
  // The issues come after these two notes, in the order in which the calculation lists them.
  for (const calc::TOperationIssue issue : result.Issues)
    out.Notes.push_back(OperationIssueText(issue, language));
  return out;
}

}  // namespace presentation
