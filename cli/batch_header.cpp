#include "cli/batch_header.h"

#include "base/ascii.h"
#include "cli/usage_error.h"
#include "presentation/time_inputs.h"

namespace cli {

namespace {

constexpr std::array<const char*, kFaceWidth> kPlungeNames = {"gear",  "variant", "teeth",
                                                              "helix", "module",  "feed"};

// The column of an input: the plunge calculation's, then the machining time's as their
// description names them.
const char* ColumnName(size_t input) {
  return input < kFaceWidth ? kPlungeNames[input]
                            : presentation::TimeInputs().Inputs[input - kFaceWidth].Column;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ColumnMap MapHeader(const std::vector<std::string>& names) {
  ColumnMap map;
  map.columns = names.size();
  map.index.fill(ColumnMap::kAbsent);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = base::AsciiLower(Trimmed(names[i]));
    for (size_t c = 0; c < kBatchInputs; ++c) {
      if (name != ColumnName(c)) continue;
      if (map.index[c] != ColumnMap::kAbsent)
        throw UsageError(std::string("--batch: the header has two '") + ColumnName(c) +
                         "' columns");
      map.index[c] = i;
      map.names[c] = Trimmed(names[i]);
    }
  }
  for (size_t c = 0; c < kBatchInputs; ++c) {
    if (map.index[c] != ColumnMap::kAbsent) continue;
    map.names[c] = ColumnName(c);
    if (c < kFaceWidth && c != kHelix)
      throw UsageError(std::string("--batch: the header has no '") + ColumnName(c) + "' column");
  }
  for (size_t c = kFaceWidth; c < kBatchInputs; ++c)
    map.timed |= map.index[c] != ColumnMap::kAbsent;
  return map;
}

}  // namespace cli
