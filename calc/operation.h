// The whole hobbing operation: one roughing cut and an optional finishing cut, the radial plunge
// of the radial-axial cycle, the rapid moves, a stack of p blanks on one arbor, the time per
// piece and the hob's life and the operation's cost per part.
//
// Every input is a text, read with the request's decimal separator by the rules of the
// machining-time inputs (calc/machining_time.h). A field left empty is never taken as zero: the
// figures that need it are left out (their field is listed in NotGiven), and a term of a sum
// (the plunge, a cut's rapids, the handling time, an allowance, the set-up share, a part of the
// cost) that cannot be worked out is left out of its sum and listed in LeftOut. Three fields have
// defaults: the finishing cut's variant and overtravel (the roughing cut's) and the plunge depth
// h (2.25·m).
//
// Figures, per cut c (roughing, finishing), with p blanks of face width b and spacers of width c
// (symbols as the English sheet writes them):
//   Los_c  the model's (CalcPlungeLength) for z, β1, m and the cut's variant and feed S_c
//   n0_c   as given, or 1000·v_c/(π·da0)                        (HobSpeedFromCuttingSpeed)
//   L_c    = ((p·b + (p−1)·c) + Los_c) + Lov_c                   (the stroke over the stack)
//   T_c    = z·L_c / ((n0_c·k)·|S_c|)                            (per stack, CalcMachiningTime)
//   R_c    = (approach_c + return_c) / R                         (the cut's rapids, per stack)
// and then
//   h      as given, or 2.25·m
//   Tr     = (z·h) / ((n0_roughing·k)·Sr)                        (the radial plunge, per stack)
//   Tₒ     = ((T_roughing + T_finishing) + Tr) / p               (machining time per piece)
//   Th     = handling + (R_roughing + R_finishing) / p           (handling time per piece)
//   Tc     = Tₒ + Th                                             (cycle time per piece)
//   Tp     = Tc·(1 + (a_serv + a_rest)/100)                      (Tc itself when both are out)
//   Tpc    = Tp + Tsu/N                                          (with the set-up share)
//   q      = floor(((((KL·1000)·i0)·cos β1)·b1) / ((z·b)·t0s))   (parts per sharpening)
//   shift  = b1/q per part, (p·b1)/q per stack
//   hob    = (price + Ns·sharpening) / ((Ns + 1)·q)              (the hob's cost per part)
//   mach   = (Tpc·rate) / 60                                     (the machine's cost per part)
//   cost   = hob + mach                                          (the operation's cost per part)
// The terms of each sum are added from the left in the order shown, the products and quotients
// grouped as shown (z·L/(n0·k·|S|) is (z·L)/((n0·k)·|S|)); a figure given by a default or a
// given field enters as it was read.
// Each operation is one IEEE double operation, rounded to nearest, in the grouping the
// parentheses show; a term left out is dropped from its sum (not added as zero), so the other
// terms keep their order. cos β1 is calc::CosDegrees (calc/cosine.h), the same bits on every
// processor. Every figure is therefore the same to the bit in every build.
//
// Los is the one figure worked out in extended precision (calc/model.h). m and β1 enter the
// operation's own formulas (h's default and cos β1) as doubles (TOperationGear), narrowed once
// from the plunge inputs (the one place is OperationGear in calc/operation.cpp).
//
// With one cut, p = 1 and neither plunge nor rapids, T_roughing and Tₒ are the bits of
// CalcMachiningTime for the same inputs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/machining_time.h"
#include "calc/model.h"
#include "calc/request.h"

