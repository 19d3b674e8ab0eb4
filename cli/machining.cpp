#include "cli/machining.h"

#include "cli/calculation.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"

namespace cli {

namespace {

// The units as the windows write them, which the command line's figures of L and T_o have
// always carried.
constexpr presentation::Language kUnits = presentation::Language::Russian;

TimeNames OptionNames() {
  TimeNames names;
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs())
    names[TimeIndex(input.Field)] = input.Option;
  return names;
}

}  // namespace

const TimeNames kTimeOptionNames = OptionNames();

TimeReading ReadTimeInputs(const TimeTexts& texts, char point, const TimeNames& names) {
  calc::TTimeRequest request;
  for (const calc::TTimeInputField& field : calc::kTimeInputFields)
    *request.FieldText(field.Field) = texts[TimeIndex(field.Field)];
  request.SpeedSource = texts[TimeIndex(calc::TTimeField::HobSpeed)].empty()
                            ? calc::THobSpeedSource::CuttingSpeed
                            : calc::THobSpeedSource::HobSpeed;
  request.DecimalPoint = point;
  const calc::TTimeInputs read = calc::ConvertTimeInputs(request);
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

std::string StrokeText(double stroke, bool raw, char point) {
  return raw ? FormatRaw(stroke) : presentation::StrokeText(stroke, point, kUnits);
}

std::string TimeText(double minutes, bool raw, char point) {
  return raw ? FormatRaw(minutes) : presentation::TimeText(minutes, point, kUnits);
}

std::string TimeFaultMessage(const calc::TMachiningTime& time, std::string_view teeth,
                             std::string_view feed) {
  return presentation::CommandLineTimeFault(time.Fault, teeth, feed);
}

}  // namespace cli
