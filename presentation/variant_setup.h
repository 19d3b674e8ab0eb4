// A variant's set-up as a person reads it, in the captions of the all-variants table's columns:
// for a helical variant the hob's rotation, the feed direction with the sign of S, the hands
// K0 and K1, the cutting sequence and which vector Los is; for either gear type the formula
// its pair of numbers selects.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calc/model.h"
#include "presentation/fields.h"
#include "presentation/language.h"

namespace presentation {

// "Вращение фрезы: по часовой стрелке", "Подача: встречная, −S", "K0 (витки фрезы): +1,
// правое", "K1 (зубья колеса): −1, левое", "Резание: от −A по +B", "Los = L_in" / "Hob
// rotation: clockwise", ...; none for a spur gear or a number without a helical set-up.
std::vector<LabelValue> VariantSetup(calc::TGearType gear, int32_t variant, Language language);

// "Формула: ..." / "Formula: ...", the formula written with the symbols z, β1, m and S; none
// for a number the gear type does not offer.
std::optional<LabelValue> VariantFormula(calc::TGearType gear, int32_t variant, Language language);

}  // namespace presentation
