// Which field of a batch row holds which input, from the names of the header row.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/machining_time.h"
#include "calc/operation.h"

namespace cli {

enum BatchInput : size_t {
  kGear,
  kVariant,
  kTeeth,
  kHelix,
  kModule,
  kFeed,
  // The machining time's, all optional, in the order of calc::kTimeInputFields.
  kFaceWidth,
  kOverrun,
  kStarts,
  kHobSpeed,
  kCuttingSpeed,
  kHobDiameter,
  kBatchInputs
};
static_assert(kBatchInputs - kFaceWidth == calc::kTimeInputCount);

// The column of a machining-time field.
inline BatchInput TimeColumn(calc::TTimeField field) {
  return static_cast<BatchInput>(kFaceWidth + static_cast<size_t>(field));
}

struct ColumnMap {
  static constexpr size_t kAbsent = static_cast<size_t>(-1);
  std::array<size_t, kBatchInputs> index{};     // of each input in the row, or kAbsent
  std::array<std::string, kBatchInputs> names;  // as the header writes them, for messages
  size_t columns = 0;                           // of the header
  bool timed = false;                           // a column of the machining time is there
  // The operation's own columns (those of the fields no column above stands for), indexed by
  // calc::TOperationField; kAbsent for the others.
  std::array<size_t, calc::kOperationFieldCount> operation{};
  std::array<std::string, calc::kOperationFieldCount>
      operationNames;         // every field's, for messages
  bool hasOperation = false;  // one of the operation's own columns is there
};

// The column a field of the operation is read from: the batch's own for b, k, dₐ₀ and the
// roughing cut's variant, feed, overtravel and speeds (as hobcalc-cli's options stand for them,
// cli/operation.h), else nullopt: the field has a column of its own, named by the presentation
// library ("blanks", "finishing_feed", ...).
std::optional<BatchInput> OperationFieldColumn(calc::TOperationField field);

// Maps names in any letter case, blanks around them ignored; other columns are allowed. Helix
// may be missing (spur rows do not need it), and so may the machining time's face_width,
// overrun, starts, hob_speed, cutting_speed and hob_diameter and the operation's own columns.
// Throws UsageError for a missing or repeated column, and for a column the operation's fields
// are named by that another column stands for ("roughing_feed": the feed is "feed"), as
// hobcalc-cli has no option of that name.
ColumnMap MapHeader(const std::vector<std::string>& names);

}  // namespace cli
