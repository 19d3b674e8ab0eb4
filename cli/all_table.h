// Every variant of a gear type for one set of inputs, as a table with the shortest Los marked.
#pragma once

#include <cstdio>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

// Writes the rows of CalcAllVariants; Los is the window's text with the separator point, or
// FormatRaw with raw. With times, the columns stroke and time_min follow. The aligned text is
// in the language (presentation::CommandLineWords::Output); CSV, TSV and JSON are the same in
// every language.
void WriteAllVariants(std::FILE* out, Format format, calc::TGearType gear,
                      const calc::TAllVariants& all, const calc::TAllVariantTimes* times, bool raw,
                      char point, presentation::Language language);

}  // namespace cli
