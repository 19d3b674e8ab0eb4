// Which field of a batch row holds which input, from the names of the header row.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace cli {

enum BatchInput : size_t { kGear, kVariant, kTeeth, kHelix, kModule, kFeed, kBatchInputs };

struct ColumnMap {
  static constexpr size_t kAbsent = static_cast<size_t>(-1);
  std::array<size_t, kBatchInputs> index{};     // of each input in the row, or kAbsent
  std::array<std::string, kBatchInputs> names;  // as the header writes them, for messages
  size_t columns = 0;                           // of the header
};

// Maps names in any letter case, blanks around them ignored; other columns are allowed. Only
// helix may be missing (spur rows do not need it). Throws UsageError for a missing or
// repeated column.
ColumnMap MapHeader(const std::vector<std::string>& names);

}  // namespace cli
