/*
 * Makes random FROM:TO:STEP ranges for tests and carries their exact values in 128-bit integers,
 * so that nothing is rounded. A number is held as a pair v and power, meaning v × 10^power:
 * RandomRange draws these pairs, Write and RandomForm turn them into text, and Rescale brings them
 * to one common power so that they can be added. ReadExact goes the other way, from a text back to
 * such a pair. The only shared state is the generator passed by reference, so adding or reordering
 * a draw changes the ranges that follow from the same seed.
 */
#include "sweep_texts.h"

#include <algorithm>

namespace sweep_texts {

namespace {

int Uniform(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937_64& random, double p) {
  return std::bernoulli_distribution(p)(random);
}

// The first digit is 1 to 9, so the number has exactly count digits. A count of up to 38 fits
// __int128; 39 can overflow.
__int128 RandomDigits(std::mt19937_64& random, int count) {
  __int128 v = Uniform(random, 1, 9);
  for (int i = 1; i < count; ++i) v = v * 10 + Uniform(random, 0, 9);
  return v;
}

// v must not be negative, since % would then give negative digits. Zero needs its own return
// because the loop would leave the text empty.
std::string DigitsOf(__int128 v) {
  if (v == 0) return "0";
  std::string s;
  for (; v != 0; v /= 10) s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  return s;
}

// |v| × 10^power written with the exponent e (when withExponent) or plainly; the fraction
// digits are e - power, padded with zeros before the digits when there are more of them.
std::string Write(std::mt19937_64& random, __int128 v, int power, bool withExponent, int e,
                  char point) {
  std::string digits = DigitsOf(v < 0 ? -v : v);
  // v × 10^power equals v × 10^(power - e) × 10^e, so e - power digits follow the point: 1234 with
  // power -2 is 12,34 plainly and 1,234e1 with e = 1.
  int fraction = (withExponent ? e : 0) - power;
  if (fraction < 0) {
    digits.append(static_cast<size_t>(-fraction), '0');
    fraction = 0;
  }
  std::string text;
  if (fraction > 0) {
    // The padding leaves one digit before the point: 5 with power -2 becomes 005, which splits
    // into 0 and 05.
    if (digits.size() <= static_cast<size_t>(fraction))
      digits.insert(0, static_cast<size_t>(fraction) + 1 - digits.size(), '0');
    const size_t whole = digits.size() - static_cast<size_t>(fraction);
    // ",5" is as good a feed as "0,5".
    const bool bareFraction = whole == 1 && digits[0] == '0' && Chance(random, 0.2);
    text = (bareFraction ? "" : digits.substr(0, whole)) + point + digits.substr(whole);
  } else {
    text = digits;
    if (Chance(random, 0.05)) text += point;  // "5," is 5
  }
  if (withExponent) {
    text += Chance(random, 0.5) ? 'e' : 'E';
    if (e < 0)
      text += '-';
    else if (Chance(random, 0.3))
      text += '+';
    if (Chance(random, 0.1)) text += '0';
    text += std::to_string(e < 0 ? -e : e);
  }
  if (v < 0) return "-" + text;
  return Chance(random, 0.1) ? "+" + text : text;
}

// A text for v × 10^power, in a random one of its typed forms.
std::string RandomForm(std::mt19937_64& random, __int128 v, int power, int digitCount, char point) {
  // The plain form is kept for powers that add few zeros on either side; beyond these bounds the
  // exponent form is forced. One digit with power -4 would be 0,0001, so it gets an exponent.
  if (power > std::min(3, 33 - digitCount) || power < -(digitCount + 2) || Chance(random, 0.6)) {
    const int fraction = Uniform(random, 0, digitCount + 2);
    return Write(random, v, power, true, power + fraction, point);
  }
  return Write(random, v, power, false, 0, point);
}

}  // namespace

bool Rescale(__int128 digits, int from, int to, __int128* out) {
  constexpr __int128 kMax = static_cast<__int128>(1) << 125;
  for (; from > to; --from) {
    // Testing against a tenth of the limit before multiplying keeps the product within ±2^125. On
    // failure out is left unwritten.
    if (digits > kMax / 10 || digits < -kMax / 10) return false;
    digits *= 10;
  }
  *out = digits;
  return true;
}

bool ReadExact(const std::string& text, char point, __int128* digits, int* power) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  __int128 v = 0;
  int p = 0;
  auto take = [&](char c) {
    // Up to 2^120 one more digit fits, as ten times that plus 9 is below 2^127. Leading zeros keep
    // v at 0 and use up none of this room.
    if (v > (static_cast<__int128>(1) << 120)) return false;
    v = v * 10 + (c - '0');
    return true;
  };
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (!take(text[i])) return false;
  // Each fraction digit lowers p by one and the exponent is added to it later: 1,25e3 gives 125
  // with power -2 + 3 = 1.
  if (i < text.size() && text[i] == point)
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, --p)
      if (!take(text[i])) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    int e = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) e = e * 10 + (text[i] - '0');
    p += minus ? -e : e;
  }
  *digits = negative ? -v : v;
  *power = p;
  return true;
}

