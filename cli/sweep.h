// Los against the feed: one row per feed of a FeedRange, one column per variant.
#pragma once

#include <cstdio>
#include <string>

#include "calc/calc.h"
#include "cli/feed_range.h"
#include "cli/table.h"

namespace cli {

struct SweepInputs {
  calc::TGearType gear = calc::gtSpur;
  std::string teeth, helix, module;
};

// Converts the whole-number texts once, before anything is written; throws EConvertError.
void CheckSweepInputs(const SweepInputs& inputs);

// Writes the sweep and returns whether any cell faulted. Each row is what ConvertInputs and
// CalcAllVariants give for the row's feed text, so it equals a single calculation with that
// text; a faulting cell is empty and its message is in the matching error column.
bool WriteSweep(std::FILE* out, Format format, const SweepInputs& inputs, const FeedRange& range,
                bool raw);

}  // namespace cli
