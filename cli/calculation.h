// One calculation from the texts of the inputs, through the core's typed request, and what the
// command line writes for its outcome.
#pragma once

#include <string>
#include <string_view>

#include "calc/calc.h"

namespace cli {

// What stopped a calculation, as the batch's error_kind column names it.
enum class ErrorKind { None, Input, Variant, Gear, Row, ZeroDivide, Overflow, InvalidOp };

// "input", "variant", "gear", "row", "zero_divide", "overflow", "invalid_op"; "" for None.
const char* ErrorKindName(ErrorKind kind);
ErrorKind KindOfFault(calc::TFaultKind fault);
// The message of an arithmetic fault of the kind.
std::string FaultMessage(ErrorKind kind);

struct InputTexts {
  std::string teeth, helix, module, feed, variant;
};

// What the inputs are called in messages: the options on the command line, the header's
// names in a batch.
struct FieldNames {
  std::string_view teeth, helix, module, feed, variant;
};
inline constexpr FieldNames kOptionNames{"--teeth", "--helix", "--module", "--feed", "--variant"};

// "--feed: '1.5' is not a number with the decimal separator ','" (decimal: the feed, beta1 and m),
// "--teeth: '1.5' is not a whole number".
std::string InputErrorMessage(std::string_view field, std::string_view text, bool decimal,
                              char point);

struct Outcome {
  ErrorKind kind = ErrorKind::None;
  std::string message;       // when kind is not None
  calc::TPlungeInput input;  // the converted inputs, as far as they were converted
  double los = 0.0;          // when ok()
  bool ok() const { return kind == ErrorKind::None; }
};

// The texts are converted in the calculate command's order (teeth, helix angle, module, feed,
// variant); only when all are valid is the variant number checked against the gear type's
// list, which the window's drop-down list guarantees and a command line does not.
Outcome CalculateOne(calc::TGearType gear, const InputTexts& texts, char point,
                     const FieldNames& names = kOptionNames);
// The same with the request made by the caller (GearIndex 0 for a spur gear, 1 helical), who
// may then keep its strings from one calculation to the next.
Outcome CalculateOne(calc::TGearType gear, const calc::TCalcRequest& request,
                     const FieldNames& names);
// The same with views of the texts (a batch's, pointing into the row as read).
Outcome CalculateOne(calc::TGearType gear, const calc::TCalcRequestView& request,
                     const FieldNames& names);

// The number texts alone, in the same order and named the same way in a message: the four of
// the tables of every variant, or z, beta1 and m of a sweep, whose feeds come from its range
// (calc::ConvertRequest). No variant text is read and no formula evaluated; a feed beyond the
// double range is an Overflow.
Outcome Convert(const InputTexts& texts, calc::TConvertedTexts which, char point,
                const FieldNames& names = kOptionNames);

// A figure as --raw writes it: the shortest text with a point that reads back to the same
// double (std::to_chars).
std::string FormatRaw(double value);

// The unit after Los, the blank before it included (presentation::CommandLineWords), held in
// a fixed number of bytes so that it is written in one move.
inline constexpr size_t kLosUnitMax = 8;
struct LosUnit {
  explicit LosUnit(std::string_view unit);  // at most kLosUnitMax bytes of it
  std::string_view text() const { return {bytes, size}; }
  char bytes[kLosUnitMax] = {};
  size_t size = 0;
};

// Los as the window writes it (up to 15 digits, the separator point) followed by the unit, or
// FormatRaw with raw.
std::string LosText(double los, bool raw, char point, const LosUnit& unit);
// The same text written into out, which holds kLosTextMax bytes; returns its end.
inline constexpr size_t kLosTextMax = 32;
char* WriteLosText(char* out, double los, bool raw, char point, const LosUnit& unit);

}  // namespace cli
