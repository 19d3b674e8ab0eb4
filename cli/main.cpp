// hobcalc-cli: the plunge-length calculation of the window program on the command line, for
// one set-up, every variant side by side, a sweep of the feed, or a CSV file of gears.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "cli/all_table.h"
#include "cli/batch.h"
#include "cli/calculation.h"
#include "cli/language.h"
#include "cli/library.h"
#include "cli/machining.h"
#include "cli/operation.h"
#include "cli/options.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"
#include "presentation/command_line.h"

namespace {

// A malformed command line ends with 2; a failed calculation, batch row or output ends with 1.
enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

constexpr const char* kPrefix = "hobcalc-cli: ";

// Messages go to standard error so that redirected output holds results only.
int Fail(const std::string& message) {
  std::cerr << kPrefix << message << '\n';
  return kFailed;
}

int Run(const cli::Options& o, char point);

// --part: the options that give the saved part's texts, with the output options of the command
// line, run as the single calculation they make. What they break is the part's fault, not the
// command line's: its message exits 1.
int RunSaved(const std::vector<std::string>& partOptions, const cli::Options& given, char point) {
  CLI::App app;
  cli::Options o;
  cli::DeclareOptions(app, o);
  std::vector<std::string> args(partOptions.rbegin(), partOptions.rend());  // CLI11 pops the last
  try {
    app.parse(args);
    o.format = given.format;
    o.raw = given.raw;
    o.language = given.language;
    cli::CheckOptions(app, o);
    return Run(o, point);
  } catch (const CLI::ParseError& e) {
    return Fail(e.what());
  } catch (const cli::UsageError& e) {
    return Fail(e.what());
  }
}

int Run(const cli::Options& o, char point) {
  const presentation::Language language =
      o.language.value_or(cli::EnvironmentLanguage(std::getenv));
  const cli::InputTexts texts{o.teeth, o.helix, o.module, o.feed, o.variant};
  const cli::Format format = o.format.value_or(cli::Format::Text);
  // The time inputs are read once, after the plunge calculation's own texts.
  std::optional<calc::TTimeInput> time;
  auto readTime = [&]() -> std::string {
    if (!o.timeWanted) return "";
    cli::TimeReading reading = cli::ReadTimeInputs(o.time, point, cli::kTimeOptionNames);
    time = reading.input;
    return reading.error;
  };
  switch (o.mode) {
    case cli::Mode::Library:
      return cli::RunLibrary(
          o.library, {format, language, o.raw, point}, stdout, kPrefix,
          [&](const std::vector<std::string>& options) { return RunSaved(options, o, point); });
    case cli::Mode::Batch: {
      std::FILE* in = o.batch == "-" ? stdin : std::fopen(o.batch.c_str(), "rb");
      if (!in)
        throw cli::UsageError("--batch: cannot open " + o.batch + ": " + std::strerror(errno));
      cli::BatchOptions options;
      options.raw = o.raw;
      options.point = point;
      const cli::BatchSummary summary = cli::RunBatch(in, stdout, options);
      if (in != stdin) std::fclose(in);
      return summary.failed ? kFailed : kOk;
    }
    case cli::Mode::Sweep: {
      std::optional<calc::FeedSweep> range;
      try {
        range = calc::FeedSweep::Parse(o.sweep, point);
      } catch (const calc::EConvertError& refusal) {
        throw cli::UsageError(std::string("--sweep: ") + refusal.what());
      }
      // The feeds come from the range: z, beta1 and m alone are checked first.
      const cli::Outcome check = cli::Convert(texts, calc::TConvertedTexts::GearData, point);
      if (!check.ok()) return Fail(check.message);
      if (const std::string error = readTime(); !error.empty()) return Fail(error);
      return cli::WriteSweep(stdout, format, *o.gear, texts, *range, time, o.raw, point, language)
                 ? kFailed
                 : kOk;
    }
    case cli::Mode::All: {
      const cli::Outcome numbers =
          cli::Convert(texts, calc::TConvertedTexts::GearDataAndFeed, point);
      if (!numbers.ok()) return Fail(numbers.message);
      if (const std::string error = readTime(); !error.empty()) return Fail(error);
      std::optional<calc::TAllVariantTimes> times;
      if (time) {
        // z <= 0 or S = 0 leaves every variant without a time: an input error of the time.
        const calc::TMachiningTime probe =
            calc::CalcMachiningTime(*time, numbers.input.Teeth, numbers.input.Feed, 0.0);
        if (probe.Fault == calc::TTimeFault::Teeth || probe.Fault == calc::TTimeFault::ZeroFeed)
          return Fail(cli::TimeFaultMessage(probe, "--teeth", "--feed"));
      }
      const calc::TAllVariants all = calc::CalcAllVariants(*o.gear, numbers.input, point);
      if (time) times = calc::CalcAllVariantTimes(numbers.input, all, *time);
      cli::WriteAllVariants(stdout, format, *o.gear, all, times ? &*times : nullptr, o.raw, point,
                            language);
      for (const calc::TVariantOutcome& row : all.Rows)
        if (!row.Succeeded) return kFailed;
      return kOk;
    }
    case cli::Mode::Single:
      break;
  }
  const cli::Outcome outcome = cli::CalculateOne(*o.gear, texts, point);
  if (outcome.kind == cli::ErrorKind::Variant)
    throw cli::UsageError("--variant: " + outcome.message);
  if (!outcome.ok()) return Fail(outcome.message);
  if (const std::string error = readTime(); !error.empty()) return Fail(error);
  if (o.operation.wanted) {
    const cli::OperationRun run =
        cli::RunOperation(stdout, *o.gear, outcome.input,
                          cli::OperationRequest(o.variant, o.feed, o.time, o.operation, point),
                          {format, o.raw, point, language, o.operation.currency});
    for (const std::string& message : run.messages) std::cerr << kPrefix << message << '\n';
    return run.failed ? kFailed : kOk;
  }
  const presentation::CommandLineWords& words = presentation::CommandLineWords::Output(language);
  std::cout << cli::LosText(outcome.los, o.raw, point, cli::LosUnit(words.LengthUnit())) << '\n';
  if (!time) return kOk;
  const calc::TMachiningTime t =
      calc::CalcMachiningTime(*time, outcome.input.Teeth, outcome.input.Feed, outcome.los);
  if (t.HasStroke())
    std::cout << words.StrokeLabel() << cli::StrokeText(t.Stroke, o.raw, point, words) << '\n';
  if (!t.Succeeded()) return Fail(cli::TimeFaultMessage(t, "--teeth", "--feed"));
  std::cout << words.TimeLabel() << cli::TimeText(t.Time, o.raw, point, words);
  // A time too long for minutes and seconds has none, and no brackets.
  if (const std::string minSec = o.raw ? "" : calc::FormatMinSecText(t.Time); !minSec.empty())
    std::cout << " (" << minSec << ')';
  std::cout << '\n';
  return kOk;
}

// Whatever went to standard output must reach it: a full disk or a closed pipe is a failure.
int Flushed(int status) {
  // The flush reports data still buffered, ferror an earlier failed write and fclose a failure on
  // closing. Text sent through std::cout is covered as well, since by default it is synchronized
  // with stdout.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) || std::fclose(stdout) != 0) {
    // Saved at once, because writing to std::cerr may change errno.
    const int error = errno;
    std::cerr << kPrefix << "cannot write the output: " << std::strerror(error) << '\n';
    return kFailed;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before DecimalPoint is read on the next line.
  calc::LoadDecimalPoint();
  const char point = calc::DecimalPoint;  // read once, for the whole run
  CLI::App app{"Plunge length Los of radial-axial gear hobbing, in mm.", "hobcalc-cli"};
  app.set_version_flag("--version", "hobcalc-cli " HOBCALC_VERSION
                                    "\nCopyright (c) 2026 hobcalc contributors"
                                    "\nLicense: MIT <https://opensource.org/licenses/MIT>");
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string(kPrefix) + e.what() + "\nRun with --help for more information.\n";
  });
  cli::Options o;
  cli::DeclareOptions(app, o);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports help and version requests as parse errors too, with code 0. The exit call
    // prints the text, and every other code is reduced to kUsage.
    const int status = app.exit(e);
    return Flushed(status == 0 ? kOk : kUsage);
  }
  int status;
  try {
    // Has to precede Run, since it sets the mode and fills in a spur gear's missing helix angle.
    cli::CheckOptions(app, o);
    status = Run(o, point);
  } catch (const cli::UsageError& e) {
    std::cerr << kPrefix << e.what() << "\nRun with --help for more information.\n";
    return Flushed(kUsage);
  } catch (const std::exception& e) {
    std::cerr << kPrefix << e.what() << '\n';
    return Flushed(kFailed);
  }
  return Flushed(status);
}
