// Exact decimal digits of a double, for writing results without the error of a floating-point
// conversion.
#pragma once

#include <cstdint>

namespace calc::detail {

// A positive finite value written as Digits * 10^Exponent with 10^17 <= Digits < 10^18.
struct TDecimal18 {
  uint64_t Digits;
  int Exponent;
};

// The 18 significant digits of Value (finite, > 0), rounded to nearest with ties to even.
TDecimal18 ExactDigits18(double Value);

}  // namespace calc::detail