Range RandomRange(std::mt19937_64& random) {
  Range r;
  r.point = Chance(random, 0.5) ? '.' : ',';
  // FROM: up to 30 digits, mostly few; now and then zero.
  int fromCount = Chance(random, 0.5) ? Uniform(random, 1, 4) : Uniform(random, 1, 27);
  __int128 from = Chance(random, 0.03) ? 0 : RandomDigits(random, fromCount);
  // The same value with trailing zeros ("40E125" beside "4E126"), which reads to other bits.
  const int zeros = Chance(random, 0.3) ? Uniform(random, 1, 3) : 0;
  if (Chance(random, 0.5)) from = -from;
  const bool withExponent = Chance(random, 0.7);
  int fromPower =
      withExponent ? Uniform(random, -300, 300) - fromCount : Uniform(random, -(fromCount + 2), 5);
  // fromCount has to grow with the zeros, because the lower bound of stepPower depends on it.
  for (int i = 0; i < zeros; ++i, ++fromCount, --fromPower) from *= 10;
  if (withExponent) {
    const int fraction = Uniform(random, 0, fromCount + 2);
    r.from = Write(random, from, fromPower, true, fromPower + fraction, r.point);
  } else {
    r.from = Write(random, from, fromPower, false, 0, r.point);
  }
  if (Chance(random, 0.05)) r.from = " " + r.from + "  ";

  // STEP: a few digits on a scale near FROM's, so that every value fits the exact arithmetic.
  const int stepCount = Uniform(random, 1, 6);
  // The lower bound keeps FROM within 33 digits on STEP's scale: 30 digits may move down by 3
  // places. One more digit for TO still fits, so the Rescale calls below cannot fail and their
  // results are not tested.
  const int stepPower = fromPower + Uniform(random, -(33 - fromCount), std::min(8, 33 - stepCount));
  __int128 step = RandomDigits(random, stepCount);
  const bool down = Chance(random, 0.4);
  if (down) step = -step;
  r.step = RandomForm(random, step, stepPower, stepCount, r.point);

  // TO: a few steps on and part of one more, on the finer scale or one digit finer.
  r.scale = std::min(fromPower, stepPower);
  Rescale(from, fromPower, r.scale, &r.fromDigits);
  Rescale(step, stepPower, r.scale, &r.stepDigits);
  const int steps = Uniform(random, 0, 4);
  r.rows = static_cast<size_t>(steps) + 1;
  const int toPower = r.scale - (Chance(random, 0.3) ? 1 : 0);
  __int128 fromTo = 0, stepTo = 0;
  Rescale(r.fromDigits, r.scale, toPower, &fromTo);
  Rescale(r.stepDigits, r.scale, toPower, &stepTo);
  const __int128 stepSize = stepTo < 0 ? -stepTo : stepTo;
  // part is smaller than one step, so TO lies on the last row or short of the next, which makes
  // rows steps + 1. STEP never starts with the digit 0, so stepSize is not zero and the remainder
  // is defined.
  const __int128 part =
      static_cast<__int128>(random() % static_cast<uint64_t>(std::min<__int128>(stepSize, 1000)));
  const __int128 to = fromTo + steps * stepTo + (down ? -part : part);
  r.to = RandomForm(random, to, toPower, static_cast<int>(DigitsOf(to < 0 ? -to : to).size()),
                    r.point);
  return r;
}

}  // namespace sweep_texts
