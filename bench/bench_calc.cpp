// Throughput of a whole calculate command, of the model and of each text conversion, each
// beside a baseline doing the same work with the standard library or plain arithmetic:
//   RunCalculation    std::from_chars x5 + CalcPlungeLength + the 15 digits by integer
//                     scaling, the strongest plain path (the goal's baseline); and, for
//                     information,
//                     strtol x4 + strtold + CalcPlungeLength + snprintf %.15Lg
//   CalcPlungeLength  the same formula in plain long double, unchecked; the model both called
//                     on its own and called over a block in one floating-point environment
//   ParseDecimal      std::from_chars<double> (the goal's baseline), and strtold
//   ParseWholeNumber  strtol (base 0, for the hexadecimal form)
//   FormatResultText  snprintf("%.15Lg") and the unit suffix
// On x86 the software arithmetic also runs against the x87 one (<name>_soft and <name>_x87):
//   CalcPlungeLength  the model on each back end
//   ParseDecimal      the decimal reading on each back end
//   RunCalculation    a request's work on each back end: the whole numbers, the feed read and
//                     narrowed, the model and the result text
// Each runs as a pair <name>_calc and <name>_base on the same inputs. The repetitions of all
// benchmarks are interleaved in random order, so that a slow spell of the machine falls on
// both sides of a pair alike, and the table at the end gives the ratio of the medians, the
// program's time over the baseline's (below 1: the program is faster).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/plain_formula.h"
#include "bench/plain_text.h"
#include "bench/ratio_table.h"
#include "calc/arithmetic.h"
#include "calc/calc.h"
#include "calc/machining_time.h"

