/*
 * Ties each operation field to the key its text is stored under and, where the batch's column
 * differs from the operation's own, to the older name it may still be found under. The table is
 * built once from OperationInputs() and the batch's columns, and every lookup by field indexes it
 * by the enum's value. Reading falls back to the older name; WrittenPartInputs() moves such texts
 * to the present key.
 */
#include "presentation/part_keys.h"

#include <array>
#include <optional>

#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"

namespace presentation {

namespace {

using F = calc::TOperationField;

// The batch's column of the fields a batch row has: the plunge calculation's variant and feed,
// and the machining time's inputs, which are the roughing cut's and the hob's.
std::optional<const char*> BatchColumn(F field) {
  // FindTimeInput() is dereferenced unchecked, so the six time fields asked for here must stay in
  // its list.
  auto time = [](calc::TTimeField f) { return FindTimeInput(f)->Column; };
  switch (field) {
    case F::RoughingVariant:
      return "variant";
    case F::RoughingFeed:
      return "feed";
    case F::FaceWidth:
      return time(calc::TTimeField::FaceWidth);
    case F::Starts:
      return time(calc::TTimeField::Starts);
    case F::HobDiameter:
      return time(calc::TTimeField::HobDiameter);
    case F::RoughingOverrun:
      return time(calc::TTimeField::Overrun);
    case F::RoughingHobSpeed:
      return time(calc::TTimeField::HobSpeed);
    case F::RoughingCuttingSpeed:
      return time(calc::TTimeField::CuttingSpeed);
    default:
      return std::nullopt;
  }
}

std::array<PartKey, calc::kOperationFieldCount> MakeKeys() {
  std::array<PartKey, calc::kOperationFieldCount> keys{};
  for (const OperationInputDescription& input : OperationInputs()) {
    const std::optional<const char*> batch = BatchColumn(input.Field);
    // Compared by content, not by pointer: RoughingOverrun has "overrun" against
    // "roughing_overrun" and keeps both, while a field whose two names agree gets no second key.
    const bool other = batch && std::string_view(*batch) != input.Column;
    keys[static_cast<size_t>(input.Field)] = {input.Field, batch.value_or(input.Column),
                                              other ? input.Column : nullptr};
  }
  return keys;
}

const std::array<PartKey, calc::kOperationFieldCount>& Keys() {
  static const std::array<PartKey, calc::kOperationFieldCount> keys = MakeKeys();
  return keys;
}

}  // namespace

PartKeyList PartKeys() {
  return {Keys().data(), Keys().size()};
}

const char* PartKeyOf(calc::TOperationField field) {
  return Keys()[static_cast<size_t>(field)].Key;
}

std::string_view WrittenPartKey(std::string_view key) {
  for (const PartKey& k : Keys())
    if (k.OtherKey && key == k.OtherKey) return k.Key;
  return key;
}

std::string PartText(const PartInputs& inputs, std::string_view key) {
  const auto found = inputs.find(std::string(key));
  return found == inputs.end() ? std::string() : found->second;
}

std::string PartText(const PartInputs& inputs, calc::TOperationField field) {
  const PartKey& k = Keys()[static_cast<size_t>(field)];
  std::string text = PartText(inputs, k.Key);
  if (text.empty() && k.OtherKey) text = PartText(inputs, k.OtherKey);
  return text;
}

PartInputs WrittenPartInputs(PartInputs inputs) {
  for (const PartKey& k : Keys()) {
    if (!k.OtherKey) continue;
    const auto other = inputs.find(k.OtherKey);
    if (other == inputs.end()) continue;
    // Taken out before erase(), which destroys the entry. An empty text is dropped without
    // creating the field's own key, and "3" under roughing_overrun is discarded where overrun
    // already holds "2".
    std::string text = std::move(other->second);
    inputs.erase(other);
    if (text.empty()) continue;
    std::string& own = inputs[k.Key];
    if (own.empty()) own = std::move(text);
  }
  return inputs;
}

}  // namespace presentation
