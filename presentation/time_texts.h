// The machining time as the front ends show it, from the calculation's typed outcomes: the
// figures with their units, a field's error and a variant's fault in the window's words in
// either language, and the command line's messages, English in every locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/feed_sweep.h"
#include "calc/machining_time.h"
#include "calc/request.h"
#include "presentation/language.h"

namespace presentation {

// L and n0 with the result's 15 digits and the separator point, T_o to 0.01 min
// (calc::FormatTimeFigure), each followed by a blank and its unit: "45,7 мм", "238,7 об/мин",
// "3,83 мин" / "45,7 mm", "238,7 rpm", "3,83 min".
std::string StrokeText(double stroke, char point, Language language);
std::string HobSpeedText(double hobSpeed, char point, Language language);
std::string TimeText(double minutes, char point, Language language);
// n0 as a person reads it, to whole rev/min: "239 об/мин" / "239 rpm"; from 1e15 on with the
// result's 15 digits ("1E20 об/мин"), and below half a revolution, where whole ones would say 0,
// as HobSpeedText writes it; the time tab and the set-up sheet write it so. The exact value
// belongs in the tab's tooltip (HobSpeedText).
std::string WholeHobSpeedText(double hobSpeed, char point, Language language);

// The message of an arithmetic fault of the calculation (ZeroDivide, Overflow, InvalidOp), the
// input-error text for Input, empty for None.
std::string FaultText(calc::TFaultKind kind);

// A field's error as it stands beside the field: "Ширина венца b: введите значение" /
// "Face width b: enter a value".
std::string TimeFieldErrorText(const calc::TTimeFieldError& error, Language language);

// Why a variant has no machining time: the Los fault's message, "Число зубьев z: для основного
// времени нужно больше нуля", "Подача S: при S = 0 основное время не определено", the overflow's
// message; empty when it has one.
std::string TimeFaultText(const calc::TMachiningTime& time, Language language);

// calc::TimeCurves, with each curve's AtFeedText written: T_o at the input's feed as TimeText
// writes it, or why it has none (the Los fault's message as the Los curve has it, or
// TimeFaultText).
std::vector<calc::FeedCurve> TimeCurves(const std::vector<calc::FeedCurve>& losCurves,
                                        const std::vector<double>& feeds,
                                        const calc::TTimeInput& time, int32_t teeth, double feed,
                                        char point, double zeroGap, Language language);

// The command line's message for an unusable time input, naming it as the command line or the
// batch file does and quoting its text: "--hob-speed: '0' is not a number > 0 with the decimal
// separator '.'".
std::string CommandLineTimeFieldError(const calc::TTimeFieldError& error, std::string_view name,
                                      std::string_view text);
// The command line's message for a variant without a time, naming the teeth's and the feed's
// option or column: "--feed: the machining time is not defined for S = 0"; the overflow's
// message; empty for None and for a fault of Los, whose own message stands elsewhere.
std::string CommandLineTimeFault(calc::TTimeFault fault, std::string_view teeth,
                                 std::string_view feed);

}  // namespace presentation
