// The machining time of the command line: its inputs from option or column texts, and the
// texts of the working stroke L and the main time T_o, as the los column writes Los.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/machining_time.h"
#include "presentation/command_line.h"

namespace cli {

// The texts of the time inputs, in the order of calc::kTimeInputFields.
using TimeTexts = std::array<std::string, calc::kTimeInputCount>;
// Views of them (a batch's, pointing into the row as read).
using TimeViews = std::array<std::string_view, calc::kTimeInputCount>;
// What the time inputs are called in messages, in the same order.
using TimeNames = std::array<std::string_view, calc::kTimeInputCount>;

// The entry of a field in TimeTexts or TimeNames.
inline size_t TimeIndex(calc::TTimeField field) {
  return static_cast<size_t>(field);
}

// The options' names, "--face-width" and the others, from the description of the inputs.
extern const TimeNames kTimeOptionNames;

struct TimeReading {
  std::optional<calc::TTimeInput> input;  // when every text is usable
  std::string error;                      // the first unusable text's message, naming it
};

// Reads the texts: the hob speed from its text, or else from the cutting speed and the hob
// diameter.
TimeReading ReadTimeInputs(const TimeTexts& texts, char point, const TimeNames& names);
TimeReading ReadTimeInputViews(const TimeViews& texts, char point, const TimeNames& names);

// L with the result's 15 digits and point, T_o to 0.01 min, each followed by the unit of words;
// with raw both as FormatRaw writes them.
std::string StrokeText(double stroke, bool raw, char point,
                       const presentation::CommandLineWords& words);
std::string TimeText(double minutes, bool raw, char point,
                     const presentation::CommandLineWords& words);
// The figures alone (no unit) written into out, which holds kFigureMax bytes; return its end.
inline constexpr size_t kFigureMax = 32;
char* WriteStrokeFigure(char* out, double stroke, bool raw, char point);
char* WriteTimeFigure(char* out, double minutes, bool raw, char point);

// Why a variant has no T_o (z <= 0, S = 0, a value beyond the double range), naming the option
// or column; empty for a fault of Los, whose own message stands elsewhere.
std::string TimeFaultMessage(const calc::TMachiningTime& time, std::string_view teeth,
                             std::string_view feed);

}  // namespace cli
