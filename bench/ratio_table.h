// The ratio table the benchmark programs print after their runs: each row divides the median of
// one benchmark by the median of its baseline measured in the same run, so that the figure
// stands however noisy the machine is. Medians come from interleaved repetitions, which the
// programs ask for by default. A row with a goal says whether it is met; one without is there
// for information.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One row: numerator / denominator, each a benchmark's function name and either its wall time
// (empty counter) or one of its counters. goal is the highest ratio wanted, 0 for none.
struct Ratio {
  std::string label;
  std::string numerator;
  std::string numerator_counter;
  std::string denominator;
  std::string denominator_counter;
  double goal = 0;
};

// Keeps the median of each benchmark (or its only run without repetitions) while the console
// reporter prints as usual.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // In colour on a terminal only, as the library's own console output.
  MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string& name = run.run_name.function_name;
      if (!median && (run.run_type != Run::RT_Iteration || medians_.count(name))) continue;
      if (run.error_occurred) continue;
      Figures& figures = medians_[name];
      figures.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [counter, value] : run.counters) figures.counters[counter] = value.value;
    }
  }

  // Prints the table; a row whose benchmarks did not run says so.
  void PrintTable(const std::vector<Ratio>& rows) const {
    std::printf("\n%-58s %10s %7s\n", "ratio (median of interleaved repetitions)", "ratio", "goal");
    for (const Ratio& row : rows) {
      double numerator = 0, denominator = 0;
      if (!Value(row.numerator, row.numerator_counter, numerator) ||
          !Value(row.denominator, row.denominator_counter, denominator) || denominator <= 0) {
        std::printf("%-58s %10s\n", row.label.c_str(), "n/a");
        continue;
      }
      const double ratio = numerator / denominator;
      // Three decimals, so that a ratio just over its goal does not print as the goal.
      if (row.goal > 0) {
        std::printf("%-58s %9.3fx %6.2fx %s\n", row.label.c_str(), ratio, row.goal,
                    ratio <= row.goal ? "met" : "NOT MET");
      } else {
        std::printf("%-58s %9.3fx %7s %s\n", row.label.c_str(), ratio, "-", "(information)");
      }
    }
    std::fflush(stdout);
  }

 private:
  struct Figures {
    double seconds = 0;
    std::map<std::string, double> counters;
  };

  bool Value(const std::string& name, const std::string& counter, double& value) const {
    const auto found = medians_.find(name);
    if (found == medians_.end()) return false;
    if (counter.empty()) {
      value = found->second.seconds;
      return true;
    }
    const auto figure = found->second.counters.find(counter);
    if (figure == found->second.counters.end()) return false;
    value = figure->second;
    return true;
  }

  std::map<std::string, Figures> medians_;
};

// argv with the defaults for a ratio table in front, so that flags given on the command line
// still win: several repetitions, randomly interleaved, only their statistics printed, and any
// further flags a program wants by default.
inline std::vector<char*> WithDefaults(int argc, char** argv, int repetitions,
                                       const std::vector<std::string>& more = {}) {
  static std::vector<std::string> defaults;
  defaults = {"--benchmark_repetitions=" + std::to_string(repetitions),
              "--benchmark_enable_random_interleaving=true",
              "--benchmark_report_aggregates_only=true"};
  defaults.insert(defaults.end(), more.begin(), more.end());
  std::vector<char*> args;
  args.push_back(argv[0]);
  for (std::string& flag : defaults) args.push_back(flag.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return args;
}

}  // namespace bench
