// Los against the feed: one row per feed of a calc::FeedSweep, one column per variant.
#pragma once

#include <cstdio>

#include "calc/calc.h"
#include "calc/feed_sweep.h"
#include "cli/calculation.h"
#include "cli/table.h"

namespace cli {

// Writes the sweep and returns whether any cell faulted. Each row is what ConvertNumbers and
// CalcAllVariants give for the row's feed text with the other texts of inputs, so it equals a
// single calculation with that text; a faulting cell is empty and its message is in the
// matching error column. Each row is calculated once, whatever the format.
bool WriteSweep(std::FILE* out, Format format, calc::TGearType gear, const InputTexts& inputs,
                const calc::FeedSweep& range, bool raw, char point);

}  // namespace cli
