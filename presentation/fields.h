// A caption with its value, the cell of the documents the front ends show (the set-up sheet,
// a variant's set-up): plain strings and enums, so that the page's binding can hand it on as it
// is.
#pragma once

#include <string>

namespace presentation {

// What a value is: words or typed text, a figure with its unit, the message of a fault standing
// in the figure's place, a dash for a figure that is not known, or a mark ("✓").
enum class ValueKind { Text, Figure, Fault, Missing, Mark };

// How a field reads on one line: "Вращение фрезы: по часовой стрелке", or "Los = L_in".
enum class Join { Colon, Equals };

struct LabelValue {
  std::string Label;
  std::string Value;
  ValueKind Kind = ValueKind::Text;
  Join Joint = Join::Colon;
};

// The field on one line: "label: value" or "label = value".
inline std::string InlineText(const LabelValue& field) {
  return field.Label + (field.Joint == Join::Equals ? " = " : ": ") + field.Value;
}

}  // namespace presentation
