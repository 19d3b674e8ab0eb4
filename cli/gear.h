// The names the command line uses for gear types, and the variant numbers each type offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace cli {

// ASCII letters in lower case, every other byte as it is.
std::string FoldCase(std::string_view text);

// "spur" or "helical", in any letter case.
std::optional<calc::TGearType> ParseGear(std::string_view name);
const char* GearName(calc::TGearType gear);

// Whether the variant number is in the gear type's list.
bool IsOffered(calc::TGearType gear, int32_t variant);
// The message for a variant number outside the gear type's list.
std::string NotOfferedText(calc::TGearType gear, int32_t variant);

}  // namespace cli
