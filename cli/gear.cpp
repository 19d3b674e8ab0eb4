/*
 * Ties the gear types to their English names and to the core's variant lists, so that input,
 * checks and messages use the same words and numbers.
 */
#include "cli/gear.h"

#include <algorithm>

#include "presentation/words.h"

namespace cli {

namespace {

template <typename List>
std::string Join(const List& numbers) {
  std::string text;
  // The separator goes before each number except the first, which is known by the text still being
  // empty: 1, 2, 3 gives "1, 2, 3".
  for (const int32_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

}  // namespace

std::optional<calc::TGearType> ParseGear(std::string_view name) {
  // The names as written first, as most rows have them; then in any letter case.
  static const std::string_view spur = GearName(calc::gtSpur), helical = GearName(calc::gtHelical);
  // Two plain comparisons settle the usual spellings; anything else, another letter case included,
  // goes to the slower word lookup.
  if (name == helical) return calc::gtHelical;
  if (name == spur) return calc::gtSpur;
  return presentation::GearTypeFromWord(name, presentation::Language::English);
}

const char* GearName(calc::TGearType gear) {
  return presentation::GearTypeWord(gear, presentation::Language::English);
}

std::string GearChoices() {
  return std::string(GearName(calc::gtSpur)) + " or " + GearName(calc::gtHelical);
}

bool IsOffered(calc::TGearType gear, int32_t variant) {
  // Generic, so that the two lists may differ in type, for instance in length.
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

}  // namespace cli
