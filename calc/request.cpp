// One calculate command: the texts of the input fields are converted in a fixed order, the
// first unusable one ends the request, and arithmetic faults pass through to the caller.
#include <cmath>

#include "calc/calc.h"
#include "calc/fp_env.h"

namespace calc {

namespace {

// The feed is read at extended precision and handed to the model as a double; a value beyond
// the double range is an arithmetic fault, not an input error. The reading gives only finite
// values, so an infinity here is the rounding's overflow. Runs inside ConvertInputs' scope.
double NarrowFeed(long double feed) {
  const double narrow = detail::StoreDouble(feed);
  if (std::isinf(narrow)) detail::RaiseFault(FE_OVERFLOW);
  return narrow;
}

}  // namespace

TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText) {
  detail::FpScope scope;
  TPlungeInput input;
  input.Teeth = ParseWholeNumber(TeethText);
  input.HelixAngle = ParseWholeNumber(HelixAngleText);
  input.Module = ParseWholeNumber(ModuleText);
  input.Feed = NarrowFeed(ParseDecimal(FeedText));
  return input;
}

TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText) {
  // One environment for the whole request; the conversions and the model open theirs inside.
  detail::FpScope scope;
  const TGearType gear = GearIndex == 0 ? gtSpur : gtHelical;
  TPlungeInput input;
  try {
    input = ConvertInputs(TeethText, HelixAngleText, ModuleText, FeedText);
    if (GearIndex == 0 || GearIndex == 1) input.VariantNo = ParseWholeNumber(VariantText);
  } catch (const EConvertError&) {
    return {false, InputErrorText};
  }
  return {true, FormatResultText(CalcPlungeLength(gear, input))};
}

}  // namespace calc
