// The program's figures written the way a plain program would write them, by integer scaling,
// for the baselines that must write the same bytes as the program:
//   WriteFifteenDigits  Los and L: up to 15 significant digits cut from the value correctly
//                       rounded to 18 (a 16th digit of 5 or more rounds up), in the program's
//                       fixed or E form;
//   WriteHundredths     T_o: the text of printf's "%.2f", the separator replaced.
// Both scale the double exactly in 128-bit integers where it is an everyday value and fall back
// to the standard library's exact conversion elsewhere.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bench {

namespace plain_text {

using u128 = unsigned __int128;

constexpr uint64_t kTen17 = 100000000000000000;  // 10^17
constexpr uint64_t kTen15 = 1000000000000000;    // 10^15
constexpr int kMaxFivePower = 27;                // 5^27 < 2^63

constexpr uint64_t FivePower(int k) {
  uint64_t p = 1;
  for (int i = 0; i < k; ++i) p *= 5;
  return p;
}

// value = m · 2^q for a positive normal double; false for a subnormal one.
inline bool Split(double value, uint64_t& m, int& q) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  if (biased == 0) return false;
  m = (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
  q = biased - 1075;
  return true;
}

// m · 2^q · 10^k rounded to an integer, ties to even, when 0 <= k <= 27 and the result is below
// 2^64; false otherwise.
inline bool ScaledRounded(uint64_t m, int q, int k, uint64_t& out) {
  if (k < 0 || k > kMaxFivePower) return false;
  const u128 x = static_cast<u128>(m) * FivePower(k);  // below 2^116
  const int shift = q + k;
  if (shift >= 0) {
    if (shift > 10 || (x << shift) >> 64 != 0) return false;
    out = static_cast<uint64_t>(x << shift);
    return true;
  }
  const int s = -shift;
  if (s >= 127) {
    out = 0;  // x < 2^116 is below half of 2^s
    return true;
  }
  const u128 whole = x >> s, rest = x & ((u128{1} << s) - 1), half = u128{1} << (s - 1);
  const u128 rounded = whole + (rest > half || (rest == half && (whole & 1)) ? 1 : 0);
  if (rounded >> 64 != 0) return false;
  out = static_cast<uint64_t>(rounded);
  return true;
}

// The 18 significant digits of a positive finite value, correctly rounded, as an integer in
// [10^17, 10^18), and the decimal exponent of the first: value ~ digits · 10^(exp - 17).
inline void EighteenDigits(double value, uint64_t& digits, int& exp) {
  uint64_t m = 0;
  int q = 0;
  if (Split(value, m, q)) {
    // 10^E <= value for E = floor((q + 52) · log10 2), or E + 1 is the exponent.
    int e = static_cast<int>((static_cast<int64_t>(q + 52) * 78913) >> 18);
    uint64_t n = 0;
    if (ScaledRounded(m, q, 17 - e, n)) {
      if (n >= 10 * kTen17 && ScaledRounded(m, q, 16 - e, n)) ++e;
      if (n == 10 * kTen17) {  // rounded up to the next power of ten
        n = kTen17;
        ++e;
      }
      if (n >= kTen17 && n < 10 * kTen17) {
        digits = n;
        exp = e;
        return;
      }
    }
  }
  char text[32];  // d.ddddddddddddddddde±x
  const char* stop =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 17).ptr;
  digits = 0;
  for (const char* c = text; c < text + 19; ++c)
    if (*c != '.') digits = digits * 10 + static_cast<uint64_t>(*c - '0');
  int e = 0;
  std::from_chars(text + 20 + (text[20] == '+'), stop, e);
  exp = e;
}

// "00" to "99".
constexpr struct Pairs {
  char text[200] = {};
  constexpr Pairs() {
    for (int i = 0; i < 100; ++i) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
} kPairs;

// The digits of v, exactly count of them (leading zeros included), from out on; two at a time.
inline void Digits(char* out, uint64_t v, int count) {
  int i = count;
  for (; i >= 2; i -= 2, v /= 100) std::memcpy(out + i - 2, kPairs.text + 2 * (v % 100), 2);
  if (i == 1) out[0] = static_cast<char>('0' + v % 10);
}

}  // namespace plain_text

// The longest text WriteFifteenDigits writes: a sign, 15 digits, the point and "E-308".
inline constexpr size_t kFifteenDigitsMax = 24;

inline char* WriteFifteenDigits(char* out, double value, char point) {
  using namespace plain_text;
  char* p = out;
  if (std::isnan(value)) return static_cast<char*>(std::memcpy(p, "NAN", 3)) + 3;
  if (value == 0) {
    *p = '0';
    return p + 1;
  }
  if (value < 0) *p++ = '-';
  if (std::isinf(value)) return static_cast<char*>(std::memcpy(p, "INF", 3)) + 3;
  uint64_t eighteen = 0;
  int exp = 0;
  EighteenDigits(std::fabs(value), eighteen, exp);
  uint64_t fifteen = eighteen / 1000 + (eighteen % 1000 >= 500 ? 1 : 0);
  if (fifteen == kTen15) {
    fifteen /= 10;
    ++exp;
  }
  char d[15];
  Digits(d, fifteen, 15);
  int n = 15;  // without the trailing zeros
  while (d[n - 1] == '0') --n;
  const int e = exp + 1;  // value = 0.d1d2... · 10^e
  if (e > 15 || e < -3) {
    *p++ = d[0];
    if (n > 1) {
      *p++ = point;
      std::memcpy(p, d + 1, static_cast<size_t>(n - 1));
      p += n - 1;
    }
    *p++ = 'E';
    return std::to_chars(p, p + 8, exp).ptr;
  }
  if (e <= 0) {
    *p++ = '0';
    *p++ = point;
    std::memset(p, '0', static_cast<size_t>(-e));
    p += -e;
    std::memcpy(p, d, static_cast<size_t>(n));
    return p + n;
  }
  if (n <= e) {
    std::memcpy(p, d, static_cast<size_t>(n));
    std::memset(p + n, '0', static_cast<size_t>(e - n));
    return p + e;
  }
  std::memcpy(p, d, static_cast<size_t>(e));
  p += e;
  *p++ = point;
  std::memcpy(p, d + e, static_cast<size_t>(n - e));
  return p + n - e;
}

// The longest text WriteHundredths writes below 10^13: a sign, 13 digits, the point and 2.
inline constexpr size_t kHundredthsMax = 24;

// printf's "%.2f" with the separator point for |value| < 10^13 (the only range the program
// writes so); false beyond it.
inline bool WriteHundredths(char*& out, double value, char point) {
  using namespace plain_text;
  if (!(std::fabs(value) < 1e13)) return false;
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  uint64_t hundredths = 0;
  uint64_t m = 0;
  int q = 0;
  if (value != 0 && Split(std::fabs(value), m, q)) {
    // Below 2^52 every double has q < 0: m · 100 / 2^-q, ties to even, as printf rounds.
    const int s = -q;
    const u128 x = static_cast<u128>(m) * 100;
    if (s < 127) {
      const u128 whole = x >> s, rest = x & ((u128{1} << s) - 1), half = u128{1} << (s - 1);
      hundredths =
          static_cast<uint64_t>(whole) + (rest > half || (rest == half && (whole & 1)) ? 1 : 0);
    }
  }
  const uint64_t whole = hundredths / 100;
  p = std::to_chars(p, p + 16, whole).ptr;
  *p++ = point;
  Digits(p, hundredths % 100, 2);
  out = p + 2;
  return true;
}

}  // namespace bench
