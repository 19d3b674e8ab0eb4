/*
 * Writes the calculation's figures, field errors and faults as text, for the window in either
 * language and for the command line in English. Small helpers append units, fill placeholders and
 * prefix a field's caption, and the public functions choose the text by switching on the typed
 * error or fault. Every switch lists its enum values without a default and leaves one or more of
 * them to the return after it. TimeCurves builds on these functions to label each curve with its
 * time or with the reason there is none.
 */
#include "presentation/time_texts.h"

#include <cmath>

#include "calc/faults.h"
#include "calc/text.h"
#include "presentation/catalogue.h"
#include "presentation/time_inputs.h"

namespace presentation {

namespace {

std::string WithUnit(std::string figure, TextId unit, Language language) {
  figure += ' ';
  figure += Text(unit, language);
  return figure;
}

// A text of the catalogue with "%1" replaced by value.
std::string Filled(TextId id, Language language, std::string_view value) {
  std::string text = Text(id, language);
  // Only the first "%1" is replaced; a text without one comes back unchanged, so rules that don't
  // mention the separator can take the same path.
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

TextId RuleText(calc::TTimeErrorCode code) {
  switch (code) {
    case calc::TTimeErrorCode::Empty:
      return TextId::RuleEmpty;
    case calc::TTimeErrorCode::NotANumber:
      return TextId::RuleNotANumber;
    case calc::TTimeErrorCode::TooLarge:
      return TextId::RuleTooLarge;
    case calc::TTimeErrorCode::Negative:
      return TextId::RuleNegative;
    case calc::TTimeErrorCode::NotPositive:
      return TextId::RuleNotPositive;
    case calc::TTimeErrorCode::NotWhole:
      return TextId::RuleNotWhole;
    case calc::TTimeErrorCode::LessThanOne:
      return TextId::RuleLessThanOne;
    case calc::TTimeErrorCode::HobSpeedOutOfRange:
      break;
  }
  return TextId::RuleHobSpeedOutOfRange;
}

// "caption: rule".
std::string FieldMessage(calc::TTimeField field, Language language, const std::string& rule) {
  return TimeFieldCaption(field, language) + ": " + rule;
}

}  // namespace

std::string StrokeText(double stroke, char point, Language language) {
  return WithUnit(calc::FormatResultText(stroke, point, false), TextId::UnitMillimetres, language);
}

std::string HobSpeedText(double hobSpeed, char point, Language language) {
  return WithUnit(calc::FormatResultText(hobSpeed, point, false), TextId::UnitRevolutionsPerMinute,
                  language);
}

std::string WholeHobSpeedText(double hobSpeed, char point, Language language) {
  // 238.73 becomes 239, and 0.5 becomes 1, since std::round takes halves away from zero. 0.4 would
  // become 0 and read as a standing hob, so the unrounded value is written instead.
  const double whole = std::round(hobSpeed);
  return HobSpeedText(whole != 0 ? whole : hobSpeed, point, language);
}

std::string TimeText(double minutes, char point, Language language) {
  return WithUnit(calc::FormatTimeFigure(minutes, point), TextId::UnitMinutes, language);
}

std::string FaultText(calc::TFaultKind kind) {
  switch (kind) {
    case calc::TFaultKind::None:
      return {};
    case calc::TFaultKind::Input:
      return calc::InputErrorText;
    case calc::TFaultKind::ZeroDivide:
      // The exception is built only to read its message and is not thrown; what() is copied into
      // the returned string before the temporary object dies.
      return calc::EZeroDivide().what();
    case calc::TFaultKind::Overflow:
      return calc::EOverflow().what();
    case calc::TFaultKind::InvalidOp:
      break;
  }
  return calc::EInvalidOp().what();
}

// The error carries the decimal separator that applied to the field, and it fills the rule's "%1"
// as a one-character string, so the message shows the user the character expected.
std::string TimeFieldErrorText(const calc::TTimeFieldError& error, Language language) {
  return FieldMessage(error.Field, language,
                      Filled(RuleText(error.Code), language, std::string(1, error.DecimalPoint)));
}

// A fault of Los is reported by its own kind, kept in LosFault, with no caption before it, whereas
// missing teeth and a zero feed are put down to their fields.
std::string TimeFaultText(const calc::TMachiningTime& time, Language language) {
  switch (time.Fault) {
    case calc::TTimeFault::None:
      return {};
    case calc::TTimeFault::Los:
      return FaultText(time.LosFault);
    case calc::TTimeFault::Teeth:
      return FieldMessage(calc::TTimeField::Teeth, language,
                          Text(TextId::TimeNeedsTeeth, language));
    case calc::TTimeFault::ZeroFeed:
      return FieldMessage(calc::TTimeField::Feed, language,
                          Text(TextId::TimeUndefinedAtZeroFeed, language));
    case calc::TTimeFault::Overflow:
      break;
  }
  return FaultText(calc::TFaultKind::Overflow);
}

std::vector<calc::FeedCurve> TimeCurves(const std::vector<calc::FeedCurve>& losCurves,
                                        const std::vector<double>& feeds,
                                        const calc::TTimeInput& time, int32_t teeth, double feed,
                                        char point, double zeroGap, Language language) {
  // The calculation's function of the same name makes the curves; this one only writes their
  // AtFeedText. Curve i is taken to come from losCurves[i], so the order must be the same in both.
  std::vector<calc::FeedCurve> curves =
      calc::TimeCurves(losCurves, feeds, time, teeth, feed, zeroGap);
  for (size_t i = 0; i < curves.size(); ++i) {
    const calc::FeedCurve& los = losCurves[i];
    if (!los.AtFeedSucceeded) {
      curves[i].AtFeedText = los.AtFeedText;  // the fault of Los stands for the time too
      continue;
    }
    // The whole result is worked out again at the input's feed, from the Los value there, because
    // the label needs the fault as well as the time.
    const calc::TMachiningTime t = calc::CalcMachiningTime(time, teeth, feed, los.AtFeed);
    curves[i].AtFeedText =
        t.Succeeded() ? TimeText(t.Time, point, language) : TimeFaultText(t, language);
  }
  return curves;
}

// Builds the message from the left: the name, the quoted text, then the rule it fails. The rule
// comes from the calculation's table and not from the error code, so an empty text and a negative
// one get the same wording for the same field.
std::string CommandLineTimeFieldError(const calc::TTimeFieldError& error, std::string_view name,
                                      std::string_view text) {
  std::string message(name);
  message += ": '";
  message += text;
  message += "' ";
  // Answered before the rule is looked up, because a number that is too large is reported alike
  // for every field.
  if (error.Code == calc::TTimeErrorCode::TooLarge) return message + "is too large";
  const std::string number =
      std::string(" with the decimal separator '") + error.DecimalPoint + "'";
  const size_t field = static_cast<size_t>(error.Field);
  // Teeth and Feed have no entry in kTimeInputFields, so the index is checked first and they count
  // as Positive.
  const calc::TTimeFieldRule rule = field < calc::kTimeInputCount
                                        ? calc::kTimeInputFields[field].Rule
                                        : calc::TTimeFieldRule::Positive;
  switch (rule) {
    case calc::TTimeFieldRule::NotNegative:
      return message + "is not a number >= 0" + number;
    case calc::TTimeFieldRule::WholeAtLeastOne:
      // The separator is left out here, since a whole number is written without one.
      return message + "is not a whole number >= 1";
    case calc::TTimeFieldRule::Positive:
      break;
  }
  message += "is not a number > 0" + number;
  // v and da0 give the hob speed together; the cutting speed's message says so.
  if (error.Field == calc::TTimeField::CuttingSpeed)
    message += ", or gives no hob speed with the hob diameter";
  return message;
}

// Gets the fault alone, without the kind of a Los fault, so for Los it can only return an empty
// string, the same as for None. A caller can't take empty to mean that there is a time.
std::string CommandLineTimeFault(calc::TTimeFault fault, std::string_view teeth,
                                 std::string_view feed) {
  switch (fault) {
    case calc::TTimeFault::Teeth:
      return std::string(teeth) + ": the machining time needs more than 0 teeth";
    case calc::TTimeFault::ZeroFeed:
      return std::string(feed) + ": the machining time is not defined for S = 0";
    case calc::TTimeFault::Overflow:
      return FaultText(calc::TFaultKind::Overflow);
    case calc::TTimeFault::None:
    case calc::TTimeFault::Los:
      break;
  }
  return {};
}

}  // namespace presentation
