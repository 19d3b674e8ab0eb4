// Calculation core: the plunge-length model of radial-axial hobbing, the conversions between
// the texts of the input fields and numbers, and the machining-variant data the windows show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/faults.h"

namespace calc {

// ---------------------------------------------------------------------------------------------
// The model.

enum TGearType { gtSpur = 0, gtHelical = 1 };

struct TPlungeInput {
  int32_t Teeth = 0;       // z
  int32_t HelixAngle = 0;  // beta1 in whole degrees, a plain number
  int32_t Module = 0;      // m in whole millimetres
  double Feed = 0.0;       // S in mm per revolution; the sign gives the feed direction
  int32_t VariantNo = 0;
};

// Los in millimetres. A variant number outside the gear type's list gives +0.
// Throws EZeroDivide, EInvalidOp or EOverflow at the operation that faults; the floating-point
// status is clear again afterwards.
double CalcPlungeLength(TGearType GearType, const TPlungeInput& Input);

// ---------------------------------------------------------------------------------------------
// Machining variants, in the order the user is offered them.

inline constexpr std::array<int32_t, 8> SpurVariants = {1, 2, 3, 4, 11, 22, 33, 44};
inline constexpr std::array<int32_t, 16> HelicalVariants = {1,  2,  3,  4,  5,  6,  7,  8,
                                                            11, 22, 33, 44, 55, 66, 77, 88};

// Two variant numbers that select the same formula; Formula is written with the symbols
// z, β1 (UTF-8), m and S, "·" for a product, in the grouping the model evaluates.
struct TFormulaPair {
  int32_t First;
  int32_t Second;
  const char* Formula;
};

extern const std::array<TFormulaPair, 4> SpurFormulas;
extern const std::array<TFormulaPair, 8> HelicalFormulas;

enum class THobRotation { Clockwise, Anticlockwise };
enum class TFeedDirection { Conventional, Climb };
enum class TLosVector { In, Out };

// The machining set-up a helical variant number stands for.
struct TVariantInfo {
  int32_t Number;
  THobRotation Rotation;
  TFeedDirection Feed;
  int FeedSign;         // the sign S carries for this feed direction: -1 or +1
  int K0;               // hand of the hob thread: +1 right, -1 left
  int K1;               // hand of the gear teeth: +1 right, -1 left
  const char* CutFrom;  // steady cutting sequence of one tooth space: from hob tooth ...
  const char* CutTo;    // ... to hob tooth, e.g. "-A" and "+B"
  TLosVector Los;       // which vector Los is: L_in or L_out
  int32_t Mirror;       // the other variant of the pair (same formula, both hands reversed)
};

extern const std::array<TVariantInfo, 16> HelicalVariantInfo;

// The entry for a helical variant number, or nullptr.
const TVariantInfo* FindVariantInfo(int32_t Number);
// The formula pair a variant number selects for a gear type, or nullptr.
const TFormulaPair* FindFormula(TGearType GearType, int32_t Number);

// The set-up in the program's words (UTF-8), as the windows and the charts write it.
const char* RotationWords(THobRotation Rotation);  // "по часовой стрелке", "против часовой стрелки"
const char* FeedWords(TFeedDirection Feed);  // "встречная", "попутная"
const char* HandWords(int Hand);             // +1 "правое", -1 "левое"

// ---------------------------------------------------------------------------------------------
// The calculation request and its text conversions.

struct TCalcResult {
  bool Succeeded = false;
  std::string Text;  // the result text, or the input-error message
};

inline constexpr const char* InputErrorText = "Ошибка в исходных данных!";
inline constexpr const char* UnitSuffix = " мм";

// The decimal separator for reading the feed and writing the result; '.' by default.
extern char DecimalPoint;

// Sets DecimalPoint from the user's LC_NUMERIC setting without touching the global locale:
// a single ASCII character, else '.'.
void LoadDecimalPoint();

// Converts the texts of the input fields and runs the model. An unusable text gives
// Succeeded = false with InputErrorText; arithmetic faults propagate as EMathError.
TCalcResult RunCalculation(int32_t GearIndex, const std::string& TeethText,
                           const std::string& HelixAngleText, const std::string& ModuleText,
                           const std::string& FeedText, const std::string& VariantText);

// Converts the four number texts of a request in the calculate command's order and with its
// strictness; VariantNo stays 0. Throws EConvertError for an unusable text and EOverflow for a
// feed beyond the double range.
TPlungeInput ConvertInputs(const std::string& TeethText, const std::string& HelixAngleText,
                           const std::string& ModuleText, const std::string& FeedText);

// ---------------------------------------------------------------------------------------------
// Every variant of a gear type for one set of inputs, to compare the set-ups.

struct TVariantOutcome {
  int32_t VariantNo = 0;
  bool Succeeded = false;  // false when the model faulted for this variant
  double Los = 0.0;        // meaningful only when Succeeded
  std::string Text;        // the result text as the calculate command writes it, or the
                           // message of the fault
};

struct TAllVariants {
  std::vector<TVariantOutcome> Rows;  // one per variant number, in the offered order
  int Shortest = -1;                  // index of the least Los among the rows that succeeded
                                      // (the first of equals), or -1 when none did
};

// Runs the model for each variant of the gear type with Input's z, beta1, m and S; a fault ends
// only its own row.
TAllVariants CalcAllVariants(TGearType GearType, const TPlungeInput& Input);

// Whole number: leading blanks, optional sign, decimal or hexadecimal ($, x, X, 0x, 0X).
// Throws EConvertError.
int32_t ParseWholeNumber(const std::string& Text);

// Decimal number with DecimalPoint and an optional exponent, at 64-bit significand.
// Throws EConvertError.
long double ParseDecimal(const std::string& Text);

// Up to 15 significant digits with DecimalPoint, then UnitSuffix.
std::string FormatResultText(double Value);

}  // namespace calc
