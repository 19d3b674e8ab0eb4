// Calculation vectors: the worked examples, random model inputs, feed texts, m and beta1 texts
// and whole requests, each with the outcome this build gives. A build on one processor writes them
// and a build on another checks that it gives the same, bit for bit and character for character.
//   calc_vectors write FILE [COUNT]   (COUNT random cases of each kind, default 200000)
//   calc_vectors check FILE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc.h"

using namespace calc;

namespace {

// Lower-case without prefix or leading zeros; 16 digits and the terminating zero fit the buffer.
std::string Hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return buf;
}

// Comparing bits rather than values tells -0 from +0 and makes a NaN comparable as text.
uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

double Double(const std::string& hex) {
  const uint64_t b = std::strtoull(hex.c_str(), nullptr, 16);
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// An extended value the same way whatever long double is: sign, 64-bit significand, exponent.
std::string ExtendedText(long double v) {
  // Zero is written apart, since frexp gives it no significand in [0.5, 1).
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  int e = 0;
  const long double m = std::frexp(std::fabs(v), &e);
  // m lies in [0.5, 1), so m · 2^64 has its top bit set and fits 64 bits: for 1, m = 0.5 and e = 1
  // give 8000000000000000p-63. v must be finite.
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(m, 64));
  return (std::signbit(v) ? "-" : "") + Hex(significand) + "p" + std::to_string(e - 64);
}

// The bits of an extended m or beta1: the sign and exponent, then the significand.
std::string ExtendedBits(Extended x) {
  // The sign lands in bit 15 above the 15 exponent bits, so a negative value with biased exponent
  // 5 starts with 8005.
  return Hex(static_cast<uint64_t>(x.Negative()) << 15 |
             static_cast<uint64_t>(x.BiasedExponent())) +
         ":" + Hex(x.Significand());
}

// A model input for m or beta1: a whole number, or the bits ExtendedBits writes.
Extended GearNumber(const std::string& f) {
  const size_t colon = f.find(':');
  if (colon == std::string::npos) return ExtendedFromInt32(std::atoi(f.c_str()));
  const unsigned signExponent = static_cast<unsigned>(std::strtoul(f.c_str(), nullptr, 16));
  return Extended((signExponent & 0x8000) != 0, static_cast<int>(signExponent & 0x7fff),
                  std::strtoull(f.c_str() + colon + 1, nullptr, 16));
}

template <typename F>
std::string Outcome(F f) {
  // A fault becomes part of the expected text, so two builds must agree on failures as well as on
  // numbers. Exceptions of other types pass through.
  try {
    return f();
  } catch (const EConvertError&) {
    return "convert";
  } catch (const EMathError& e) {
    return e.what();
  }
}

std::string Model(const std::vector<std::string>& f) {
  // Fields: gear, variant, teeth, beta1, m, feed; the variant comes before the teeth, and the feed
  // is the hexadecimal form of a double's bits.
  TPlungeInput in;
  in.Teeth = std::atoi(f[2].c_str());
  in.HelixAngle = GearNumber(f[3]);
  in.Module = GearNumber(f[4]);
  in.Feed = Double(f[5]);
  in.VariantNo = std::atoi(f[1].c_str());
  const TGearType gear = f[0] == "1" ? gtHelical : gtSpur;
  return Outcome([&] { return Hex(Bits(CalcPlungeLength(gear, in))); });
}

std::string Feed(const std::vector<std::string>& f) {
  // Both readings are kept because they can end differently: 1e400 fits the extended type but is
  // an overflow as a double.
  const char point = f[0][0];
  return Outcome([&] { return ExtendedText(ParseDecimal(f[1], point)); }) + " " +
         Outcome([&] { return Hex(Bits(ConvertFeed(f[1], point))); });
}

// The readings of an m and a beta1 text.
std::string Gear(const std::vector<std::string>& f) {
  // f[1] is beta1 and f[2] is m; each has its own Outcome, so a refused text does not hide the
  // other reading.
  const char point = f[0][0];
  return Outcome([&] { return ExtendedBits(ParseHelixAngle(f[1], point)); }) + " " +
         Outcome([&] { return ExtendedBits(ParseGearNumber(f[2], point)); });
}

