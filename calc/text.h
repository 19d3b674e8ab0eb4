// The conversions between the texts of the input fields and numbers, and the result text.
// Each takes the decimal separator as a parameter; the forms without one read DecimalPoint,
// which only a front end should do, once at the start of a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/faults.h"

namespace calc {

// The calculate command's own texts, part of its contract with the programs built against this
// library: RunCalculation returns InputErrorText for an unusable text, and FormatResultText
// writes UnitSuffix after Los. They are the one exemption from the rule that no source outside
// the presentation library and the tests holds a Cyrillic character (the check,
// Sources.NoCyrillicOutsidePresentation in presentation/tests, names them by file and text).
inline constexpr const char* InputErrorText = "Ошибка в исходных данных!";
inline constexpr const char* UnitSuffix = " мм";

// The decimal separator of the user's regional settings; '.' by default.
extern char DecimalPoint;

// Sets DecimalPoint from the user's LC_NUMERIC setting without touching the global locale:
// a single ASCII character, else '.'.
void LoadDecimalPoint();

// Whole number: leading blanks, optional sign, decimal or hexadecimal ($, x, X, 0x, 0X).
// Throws EConvertError.
int32_t ParseWholeNumber(std::string_view Text);
// The same reading without throwing: false, Value untouched, for a text it refuses.
bool TryParseWholeNumber(std::string_view Text, int32_t& Value);
// Whether a text has the form ParseWholeNumber reads, whatever its value: a text it refuses is
// then beyond the 32-bit range (decimal) or longer than 8 significant digits (hexadecimal).
bool HasWholeNumberForm(std::string_view Text);

// Decimal number with the separator Point and an optional exponent, at 64-bit significand.
// Throws EConvertError.
long double ParseDecimal(std::string_view Text, char Point);
long double ParseDecimal(std::string_view Text);  // with DecimalPoint
// The same reading without throwing: false, Value untouched, for a text it refuses.
bool TryParseDecimal(std::string_view Text, char Point, long double& Value);

// The module m and the helix angle beta1 as the model takes them, in the extended type. A
// gear number is a decimal number with the separator Point, read as ParseDecimal reads it (so
// a whole number keeps its exact value), or a hexadecimal whole number as ParseWholeNumber
// reads it; -0 reads as +0. Throws EConvertError.
Extended ParseGearNumber(std::string_view Text, char Point);
// The helix angle in degrees: a gear number, or whole degrees followed by minutes and seconds,
// D°M'S" (′ and ″ for ' and "), D°M', D° alone, or D:M:S and D:M; minutes and seconds of one
// or two digits below 60, the seconds with an optional fraction after Point, a sign only before
// the degrees, no blanks inside. Such a text is the exact value D + M/60 + S/3600, rounded once
// to the nearest extended value. Throws EConvertError.
Extended ParseHelixAngle(std::string_view Text, char Point);
// The same readings without throwing: false, Value unspecified, for a text they refuse.
bool TryParseGearNumber(std::string_view Text, char Point, Extended& Value);
bool TryParseHelixAngle(std::string_view Text, char Point, Extended& Value);

namespace detail {
// How reading a feed ended: with its double, with a text that is no number, or with a number
// beyond the double range.
enum class FeedReading { Read, NotANumber, Overflow };

// The decimal reading on arithmetic back end A (calc/arithmetic.h), and a feed read and
// narrowed to a double with it (EOverflow beyond the double range); ParseDecimal and every
// request use the back end the build chose. The Try forms throw nothing; TryReadDecimal leaves
// the value untouched for a text it refuses.
template <typename A>
typename A::Value ReadDecimal(std::string_view text, char point);
template <typename A>
bool TryReadDecimal(std::string_view text, char point, typename A::Value& value);
template <typename A>
double ReadFeed(std::string_view text, char point);
template <typename A>
FeedReading TryReadFeed(std::string_view text, char point, double& feed);
}  // namespace detail

// Up to 15 significant digits with the separator Point, then UnitSuffix when WithUnit.
std::string FormatResultText(double Value, char Point, bool WithUnit);
std::string FormatResultText(double Value);  // with DecimalPoint and UnitSuffix

// An m or beta1 as the texts that show the inputs write it: as FormatResultText writes a
// value, to 15 significant digits (a whole number of up to 15 digits in full), with Point.
std::string FormatInputText(Extended Value, char Point);

// The same text written into out, which holds kResultTextMax bytes; returns its end (no
// terminating zero).
inline constexpr size_t kResultTextMax = 32;
char* WriteResultText(char* out, double Value, char Point, bool WithUnit);

namespace detail {
// The result text with its digits always from the library's exact 18-digit conversion, which
// the text of most values takes a shortcut around; the two must write the same bytes.
char* WriteResultText(char* out, double Value, char Point, bool WithUnit, bool Exact);
}  // namespace detail

}  // namespace calc
