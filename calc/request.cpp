// One calculation request: the texts of the input fields are converted in a fixed order, the
// first unusable one ends the request, then the model runs. The typed request reports a fault
// as its kind, and an unusable text without throwing; the calculate command lets an arithmetic
// fault pass to its caller.
#include "calc/request.h"

#include "calc/arithmetic.h"
#include "calc/text.h"

namespace calc {

namespace {

// Where a conversion stopped: the field and its fault (Input, or Overflow for a feed beyond the
// double range); None when every text was usable.
struct Stop {
  TInputField field = TInputField::None;
  TFaultKind fault = TFaultKind::None;
};

// Converts the number texts into input, the feed's too unless texts says the gear's data
// alone. Runs inside the caller's scope.
Stop ConvertTexts(const TCalcRequestView& request, TPlungeInput& input,
                  TConvertedTexts texts = TConvertedTexts::GearDataAndFeed) {
  if (!TryParseWholeNumber(request.TeethText, input.Teeth))
    return {TInputField::Teeth, TFaultKind::Input};
  if (!TryParseHelixAngle(request.HelixAngleText, request.DecimalPoint, input.HelixAngle))
    return {TInputField::HelixAngle, TFaultKind::Input};
  if (!TryParseGearNumber(request.ModuleText, request.DecimalPoint, input.Module))
    return {TInputField::Module, TFaultKind::Input};
  if (texts == TConvertedTexts::GearDataAndFeed) {
    switch (detail::TryReadFeed<detail::DefaultArithmetic>(request.FeedText, request.DecimalPoint,
                                                           input.Feed)) {
      case detail::FeedReading::Read:
        break;
      case detail::FeedReading::NotANumber:
        return {TInputField::Feed, TFaultKind::Input};
      case detail::FeedReading::Overflow:
        input.Feed = 0.0;  // as far as converted: the feed was not
        return {TInputField::Feed, TFaultKind::Overflow};
    }
  }
  return {};
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Why the text of field, which its conversion refused, is unusable.
TInputReason RefusalReason(TInputField field, std::string_view text) {
  if (IsBlank(text)) return TInputReason::Empty;
  if (field == TInputField::Feed) return TInputReason::NotANumber;
  const bool decimal = field == TInputField::HelixAngle || field == TInputField::Module;
  if (HasWholeNumberForm(text)) return TInputReason::TooLarge;
  return decimal ? TInputReason::NotANumber : TInputReason::NotWhole;
}

std::string_view FieldText(TInputField field, const TCalcRequestView& request) {
  switch (field) {
    case TInputField::Teeth:
      return request.TeethText;
    case TInputField::HelixAngle:
      return request.HelixAngleText;
    case TInputField::Module:
      return request.ModuleText;
    case TInputField::Feed:
      return request.FeedText;
    default:
      return request.VariantText;
  }
}

}  // namespace

TCalcRequestView ViewOf(const TCalcRequest& Request) {
  return {Request.GearIndex, Request.TeethText,   Request.HelixAngleText, Request.ModuleText,
          Request.FeedText,  Request.VariantText, Request.DecimalPoint};
}

TCalcOutcome CalculateView(const TCalcRequestView& Request) {
  // One environment for the whole request; the conversions and the model open theirs inside.
  detail::ArithmeticScope scope;
  TCalcOutcome outcome;
  outcome.GearType = Request.GearIndex == 0 ? gtSpur : gtHelical;
  Stop stop = ConvertTexts(Request, outcome.Input);
  if (stop.fault == TFaultKind::None && (Request.GearIndex == 0 || Request.GearIndex == 1) &&
      !TryParseWholeNumber(Request.VariantText, outcome.Input.VariantNo))
    stop = {TInputField::Variant, TFaultKind::Input};
  if (stop.fault != TFaultKind::None) {
    outcome.Fault = stop.fault;
    outcome.BadField = stop.field;
    outcome.Reason = stop.fault == TFaultKind::Input
                         ? RefusalReason(stop.field, FieldText(stop.field, Request))
                         : TInputReason::TooLarge;
    return outcome;
  }
  try {
    outcome.Los = CalcPlungeLength(outcome.GearType, outcome.Input);
  } catch (const EMathError& fault) {
    outcome.Fault = FaultKindOf(fault);  // BadField None: a fault of the model
  }
  return outcome;
}

TCalcOutcome Calculate(const TCalcRequest& Request) {
  return CalculateView(ViewOf(Request));
}

TConversion ConvertRequestView(const TCalcRequestView& Request, TConvertedTexts Texts) {
  detail::ArithmeticScope scope;
  TConversion conversion;
  const Stop stop = ConvertTexts(Request, conversion.Input, Texts);
  conversion.Fault = stop.fault;
  conversion.BadField = stop.field;
  return conversion;
}

TConversion ConvertRequest(const TCalcRequest& Request, TConvertedTexts Texts) {
  return ConvertRequestView(ViewOf(Request), Texts);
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

TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText) {
  const char point = DecimalPoint;  // one separator for reading the feed and writing Los
  const TCalcOutcome outcome = CalculateView(TCalcRequestView{
      GearIndex, TeethText, HelixAngleText, ModuleText, FeedText, VariantText, point});
  if (outcome.Fault == TFaultKind::Input) return {false, InputErrorText};
  if (!outcome.Succeeded()) ThrowFault(outcome.Fault);
  return {true, FormatResultText(outcome.Los, point, true)};
}

double ConvertFeed(std::string_view Text, char Point) {
  return detail::ReadFeed<detail::DefaultArithmetic>(Text, Point);
}

TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText, char Point) {
  // The throwing readers, for their messages naming the text.
  detail::ArithmeticScope scope;
  TPlungeInput input;
  input.Teeth = ParseWholeNumber(TeethText);
  input.HelixAngle = ParseHelixAngle(HelixAngleText, Point);
  input.Module = ParseGearNumber(ModuleText, Point);
  input.Feed = ConvertFeed(FeedText, Point);
  return input;
}

TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText) {
  return ConvertInputs(TeethText, HelixAngleText, ModuleText, FeedText, DecimalPoint);
}

}  // namespace calc
