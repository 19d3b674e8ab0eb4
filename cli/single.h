// One calculation from the texts of the inputs, as the window's calculate command makes it, and
// the names the command line uses for gear types and variants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc.h"

namespace cli {

// "spur" or "helical", in any letter case.
std::optional<calc::TGearType> ParseGear(std::string_view name);
const char* GearName(calc::TGearType gear);

// Whether the variant number is in the gear type's list.
bool IsOffered(calc::TGearType gear, int32_t variant);
// The message for a variant number outside the gear type's list.
std::string NotOfferedText(calc::TGearType gear, int32_t variant);

// Los with 17 significant digits and a point, enough to give back the same double.
std::string FormatRaw(double los);

enum class Status { Ok, InputError, Fault, NotOffered };

struct Outcome {
  Status status = Status::Ok;
  std::string text;  // the result text, or the message of what went wrong
};

// The window's result text (or, with raw, FormatRaw of the same Los). The texts are converted in
// the calculate command's order; only when all of them are valid is the variant number checked
// against the list, which the window's drop-down list guarantees and a command line does not.
Outcome CalculateOne(calc::TGearType gear, const std::string& variant, const std::string& teeth,
                     const std::string& helix, const std::string& module, const std::string& feed,
                     bool raw);

}  // namespace cli
