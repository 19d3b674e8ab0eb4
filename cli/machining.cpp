/*
 * Converts the time inputs' texts into a calculation's input, and writes strokes and times as
 * text. The texts go as views into a calc request; the reading that comes back has either the
 * input or the message of the first error. Figures are written without a unit into the caller's
 * buffer, and the string functions build on them, adding the unit unless raw is set.
 */
#include "cli/machining.h"

#include "calc/text.h"
#include "cli/calculation.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"

namespace cli {

namespace {

// Placed by the field's index, so the order of the descriptions does not matter. The entries are
// views, and the option texts have to outlive them.
TimeNames OptionNames() {
  TimeNames names;
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs())
    names[TimeIndex(input.Field)] = input.Option;
  return names;
}

}  // namespace

const TimeNames kTimeOptionNames = OptionNames();

// The views point into texts and are needed only during the call, since the message returned is a
// string of its own.
TimeReading ReadTimeInputs(const TimeTexts& texts, char point, const TimeNames& names) {
  TimeViews views;
  for (size_t i = 0; i < views.size(); ++i) views[i] = texts[i];
  return ReadTimeInputViews(views, point, names);
}

TimeReading ReadTimeInputViews(const TimeViews& texts, char point, const TimeNames& names) {
  calc::TTimeRequestView request;
  for (const calc::TTimeInputField& field : calc::kTimeInputFields)
    *request.FieldText(field.Field) = texts[TimeIndex(field.Field)];
  // Any text for the hob speed selects it, even when a cutting speed is given as well.
  request.SpeedSource = texts[TimeIndex(calc::TTimeField::HobSpeed)].empty()
                            ? calc::THobSpeedSource::CuttingSpeed
                            : calc::THobSpeedSource::HobSpeed;
  request.DecimalPoint = point;
  const calc::TTimeInputs read = calc::ConvertTimeInputsView(request);
  TimeReading reading;
  if (read.Succeeded()) {
    reading.input = read.Input;
    return reading;
  }
  const calc::TTimeFieldError& error = read.Errors.front();
  reading.error = presentation::CommandLineTimeFieldError(error, names[TimeIndex(error.Field)],
                                                          texts[TimeIndex(error.Field)]);
  return reading;
}

char* WriteStrokeFigure(char* out, double stroke, bool raw, char point) {
  // Callers size their buffer by kFigureMax alone, so it must cover the longest text of either
  // branch.
  static_assert(kFigureMax >= kLosTextMax && kFigureMax >= calc::kResultTextMax);
  // Raw output has '.' whatever point says.
  if (raw) return WriteLosText(out, stroke, true, '.', LosUnit({}));
  return calc::WriteResultText(out, stroke, point, false);
}

char* WriteTimeFigure(char* out, double minutes, bool raw, char point) {
  static_assert(kFigureMax >= calc::kTimeFigureMax);
  if (raw) return WriteLosText(out, minutes, true, '.', LosUnit({}));
  return calc::WriteTimeFigure(out, minutes, point);
}

std::string StrokeText(double stroke, bool raw, char point,
                       const presentation::CommandLineWords& words) {
  char figure[kFigureMax];
  std::string text(figure, WriteStrokeFigure(figure, stroke, raw, point));
  return raw ? text : text += words.LengthUnit();
}

std::string TimeText(double minutes, bool raw, char point,
                     const presentation::CommandLineWords& words) {
  char figure[kFigureMax];
  std::string text(figure, WriteTimeFigure(figure, minutes, raw, point));
  return raw ? text : text += words.TimeUnit();
}

std::string TimeFaultMessage(const calc::TMachiningTime& time, std::string_view teeth,
                             std::string_view feed) {
  return presentation::CommandLineTimeFault(time.Fault, teeth, feed);
}

}  // namespace cli
