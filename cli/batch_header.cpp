/*
 * Finds out which header column feeds which input of a batch row. MapHeader compares each header
 * name with the operation's fields and then with the batch's own inputs, noting the index where it
 * matches; OperationFieldColumn tells it which operation fields share a batch column. Once all
 * names are seen, further passes check for missing columns and complete the names used in
 * messages. Names that match nothing are passed over, and a faulty header ends in a UsageError.
 */
#include "cli/batch_header.h"

#include <string_view>

#include "base/ascii.h"
#include "cli/usage_error.h"
#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"

namespace cli {

namespace {

// In the order of BatchInput from kGear to kFeed, because ColumnName uses the enum value as the
// index.
constexpr std::array<const char*, kFaceWidth> kPlungeNames = {"gear",  "variant", "teeth",
                                                              "helix", "module",  "feed"};

// The column of an input: the plunge calculation's, then the machining time's as their
// description names them.
const char* ColumnName(size_t input) {
  // kOverrun, one past kFaceWidth, takes Inputs[1]; the description must therefore keep the enum's
  // order.
  return input < kFaceWidth ? kPlungeNames[input]
                            : presentation::TimeInputs().Inputs[input - kFaceWidth].Column;
}

// Strips spaces only, so a tab stays part of the name. For "  Feed " first is 2 and the last
// non-blank is 5, which gives 4 characters.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// MapHeader relies on this twice: to refuse a second name for a shared column, and to take over
// that column's name for messages.
std::optional<BatchInput> OperationFieldColumn(calc::TOperationField field) {
  using F = calc::TOperationField;
  switch (field) {
    case F::FaceWidth:
      return TimeColumn(calc::TTimeField::FaceWidth);
    case F::Starts:
      return TimeColumn(calc::TTimeField::Starts);
    case F::HobDiameter:
      return TimeColumn(calc::TTimeField::HobDiameter);
    case F::RoughingVariant:
      return kVariant;
    case F::RoughingFeed:
      return kFeed;
    case F::RoughingOverrun:
      return TimeColumn(calc::TTimeField::Overrun);
    case F::RoughingHobSpeed:
      return TimeColumn(calc::TTimeField::HobSpeed);
    case F::RoughingCuttingSpeed:
      return TimeColumn(calc::TTimeField::CuttingSpeed);
    default:
      return std::nullopt;
  }
}

ColumnMap MapHeader(const std::vector<std::string>& names) {
  ColumnMap map;
  map.columns = names.size();
  // Zero is a valid column index, so the zeroed arrays could not tell a missing column from the
  // first one.
  map.index.fill(ColumnMap::kAbsent);
  map.operation.fill(ColumnMap::kAbsent);
  for (size_t i = 0; i < names.size(); ++i) {
    // Lower case serves the comparison only; the names stored for messages keep the header's own
    // letters.
    const std::string name = base::AsciiLower(Trimmed(names[i]));
    for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
      if (name != input.Column) continue;
      const std::optional<BatchInput> other = OperationFieldColumn(input.Field);
      if (other) {
        // A field the batch has a column of its own for: under that column's name it is that
        // column, mapped below; under another name (roughing_variant for variant) it is refused.
        if (std::string_view(input.Column) != ColumnName(*other))
          throw UsageError(std::string("--batch: unknown column '") + input.Column +
                           "': the roughing cut's is '" + ColumnName(*other) + "'");
        continue;  // the time's own column, mapped below
      }
      const size_t f = static_cast<size_t>(input.Field);
      if (map.operation[f] != ColumnMap::kAbsent)
        throw UsageError(std::string("--batch: the header has two '") + input.Column + "' columns");
      map.operation[f] = i;
      map.operationNames[f] = Trimmed(names[i]);
      map.hasOperation = true;
    }
    for (size_t c = 0; c < kBatchInputs; ++c) {
      if (name != ColumnName(c)) continue;
      // Names are compared after trimming and lowering, so "Feed" and " feed " count as two of the
      // same column.
      if (map.index[c] != ColumnMap::kAbsent)
        throw UsageError(std::string("--batch: the header has two '") + ColumnName(c) +
                         "' columns");
      map.index[c] = i;
      map.names[c] = Trimmed(names[i]);
    }
  }
  // Runs after the whole header is read, since columns may come in any order. The first gap in
  // enum order is reported: without teeth and feed, the message names teeth.
  for (size_t c = 0; c < kBatchInputs; ++c) {
    if (map.index[c] != ColumnMap::kAbsent) continue;
    map.names[c] = ColumnName(c);
    // Leaves gear, variant, teeth, module and feed as required; a missing helix only gets its
    // default name.
    if (c < kFaceWidth && c != kHelix)
      throw UsageError(std::string("--batch: the header has no '") + ColumnName(c) + "' column");
  }
  // A single time column is enough, so hob_diameter alone makes the batch timed.
  for (size_t c = kFaceWidth; c < kBatchInputs; ++c)
    map.timed |= map.index[c] != ColumnMap::kAbsent;
  // Has to follow the loop that fills in default names, or a shared field whose column is missing
  // would copy an empty name.
  for (const presentation::OperationInputDescription& input : presentation::OperationInputs()) {
    const size_t f = static_cast<size_t>(input.Field);
    if (const std::optional<BatchInput> other = OperationFieldColumn(input.Field))
      map.operationNames[f] = map.names[*other];
    else if (map.operation[f] == ColumnMap::kAbsent)
      map.operationNames[f] = input.Column;
  }
  return map;
}

}  // namespace cli