// A request's fault as the vectors write it: the calculate command's input-error text, or the
// arithmetic fault's message.
std::string FaultMessage(TFaultKind kind) {
  switch (kind) {
    case TFaultKind::Input:
      return InputErrorText;
    case TFaultKind::ZeroDivide:
      return EZeroDivide().what();
    case TFaultKind::Overflow:
      return EOverflow().what();
    default:
      return EInvalidOp().what();
  }
}

std::string Request(const std::vector<std::string>& f) {
  // Fields: gear, teeth, beta1, m, feed, variant, separator; unlike in a model line, the numbers
  // stay typed text for Calculate to read.
  TCalcRequest r;
  r.GearIndex = std::atoi(f[0].c_str());
  r.TeethText = f[1];
  r.HelixAngleText = f[2];
  r.ModuleText = f[3];
  r.FeedText = f[4];
  r.VariantText = f[5];
  r.DecimalPoint = f[6][0];
  const TCalcOutcome o = Calculate(r);
  if (!o.Succeeded()) return FaultMessage(o.Fault);
  // The text shows at most 15 significant digits, so the bits are added to reveal a difference in
  // the last places.
  return FormatResultText(o.Los, r.DecimalPoint, true) + " " + Hex(Bits(o.Los));
}

std::string Evaluate(char kind, const std::vector<std::string>& fields) {
  switch (kind) {
    case 'M':
      return Model(fields);
    case 'F':
      return Feed(fields);
    case 'G':
      return Gear(fields);
    default:
      return Request(fields);
  }
}

// Writes one vector per line: the kind, its input fields and the outcome, separated by tabs. Check
// splits at the tabs again, so no field may contain a tab or a line break. The stream is held by
// reference and must outlive the writer.
class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}
  void Add(char kind, const std::vector<std::string>& fields) {
    out_ << kind;
    for (const std::string& f : fields) out_ << '\t' << f;
    out_ << '\t' << Evaluate(kind, fields) << '\n';
  }

 private:
  std::ostream& out_;
};

std::string Whole(std::mt19937_64& rng) {
  // On average a quarter of the draws lie in -100..100, a quarter span the 32-bit range, and half
  // lie in 0..149.
  switch (rng() % 4) {
    case 0:
      return std::to_string(static_cast<int>(rng() % 201) - 100);
    case 1:
      return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(rng())));
    default:
      return std::to_string(rng() % 150);
  }
}

