// The machining variants: the numbers each gear type offers, the pairs that share a formula and
// the set-up each helical number stands for, as enums and numbers.
#pragma once

#include <array>
#include <cstdint>

#include "calc/model.h"

namespace calc {

// In the order the user is offered them.
inline constexpr std::array<int32_t, 8> SpurVariants = {1, 2, 3, 4, 11, 22, 33, 44};
inline constexpr std::array<int32_t, 16> HelicalVariants = {1,  2,  3,  4,  5,  6,  7,  8,
                                                            11, 22, 33, 44, 55, 66, 77, 88};

// Two variant numbers that select the same formula; Formula is written with the symbols
// z, β1 (UTF-8), m and S, "·" for a product, in the grouping the model evaluates.
struct TFormulaPair {
  int32_t First;
  int32_t Second;
  const char* Formula;
};

extern const std::array<TFormulaPair, 4> SpurFormulas;
extern const std::array<TFormulaPair, 8> HelicalFormulas;

enum class THobRotation { Clockwise, Anticlockwise };
enum class TFeedDirection { Conventional, Climb };
enum class TLosVector { In, Out };

// The machining set-up a helical variant number stands for.
struct TVariantInfo {
  int32_t Number;
  THobRotation Rotation;
  TFeedDirection Feed;
  int FeedSign;         // the sign S carries for this feed direction: -1 or +1
  int K0;               // hand of the hob thread: +1 right, -1 left
  int K1;               // hand of the gear teeth: +1 right, -1 left
  const char* CutFrom;  // steady cutting sequence of one tooth space: from hob tooth ...
  const char* CutTo;    // ... to hob tooth, e.g. "-A" and "+B"
  TLosVector Los;       // which vector Los is: L_in or L_out
  int32_t Mirror;       // the other variant of the pair (same formula, both hands reversed)
};

extern const std::array<TVariantInfo, 16> HelicalVariantInfo;

// The entry for a helical variant number, or nullptr.
const TVariantInfo* FindVariantInfo(int32_t Number);
// The formula pair a variant number selects for a gear type, or nullptr.
const TFormulaPair* FindFormula(TGearType GearType, int32_t Number);

}  // namespace calc