namespace calc {

enum class TCut { Roughing, Finishing };
inline constexpr size_t kCutCount = 2;

// The operation's input fields, in the order of its sections: the hob and the stack, each cut's
// own, the plunge, the rapids, the time per piece, the hob's life and the cost.
enum class TOperationField {
  FaceWidth,    // b, mm: one blank's
  Starts,       // k
  HobDiameter,  // da0, mm; read when a cut's speed is its cutting speed
  Blanks,       // p
  Spacer,       // c, mm; needed only when p > 1
  // The roughing cut.
  RoughingVariant,
  RoughingFeed,          // S, mm/rev, with its sign
  RoughingOverrun,       // Lov, mm
  RoughingHobSpeed,      // n0, rev/min; read when the cut's speed source is HobSpeed
  RoughingCuttingSpeed,  // v, m/min; read when the cut's speed source is CuttingSpeed
  RoughingApproach,      // the rapid approach, mm
  RoughingReturn,        // the rapid return, mm
  // The finishing cut, in the same order; read only when the request has one.
  FinishingVariant,  // empty: the roughing cut's
  FinishingFeed,
  FinishingOverrun,  // empty: the roughing cut's
  FinishingHobSpeed,
  FinishingCuttingSpeed,
  FinishingApproach,
  FinishingReturn,
  // The radial plunge.
  PlungeDepth,  // h, mm; empty: 2.25·m
  RadialFeed,   // Sr, mm per work revolution
  // The rapids.
  RapidRate,  // R, mm/min
  // The time per piece.
  HandlingTime,        // load and unload, min per piece
  ServicingAllowance,  // a_serv, % of Tc
  RestAllowance,       // a_rest, % of Tc
  SetupTime,           // Tsu, min per batch
  BatchSize,           // N
  // The hob's life and the cost.
  Gashes,          // i0
  ShiftLength,     // b1, mm: the hob's usable (shift) length
  AxialPitch,      // t0s, mm
  ToolLife,        // KL, m of tooth length per hob tooth
  Sharpenings,     // Ns over the hob's life
  HobPrice,        // currency
  SharpeningCost,  // currency per sharpening
  MachineRate,     // currency per hour
};
inline constexpr size_t kOperationFieldCount = 35;

// The cut's own fields, in the order of each cut's block.
enum class TCutField { Variant, Feed, Overrun, HobSpeed, CuttingSpeed, Approach, Return };
inline constexpr size_t kCutFieldCount = 7;

// A cut's field of the operation: RoughingFeed for (Roughing, Feed).
constexpr TOperationField CutField(TCut Cut, TCutField Field) {
  return static_cast<TOperationField>(static_cast<size_t>(TOperationField::RoughingVariant) +
                                      static_cast<size_t>(Cut) * kCutFieldCount +
                                      static_cast<size_t>(Field));
}
// The cut a field belongs to, if it is one of a cut's.
std::optional<TCut> CutOf(TOperationField Field);

// What the text of a field must hold.
enum class TOperationRule {
  Number,            // any number (the feed, whose sign is the feed direction)
  NotNegative,       // a number >= 0
  Positive,          // a number > 0
  WholeAtLeastOne,   // a whole number >= 1
  WholeNotNegative,  // a whole number >= 0
  Variant,           // a whole number, one of the gear type's variants
};

struct TOperationInputField {
  TOperationField Field;
  TOperationRule Rule;
};
// Every field with its rule, in the order of TOperationField.
inline constexpr std::array<TOperationInputField, kOperationFieldCount> kOperationFields = {{
    {TOperationField::FaceWidth, TOperationRule::NotNegative},
    {TOperationField::Starts, TOperationRule::WholeAtLeastOne},
    {TOperationField::HobDiameter, TOperationRule::Positive},
    {TOperationField::Blanks, TOperationRule::WholeAtLeastOne},
    {TOperationField::Spacer, TOperationRule::NotNegative},
    {TOperationField::RoughingVariant, TOperationRule::Variant},
    {TOperationField::RoughingFeed, TOperationRule::Number},
    {TOperationField::RoughingOverrun, TOperationRule::NotNegative},
    {TOperationField::RoughingHobSpeed, TOperationRule::Positive},
    {TOperationField::RoughingCuttingSpeed, TOperationRule::Positive},
    {TOperationField::RoughingApproach, TOperationRule::NotNegative},
    {TOperationField::RoughingReturn, TOperationRule::NotNegative},
    {TOperationField::FinishingVariant, TOperationRule::Variant},
    {TOperationField::FinishingFeed, TOperationRule::Number},
    {TOperationField::FinishingOverrun, TOperationRule::NotNegative},
    {TOperationField::FinishingHobSpeed, TOperationRule::Positive},
    {TOperationField::FinishingCuttingSpeed, TOperationRule::Positive},
    {TOperationField::FinishingApproach, TOperationRule::NotNegative},
    {TOperationField::FinishingReturn, TOperationRule::NotNegative},
    {TOperationField::PlungeDepth, TOperationRule::Positive},
    {TOperationField::RadialFeed, TOperationRule::Positive},
    {TOperationField::RapidRate, TOperationRule::Positive},
    {TOperationField::HandlingTime, TOperationRule::NotNegative},
    {TOperationField::ServicingAllowance, TOperationRule::NotNegative},
    {TOperationField::RestAllowance, TOperationRule::NotNegative},
    {TOperationField::SetupTime, TOperationRule::NotNegative},
    {TOperationField::BatchSize, TOperationRule::WholeAtLeastOne},
    {TOperationField::Gashes, TOperationRule::WholeAtLeastOne},
    {TOperationField::ShiftLength, TOperationRule::Positive},
    {TOperationField::AxialPitch, TOperationRule::Positive},
    {TOperationField::ToolLife, TOperationRule::Positive},
    {TOperationField::Sharpenings, TOperationRule::WholeNotNegative},
    {TOperationField::HobPrice, TOperationRule::NotNegative},
    {TOperationField::SharpeningCost, TOperationRule::NotNegative},
    {TOperationField::MachineRate, TOperationRule::NotNegative},
}};

// Why a field's text is unusable.
enum class TOperationErrorCode {
  NotANumber,          // no number with the request's decimal separator
  TooLarge,            // beyond the double range
  Negative,            // below zero (NotNegative, WholeNotNegative)
  NotPositive,         // zero or below (Positive)
  NotWhole,            // no whole number (the whole-number rules and Variant)
  LessThanOne,         // below 1 (WholeAtLeastOne)
  NotAVariant,         // a whole number that is none of the gear type's variants
  HobSpeedOutOfRange,  // on a cut's CuttingSpeed: 1000·v/(π·da0) is not a usable n0
};

struct TOperationFieldError {
  TOperationField Field;
  TOperationErrorCode Code;
  char DecimalPoint;  // the request's, which NotANumber names
  bool operator==(const TOperationFieldError& other) const {
    return Field == other.Field && Code == other.Code && DecimalPoint == other.DecimalPoint;
  }
};

struct TOperationRequest {
  std::array<std::string, kOperationFieldCount> Texts;  // indexed by TOperationField
  std::array<THobSpeedSource, kCutCount> SpeedSource = {THobSpeedSource::HobSpeed,
                                                        THobSpeedSource::HobSpeed};
  bool Finishing = false;   // whether there is a finishing cut
  char DecimalPoint = '.';  // the front end reads calc::DecimalPoint once and passes it
  std::string& Text(TOperationField Field) { return Texts[static_cast<size_t>(Field)]; }
  const std::string& Text(TOperationField Field) const { return Texts[static_cast<size_t>(Field)]; }
};

// The request's texts in place: a front end that holds them elsewhere (the batch's row) points
// at them rather than copying each.
struct TOperationRequestView {
  std::array<std::string_view, kOperationFieldCount> Texts;  // indexed by TOperationField
  std::array<THobSpeedSource, kCutCount> SpeedSource = {THobSpeedSource::HobSpeed,
                                                        THobSpeedSource::HobSpeed};
  bool Finishing = false;
  char DecimalPoint = '.';
  std::string_view& Text(TOperationField Field) { return Texts[static_cast<size_t>(Field)]; }
  std::string_view Text(TOperationField Field) const { return Texts[static_cast<size_t>(Field)]; }
};

TOperationRequestView ViewOf(const TOperationRequest& Request);

// The fields as numbers: a whole number as its double; nullopt for a field left empty, one not
// read (the other speed source, the finishing cut when there is none) and one whose text was
// refused.
struct TOperationInput {
  std::array<std::optional<double>, kOperationFieldCount> Values;
  std::array<THobSpeedSource, kCutCount> SpeedSource = {THobSpeedSource::HobSpeed,
                                                        THobSpeedSource::HobSpeed};
  bool Finishing = false;
  std::optional<double> Value(TOperationField Field) const {
    return Values[static_cast<size_t>(Field)];
  }
  void Set(TOperationField Field, std::optional<double> Value) {
    Values[static_cast<size_t>(Field)] = Value;
  }
};

struct TOperationInputs {
  TOperationInput Input;
  std::vector<TOperationFieldError> Errors;  // one per refused field, in field order
  bool Succeeded() const { return Errors.empty(); }
  const TOperationFieldError* ErrorFor(TOperationField Field) const;
};

// Reads every field the request uses on its own, so that each refused one gets its error; a
// blank text is no error. GearType decides which variant numbers are valid.
TOperationInputs ConvertOperation(const TOperationRequest& Request, TGearType GearType);
TOperationInputs ConvertOperationView(const TOperationRequestView& Request, TGearType GearType);

// A term of one of the result's sums that was left out: it could not be worked out, for an empty
// field it needs (NotGiven) or an issue (Issues).
enum class TOperationTerm {
  Plunge,           // Tr in Tₒ
  RoughingRapids,   // the roughing cut's rapids in Th
  FinishingRapids,  // the finishing cut's rapids in Th
  Handling,         // the handling time input in Th
  ServicingAllowance,
  RestAllowance,
  SetupShare,   // Tsu/N in Tpc
  HobCost,      // in the operation's cost
  MachineCost,  // in the operation's cost
};

// What stops a figure beside an empty field.
enum class TOperationIssue {
  Overflow,             // a figure left the range of doubles: it and those built on it are out
  TeethNotPositive,     // z <= 0: no times, no plunge, no hob life
  HobLifeUndefined,     // b = 0, or β1 with cos β1 <= 0: q is not defined
  HobLifeBelowOnePart,  // q = 0: no shift and no hob cost per part
};

struct TCutResult {
  bool On = false;  // the roughing cut always, the finishing cut when the request has one
  std::optional<int32_t> VariantNo;
  std::optional<double> Feed;
  TFaultKind LosFault = TFaultKind::None;  // the model's fault for this cut
  std::optional<double> Los;
  bool FeedSignMatches = true;     // the sign of S agrees with the variant's feed direction
  bool LosInFormulaRange = true;   // Los > 0 (calc::LosInFormulaRange)
  std::optional<double> HobSpeed;  // n0
  std::optional<double> Stroke;    // L, over the stack
  std::optional<double> Time;      // T_c, per stack
  TTimeFault TimeFault = TTimeFault::None;  // why T_c is missing, when a figure stopped it
  std::optional<double> Rapids;             // R_c, per stack
};

struct TOperationResult {
  std::array<TCutResult, kCutCount> Cuts;
  std::optional<double> PlungeDepth;  // h
  bool PlungeDepthDefault = false;    // h is 2.25·m
  std::optional<double> PlungeTime;   // Tr, per stack
  std::optional<double> RapidsPerStack;
  std::optional<double> MachiningTime;       // Tₒ per piece
  std::optional<double> AuxiliaryTime;       // Th per piece: handling and rapids
  std::optional<double> OperatingTime;       // Tc
  std::optional<double> PieceTime;           // Tp
  std::optional<double> PieceSetupTime;      // Tpc
  std::optional<double> PartsQuotient;       // q before it is rounded down
  std::optional<double> PartsPerSharpening;  // q, a whole number
  std::optional<double> ShiftPerPart;
  std::optional<double> ShiftPerStack;
  std::optional<double> HobCost;
  std::optional<double> MachineCost;
  std::optional<double> OperationCost;
  // The empty fields a figure needed, each once, in field order.
  std::vector<TOperationField> NotGiven;
  std::vector<TOperationTerm> LeftOut;  // in the order of TOperationTerm
  std::vector<TOperationIssue> Issues;  // in the order of TOperationIssue
  bool Has(TOperationIssue Issue) const;
};

// The operation for the converted gear inputs (z, β1 and m of Gear; its Feed and VariantNo are
// not read) and a converted request without errors. Throws nothing.
TOperationResult CalcOperation(TGearType GearType, const TPlungeInput& Gear,
                               const TOperationInput& Input);

// The gear as the operation's own formulas take it: z, and m and β1 as doubles (h's default
// 2.25·m and cos β1); CalcOperation narrows the plunge inputs' m and β1 to them.
struct TOperationGear {
  TGearType GearType = gtSpur;
  int32_t Teeth = 0;
  double Module = 0.0;      // m, mm
  double HelixAngle = 0.0;  // β1, degrees
};

// The gear's z, m and β1 as the operation takes them from the plunge inputs.
TOperationGear OperationGear(TGearType GearType, const TPlungeInput& Gear);
// The plunge depth h when its field is empty, 2.25·m: the figure CalcOperation takes (before
// its check that the figure is finite).
double DefaultPlungeDepth(const TOperationGear& Gear);

// A cut's Los as the model gave it: the value, or the kind of its fault.
struct TCutLos {
  TFaultKind Fault = TFaultKind::None;
  double Los = 0.0;
};
// The same with each cut's Los given rather than worked out (CalcOperation calls it with the
// model's); a cut without its variant or feed, or not on, ignores its entry.
TOperationResult CalcOperationWithLos(const TOperationGear& Gear, const TOperationInput& Input,
                                      const std::array<TCutLos, kCutCount>& Los);

}  // namespace calc
