// Throughput of a whole calculate command, of the model and of each text conversion, each
// beside a baseline doing the same work with the standard library or plain arithmetic:
//   RunCalculation    strtol x4 + strtold + CalcPlungeLength + snprintf %.15Lg
//   CalcPlungeLength  the same formula in plain long double, unchecked
//   ParseDecimal      strtold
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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "calc/arithmetic.h"
#include "calc/calc.h"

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

// The formulas in plain long double, written as the model groups them, without fault checks.
long double PlainFormula(calc::TGearType gear, const calc::TPlungeInput& in) {
  const long double z = in.Teeth, b = in.HelixAngle, m = in.Module, S = in.Feed;
  if (gear == calc::gtSpur) {
    switch (in.VariantNo) {
      case 1:
      case 2:
        return ((-0.0014L * S * S + 0.013L * S + 0.03L) * z + 0.01L * S * S + 0.2L * S + 3.4L) * m;
      case 3:
      case 4:
        return ((1e-5L * S * S + 0.011L * S + 0.01L) * z - 0.02L * S * S + 0.3L * S + 3.4L) * m;
      case 11:
      case 22:
        return (-14.0L / z + 3.86L) * m;
      case 33:
      case 44:
        return (0.0014L * z + 3.23L) * m;
    }
    return 0.0L;
  }
  switch (in.VariantNo) {
    case 1:
    case 4:
      return ((7e-5L * b * b - 0.0032L * b + 0.0423L) * z + 0.0012L * b * b - 0.044L * b + 3.95L) *
             (0.1L * S + 0.8L) * m;
    case 2:
    case 3:
      return (((-1.88e-4L * S + 0.00215L) * b + 0.0071L * S + 0.039L) * z +
              (-0.00356L * S + 0.155L) * b + 0.215L * S + 3.34L) *
             m;
    case 5:
    case 8:
      return ((-4.2e-5L * b * b + 0.0035L * b + 0.032L) * z + 0.003L * b * b + 0.05L * b + 3.8L) *
             (0.06L * S + 0.87L) * m;
    case 6:
    case 7:
      return ((-4.11e-4L * S - 4.72e-5L * b + 0.0128L * S + 0.0125L) * z +
              (0.00269L * S + 0.00269L) * b + 0.0652L * S + 2.98L +
              ((1.36e-6L * S - 2.124e-7L) * b - 4.25e-5L * S - 4.47e-5L) * z * z) *
             m;
    case 11:
    case 44:
      return ((-5e-5L * b * b + 0.0045L * b - 0.005L) * z + 0.003L * b * b + 0.06L * b + 2.8L) * m;
    case 22:
    case 33:
      return ((4.29e-4L * S + (2.1e-5L * S - 4.09e-5L * b) + 0.0045L) * z +
              (0.00156L * S + 0.0115L) * b + 0.033L * S + 3.122L) *
             m;
    case 55:
    case 88:
      return ((-0.1L * b - 12.4L) / z + 0.021L * b + 3.73L) * m;
    case 66:
    case 77:
      return (((-1.515e-4L * S + 0.00284L) * b + 0.0053L * S + 0.00234L) * z +
              (-0.011L * S + 0.211L) * b + 0.17L * S + 2.246L) *
             m;
  }
  return 0.0L;
}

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

void CalcPlungeLength_calc(benchmark::State& state) {
  EachItem(state, ModelInputs(),
           [](const ModelInput& in) { return calc::CalcPlungeLength(in.first, in.second); });
}

void CalcPlungeLength_base(benchmark::State& state) {
  EachItem(state, ModelInputs(), [](const ModelInput& in) {
    return static_cast<double>(PlainFormula(in.first, in.second));
  });
}

void ParseDecimal_calc(benchmark::State& state) {
  EachItem(state, kDecimals, [](const std::string& s) { return calc::ParseDecimal(s); });
}

void ParseDecimal_base(benchmark::State& state) {
  EachItem(state, kDecimals, [](const std::string& s) { return std::strtold(s.c_str(), nullptr); });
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
BENCHMARK(CalcPlungeLength_calc);
BENCHMARK(CalcPlungeLength_base);
BENCHMARK(ParseDecimal_calc);
BENCHMARK(ParseDecimal_base);
BENCHMARK(ParseWholeNumber_calc);
BENCHMARK(ParseWholeNumber_base);
BENCHMARK(FormatResultText_calc);
BENCHMARK(FormatResultText_base);

// The baselines compute what the program computes, else the ratios would compare different
// work.
bool BaselinesAgree() {
  calc::DecimalPoint = '.';
  for (const Request& r : kRequests) {
    const std::string ours =
        calc::RunCalculation(r.gear, r.teeth, r.beta, r.module, r.feed, r.variant).Text;
    const std::string theirs = StandardRequest(r);
    if (ours != theirs) {
      std::fprintf(stderr, "bench_calc: baseline differs: %s vs %s\n", ours.c_str(),
                   theirs.c_str());
      return false;
    }
  }
  for (const auto& [gear, in] : ModelInputs()) {
    const double ours = calc::CalcPlungeLength(gear, in);
    const double theirs = static_cast<double>(PlainFormula(gear, in));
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
    {"RunCalculation / strtol x4 + strtold + model + snprintf",
     "RunCalculation_calc",
     "",
     "RunCalculation_base",
     "",
     0.33},
        {"CalcPlungeLength / formula in plain long double",
         "CalcPlungeLength_calc",
         "",
         "CalcPlungeLength_base",
         "",
         0},
        {"ParseDecimal / strtold", "ParseDecimal_calc", "", "ParseDecimal_base", "", 1.0},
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
