// Decimal numbers: the digits are accumulated as v * 10 + d and scaled by at most three
// rounded powers of ten, every step in extended precision, rounding to nearest. This stepwise
// reading, not a correctly rounded one, fixes the bits a feed text gives.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "calc/arithmetic.h"
#include "calc/extended_decimal.h"
#include "calc/text.h"

namespace calc::detail {

namespace {

// Powers of ten, each the extended value nearest to it: 10^i, 10^(32 i) and 10^(512 i). The
// x87 back end has the compiler's literals, the software one rounds the exact powers itself;
// a test checks that the two agree bit for bit.
template <typename A>
struct PowersOfTenOf;

template <>
struct PowersOfTenOf<SoftArithmetic> {
  static constexpr std::array<Extended, 32> kUnits = PowersOfTen<32>(1);
  static constexpr std::array<Extended, 16> kTens = PowersOfTen<16>(32);
  static constexpr std::array<Extended, 10> kHundreds = PowersOfTen<10>(512);
};

#if HOBCALC_HAVE_X87
template <>
struct PowersOfTenOf<X87Arithmetic> {
  static constexpr long double kUnits[32] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
      1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
      1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
  static constexpr long double kTens[16] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L,
                                            1e192L, 1e224L, 1e256L, 1e288L, 1e320L, 1e352L,
                                            1e384L, 1e416L, 1e448L, 1e480L};
  static constexpr long double kHundreds[10] = {1e0L,    1e512L,  1e1024L, 1e1536L, 1e2048L,
                                                1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
};

// The software type's powers are the x87 literals, bit for bit.
template <size_t N>
constexpr bool SamePowers(const std::array<Extended, N>& soft, const long double (&x87)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (!SameAsX87Literal(soft[i], x87[i])) return false;
  return true;
}
using SoftPowers = PowersOfTenOf<SoftArithmetic>;
using X87Powers = PowersOfTenOf<X87Arithmetic>;
static_assert(SamePowers(SoftPowers::kUnits, X87Powers::kUnits));
static_assert(SamePowers(SoftPowers::kTens, X87Powers::kTens));
static_assert(SamePowers(SoftPowers::kHundreds, X87Powers::kHundreds));
#endif

// The largest magnitude of a power whose factors all lie inside the extended range.
constexpr int64_t kMaxPower = 512 * 10 - 1;

// An exponent stops being read once its value reaches this.
constexpr int kExponentStop = 500;

[[noreturn]] void Invalid(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// The digits as v · 10 + d, every step at 64-bit significand.
template <typename A>
class Digits {
 public:
  void Add(int d) { v_ = v_ * ten_ + A::Whole(d); }
  typename A::Value Value() const { return v_; }

 private:
  const typename A::Value ten_ = A::Whole(10);
  typename A::Value v_ = A::Whole(0);
};

// While the value stays below 2^64 every step is exact, so the software type keeps it as an
// integer until then, which gives the same bits for far less work.
template <>
class Digits<SoftArithmetic> {
 public:
  void Add(int d) {
    if (small_) {
      if (whole_ <= (UINT64_MAX - static_cast<uint64_t>(d)) / 10) {
        whole_ = whole_ * 10 + static_cast<uint64_t>(d);
        return;
      }
      small_ = false;
      v_ = ExtendedFromUint64(whole_);
    }
    v_ = v_ * ExtendedFromInt32(10) + ExtendedFromInt32(d);
  }
  Extended Value() const { return small_ ? ExtendedFromUint64(whole_) : v_; }

 private:
  uint64_t whole_ = 0;
  bool small_ = true;
  Extended v_;
};

// The value of a power-of-ten step on back end A from a software result: the same bits.
template <typename A>
typename A::Value FromSoft(Extended x) {
  if constexpr (std::is_same_v<typename A::Value, Extended>)
    return x;
  else
    return ExtendedToLongDouble(x);
}

// The stepwise reading: the digits as v · 10 + d, then up to three factors, each step rounded.
template <typename A>
typename A::Value Stepwise(std::string_view Text, size_t begin, size_t end, char Point,
                           int64_t power) {
  using N = typename A::Value;
  typename A::Scope scope;
  Digits<A> digits;
  for (size_t i = begin; i < end; ++i)
    if (Text[i] != Point) digits.Add(Text[i] - '0');
  N v = digits.Value();
  if (power != 0) {
    const int64_t k = power < 0 ? -power : power;
    using P = PowersOfTenOf<A>;
    const int64_t parts[3] = {k % 32, (k / 32) % 16, k / 512};
    const N factors[3] = {P::kUnits[parts[0]], P::kTens[parts[1]], P::kHundreds[parts[2]]};
    for (int j = 0; j < 3; ++j) {
      if (parts[j] == 0) continue;  // the factor 1
      v = power > 0 ? v * factors[j] : v / factors[j];
    }
  }
  return v;
}

namespace {

// The digits of a text as one integer, when they fit 64 bits: then every step of v · 10 + d is
// exact, so the integer is the value the stepwise reading has at that point.
bool DigitsFit64(const char* begin, const char* end, char point, uint64_t& whole) {
  constexpr uint64_t kTenth = UINT64_MAX / 10, kLastDigit = UINT64_MAX % 10;
  whole = 0;
  for (const char* c = begin; c < end; ++c) {
    if (*c == point) continue;
    const auto d = static_cast<uint64_t>(*c - '0');
    if (whole > kTenth || (whole == kTenth && d > kLastDigit)) return false;
    whole = whole * 10 + d;
  }
  return true;
}

// Division by 10^k, k < 32, with a reciprocal of the power's significand made once: the
// quotient and remainder of (u1 · 2^64 + u0) / d for d with its top bit set and u1 < d, by
// Möller and Granlund's "Improved division by invariant integers" (2011), algorithm 4. Exact;
// two multiplications where a 128-bit division takes a long instruction or a library call.
struct Reciprocal {
  uint64_t d = 0;
  uint64_t v = 0;  // floor((2^128 - 1) / d) - 2^64
};

constexpr std::array<Reciprocal, 32> kReciprocals = [] {
  std::array<Reciprocal, 32> r{};
  for (size_t k = 0; k < r.size(); ++k) {
    const uint64_t d = PowersOfTenOf<SoftArithmetic>::kUnits[k].Significand();
    r[k] = {d, static_cast<uint64_t>(~ext::u128{0} / d - (ext::u128{1} << 64))};
  }
  return r;
}();

constexpr uint64_t DivideBy(const Reciprocal& by, uint64_t u1, uint64_t u0, uint64_t& rest) {
  const ext::u128 p = static_cast<ext::u128>(by.v) * u1 + ((static_cast<ext::u128>(u1) << 64) | u0);
  uint64_t q = static_cast<uint64_t>(p >> 64) + 1;
  uint64_t r = u0 - q * by.d;
  if (r > static_cast<uint64_t>(p)) {
    --q;
    r += by.d;
  }
  if (r >= by.d) {
    ++q;
    r -= by.d;
  }
  rest = r;
  return q;
}

// The reciprocal division against the 128-bit one, at the ends of its range for every power.
constexpr bool DividesExactly() {
  for (const Reciprocal& by : kReciprocals) {
    const uint64_t highs[] = {0, 1, by.d >> 1, by.d - 1};
    for (const uint64_t u1 : highs)
      for (const uint64_t u0 : {uint64_t{0}, uint64_t{1} << 63, ~uint64_t{0}}) {
        uint64_t rest = 0;
        const uint64_t q = DivideBy(by, u1, u0, rest);
        const ext::u128 n = (static_cast<ext::u128>(u1) << 64) | u0;
        if (q != static_cast<uint64_t>(n / by.d) || rest != static_cast<uint64_t>(n % by.d))
          return false;
      }
  }
  return true;
}
static_assert(DividesExactly());

// digits / 10^k as ext::Div rounds it, for digits of the type's integers below 2^64, k < 32:
// the same 64-bit quotient, rounded to nearest with ties to even by its remainder. The result
// is normal, far from either end of the range.
Extended DividedByPowerOfTen(uint64_t digits, int64_t k) {
  const int zeros = ext::LeadingZeros(digits);
  const uint64_t x = digits << zeros;
  const Reciprocal& by = kReciprocals[static_cast<size_t>(k)];
  const bool noLess = x >= by.d;
  uint64_t rest = 0;
  uint64_t q = noLess ? DivideBy(by, x >> 1, x << 63, rest) : DivideBy(by, x, 0, rest);
  const Extended divisor = PowersOfTenOf<SoftArithmetic>::kUnits[static_cast<size_t>(k)];
  int biased = (63 - zeros) - divisor.BiasedExponent() + 2 * Extended::kBias - (noLess ? 0 : 1);
  // Twice the remainder against the divisor, without the doubling overflowing.
  const uint64_t toNext = by.d - rest;
  if (rest > toNext || (rest == toNext && (q & 1) != 0)) {
    if (++q == 0) {  // carried out of the significand
      q = Extended::kIntegerBit;
      ++biased;
    }
  }
  return Extended(false, biased, q);
}

// A decimal text taken apart: the sign, the digits (as one integer when they fit 64 bits), and
// the power of ten that scales them.
struct DecimalText {
  bool negative = false;
  bool exact = false;  // whole holds the digits
  uint64_t whole = 0;
  size_t mantissaStart = 0, mantissaEnd = 0;
  int64_t power = 0;
};

// Takes the digits from s[i] on, before n, into whole as whole · 10 + d (modulo 2^64); returns
// the index after them.
[[gnu::always_inline]] inline size_t AddDigits(const char* s, size_t i, size_t n, uint64_t& whole) {
  for (unsigned d; i < n && (d = static_cast<unsigned char>(s[i]) - unsigned{'0'}) < 10; ++i)
    whole = whole * 10 + d;
  return i;
}

// The text taken apart into t; false for a text the reading refuses. The text is a view, so
// every step looks at its end: what follows it (a delimiter, the next field) is no part of it.
// Inlined into each reading, so that the parts stay in registers.
[[gnu::always_inline]] inline bool TakeApart(std::string_view Text, char Point, DecimalText& t) {
  const char* const s = Text.data();
  const size_t n = Text.size();
  size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  if (i < n && (s[i] == '+' || s[i] == '-')) t.negative = s[i++] == '-';

  // Up to 19 digits always fit 64 bits; longer runs are checked digit by digit.
  uint64_t whole = 0;
  const size_t mantissaStart = i;
  i = AddDigits(s, i, n, whole);
  int64_t fractionDigits = 0;
  const bool withPoint = i < n && s[i] == Point;
  if (withPoint) {
    const size_t fractionStart = ++i;
    i = AddDigits(s, i, n, whole);
    fractionDigits = static_cast<int64_t>(i - fractionStart);
  }
  if (i == mantissaStart) return false;
  const size_t mantissaEnd = i;
  t.exact = mantissaEnd - mantissaStart - withPoint <= 19 ||
            DigitsFit64(s + mantissaStart, s + mantissaEnd, Point, whole);

  int exponent = 0;
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) exponentNegative = s[i++] == '-';
    while (i < n && IsDigit(s[i]) && exponent < kExponentStop)
      exponent = exponent * 10 + (s[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && s[i] == ' ') ++i;
  if (i != n) return false;

  t.power = exponent - fractionDigits;
  const int64_t k = t.power < 0 ? -t.power : t.power;
  if (k > kMaxPower) return false;  // its 10^(512 q) factor lies beyond the extended range
  t.whole = whole;
  t.mantissaStart = mantissaStart;
  t.mantissaEnd = mantissaEnd;
  return true;
}

// The value in one rounded step where the digits fit 64 bits and the power is below 10^32:
// there the stepwise reading does that one step, by the factor 10^k, and the software type's
// correctly rounded product or quotient in 128-bit integers gives the same bits on either back
// end, with no floating-point environment to set up. Nothing overflows, so it is finite.
[[gnu::always_inline]] inline bool OneStep(const DecimalText& t, Extended& v) {
  const int64_t k = t.power < 0 ? -t.power : t.power;
  if (!t.exact || k >= 32) return false;
  v = ExtendedFromUint64(t.whole);
  if (t.whole != 0 && t.power < 0) {
    v = DividedByPowerOfTen(t.whole, k);
  } else if (t.power > 0) {
    unsigned ignored = 0;
    v = ext::Mul(v, PowersOfTenOf<SoftArithmetic>::kUnits[k], ignored);
  }
  if (t.negative) v = -v;
  return true;
}

// The stepwise reading of the rest; false where a step overflowed, which refuses the text.
template <typename A>
bool ManySteps(const DecimalText& t, std::string_view Text, char Point, typename A::Value& value) {
  const typename A::Value v = Stepwise<A>(Text, t.mantissaStart, t.mantissaEnd, Point, t.power);
  // No step can be invalid, and an overflowing step gives an infinity that every later step
  // keeps (the factors are finite and at least 1), so the value itself tells of an overflow.
  if (A::IsInf(v)) return false;
  value = t.negative ? -v : v;
  return true;
}

}  // namespace

template <typename A>
bool TryReadDecimal(std::string_view Text, char Point, typename A::Value& Value) {
  DecimalText t;
  if (!TakeApart(Text, Point, t)) return false;
  Extended v;
  if (OneStep(t, v)) {
    Value = FromSoft<A>(v);
    return true;
  }
  return ManySteps<A>(t, Text, Point, Value);
}

template <typename A>
typename A::Value ReadDecimal(std::string_view Text, char Point) {
  typename A::Value v{};
  if (!TryReadDecimal<A>(Text, Point, v)) Invalid(Text);
  return v;
}

// The feed of a request: read at extended precision and handed to the model as a double; a
// value beyond the double range is an arithmetic fault, not an input error. The reading gives
// only finite values, so an infinity is the rounding's overflow. The value of one step is
// narrowed by the software type, as an x87 store does it (it lies far inside the double range).
template <typename A>
FeedReading TryReadFeed(std::string_view text, char point, double& feed) {
  typename A::Scope scope;
  DecimalText t;
  if (!TakeApart(text, point, t)) return FeedReading::NotANumber;
  Extended v;
  unsigned ignored = 0;
  if (OneStep(t, v)) {
    feed = ExtendedToDouble(v, ignored);
  } else {
    typename A::Value wide{};
    if (!ManySteps<A>(t, text, point, wide)) return FeedReading::NotANumber;
    feed = A::Store(wide);
  }
  return std::isinf(feed) ? FeedReading::Overflow : FeedReading::Read;
}

template <typename A>
double ReadFeed(std::string_view text, char point) {
  double feed = 0;
  switch (TryReadFeed<A>(text, point, feed)) {
    case FeedReading::NotANumber:
      Invalid(text);
    case FeedReading::Overflow:
      A::RaiseOverflow();
    case FeedReading::Read:
      break;
  }
  return feed;
}

template bool TryReadDecimal<SoftArithmetic>(std::string_view, char, Extended&);
template Extended ReadDecimal<SoftArithmetic>(std::string_view, char);
template FeedReading TryReadFeed<SoftArithmetic>(std::string_view, char, double&);
template double ReadFeed<SoftArithmetic>(std::string_view, char);
#if HOBCALC_HAVE_X87
template bool TryReadDecimal<X87Arithmetic>(std::string_view, char, long double&);
template long double ReadDecimal<X87Arithmetic>(std::string_view, char);
template FeedReading TryReadFeed<X87Arithmetic>(std::string_view, char, double&);
template double ReadFeed<X87Arithmetic>(std::string_view, char);
#endif

}  // namespace calc::detail

namespace calc {

long double ParseDecimal(std::string_view Text, char Point) {
  using A = detail::DefaultArithmetic;
  return A::ToLongDouble(detail::ReadDecimal<A>(Text, Point));
}

long double ParseDecimal(std::string_view Text) {
  return ParseDecimal(Text, DecimalPoint);
}

bool TryParseDecimal(std::string_view Text, char Point, long double& Value) {
  using A = detail::DefaultArithmetic;
  typename A::Value v{};
  if (!detail::TryReadDecimal<A>(Text, Point, v)) return false;
  Value = A::ToLongDouble(v);
  return true;
}

}  // namespace calc
