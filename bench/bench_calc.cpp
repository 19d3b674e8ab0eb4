// Throughput of a whole calculate command and of each text conversion beside its nearest
// standard-library counterpart. Each conversion runs as a pair, <name>_calc and <name>_std, on
// the same inputs; the table at the end gives the time of the first over the second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "calc/calc.h"

namespace {

struct Request {
  int32_t gear;
  const char *teeth, *beta, *module, *feed, *variant;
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

void RunCalculation(benchmark::State& state) {
  calc::DecimalPoint = '.';
  for (auto _ : state)
    for (const Request& r : kRequests)
      benchmark::DoNotOptimize(
          calc::RunCalculation(r.gear, r.teeth, r.beta, r.module, r.feed, r.variant));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRequests.size()));
}

void CalcPlungeLength(benchmark::State& state) {
  const calc::TPlungeInput in{40, 15, 3, -1.5, 66};
  for (auto _ : state) benchmark::DoNotOptimize(calc::CalcPlungeLength(calc::gtHelical, in));
  state.SetItemsProcessed(state.iterations());
}

void ParseDecimal_calc(benchmark::State& state) {
  calc::DecimalPoint = '.';
  for (auto _ : state)
    for (const std::string& s : kDecimals) benchmark::DoNotOptimize(calc::ParseDecimal(s));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kDecimals.size()));
}

void ParseDecimal_std(benchmark::State& state) {  // strtold
  for (auto _ : state)
    for (const std::string& s : kDecimals)
      benchmark::DoNotOptimize(std::strtold(s.c_str(), nullptr));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kDecimals.size()));
}

void ParseWholeNumber_calc(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& s : kWholes) benchmark::DoNotOptimize(calc::ParseWholeNumber(s));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWholes.size()));
}

void ParseWholeNumber_std(benchmark::State& state) {  // strtol, base 0 for the hex form
  for (auto _ : state)
    for (const std::string& s : kWholes)
      benchmark::DoNotOptimize(std::strtol(s.c_str(), nullptr, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWholes.size()));
}

void FormatResultText_calc(benchmark::State& state) {
  calc::DecimalPoint = '.';
  for (auto _ : state)
    for (double v : kResults) benchmark::DoNotOptimize(calc::FormatResultText(v));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kResults.size()));
}

void FormatResultText_std(benchmark::State& state) {  // snprintf("%.15Lg") plus the suffix
  for (auto _ : state)
    for (double v : kResults) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15Lg", static_cast<long double>(v));
      benchmark::DoNotOptimize(std::string(buf) + calc::UnitSuffix);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kResults.size()));
}

BENCHMARK(RunCalculation);
BENCHMARK(CalcPlungeLength);
BENCHMARK(ParseDecimal_calc);
BENCHMARK(ParseDecimal_std);
BENCHMARK(ParseWholeNumber_calc);
BENCHMARK(ParseWholeNumber_std);
BENCHMARK(FormatResultText_calc);
BENCHMARK(FormatResultText_std);

// The console table, followed by the ratio of each <name>_calc to its <name>_std.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [name, time] : times_) {
      const std::string suffix = "_calc";
      if (name.size() <= suffix.size() || name.compare(name.size() - 5, 5, suffix) != 0) continue;
      const std::string base = name.substr(0, name.size() - 5);
      auto other = times_.find(base + "_std");
      if (other == times_.end() || other->second <= 0) continue;
      if (!header) {
        std::cout << "\nRatio of each conversion to its standard-library counterpart "
                     "(time calc / time std; below 1 is faster):\n";
        header = true;
      }
      std::printf("  %-18s %6.2f\n", base.c_str(), time / other->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
