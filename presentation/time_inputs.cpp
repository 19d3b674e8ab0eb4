/*
 * Keeps one constant table that ties each machining-time input to its caption, unit, command-line
 * option, batch column and page key, and answers questions about a field from it. A field's enum
 * value serves as its row index, so the table's order matters, and a compile-time check compares
 * it with the calculation's own list. Teeth and Feed have no row: the caption functions still name
 * them, while unit and symbol come back as empty strings.
 */
#include "presentation/time_inputs.h"

namespace presentation {

namespace {

using calc::TTimeField;

// FindTimeInput indexes these rows by enum value, so a new input goes at the place it has in
// calc::kTimeInputFields. Two swapped rows stop the build at the static_assert below.
constexpr TimeInputDescription kInputs[calc::kTimeInputCount] = {
    {TTimeField::FaceWidth, TextId::FaceWidthCaption, TextId::UnitMillimetres, "--face-width", "B",
     "face width b of the gear in mm", "face_width", "faceWidth"},
    {TTimeField::Overrun, TextId::OverrunCaption, TextId::UnitMillimetres, "--overrun", "L",
     "overtravel Lov after the cut in mm", "overrun", "overrun"},
    {TTimeField::Starts, TextId::StartsCaption, std::nullopt, "--starts", "K",
     "number of hob starts k", "starts", "starts"},
    {TTimeField::HobSpeed, TextId::HobSpeedCaption, TextId::UnitRevolutionsPerMinute, "--hob-speed",
     "N", "hob speed n0 in rev/min", "hob_speed", "hobSpeed"},
    {TTimeField::CuttingSpeed, TextId::CuttingSpeedCaption, TextId::UnitMetresPerMinute,
     "--cutting-speed", "V", "cutting speed v in m/min", "cutting_speed", "cuttingSpeed"},
    {TTimeField::HobDiameter, TextId::HobDiameterCaption, TextId::UnitMillimetres, "--hob-diameter",
     "D", "outside diameter d_a0 of the hob in mm", "hob_diameter", "hobDiameter"},
};

// The calculation's fields, in its order.
constexpr bool AsTheCalculationHasThem() {
  for (size_t i = 0; i < calc::kTimeInputCount; ++i)
    if (kInputs[i].Field != calc::kTimeInputFields[i].Field) return false;
  return true;
}
static_assert(AsTheCalculationHasThem());

// Falls back to fixed captions for the two fields outside the table; whatever is neither an input
// nor Teeth gets the caption of Feed.
TextId CaptionId(TTimeField field) {
  if (const TimeInputDescription* input = FindTimeInput(field)) return input->Caption;
  return field == TTimeField::Teeth ? TextId::TeethCaption : TextId::FeedCaption;
}

}  // namespace

TimeInputList TimeInputs() {
  return {kInputs, calc::kTimeInputCount};
}

const TimeInputDescription* FindTimeInput(TTimeField field) {
  // Teeth and Feed lie past the inputs in the enum, so their index fails the bound and gives
  // nullptr instead of reading beyond the table.
  const size_t i = static_cast<size_t>(field);
  return i < calc::kTimeInputCount ? &kInputs[i] : nullptr;
}

std::string TimeFieldCaption(TTimeField field, Language language) {
  return Caption(CaptionId(field), language);
}

const char* TimeFieldLabel(TTimeField field, Language language) {
  return Text(CaptionId(field), language);
}

const char* TimeFieldUnit(TTimeField field, Language language) {
  const TimeInputDescription* input = FindTimeInput(field);
  // Two cases end in the empty string: a field without a row, and Starts, whose row holds no unit.
  // The row is tested first, as the pointer may be null.
  return input && input->Unit ? Text(*input->Unit, language) : "";
}

const char* TimeFieldSymbol(TTimeField field, Language language) {
  switch (field) {
    case TTimeField::FaceWidth:
      return Text(TextId::FaceWidthSymbol, language);
    case TTimeField::Overrun:
      return Text(TextId::OverrunSymbol, language);
    case TTimeField::Starts:
      return Text(TextId::StartsSymbol, language);
    case TTimeField::HobSpeed:
      return Text(TextId::HobSpeedSymbol, language);
    case TTimeField::CuttingSpeed:
      return Text(TextId::CuttingSpeedSymbol, language);
    case TTimeField::HobDiameter:
      return Text(TextId::HobDiameterSymbol, language);
    case TTimeField::Teeth:
    case TTimeField::Feed:
      break;
  }
  return "";
}

}  // namespace presentation
