// One calculation request: the texts of the input fields are converted in a fixed order, the
// first unusable one ends the request, then the model runs. The typed request reports a fault
// as its kind; the calculate command lets an arithmetic fault pass to its caller.
#include "calc/request.h"

#include "calc/arithmetic.h"
#include "calc/text.h"

namespace calc {

namespace {

// Converts the number texts into input, the feed's too unless texts says the gear's data
// alone, keeping in field the one being converted, so that a fault names it. Runs inside the
// caller's scope.
void ConvertTexts(const std::string& teethText, const std::string& helixAngleText,
                  const std::string& moduleText, const std::string& feedText, char point,
                  TPlungeInput& input, TInputField& field,
                  TConvertedTexts texts = TConvertedTexts::GearDataAndFeed) {
  field = TInputField::Teeth;
  input.Teeth = ParseWholeNumber(teethText);
  field = TInputField::HelixAngle;
  input.HelixAngle = ParseHelixAngle(helixAngleText, point);
  field = TInputField::Module;
  input.Module = ParseGearNumber(moduleText, point);
  if (texts == TConvertedTexts::GearDataAndFeed) {
    field = TInputField::Feed;
    input.Feed = ConvertFeed(feedText, point);
  }
  field = TInputField::None;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// Why the text of field, which its conversion refused, is unusable.
TInputReason RefusalReason(TInputField field, const std::string& text) {
  if (IsBlank(text)) return TInputReason::Empty;
  if (field == TInputField::Feed) return TInputReason::NotANumber;
  const bool decimal = field == TInputField::HelixAngle || field == TInputField::Module;
  if (HasWholeNumberForm(text)) return TInputReason::TooLarge;
  return decimal ? TInputReason::NotANumber : TInputReason::NotWhole;
}

const std::string& FieldText(TInputField field, const std::string& teethText,
                             const std::string& helixAngleText, const std::string& moduleText,
                             const std::string& feedText, const std::string& variantText) {
  switch (field) {
    case TInputField::Teeth:
      return teethText;
    case TInputField::HelixAngle:
      return helixAngleText;
    case TInputField::Module:
      return moduleText;
    case TInputField::Feed:
      return feedText;
    default:
      return variantText;
  }
}

TCalcOutcome CalculateTexts(int32_t gearIndex, const std::string& teethText,
                            const std::string& helixAngleText, const std::string& moduleText,
                            const std::string& feedText, const std::string& variantText,
                            char point) {
  // One environment for the whole request; the conversions and the model open theirs inside.
  detail::ArithmeticScope scope;
  TCalcOutcome outcome;
  outcome.GearType = gearIndex == 0 ? gtSpur : gtHelical;
  TInputField field = TInputField::None;
  try {
    ConvertTexts(teethText, helixAngleText, moduleText, feedText, point, outcome.Input, field);
    if (gearIndex == 0 || gearIndex == 1) {
      field = TInputField::Variant;
      outcome.Input.VariantNo = ParseWholeNumber(variantText);
      field = TInputField::None;
    }
    outcome.Los = CalcPlungeLength(outcome.GearType, outcome.Input);
  } catch (const EConvertError&) {
    outcome.Fault = TFaultKind::Input;
    outcome.BadField = field;
    outcome.Reason = RefusalReason(
        field, FieldText(field, teethText, helixAngleText, moduleText, feedText, variantText));
  } catch (const EMathError& fault) {
    outcome.Fault = FaultKindOf(fault);
    outcome.BadField = field;  // Feed for its narrowing, None for the model
    if (field == TInputField::Feed) outcome.Reason = TInputReason::TooLarge;
  }
  return outcome;
}

}  // namespace

TConversion ConvertRequest(const TCalcRequest& Request, TConvertedTexts Texts) {
  detail::ArithmeticScope scope;
  TConversion conversion;
  TInputField field = TInputField::None;
  try {
    ConvertTexts(Request.TeethText, Request.HelixAngleText, Request.ModuleText, Request.FeedText,
                 Request.DecimalPoint, conversion.Input, field, Texts);
  } catch (const EConvertError&) {
    conversion.Fault = TFaultKind::Input;
    conversion.BadField = field;
  } catch (const EMathError& fault) {
    conversion.Fault = FaultKindOf(fault);  // Overflow, narrowing the feed
    conversion.BadField = field;
  }
  return conversion;
}

TFaultKind FaultKindOf(const EMathError& Fault) {
  if (dynamic_cast<const EZeroDivide*>(&Fault)) return TFaultKind::ZeroDivide;
  if (dynamic_cast<const EOverflow*>(&Fault)) return TFaultKind::Overflow;
  return TFaultKind::InvalidOp;
}

void ThrowFault(TFaultKind Kind) {
  switch (Kind) {
    case TFaultKind::ZeroDivide:
      throw EZeroDivide();
    case TFaultKind::Overflow:
      throw EOverflow();
    default:
      throw EInvalidOp();
  }
}

TCalcOutcome Calculate(const TCalcRequest& Request) {
  return CalculateTexts(Request.GearIndex, Request.TeethText, Request.HelixAngleText,
                        Request.ModuleText, Request.FeedText, Request.VariantText,
                        Request.DecimalPoint);
}

TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText) {
  const char point = DecimalPoint;  // one separator for reading the feed and writing Los
  const TCalcOutcome outcome = CalculateTexts(GearIndex, TeethText, HelixAngleText, ModuleText,
                                              FeedText, VariantText, point);
  if (outcome.Fault == TFaultKind::Input) return {false, InputErrorText};
  if (!outcome.Succeeded()) ThrowFault(outcome.Fault);
  return {true, FormatResultText(outcome.Los, point, true)};
}

double ConvertFeed(const std::string& Text, char Point) {
  return detail::ReadFeed<detail::DefaultArithmetic>(Text, Point);
}

TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText, char Point) {
  detail::ArithmeticScope scope;
  TPlungeInput input;
  TInputField field;
  ConvertTexts(TeethText, HelixAngleText, ModuleText, FeedText, Point, input, field);
  return input;
}

TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText) {
  return ConvertInputs(TeethText, HelixAngleText, ModuleText, FeedText, DecimalPoint);
}

}  // namespace calc
