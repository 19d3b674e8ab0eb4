#include "cli/gear.h"

#include <algorithm>

namespace cli {

namespace {

template <typename List>
std::string Join(const List& numbers) {
  std::string text;
  for (const int32_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<calc::TGearType> ParseGear(std::string_view name) {
  const std::string folded = FoldCase(name);
  if (folded == "spur") return calc::gtSpur;
  if (folded == "helical") return calc::gtHelical;
  return std::nullopt;
}

const char* GearName(calc::TGearType gear) {
  return gear == calc::gtSpur ? "spur" : "helical";
}

bool IsOffered(calc::TGearType gear, int32_t variant) {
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
