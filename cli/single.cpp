/*
 * Turns the texts of one calculation into an Outcome, so that a caller reads a status instead of
 * catching the conversion and math errors handled here. CalculateOne either lets RunCalculation
 * produce the finished text or, for raw output, converts the inputs itself and formats the model's
 * number. Both paths test the variant with IsOffered only once the texts have converted. Nothing
 * is kept between calls.
 */
#include "cli/single.h"

#include <algorithm>
#include <charconv>

namespace cli {

namespace {

// Folds A to Z in a only, so b must be given in lower case: "SPUR" matches "spur". Equal sizes are
// checked first, which keeps std::equal inside b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
         });
}

template <typename List>
std::string Join(const List& numbers) {
  std::string text;
  for (const int32_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

}  // namespace

std::optional<calc::TGearType> ParseGear(std::string_view name) {
  if (EqualsIgnoringCase(name, "spur")) return calc::gtSpur;
  if (EqualsIgnoringCase(name, "helical")) return calc::gtHelical;
  return std::nullopt;
}

const char* GearName(calc::TGearType gear) {
  return gear == calc::gtSpur ? "spur" : "helical";
}

bool IsOffered(calc::TGearType gear, int32_t variant) {
  // Generic, so the two lists need not share a type.
  auto in = [variant](const auto& list) {
    return std::find(list.begin(), list.end(), variant) != list.end();
  };
  return gear == calc::gtSpur ? in(calc::SpurVariants) : in(calc::HelicalVariants);
}

std::string NotOfferedText(calc::TGearType gear, int32_t variant) {
  return "variant " + std::to_string(variant) + " is not offered for a " + GearName(gear) +
         " gear (" +
         (gear == calc::gtSpur ? Join(calc::SpurVariants) : Join(calc::HelicalVariants)) + ")";
}

std::string FormatRaw(double los) {
  char buf[32];
  // to_chars adds no terminating null, hence the string is built up to end. The longest result,
  // such as -1.2345678901234567e-308, takes 24 characters.
  const auto end = std::to_chars(buf, buf + sizeof buf, los, std::chars_format::general, 17).ptr;
  return std::string(buf, end);
}

Outcome CalculateOne(calc::TGearType gear, const std::string& variant, const std::string& teeth,
                     const std::string& helix, const std::string& module, const std::string& feed,
                     bool raw) {
  const int32_t index = gear == calc::gtSpur ? 0 : 1;
  try {
    if (!raw) {
      calc::TCalcResult result = calc::RunCalculation(index, teeth, helix, module, feed, variant);
      if (!result.Succeeded) return {Status::InputError, std::move(result.Text)};
      const int32_t number = calc::ParseWholeNumber(variant);  // valid, RunCalculation read it
      if (!IsOffered(gear, number)) return {Status::NotOffered, NotOfferedText(gear, number)};
      return {Status::Ok, std::move(result.Text)};
    }
    calc::TPlungeInput input;
    // Only the conversions are covered here; a math error goes on to the outer catch and becomes a
    // Fault.
    try {
      input = calc::ConvertInputs(teeth, helix, module, feed);
      input.VariantNo = calc::ParseWholeNumber(variant);
    } catch (const calc::EConvertError&) {
      return {Status::InputError, calc::InputErrorText};
    }
    // Tested before the model runs, so CalcPlungeLength gets listed variants only.
    if (!IsOffered(gear, input.VariantNo))
      return {Status::NotOffered, NotOfferedText(gear, input.VariantNo)};
    return {Status::Ok, FormatRaw(calc::CalcPlungeLength(gear, input))};
  } catch (const calc::EMathError& fault) {
    return {Status::Fault, fault.what()};
  }
}

}  // namespace cli
