// Los against the feed: one row per feed of a calc::FeedSweep, one column per variant.
#pragma once

#include <cstdio>
#include <optional>

#include "calc/calc.h"
#include "calc/feed_sweep.h"
#include "calc/machining_time.h"
#include "cli/calculation.h"
#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

// Writes the sweep and returns whether any cell faulted. Each row is what Convert and
// CalcAllVariants give for the row's feed text with the other texts of inputs, so it equals a
// single calculation with that text; a faulting cell is empty and its message is in the
// matching error column.
// With time, a stroke and a time_min column per variant follow the Los columns; a cell whose
// time is not defined (S = 0, z <= 0) is empty. The aligned text is in the language
// (presentation::CommandLineWords::Output); CSV, TSV and JSON are the same in every language.
//
// The delimited forms and JSON are written row by row, each row calculated once. Aligned text
// needs the widths of all rows before its first line: it keeps the texts of the first rows, at
// most textStore bytes of them, and calculates the rows past them a second time to write
// them. Its memory stays below kSweepFixedMemory + textStore + kSweepLineFactor × its longest
// line, the program included.
inline constexpr size_t kSweepTextStore = size_t{64} << 20;
inline constexpr size_t kSweepFixedMemory = size_t{8} << 20;
inline constexpr size_t kSweepLineFactor = 8;
bool WriteSweep(std::FILE* out, Format format, calc::TGearType gear, const InputTexts& inputs,
                const calc::FeedSweep& range, const std::optional<calc::TTimeInput>& time, bool raw,
                char point, presentation::Language language, size_t textStore = kSweepTextStore);

}  // namespace cli
