// One calculation from the texts of the input fields: the typed request every front end uses,
// and RunCalculation, the calculate command's form of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/model.h"

namespace calc {

// How a request ended: with Los, with an unusable text, or with an arithmetic fault.
enum class TFaultKind { None, Input, ZeroDivide, Overflow, InvalidOp };

// The field of a request whose text stopped it.
enum class TInputField { None, Teeth, HelixAngle, Module, Feed, Variant };

// Why the text of that field was unusable.
enum class TInputReason {
  None,
  Empty,       // nothing but blanks
  NotWhole,    // z or the variant: no whole number
  NotANumber,  // beta1, m or the feed: no number with the request's decimal separator (for
               // beta1 nor an angle in degrees and minutes)
  TooLarge,    // a whole number beyond the 32-bit range (for beta1 and m a hexadecimal one, or
               // digits alone beyond the extended range), or a feed beyond the double range
};

struct TCalcRequest {
  int32_t GearIndex = 0;  // 0 spur gear, any other index helical
  std::string TeethText, HelixAngleText, ModuleText, FeedText;
  std::string VariantText;  // read only when GearIndex is 0 or 1
  char DecimalPoint = '.';  // the front end reads calc::DecimalPoint once and passes it here
};

// The same request with views of the texts, which must stay valid during the call: a front end
// that runs many requests (a batch) points them at the bytes it read instead of copying them.
// The string form is calculated through this one.
struct TCalcRequestView {
  int32_t GearIndex = 0;
  std::string_view TeethText, HelixAngleText, ModuleText, FeedText;
  std::string_view VariantText;
  char DecimalPoint = '.';
};
TCalcRequestView ViewOf(const TCalcRequest& Request);

struct TCalcOutcome {
  TFaultKind Fault = TFaultKind::None;
  // For Input the field whose text was unusable; for an Overflow while the feed was narrowed
  // to a double, Feed; None for a fault of the model.
  TInputField BadField = TInputField::None;
  // Why BadField's text was unusable: for Input, and TooLarge for the feed's Overflow.
  TInputReason Reason = TInputReason::None;
  TGearType GearType = gtSpur;
  TPlungeInput Input;  // the converted inputs, as far as they were converted
  double Los = 0.0;    // when Succeeded()
  bool Succeeded() const { return Fault == TFaultKind::None; }
};

// Converts the texts in the calculate command's order (teeth, helix angle, module, feed, the
// variant when GearIndex is 0 or 1); the first unusable text ends the request. Then runs the
// model. Throws nothing for an unusable text or an arithmetic fault.
TCalcOutcome Calculate(const TCalcRequest& Request);
TCalcOutcome CalculateView(const TCalcRequestView& Request);

// Which texts of a request a conversion reads, in the calculate command's order: the gear's
// data alone (z, β1, m: a sweep, whose feeds come from its range), or the feed too (the
// tables of every variant). Neither reads the variant text or runs the model.
enum class TConvertedTexts { GearData, GearDataAndFeed };

// The inputs a conversion gave, or the field whose text stopped it.
struct TConversion {
  TFaultKind Fault = TFaultKind::None;  // Input, or Overflow for a feed beyond the double range
  TInputField BadField = TInputField::None;  // the field that stopped it
  TPlungeInput Input;  // as far as converted; the feed 0 when not read, VariantNo 0
  bool Succeeded() const { return Fault == TFaultKind::None; }
};

// Converts the texts of request as Calculate converts them, with its separator, up to those
// `texts` names; GearIndex and VariantText are not read. Throws nothing for an unusable text or
// a feed beyond the double range.
TConversion ConvertRequest(const TCalcRequest& Request, TConvertedTexts Texts);
TConversion ConvertRequestView(const TCalcRequestView& Request, TConvertedTexts Texts);

// The kind of an arithmetic fault.
TFaultKind FaultKindOf(const EMathError& Fault);

// Throws the arithmetic fault of the kind (ZeroDivide, Overflow or InvalidOp): the calculate
// command's way of letting the typed outcome's fault pass to its caller.
[[noreturn]] void ThrowFault(TFaultKind Kind);

struct TCalcResult {
  bool Succeeded = false;
  std::string Text;  // the result text, or the input-error message
};

// The calculate command: Calculate with DecimalPoint, the result written by FormatResultText.
// An unusable text gives Succeeded = false with InputErrorText; arithmetic faults propagate as
// EMathError.
TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText);

// Reads a feed text with the separator Point and narrows it to a double, as every request does.
// Throws EConvertError for an unusable text and EOverflow beyond the double range.
double ConvertFeed(std::string_view Text, char Point);

// Converts the four number texts of a request in the calculate command's order and with its
// strictness, with the separator Point; VariantNo stays 0. Throws EConvertError for an
// unusable text and EOverflow for a feed beyond the double range.
TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText, char Point);
// The same with DecimalPoint.
TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText);

}  // namespace calc
