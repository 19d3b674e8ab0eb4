/*
 * Turns a typed request and its outcomes into the short texts the front ends put beside fields and
 * results. A refused field becomes its caption, a colon and a rule chosen by the reason; a result
 * gets its warnings and a one-line list of its inputs. The sentences come from the catalogue by id
 * and language, and Filled puts the values into their numbered places. No state is kept between
 * calls.
 */
#include "presentation/request_texts.h"

#include <initializer_list>
#include <string_view>

#include "calc/all_variants.h"
#include "calc/text.h"
#include "presentation/catalogue.h"
#include "presentation/words.h"

namespace presentation {

namespace {

// A text of the catalogue with "%1", "%2"… replaced by the values, in order.
std::string Filled(TextId id, Language language, std::initializer_list<std::string_view> values) {
  std::string text = Text(id, language);
  // The digit in this buffer is stepped once per value, so the first value looks for "%1" and the
  // sixth of ResultInputsText for "%6"; a single digit serves nine values. A value whose place the
  // text lacks is skipped, so RefusedFieldNote can pass the separator whichever rule applies.
  char place[] = "%1";
  for (const std::string_view value : values) {
    const size_t at = text.find(place);
    if (at != std::string::npos) text.replace(at, 2, value);
    ++place[1];
  }
  return text;
}

// None does not get here, because RefusedFieldNote returns before asking for a rule; the text
// after the switch serves TooLarge.
TextId RuleOf(calc::TInputReason reason) {
  switch (reason) {
    case calc::TInputReason::Empty:
      return TextId::RuleEmpty;
    case calc::TInputReason::NotWhole:
      return TextId::RuleNotWhole;
    case calc::TInputReason::NotANumber:
      return TextId::RuleNotANumber;
    case calc::TInputReason::None:
    case calc::TInputReason::TooLarge:
      break;
  }
  return TextId::RuleTooLarge;
}

}  // namespace

std::string RequestFieldCaption(calc::TInputField field, Language language) {
  switch (field) {
    case calc::TInputField::Teeth:
      return Caption(TextId::TeethCaption, language);
    case calc::TInputField::HelixAngle:
      return Caption(TextId::HelixAngleCaption, language);
    case calc::TInputField::Module:
      return Caption(TextId::ModuleCaption, language);
    case calc::TInputField::Feed:
      return Caption(TextId::FeedCaption, language);
    case calc::TInputField::Variant:
      return Caption(TextId::VariantLabel, language);
    case calc::TInputField::None:
      break;
  }
  return {};
}

std::string RefusedFieldNote(calc::TInputField field, calc::TInputReason reason, char point,
                             Language language) {
  if (field == calc::TInputField::None || reason == calc::TInputReason::None) return {};
  return RequestFieldCaption(field, language) + ": " +
         Filled(RuleOf(reason), language, {std::string_view(&point, 1)});
}

std::string RefusedFieldNote(const calc::TCalcOutcome& outcome, char point, Language language) {
  return RefusedFieldNote(outcome.BadField, outcome.Reason, point, language);
}

std::vector<ResultWarning> ResultWarnings(calc::TGearType gear, const calc::TPlungeInput& input,
                                          double los) {
  std::vector<ResultWarning> warnings;
  if (!calc::FeedSignMatches(gear, input.VariantNo, input.Feed))
    warnings.push_back(ResultWarning::FeedSign);
  // Written as a negation so that a NaN los is warned of too; los <= 0 would be false for it.
  if (!(los > 0)) warnings.push_back(ResultWarning::OutsideFormula);
  return warnings;
}

const char* ResultWarningText(ResultWarning warning, Language language) {
  return Text(
      warning == ResultWarning::FeedSign ? TextId::FeedSignWarning : TextId::OutsideFormulaWarning,
      language);
}

std::string ResultInputsText(calc::TGearType gear, const calc::TPlungeInput& input, char point,
                             Language language) {
  // The values must keep the order of the text's places: gear, variant, z, β1, m, S. The temporary
  // strings live until the call ends, as long as Filled needs its views of them.
  return Filled(TextId::ResultInputs, language,
                {ShownGearTypeWord(gear, language), std::to_string(input.VariantNo),
                 std::to_string(input.Teeth), calc::FormatInputText(input.HelixAngle, point),
                 calc::FormatInputText(input.Module, point),
                 calc::FormatResultText(input.Feed, point, false)});
}

std::string ResultOfOtherInputsText(const std::string& caption, calc::TGearType gear,
                                    const calc::TPlungeInput& input, char point,
                                    Language language) {
  return Filled(TextId::ResultOfOtherInputs, language,
                {caption, ResultInputsText(gear, input, point, language)});
}

}  // namespace presentation
