// Every variant of a gear type for one set of inputs, as a table with the shortest Los marked.
#pragma once

#include <cstdio>

#include "calc/calc.h"
#include "cli/table.h"

namespace cli {

// The words of a helical variant's set-up, for the table's set-up columns.
struct SetupWords {
  std::string rotation, feed, feed_sign, k0, k1, sequence, los_is;
};
SetupWords DescribeSetup(const calc::TVariantInfo& info);

// Writes the rows of CalcAllVariants; Los is the window's text, or FormatRaw with raw.
void WriteAllVariants(std::FILE* out, Format format, calc::TGearType gear,
                      const calc::TAllVariants& all, bool raw);

}  // namespace cli
