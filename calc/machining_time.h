// The machining (main) time of one hobbing cut, from the plunge length Los:
//   working stroke  L   = b + Los + Lov                (mm), Lov the overtravel
//   hob speed       n0  = 1000·v / (π·da0)             (rev/min), or n0 as entered
//   main time       T_o = z·L / (n0·k·|S|)             (min)
// after R. Endoy, "Estimating Hobbing Times", Gear Technology, eq. 1 (T = Z·L/(N·K·F)), with
// the hob speed from the cutting speed as in Machinery's Handbook. Ordinary double arithmetic:
// unlike Los, these figures are not part of the bit-exact model. A second (finishing) cut is
// not modelled; its time is worked out the same way and added by the user.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/all_variants.h"
#include "calc/feed_sweep.h"
#include "calc/model.h"
#include "calc/request.h"

namespace calc {

// The fields the time needs beside the plunge calculation's own; Teeth and Feed are the plunge
// calculation's z and S, checked here only for what the time asks of them.
enum class TTimeField {
  FaceWidth,
  Overrun,
  Starts,
  HobSpeed,
  CuttingSpeed,
  HobDiameter,
  Teeth,
  Feed
};

// What the text of a time input must hold: a number >= 0, a number > 0, or a whole number >= 1.
enum class TTimeFieldRule { NotNegative, Positive, WholeAtLeastOne };

// The fields a time request holds (FaceWidth to HobDiameter, in the order of TTimeField) and
// the rule of each; the presentation library gives each its caption, unit and names.
struct TTimeInputField {
  TTimeField Field;
  TTimeFieldRule Rule;
};
inline constexpr size_t kTimeInputCount = 6;
inline constexpr TTimeInputField kTimeInputFields[kTimeInputCount] = {
    {TTimeField::FaceWidth, TTimeFieldRule::NotNegative},
    {TTimeField::Overrun, TTimeFieldRule::NotNegative},
    {TTimeField::Starts, TTimeFieldRule::WholeAtLeastOne},
    {TTimeField::HobSpeed, TTimeFieldRule::Positive},
    {TTimeField::CuttingSpeed, TTimeFieldRule::Positive},
    {TTimeField::HobDiameter, TTimeFieldRule::Positive},
};

// How the hob speed is given: n0 itself, or the cutting speed v with the hob's outside diameter.
enum class THobSpeedSource { HobSpeed, CuttingSpeed };

struct TTimeRequest {
  std::string FaceWidthText;  // b, mm, >= 0
  std::string OverrunText;    // the overtravel, mm, >= 0
  std::string StartsText;     // k, a whole number >= 1
  THobSpeedSource SpeedSource = THobSpeedSource::HobSpeed;
  std::string HobSpeedText;      // n0, rev/min, > 0; read when SpeedSource is HobSpeed
  std::string CuttingSpeedText;  // v, m/min, > 0; read when SpeedSource is CuttingSpeed
  std::string HobDiameterText;   // da0, mm, > 0; read when SpeedSource is CuttingSpeed
  char DecimalPoint = '.';       // the front end reads calc::DecimalPoint once and passes it

  // The text of a field of kTimeInputFields; nullptr for Teeth and Feed, which it does not hold.
  std::string* FieldText(TTimeField Field);
  const std::string* FieldText(TTimeField Field) const;
};

// The same request with views of the texts, which must stay valid during the call (a batch
// points them at the bytes it read); the string form is read through this one.
struct TTimeRequestView {
  std::string_view FaceWidthText, OverrunText, StartsText;
  THobSpeedSource SpeedSource = THobSpeedSource::HobSpeed;
  std::string_view HobSpeedText, CuttingSpeedText, HobDiameterText;
  char DecimalPoint = '.';

