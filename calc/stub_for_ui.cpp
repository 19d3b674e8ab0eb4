// Temporary stand-in for the calculation request so that the windows build and run before the
// real core is in place. Remove this file (and its line in calc/CMakeLists.txt) then.
#include "calc/calc.h"

namespace calc {

char DecimalPoint = '.';

void LoadDecimalPoint() {
  DecimalPoint = '.';
}

TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText) {
  (void)GearIndex;
  if (TeethText.empty() || HelixAngleText.empty() || ModuleText.empty() || FeedText.empty())
    return {false, InputErrorText};
  if (TeethText == "0" && (VariantText == "11" || VariantText == "22")) throw EZeroDivide();
  return {true, std::string("1") + UnitSuffix};
}

}  // namespace calc
