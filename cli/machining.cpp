/*
 * Reads the machining-time inputs from their texts and words the results and errors.
 * ReadTimeInputs fills a request, lets calc::ConvertTimeInputs judge it, and builds a message from
 * the caller's name for the field, the rejected text and the phrase from Rule. The other functions
 * write L and T_o or explain why there is no time.
 */
#include "cli/machining.h"

#include "cli/calculation.h"

namespace cli {

namespace {

// The rule a time input keeps, for its message.
std::string Rule(calc::TTimeField field, char point) {
  const std::string number = std::string(" with the decimal separator '") + point + "'";
  switch (field) {
    case calc::TTimeField::FaceWidth:
    case calc::TTimeField::Overrun:
      return "is not a number >= 0" + number;
    case calc::TTimeField::Starts:
      return "is not a whole number >= 1";
    case calc::TTimeField::CuttingSpeed:
      // Two causes share this message, because a cutting speed that is a valid number can still
      // give no hob speed together with the diameter.
      return "is not a number > 0" + number + ", or gives no hob speed with the hob diameter";
    default:
      return "is not a number > 0" + number;
  }
}

}  // namespace

TimeReading ReadTimeInputs(const TimeTexts& texts, char point, const TimeNames& names) {
  calc::TTimeRequest request;
  request.FaceWidthText = texts.faceWidth;
  request.OverrunText = texts.overrun;
  request.StartsText = texts.starts;
  // Any non-empty hob speed text wins, even if a cutting speed is present too; the source tells
  // the core which texts to use.
  request.SpeedSource = texts.hobSpeed.empty() ? calc::THobSpeedSource::CuttingSpeed
                                               : calc::THobSpeedSource::HobSpeed;
  request.HobSpeedText = texts.hobSpeed;
  request.CuttingSpeedText = texts.cuttingSpeed;
  request.HobDiameterText = texts.hobDiameter;
  request.DecimalPoint = point;
  const calc::TTimeInputs read = calc::ConvertTimeInputs(request);
  TimeReading reading;
  if (read.Succeeded()) {
    reading.input = read.Input;
    return reading;
  }
  // Only the first error is reported, and front() relies on a failed conversion having at least
  // one.
  const calc::TTimeField field = read.Errors.front().Field;
  std::string_view name, text;
  switch (field) {
    case calc::TTimeField::FaceWidth:
      name = names.faceWidth, text = texts.faceWidth;
      break;
    case calc::TTimeField::Overrun:
      name = names.overrun, text = texts.overrun;
      break;
    case calc::TTimeField::Starts:
      name = names.starts, text = texts.starts;
      break;
    case calc::TTimeField::HobSpeed:
      name = names.hobSpeed, text = texts.hobSpeed;
      break;
    case calc::TTimeField::CuttingSpeed:
      name = names.cuttingSpeed, text = texts.cuttingSpeed;
      break;
    // Stands for the hob diameter, so a field added to the enumeration would be reported under
    // that name until it gets its own case.
    default:
      name = names.hobDiameter, text = texts.hobDiameter;
      break;
  }
  reading.error = std::string(name) + ": '" + std::string(text) + "' " + Rule(field, point);
  return reading;
}

std::string StrokeText(double stroke, bool raw, char point) {
  // FormatRaw writes a point whatever separator was passed.
  return raw ? FormatRaw(stroke) : calc::FormatStrokeText(stroke, point);
}

std::string TimeText(double minutes, bool raw, char point) {
  return raw ? FormatRaw(minutes) : calc::FormatTimeText(minutes, point);
}

std::string TimeFaultMessage(const calc::TMachiningTime& time, std::string_view teeth,
                             std::string_view feed) {
  switch (time.Fault) {
    case calc::TTimeFault::Teeth:
      return std::string(teeth) + ": the machining time needs more than 0 teeth";
    case calc::TTimeFault::ZeroFeed:
      return std::string(feed) + ": the machining time is not defined for S = 0";
    case calc::TTimeFault::Overflow:
      return time.Message;
    default:
      return "";
  }
}

}  // namespace cli