// m and beta1 as they are typed: decimals of a few digits, degrees and minutes in each form,
// hexadecimal whole numbers, the ends of the range and a few unusable texts.
std::string GearText(std::mt19937_64& rng, char point) {
  auto digits = [&rng](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  std::string t = rng() % 4 == 0 ? "-" : "";
  const std::string m = std::to_string(rng() % 60), s = std::to_string(rng() % 60);
  const std::string fraction = rng() % 2 ? point + digits(1 + static_cast<int>(rng() % 4)) : "";
  switch (rng() % 8) {
    case 0:
      return t + std::to_string(rng() % 90) + "\u00b0" + m + "'" + s + fraction + "\"";
    case 1:
      return t + std::to_string(rng() % 90) + "\u00b0" + m + "\u2032";
    case 2:
      return t + std::to_string(rng() % 90) + ":" + m + ":" + s + fraction;
    case 3:
      return t + "$" + Hex(rng() % 0x100000000u);
    case 4:
      // Up to 30 digits before the point and 29 after, with exponents from -4950 to 4949, which
      // come close to both ends of the extended range.
      return t + digits(1 + static_cast<int>(rng() % 30)) + point +
             digits(static_cast<int>(rng() % 30)) + "e" +
             std::to_string(static_cast<int>(rng() % 9900) - 4950);
    case 5:
      // 1.5e4931 fits the extended range while 1.5e4932 and 1.5e4933 exceed it; in the other form,
      // minutes of 60 to 69 are out of range.
      return rng() % 2
                 ? t + "1" + point + "5e" + std::to_string(4931 + rng() % 3)
                 : t + std::to_string(rng() % 90) + "\u00b0" + std::to_string(rng() % 70) + "'";
    default:
      return t + std::to_string(rng() % 20) + point + digits(static_cast<int>(rng() % 4));
  }
}

std::string FeedText(std::mt19937_64& rng, char point) {
  std::string t = rng() % 3 == 0 ? "-" : "";
  const int digits = static_cast<int>(rng() % 25);
  for (int i = 0; i < digits; ++i) {
    // The position is drawn anew for each digit, so a text may get no point, one or several; those
    // with several are unusable.
    if (i == static_cast<int>(rng() % (digits + 1))) t += point;
    t += static_cast<char>('0' + rng() % 10);
  }
  if (digits == 0) t += '0';
  // Exponents run from -700 to 699, past the double range at both ends.
  if (rng() % 2) t += "e" + std::to_string(static_cast<int>(rng() % 1400) - 700);
  return t;
}

// The inputs are stored beside the outcomes, so Check does not have to repeat the random draws,
// whose real-valued distributions may differ between standard libraries.
void Write(const char* path, int count) {
  std::ofstream file(path);
  Writer w(file);
  // The worked examples of the model, as the calculate command shows them.
  const char* examples[][6] = {
      {"0", "30", "0", "4", "-2", "1"},
      {"0", "30", "0", "4", "2", "2"},
      {"0", "30", "0", "4", "2", "3"},
      {"0", "30", "0", "4", "-2", "4"},
      {"0", "30", "0", "4", "1", "11"},
      {"0", "30", "0", "4", "1", "22"},
      {"0", "30", "0", "4", "1", "33"},
      {"0", "30", "0", "4", "1", "44"},
      {"0", "0", "0", "4", "-2", "1"},
      {"1", "40", "15", "3", "-2", "1"},
      {"1", "40", "15", "3", "-2", "4"},
      {"1", "40", "15", "3", "-2", "2"},
      {"1", "40", "15", "3", "-2", "3"},
      {"1", "40", "15", "3", "2", "5"},
      {"1", "40", "15", "3", "2", "8"},
      {"1", "40", "15", "3", "2", "6"},
      {"1", "40", "15", "3", "2", "7"},
      {"1", "40", "15", "3", "1", "11"},
      {"1", "40", "15", "3", "1", "44"},
      {"1", "40", "15", "3", "1.5", "22"},
      {"1", "40", "15", "3", "1.5", "33"},
      {"1", "40", "15", "3", "1", "55"},
      {"1", "40", "15", "3", "1", "88"},
      {"1", "40", "15", "3", "-1.5", "66"},
      {"1", "40", "15", "3", "-1.5", "77"},
      {"0", "40", "0", "3", "-1.5", "33"},
      {"0", "0", "0", "4", "1", "11"},
      {"0", "30", "0", "4", "1e160", "1"},
      {"0", "30", "0", "4", "1e400", "1"},
      {"0", "30", "0", "4", "1e4999", "1"},
      {"1", "40", "15°30'", "2.5", "-2", "1"},
      {"1", "40", "15.5", "2.5", "-1", "1"},
      {"1", "40", "8°06'34\"", "1.25", "2", "5"},
      {"0", "30", "0", "2.5", "-2", "1"},
  };
  for (const auto& e : examples) w.Add('R', {e[0], e[1], e[2], e[3], e[4], e[5], "."});

  std::mt19937_64 rng(2026);
  for (int i = 0; i < count; ++i) {
    const int gear = static_cast<int>(rng() % 2);
    // Binding to a const reference keeps the temporary vector alive until the end of the
    // iteration.
    const auto& variants =
        gear ? std::vector<int32_t>(HelicalVariants.begin(), HelicalVariants.end())
             : std::vector<int32_t>(SpurVariants.begin(), SpurVariants.end());
    // Raw bits can give infinities, NaNs and subnormal values; about half of the feeds are then
    // replaced by ordinary ones in [-6, 6).
    uint64_t feed = rng();
    if (rng() % 2) feed = Bits(std::uniform_real_distribution<double>(-6, 6)(rng));
    // About one case in 30 is forced to 0 teeth, which Whole alone would rarely draw.
    w.Add('M', {std::to_string(gear), std::to_string(variants[rng() % variants.size()]),
                rng() % 30 ? Whole(rng) : "0", Whole(rng), Whole(rng), Hex(feed)});
    const char point = rng() % 2 ? ',' : '.';
    w.Add('F', {std::string(1, point), FeedText(rng, point)});
    if (i % 4 == 0)
      w.Add('R', {std::to_string(gear), Whole(rng), Whole(rng), Whole(rng), FeedText(rng, point),
                  std::to_string(variants[rng() % variants.size()]), std::string(1, point)});
  }
  // Decimal m and beta1: their readings, the model on extended values of every binade, and
  // whole requests with their texts.
  std::mt19937_64 gearRng(9563);
  // With count 200000 this adds 50000 lines of each kind G, M and R. A generator of its own makes
  // these draws independent of how many the first loop took.
  for (int i = 0; i < count / 4; ++i) {
    const char point = gearRng() % 2 ? ',' : '.';
    w.Add('G', {std::string(1, point), GearText(gearRng, point), GearText(gearRng, point)});
    const int gear = static_cast<int>(gearRng() % 2);
    const auto& variants =
        gear ? std::vector<int32_t>(HelicalVariants.begin(), HelicalVariants.end())
             : std::vector<int32_t>(SpurVariants.begin(), SpurVariants.end());
    auto extended = [&gearRng] {
      const int biased = static_cast<int>(gearRng() % Extended::kMaxBiased);
      // A nonzero biased exponent needs the integer bit set; for 0 the shift below clears the top
      // bit, which makes the value subnormal or zero.
      const uint64_t significand = gearRng() | (biased != 0 ? Extended::kIntegerBit : 0);
      return ExtendedBits(Extended(gearRng() % 2, biased, biased ? significand : significand >> 1));
    };
    const double feed = std::uniform_real_distribution<double>(-6, 6)(gearRng);
    w.Add('M', {std::to_string(gear), std::to_string(variants[gearRng() % variants.size()]),
                Whole(gearRng), extended(), extended(), Hex(Bits(feed))});
    w.Add('R', {std::to_string(gear), Whole(gearRng), GearText(gearRng, point),
                GearText(gearRng, point), FeedText(gearRng, point),
                std::to_string(variants[gearRng() % variants.size()]), std::string(1, point)});
  }
}

int Check(const char* path) {
  std::ifstream file(path);
  std::string line;
  long lines = 0, differ = 0;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    if (fields.size() < 3) continue;
    const std::string expected = fields.back();
    const char kind = fields[0][0];
    // What is left after removing the first and last field is the list that Writer::Add passed to
    // Evaluate.
    fields.erase(fields.begin());
    fields.pop_back();
    const std::string got = Evaluate(kind, fields);
    ++lines;
    // differ counts each mismatch, but only the first ten are printed.
    if (got != expected && ++differ <= 10)
      std::cerr << "differs: " << line << "\n  this build gives: " << got << '\n';
  }
  std::cout << lines << " vectors, " << differ << " differ\n";
  // A file that cannot be opened or holds no usable line also ends with status 1, so an empty
  // check does not pass.
  return lines > 0 && differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a file name the mode stays empty, so the call falls through to the usage text and
  // status 2.
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "write") {
    Write(argv[2], argc > 3 ? std::atoi(argv[3]) : 200000);
    return 0;
  }
  if (mode == "check") return Check(argv[2]);
  std::cerr << "usage: calc_vectors write FILE [COUNT] | check FILE\n";
  return 2;
}
