// The texts that explain a machining variant number in the variant lists' tooltips.
#pragma once

#include <cstdint>
#include <string>

#include "presentation/language.h"

// The formula pair a spur variant selects ("Variants 1 and 2: Los = …"); empty for a number
// outside the list.
std::string SpurVariantHint(int32_t number, presentation::Language language);

// The set-up a helical variant stands for, one item a line: hob rotation, feed direction with
// the sign of S, hands of hob thread and gear teeth, cutting sequence and which vector Los is;
// empty for a number outside the list.
std::string HelicalVariantHint(int32_t number, presentation::Language language);