namespace {

// The texts are std::strings, as the window hands them over; the baselines read their c_str().
struct Request {
  int32_t gear;
  std::string teeth, beta, module, feed, variant;
};

const std::vector<Request> kRequests = {
    {0, "30", "0", "4", "-2", "1"},    {0, "40", "0", "3", "-1.5", "33"},
    {0, "30", "0", "4", "2", "3"},     {0, "30", "0", "4", "1", "11"},
    {1, "40", "15", "3", "-2", "1"},   {1, "40", "15", "3", "2", "6"},
    {1, "40", "15", "3", "1.5", "22"}, {1, "40", "15", "3", "-1.5", "77"},
};

const std::vector<std::string> kDecimals = {"-1.5",     "2",          "0.125", "3.75",
                                            "-0.0625",  "12345.678",  "1e-3",  "2.5e10",
                                            "0.333333", "-987.654321"};
const std::vector<std::string> kWholes = {"30", "40", "-15", "4", "2147483647", "88", "$1F", "7"};
const std::vector<double> kResults = {9.858,    12.0,           21.44,  1.0 / 3, 1200,
                                      13.60133, 7.126500000001, 1.5e20, -2.5e-7, 0.1 + 0.2};

// A result as text with the standard library: 15 significant digits, then the unit.
std::string StandardText(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15Lg", static_cast<long double>(value));
  return std::string(buf) + calc::UnitSuffix;
}

// The calculate command with the standard library's conversions around the same model.
std::string StandardRequest(const Request& r) {
  calc::TPlungeInput in;
  in.Teeth = static_cast<int32_t>(std::strtol(r.teeth.c_str(), nullptr, 0));
  in.HelixAngle = static_cast<int32_t>(std::strtol(r.beta.c_str(), nullptr, 0));
  in.Module = static_cast<int32_t>(std::strtol(r.module.c_str(), nullptr, 0));
  in.Feed = static_cast<double>(std::strtold(r.feed.c_str(), nullptr));
  in.VariantNo = static_cast<int32_t>(std::strtol(r.variant.c_str(), nullptr, 0));
  const calc::TGearType gear = r.gear == 0 ? calc::gtSpur : calc::gtHelical;
  return StandardText(calc::CalcPlungeLength(gear, in));
}

// The same request with std::from_chars, the fastest reading the standard library has, and
// the result's 15 digits found by integer scaling (bench/plain_text.h), the same text as the
// program's. The texts here are plain decimal, which both read alike.
int32_t FromChars(const std::string& s) {
  int32_t value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

std::string FastRequest(const Request& r) {
  calc::TPlungeInput in;
  in.Teeth = FromChars(r.teeth);
  in.HelixAngle = FromChars(r.beta);
  in.Module = FromChars(r.module);
  std::from_chars(r.feed.data(), r.feed.data() + r.feed.size(), in.Feed);
  in.VariantNo = FromChars(r.variant);
  const calc::TGearType gear = r.gear == 0 ? calc::gtSpur : calc::gtHelical;
  char buf[bench::kFifteenDigitsMax + 8];
  char* end = bench::WriteFifteenDigits(buf, calc::CalcPlungeLength(gear, in), '.');
  const size_t unit = std::strlen(calc::UnitSuffix);
  std::memcpy(end, calc::UnitSuffix, unit);
  return std::string(buf, end + unit);
}

using ModelInput = std::pair<calc::TGearType, calc::TPlungeInput>;

std::vector<ModelInput> ModelInputs() {
  std::vector<ModelInput> inputs;
  for (const Request& r : kRequests)
    inputs.push_back({r.gear == 0 ? calc::gtSpur : calc::gtHelical,
                      {std::stoi(r.teeth), std::stoi(r.beta), std::stoi(r.module),
                       std::stod(r.feed), std::stoi(r.variant)}});
  return inputs;
}

// Runs work on every item once per iteration, keeping each result; a benchmark and its
// baseline share it, so that the two differ only in the work.
template <typename Item, typename Work>
void EachItem(benchmark::State& state, std::vector<Item> items, Work work) {
  calc::DecimalPoint = '.';
  for (auto _ : state)
    for (Item& item : items) {
      benchmark::DoNotOptimize(item);  // read anew every time, never hoisted out of the loop
      benchmark::DoNotOptimize(work(item));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}

void RunCalculation_calc(benchmark::State& state) {
  EachItem(state, kRequests, [](const Request& r) {
    return calc::RunCalculation(r.gear, r.teeth, r.beta, r.module, r.feed, r.variant);
  });
}

void RunCalculation_base(benchmark::State& state) {
  EachItem(state, kRequests, StandardRequest);
}

void RunCalculation_fast(benchmark::State& state) {
  EachItem(state, kRequests, FastRequest);
}

void CalcPlungeLength_calc(benchmark::State& state) {
  EachItem(state, ModelInputs(),
           [](const ModelInput& in) { return calc::CalcPlungeLength(in.first, in.second); });
}

void CalcPlungeLength_base(benchmark::State& state) {
  EachItem(state, ModelInputs(), [](const ModelInput& in) {
    return static_cast<double>(bench::PlainFormula(in.first, in.second));
  });
}

// The model called for a block of inputs inside one floating-point environment, as the batch,
// the sweep and the all-variants table call it.
void CalcPlungeLength_block(benchmark::State& state) {
  calc::detail::ArithmeticScope scope;
  EachItem(state, ModelInputs(),
           [](const ModelInput& in) { return calc::CalcPlungeLength(in.first, in.second); });
}

void ParseDecimal_calc(benchmark::State& state) {
  EachItem(state, kDecimals, [](const std::string& s) { return calc::ParseDecimal(s); });
}

void ParseDecimal_base(benchmark::State& state) {
  EachItem(state, kDecimals, [](const std::string& s) { return std::strtold(s.c_str(), nullptr); });
}

void ParseDecimal_fast(benchmark::State& state) {
  EachItem(state, kDecimals, [](const std::string& s) {
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
  });
}

void ParseWholeNumber_calc(benchmark::State& state) {
  EachItem(state, kWholes, [](const std::string& s) { return calc::ParseWholeNumber(s); });
}

void ParseWholeNumber_base(benchmark::State& state) {
  EachItem(state, kWholes, [](const std::string& s) { return std::strtol(s.c_str(), nullptr, 0); });
}

void FormatResultText_calc(benchmark::State& state) {
  EachItem(state, kResults, [](double v) { return calc::FormatResultText(v); });
}

void FormatResultText_base(benchmark::State& state) {
  EachItem(state, kResults, [](double v) { return StandardText(v); });
}

#if HOBCALC_HAVE_X87
// A calculate command's work on back end A, as RunCalculation does it on the chosen one.
template <typename A>
std::string RequestOn(const Request& r) {
  typename A::Scope scope;
  calc::TPlungeInput in;
  in.Teeth = calc::ParseWholeNumber(r.teeth);
  in.HelixAngle = calc::ParseWholeNumber(r.beta);
  in.Module = calc::ParseWholeNumber(r.module);
  in.Feed = calc::detail::ReadFeed<A>(r.feed, '.');
  in.VariantNo = calc::ParseWholeNumber(r.variant);
  const calc::TGearType gear = r.gear == 0 ? calc::gtSpur : calc::gtHelical;
  return calc::FormatResultText(calc::detail::PlungeLength<A>(gear, in), '.', true);
}

template <typename A>
void CalcPlungeLengthOn(benchmark::State& state) {
  EachItem(state, ModelInputs(),
           [](const ModelInput& in) { return calc::detail::PlungeLength<A>(in.first, in.second); });
}

template <typename A>
void ParseDecimalOn(benchmark::State& state) {
  EachItem(state, kDecimals,
           [](const std::string& s) { return calc::detail::ReadDecimal<A>(s, '.'); });
}

template <typename A>
void RunCalculationOn(benchmark::State& state) {
  EachItem(state, kRequests, RequestOn<A>);
}

using calc::detail::SoftArithmetic;
using calc::detail::X87Arithmetic;
BENCHMARK(CalcPlungeLengthOn<SoftArithmetic>)->Name("CalcPlungeLength_soft");
BENCHMARK(CalcPlungeLengthOn<X87Arithmetic>)->Name("CalcPlungeLength_x87");
BENCHMARK(ParseDecimalOn<SoftArithmetic>)->Name("ParseDecimal_soft");
BENCHMARK(ParseDecimalOn<X87Arithmetic>)->Name("ParseDecimal_x87");
BENCHMARK(RunCalculationOn<SoftArithmetic>)->Name("RunCalculation_soft");
BENCHMARK(RunCalculationOn<X87Arithmetic>)->Name("RunCalculation_x87");
#endif

BENCHMARK(RunCalculation_calc);
BENCHMARK(RunCalculation_base);
BENCHMARK(RunCalculation_fast);
BENCHMARK(CalcPlungeLength_calc);
BENCHMARK(CalcPlungeLength_base);
BENCHMARK(CalcPlungeLength_block);
BENCHMARK(ParseDecimal_calc);
BENCHMARK(ParseDecimal_base);
BENCHMARK(ParseDecimal_fast);
BENCHMARK(ParseWholeNumber_calc);
BENCHMARK(ParseWholeNumber_base);
BENCHMARK(FormatResultText_calc);
BENCHMARK(FormatResultText_base);

// The plain writers of bench/plain_text.h write the program's texts: the 15 digits of Los and
// L, and T_o's two decimals, on k/8 for |k| < 10^6, on both neighbours of every x.xx5 below
// 10^4 and on random doubles of every magnitude (the digits) and below 10^13 (the decimals).
bool PlainTextAgrees() {
  char text[bench::kFifteenDigitsMax];
  const auto digits = [&text](double v) {
    if (std::string(text, bench::WriteFifteenDigits(text, v, '.')) ==
        calc::FormatResultText(v, '.', false))
      return true;
    std::fprintf(stderr, "bench_calc: the plain 15 digits of %.17g differ\n", v);
    return false;
  };
  const auto hundredths = [&text](double v) {
    char* end = text;
    if (bench::WriteHundredths(end, v, '.') &&
        std::string(text, end) == calc::FormatTimeFigure(v, '.'))
      return true;
    std::fprintf(stderr, "bench_calc: the plain two decimals of %.17g differ\n", v);
    return false;
  };
  for (int k = -999999; k < 1000000; ++k)
    if (!hundredths(k / 8.0) || !digits(k / 8.0)) return false;
  for (int i = 0; i < 1000000; ++i) {
    const double tie = (10.0 * i + 5) / 1000;
    for (const double v : {std::nextafter(tie, 0.0), std::nextafter(tie, 1e4)})
      if (!hundredths(v) || !hundredths(-v) || !digits(v)) return false;
  }
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> exponent(-30, 30), below(0, 1e13);
  for (int i = 0; i < 1000000; ++i) {
    if (!digits(std::pow(10.0, exponent(random))) || !hundredths(below(random))) return false;
  }
  return true;
}

// The baselines compute what the program computes, else the ratios would compare different
// work.
bool BaselinesAgree() {
  if (!PlainTextAgrees()) return false;
  calc::DecimalPoint = '.';
  for (const Request& r : kRequests) {
    const std::string ours =
        calc::RunCalculation(r.gear, r.teeth, r.beta, r.module, r.feed, r.variant).Text;
    for (const std::string& theirs : {StandardRequest(r), FastRequest(r)}) {
      if (ours != theirs) {
        std::fprintf(stderr, "bench_calc: baseline differs: %s vs %s\n", ours.c_str(),
                     theirs.c_str());
        return false;
      }
    }
  }
  for (const auto& [gear, in] : ModelInputs()) {
    const double ours = calc::CalcPlungeLength(gear, in);
    const double theirs = static_cast<double>(bench::PlainFormula(gear, in));
    if (std::memcmp(&ours, &theirs, sizeof ours) != 0) {
      std::fprintf(stderr, "bench_calc: plain formula differs for variant %d\n", in.VariantNo);
      return false;
    }
  }
#if HOBCALC_HAVE_X87
  for (const Request& r : kRequests) {
    if (RequestOn<SoftArithmetic>(r) != RequestOn<X87Arithmetic>(r)) {
      std::fprintf(stderr, "bench_calc: the back ends differ for variant %s\n", r.variant.c_str());
      return false;
    }
  }
#endif
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::WithDefaults(argc, argv, 15, {"--benchmark_min_time=0.05"});
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  if (!BaselinesAgree()) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
    {"RunCalculation / from_chars x5 + model + scaled digits",
     "RunCalculation_calc",
     "",
     "RunCalculation_fast",
     "",
     1.1},
        {"RunCalculation / strtol x4 + strtold + model + snprintf",
         "RunCalculation_calc",
         "",
         "RunCalculation_base",
         "",
         0},
        {"CalcPlungeLength in a block / formula in plain long double",
         "CalcPlungeLength_block",
         "",
         "CalcPlungeLength_base",
         "",
         2.0},
        {"CalcPlungeLength alone / formula in plain long double",
         "CalcPlungeLength_calc",
         "",
         "CalcPlungeLength_base",
         "",
         0},
        {"ParseDecimal / std::from_chars<double>",
         "ParseDecimal_calc",
         "",
         "ParseDecimal_fast",
         "",
         1.5},
        {"ParseDecimal / strtold", "ParseDecimal_calc", "", "ParseDecimal_base", "", 0},
        {"ParseWholeNumber / strtol", "ParseWholeNumber_calc", "", "ParseWholeNumber_base", "", 0},
        {"FormatResultText / snprintf %.15Lg",
         "FormatResultText_calc",
         "",
         "FormatResultText_base",
         "",
         0},
#if HOBCALC_HAVE_X87
        {"CalcPlungeLength: soft / x87",
         "CalcPlungeLength_soft",
         "",
         "CalcPlungeLength_x87",
         "",
         1.5},
        {"ParseDecimal: soft / x87", "ParseDecimal_soft", "", "ParseDecimal_x87", "", 1.5},
        {"RunCalculation (request's work): soft / x87",
         "RunCalculation_soft",
         "",
         "RunCalculation_x87",
         "",
         1.5},
#endif
  });
  benchmark::Shutdown();
  return 0;
}
