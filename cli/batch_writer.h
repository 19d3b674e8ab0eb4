// The rows of a batch as written: every field of the row, then los, error and error_kind.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_header.h"
#include "cli/batch_layout.h"
#include "cli/batch_limits.h"
#include "cli/batch_reader.h"
#include "cli/calculation.h"
#include "cli/machining.h"

namespace cli {

// What every row is written by, fixed by the header before the first block.
struct RowFormat {
  TextLayout text;
  ColumnMap columns;
  BatchLimits limits;
  bool raw = false;
  char point = '.';
  LosUnit losUnit{{}};  // after los: the data formats' (presentation::CommandLineWords::Data())
  std::string lengthUnit, timeUnit;  // after stroke and time_min, the same words'
  // Set by CompleteFormat:
  TimeNames timeNames;             // the time inputs' columns, as the header names them
  std::string_view helical, spur;  // the gear types as most rows write them
  bool figuresPlain = false;       // no figure's text needs quotes
  // With the operation's columns: the row's field of each of its fields (ColumnMap::kAbsent
  // where the header has none), and whether it is the finishing cut's.
  std::array<size_t, calc::kOperationFieldCount> operationFields{};
  std::array<bool, calc::kOperationFieldCount> finishingField{};
};

// Fills in what follows from the rest of the format, once its columns are known.
void CompleteFormat(RowFormat& format);

// The header line: the header's names, then los, error and error_kind.
std::string HeaderLine(const std::vector<std::string>& names, const RowFormat& format);

// Calculates every row of the block into its out, counting the rows that failed.
void CalculateBlock(RowBlock& block, const RowFormat& format);

}  // namespace cli
