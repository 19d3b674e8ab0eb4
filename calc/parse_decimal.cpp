// Decimal numbers: the digits are accumulated as v * 10 + d and scaled by at most three
// rounded powers of ten, every step in extended precision, rounding to nearest. This stepwise
// reading, not a correctly rounded one, fixes the bits a feed text gives.
#include <cmath>
#include <cstdint>

#include "calc/fp_env.h"
#include "calc/text.h"

namespace calc {

namespace {

// Powers of ten, each the extended value nearest to it (the compiler rounds the literals
// correctly): 10^i, 10^(32 i) and 10^(512 i).
constexpr long double kPow10Units[32] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,
                                         1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L,
                                         1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L,
                                         1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr long double kPow10Tens[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                        1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                        1e384L, 1e416L, 1e448L, 1e480L};
constexpr long double kPow10Hundreds[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                            1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// The largest magnitude of a power whose factors all lie inside the extended range.
constexpr int64_t kMaxPower = 512 * 10 - 1;

// An exponent stops being read once its value reaches this.
constexpr int kExponentStop = 500;

[[noreturn]] void Invalid(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid floating point value");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

long double ParseDecimal(const std::string& Text, char Point) {
  const size_t n = Text.size();
  size_t i = 0;
  while (i < n && Text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (Text[i] == '+' || Text[i] == '-')) negative = Text[i++] == '-';

  detail::FpScope scope;
  long double v = 0.0L;
  const size_t mantissaStart = i;
  for (; i < n && IsDigit(Text[i]); ++i) v = v * 10.0L + static_cast<long double>(Text[i] - '0');
  int64_t fractionDigits = 0;
  if (i < n && Text[i] == Point) {
    for (++i; i < n && IsDigit(Text[i]); ++i, ++fractionDigits)
      v = v * 10.0L + static_cast<long double>(Text[i] - '0');
  }
  if (i == mantissaStart) Invalid(Text);

  int exponent = 0;
  if (i < n && (Text[i] == 'E' || Text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (Text[i] == '+' || Text[i] == '-')) exponentNegative = Text[i++] == '-';
    while (i < n && IsDigit(Text[i]) && exponent < kExponentStop)
      exponent = exponent * 10 + (Text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && Text[i] == ' ') ++i;
  if (i != n) Invalid(Text);

  const int64_t power = exponent - fractionDigits;
  if (power != 0) {
    const int64_t k = power < 0 ? -power : power;
    if (k > kMaxPower) Invalid(Text);  // its 10^(512 q) factor lies beyond the extended range
    const long double factors[3] = {kPow10Units[k % 32], kPow10Tens[(k / 32) % 16],
                                    kPow10Hundreds[k / 512]};
    for (long double f : factors) {
      if (f == 1.0L) continue;
      v = power > 0 ? v * f : v / f;
    }
  }
  // No step can be invalid, and an overflowing step gives an infinity that every later step
  // keeps (the factors are finite and at least 1), so the value itself tells of an overflow.
  if (std::isinf(v)) Invalid(Text);
  return negative ? -v : v;
}

long double ParseDecimal(const std::string& Text) {
  return ParseDecimal(Text, DecimalPoint);
}

}  // namespace calc