  // As TTimeRequest::FieldText.
  std::string_view* FieldText(TTimeField Field);
  const std::string_view* FieldText(TTimeField Field) const;
};
TTimeRequestView ViewOf(const TTimeRequest& Request);

struct TTimeInput {
  double FaceWidth = 0.0;
  double Overrun = 0.0;
  int32_t Starts = 1;
  double HobSpeed = 0.0;  // n0, given or worked out from v and da0
};

// Which rule a field's text breaks.
enum class TTimeErrorCode {
  Empty,               // nothing but blanks
  NotANumber,          // no number with the request's decimal separator
  TooLarge,            // a number beyond the double range
  Negative,            // below zero where the rule is NotNegative
  NotPositive,         // zero or below where the rule is Positive
  NotWhole,            // no whole number where the rule is WholeAtLeastOne
  LessThanOne,         // a whole number below 1
  HobSpeedOutOfRange,  // CuttingSpeed: v and da0 are usable, n0 = 1000·v/(π·da0) is not
};

// An unusable field, typed: the presentation library words it.
struct TTimeFieldError {
  TTimeField Field;
  TTimeErrorCode Code;
  char DecimalPoint;  // the request's, which NotANumber names
  bool operator==(const TTimeFieldError& other) const {
    return Field == other.Field && Code == other.Code && DecimalPoint == other.DecimalPoint;
  }
};

struct TTimeInputs {
  TTimeInput Input;                     // complete when Succeeded()
  std::vector<TTimeFieldError> Errors;  // one per unusable field, in the order of TTimeField
  bool Succeeded() const { return Errors.empty(); }
  // The error of a field, or nullptr when the field is usable (or not read).
  const TTimeFieldError* ErrorFor(TTimeField Field) const;
};

// Reads every field of the request on its own, so that each unusable one gets its error.
// Throws nothing.
TTimeInputs ConvertTimeInputs(const TTimeRequest& Request);
TTimeInputs ConvertTimeInputsView(const TTimeRequestView& Request);

// n0 = 1000·v/(π·da0).
double HobSpeedFromCuttingSpeed(double CuttingSpeed, double HobDiameter);

// How the time of one variant ended.
enum class TTimeFault {
  None,      // L and T_o
  Los,       // the plunge calculation faulted (TMachiningTime::LosFault): no L and no T_o
  Teeth,     // z <= 0: L is known, T_o is not
  ZeroFeed,  // S = 0: L is known, T_o is not
  Overflow,  // T_o, or L and with it T_o, is beyond the double range
};

struct TMachiningTime {
  TTimeFault Fault = TTimeFault::None;
  TFaultKind LosFault = TFaultKind::None;  // the kind of the Los fault, when Fault is Los
  double Stroke = 0.0;                     // L, mm; when HasStroke()
  double Time = 0.0;                       // T_o, min; when Succeeded()
  bool HasStroke() const { return Fault != TTimeFault::Los && std::isfinite(Stroke); }
  bool Succeeded() const { return Fault == TTimeFault::None; }
};

// The time of one variant whose Los was calculated.
TMachiningTime CalcMachiningTime(const TTimeInput& Input, int32_t Teeth, double Feed, double Los);
// The time of one variant whose Los calculation faulted with the arithmetic fault LosFault.
TMachiningTime LosFaultTime(TFaultKind LosFault);

// The rows with the least time among those that have one and are eligible (those compared for
// the shortest Los); every tie is marked. Eligible may be
// empty, meaning every row.
std::vector<bool> ShortestTimes(const std::vector<TMachiningTime>& Rows,
                                const std::vector<bool>& Eligible);

// The time of every variant of CalcAllVariants' rows, and the shortest of them: among the
// rows compared for the shortest Los (ComparedForShortest: the feed direction agrees with S and
// Los is above zero), every tie marked.
struct TAllVariantTimes {
  std::vector<TMachiningTime> Rows;  // in the order of the variant rows
  std::vector<bool> Shortest;
};
TAllVariantTimes CalcAllVariantTimes(const TPlungeInput& Input, const TAllVariants& Variants,
                                     const TTimeInput& Time);

// The plot's curves of Los against S turned into curves of T_o against S, for the same
// feeds (those the Los curves were sampled at): each value of Los becomes its variant's main
// time in minutes. T_o has no value at S = 0 (nor where it leaves the doubles), so a curve
// breaks there; it also breaks for |S| <= ZeroGap, where T_o grows without bound, so that a
// plot's time axis can span the values around it. AtFeedSucceeded and AtFeed give T_o at the
// input's own feed; AtFeedText is left empty: presentation::TimeCurves words it.
std::vector<FeedCurve> TimeCurves(const std::vector<FeedCurve>& LosCurves,
                                  const std::vector<double>& Feeds, const TTimeInput& Time,
                                  int32_t Teeth, double Feed, double ZeroGap = 0);

// The ZeroGap of a T_o plot over the feeds From..To: a range across S = 0 leaves out the tenth
// of its larger end nearest zero, so that the time axis spans what is worth reading; a range
// on one side of zero leaves out nothing (0).
double TimePlotZeroGap(double From, double To);

// T_o rounded to 0.01 with the separator Point, "3,83", or from 1e13 on with the result's 15
// digits; T_o as minutes and whole seconds, "3:50" (empty from 1e13 on). The presentation
// library adds the units; L and n0 are written by FormatResultText.
std::string FormatTimeFigure(double Minutes, char Point);
// The same text written into out, which holds kTimeFigureMax bytes; returns its end (no
// terminating zero).
inline constexpr size_t kTimeFigureMax = 32;
char* WriteTimeFigure(char* out, double Minutes, char Point);
std::string FormatMinSecText(double Minutes);

}  // namespace calc
