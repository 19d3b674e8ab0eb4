// The keys a saved part's inputs are stored under, the one list that hobcalc-cli, the windows
// and the page read and write them by. A part's inputs are a batch row: the gear's four
// (gear, teeth, helix, module) and every operation field under the batch's column where the
// batch has one (variant, feed, face_width, overrun, starts, hob_speed, cutting_speed,
// hob_diameter: the roughing cut's and the hob's), else under the operation's own column name
// (blanks, finishing_feed, ...). The roughing cut's fields were once written under the
// operation's names too (roughing_variant, roughing_feed, roughing_overrun,
// roughing_hob_speed, roughing_cutting_speed): those are still read, never written.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "calc/operation.h"

namespace presentation {

// A part's inputs by key, each as typed.
using PartInputs = std::map<std::string, std::string>;

// The gear's keys; the gear type is "spur" or "helical", as the batch writes it.
inline constexpr const char* kPartGearKey = "gear";
inline constexpr const char* kPartTeethKey = "teeth";
inline constexpr const char* kPartHelixKey = "helix";
inline constexpr const char* kPartModuleKey = "module";

// An operation field's keys: the one written, and the one it is read under when that one has no
// text (nullptr for none).
struct PartKey {
  calc::TOperationField Field;
  const char* Key;       // "overrun"
  const char* OtherKey;  // "roughing_overrun"
};

// The operation's fields in the order of calc::TOperationField.
struct PartKeyList {
  const PartKey* Keys;
  size_t Count;
  const PartKey* begin() const { return Keys; }
  const PartKey* end() const { return Keys + Count; }
};
PartKeyList PartKeys();
// The key a field is written under.
const char* PartKeyOf(calc::TOperationField field);

// The key a text read under `key` is written under: "overrun" for "roughing_overrun", `key`
// itself for every other.
std::string_view WrittenPartKey(std::string_view key);

// The text of a key; empty when the part has none.
std::string PartText(const PartInputs& inputs, std::string_view key);
// The text of a field: under its key, else under its other key; empty when neither has one.
std::string PartText(const PartInputs& inputs, calc::TOperationField field);

// The inputs as they are written: each text of an other key moved to its field's key, where that
// has no text of its own; every other key kept as it is.
PartInputs WrittenPartInputs(PartInputs inputs);

}  // namespace presentation
