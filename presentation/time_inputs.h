// The one description of the machining-time inputs: for each field of calc::kTimeInputFields
// its caption and unit in both languages and the names under which the front ends read it.
// The field and the rule its text keeps are the calculation's (calc/machining_time.h), which
// enforces the rule; the names are the front ends' interface, written here beside the
// captions so that no front end lists the inputs itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "calc/machining_time.h"
#include "presentation/catalogue.h"

namespace presentation {

struct TimeInputDescription {
  calc::TTimeField Field;      // its rule: calc::kTimeInputFields
  TextId Caption;              // "Ширина венца &b" / "Face width &b"
  std::optional<TextId> Unit;  // "мм" / "mm"; none for the number of starts
  // The command line, English in every locale: the option, its value's name and its line in
  // the help.
  const char* Option;       // "--face-width"
  const char* OptionValue;  // "B"
  const char* OptionHelp;   // "face width b of the gear in mm"
  const char* Column;       // the batch file's column, "face_width"
  const char* PageKey;      // the key of the page's time fields, "faceWidth"
};

// The inputs in the order of calc::kTimeInputFields (and of calc::TTimeField).
struct TimeInputList {
  const TimeInputDescription* Inputs;
  size_t Count;
  const TimeInputDescription* begin() const { return Inputs; }
  const TimeInputDescription* end() const { return Inputs + Count; }
};
TimeInputList TimeInputs();

// The description of a field of calc::kTimeInputFields; nullptr for Teeth and Feed.
const TimeInputDescription* FindTimeInput(calc::TTimeField field);

// The caption of any time field, Teeth and Feed included, as messages name it ("Ширина венца
// b"), or as a label takes it with its access key ("Ширина венца &b").
std::string TimeFieldCaption(calc::TTimeField field, Language language);
const char* TimeFieldLabel(calc::TTimeField field, Language language);
// The unit of a time input ("мм"), empty for none.
const char* TimeFieldUnit(calc::TTimeField field, Language language);
// The symbol of a time input, as formulas and the set-up sheet write it: "b", "Lп" / "Lov",
// "k", "n₀", "v", "dₐ₀"; empty for Teeth and Feed.
const char* TimeFieldSymbol(calc::TTimeField field, Language language);

}  // namespace presentation
