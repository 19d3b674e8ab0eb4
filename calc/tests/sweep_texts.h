// Random sweep ranges FROM:TO:STEP for the sweep tests: FROM with up to 30 significant digits
// and a power of ten up to ±300, written plain or with an exponent in every typed form (e or E,
// with or without a sign, leading zeros), signs, blanks, either separator; STEP a few digits
// on a nearby scale in the direction of TO; TO a few steps on, between two rows. The exact
// values come along, so a test can check each row's text against FROM + i·STEP.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace sweep_texts {

struct Range {
  std::string from, to, step;  // as typed
  char point = '.';
  __int128 fromDigits = 0, stepDigits = 0;  // exact values, in units of 10^scale
  int scale = 0;
  size_t rows = 0;  // how many feeds the range gives
  std::string Text() const { return from + ":" + to + ":" + step; }
};

Range RandomRange(std::mt19937_64& random);

// Reads a decimal text (blanks, sign, digits, the point, an exponent) as digits × 10^power,
// exactly. False when it has more digits than __int128 holds.
bool ReadExact(const std::string& text, char point, __int128* digits, int* power);

// digits × 10^from in units of 10^to (to <= from); false on overflow.
bool Rescale(__int128 digits, int from, int to, __int128* out);

}  // namespace sweep_texts
