// The names the command line uses for gear types, and the variant numbers each type offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace cli {

// The gear types' English names from the presentation library's words, read in any letter case.
std::optional<calc::TGearType> ParseGear(std::string_view name);
const char* GearName(calc::TGearType gear);
// Both names, "A or B", for messages and help.
std::string GearChoices();

// Whether the variant number is in the gear type's list.
bool IsOffered(calc::TGearType gear, int32_t variant);
// The message for a variant number outside the gear type's list.
std::string NotOfferedText(calc::TGearType gear, int32_t variant);

}  // namespace cli
