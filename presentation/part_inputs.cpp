/*
 * Converts between an operation request and a map of texts by key, the form in which a part's
 * inputs are kept. WriteOperation fills the map from a request and its currency and hob
 * designation, and ReadOperation builds them back, settling the speed source and the finishing cut
 * where their words are absent. Field keys are the columns of OperationInputs, so both directions
 * follow that table. A few roughing fields also have an earlier key: reading falls back to it, and
 * WrittenPartTexts and WrittenPartKey turn it into the present one.
 */
#include "presentation/part_inputs.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "presentation/command_line.h"
#include "presentation/operation_texts.h"

namespace presentation {

namespace {

using F = calc::TOperationField;
using calc::TCut;
using calc::TCutField;
using calc::THobSpeedSource;

// Indexed by TCut, so the order must stay that of the enum.
constexpr const char* kSourceKeys[calc::kCutCount] = {part_key::kRoughingSpeedSource,
                                                      part_key::kFinishingSpeedSource};

// A missing key reads the same as an empty text. The reference points into texts or to the static
// empty string, so it must not be used after its entry is erased.
const std::string& Find(const PartTexts& texts, std::string_view key) {
  static const std::string empty;
  const auto found = texts.find(std::string(key));
  return found == texts.end() ? empty : found->second;
}

// The fields with an earlier key, and that key.
constexpr std::pair<F, const char*> kEarlierKeys[] = {
    {F::RoughingOverrun, "roughing_overrun"},
    {F::RoughingHobSpeed, "roughing_hob_speed"},
    {F::RoughingCuttingSpeed, "roughing_cutting_speed"}};

// A field's text under its key, else under its earlier key.
const std::string& FindField(const PartTexts& texts, F field) {
  // An own key that is present but empty still lets the earlier key supply the text.
  const std::string& own = Find(texts, OperationFieldKey(field));
  if (!own.empty()) return own;
  const char* earlier = EarlierFieldKey(field);
  return earlier ? Find(texts, earlier) : own;
}

bool Given(const PartTexts& texts, const char* key) {
  return !Find(texts, key).empty();
}

// A source's word: the column its speed is read from.
const char* SourceWord(THobSpeedSource source) {
  // Both cuts use the roughing columns as their words, so the finishing cut's source is also
  // written as hob_speed or cutting_speed.
  return OperationFieldKey(calc::CutField(TCut::Roughing, source == THobSpeedSource::HobSpeed
                                                              ? TCutField::HobSpeed
                                                              : TCutField::CuttingSpeed));
}

}  // namespace

bool IsPartColumn(std::string_view key) {
  return std::find(kPartColumns.begin(), kPartColumns.end(), key) != kPartColumns.end();
}

bool IsMainWindowInput(std::string_view key) {
  for (const char* input : {part_key::kGear, part_key::kVariant, part_key::kTeeth, part_key::kHelix,
                            part_key::kModule, part_key::kFeed})
    if (key == input) return true;
  return false;
}

const char* OperationFieldKey(calc::TOperationField field) {
  return FindOperationInput(field).Column;
}

const char* EarlierFieldKey(calc::TOperationField field) {
  for (const auto& [f, key] : kEarlierKeys)
    if (f == field) return key;
  return nullptr;
}

// A key without a replacement comes back as the caller's own view, valid only as long as the
// caller's characters.
std::string_view WrittenPartKey(std::string_view key) {
  for (const auto& [f, earlier] : kEarlierKeys)
    if (key == earlier) return OperationFieldKey(f);
  return key;
}

std::string PartText(const PartTexts& texts, std::string_view key) {
  return Find(texts, key);
}

std::string PartText(const PartTexts& texts, calc::TOperationField field) {
  return FindField(texts, field);
}

PartTexts WrittenPartTexts(PartTexts texts) {
  for (const auto& [field, earlier] : kEarlierKeys) {
    const auto found = texts.find(earlier);
    if (found == texts.end()) continue;
    // The text is moved out first, because erasing the entry destroys it.
    std::string text = std::move(found->second);
    texts.erase(found);
    if (text.empty()) continue;
    std::string& own = texts[OperationFieldKey(field)];
    // The present key wins: roughing_hob_speed "240" fills an empty hob_speed, but is dropped if
    // hob_speed already holds "200".
    if (own.empty()) own = std::move(text);
  }
  return texts;
}

void WriteOperation(const SheetOperationSource& source, PartTexts& texts) {
  const calc::TOperationRequest& request = source.Request;
  for (const OperationInputDescription& input : OperationInputs())
    texts[input.Column] = request.Text(input.Field);
  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    const THobSpeedSource chosen = request.SpeedSource[static_cast<size_t>(cut)];
    const TCutField other =
        chosen == THobSpeedSource::HobSpeed ? TCutField::CuttingSpeed : TCutField::HobSpeed;
    // Must follow the loop above, which wrote both speeds: only the chosen one keeps its text.
    texts[OperationFieldKey(calc::CutField(cut, other))].clear();
    texts[kSourceKeys[static_cast<size_t>(cut)]] = SourceWord(chosen);
  }
  texts[part_key::kFinishing] = CommandLineWords::Data().Agreement(request.Finishing);
  texts[part_key::kCurrency] = source.Currency;
  texts[part_key::kHobDesignation] = source.HobDesignation;
}

SheetOperationSource ReadOperation(const PartTexts& texts, char point) {
  SheetOperationSource source;
  calc::TOperationRequest& request = source.Request;
  request.DecimalPoint = point;
  for (const OperationInputDescription& input : OperationInputs())
    request.Text(input.Field) = FindField(texts, input.Field);
  // Runs after the fields' own columns are read, so the part's general variant and feed serve the
  // roughing cut only where it has none of its own.
  for (const auto& [field, key] : {std::pair{F::RoughingVariant, part_key::kVariant},
                                   std::pair{F::RoughingFeed, part_key::kFeed}})
    if (request.Text(field).empty()) request.Text(field) = Find(texts, key);

  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    const std::string& word = Find(texts, kSourceKeys[static_cast<size_t>(cut)]);
    // Hides the outer source within this loop. A recognised word decides; otherwise cutting speed
    // is taken only when it alone is filled in, so both speeds or neither give hob speed.
    THobSpeedSource source = THobSpeedSource::HobSpeed;
    if (word == SourceWord(THobSpeedSource::CuttingSpeed))
      source = THobSpeedSource::CuttingSpeed;
    else if (word != SourceWord(THobSpeedSource::HobSpeed) &&
             request.Text(calc::CutField(cut, TCutField::HobSpeed)).empty() &&
             !request.Text(calc::CutField(cut, TCutField::CuttingSpeed)).empty())
      source = THobSpeedSource::CuttingSpeed;
    request.SpeedSource[static_cast<size_t>(cut)] = source;
  }

  const std::string finishing = base::AsciiLower(Find(texts, part_key::kFinishing));
  const CommandLineWords& words = CommandLineWords::Data();
  if (finishing == words.Agreement(true)) {
    request.Finishing = true;
  } else if (finishing != words.Agreement(false)) {
    // With neither word given, a single non-empty finishing field turns the cut on. An explicit
    // refusal skips this, even when finishing fields are filled in.
    for (const OperationInputDescription& input : OperationInputs())
      if (calc::CutOf(input.Field) == TCut::Finishing && Given(texts, input.Column))
        request.Finishing = true;
  }
  source.Currency = Find(texts, part_key::kCurrency);
  source.HobDesignation = Find(texts, part_key::kHobDesignation);
  return source;
}

}  // namespace presentation
