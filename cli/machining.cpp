#include "cli/machining.h"

#include "calc/text.h"
#include "cli/calculation.h"
#include "presentation/time_inputs.h"
#include "presentation/time_texts.h"

namespace cli {

namespace {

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

std::string StrokeText(double stroke, bool raw, char point,
                       const presentation::CommandLineWords& words) {
  if (raw) return FormatRaw(stroke);
  return calc::FormatResultText(stroke, point, false) += words.LengthUnit();
}

std::string TimeText(double minutes, bool raw, char point,
                     const presentation::CommandLineWords& words) {
  if (raw) return FormatRaw(minutes);
  return calc::FormatTimeFigure(minutes, point) += words.TimeUnit();
}

std::string TimeFaultMessage(const calc::TMachiningTime& time, std::string_view teeth,
                             std::string_view feed) {
  return presentation::CommandLineTimeFault(time.Fault, teeth, feed);
}

}  // namespace cli
