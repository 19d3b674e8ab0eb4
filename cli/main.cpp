// hobcalc-cli: the plunge-length calculation of the window program on the command line, for
// one set-up, every variant side by side, a sweep of the feed, or a CSV file of gears.
#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

#include "calc/calc.h"
#include "cli/all_table.h"
#include "cli/batch.h"
#include "cli/feed_range.h"
#include "cli/single.h"
#include "cli/sweep.h"
#include "cli/usage_error.h"

namespace {

enum Exit { kOk = 0, kFailed = 1, kUsage = 2 };

struct Options {
  std::string gear, variant, teeth, helix, module, feed, batch, sweep, format = "text";
  bool all = false, raw = false;
};

// The options a mode needs and the ones it has no use for.
void CheckOptions(const CLI::App& app, const Options& o) {
  auto given = [&](const char* name) { return app.count(name) > 0; };
  auto require = [&](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (!given(name)) throw cli::UsageError(std::string(name) + " is required");
  };
  auto refuse = [&](const char* mode, std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (given(name)) throw cli::UsageError(std::string(name) + " cannot be used with " + mode);
  };
  if (!o.batch.empty()) {
    refuse("--batch",
           {"--gear", "--variant", "--teeth", "--helix", "--module", "--feed", "--format"});
    return;
  }
  require({"--gear", "--teeth", "--module"});
  // A spur gear's formulas do not use the helix angle; the window still wants a number there.
  if (cli::ParseGear(o.gear) == calc::gtHelical) require({"--helix"});
  if (!o.sweep.empty()) {
    refuse("--sweep", {"--variant", "--feed"});
  } else if (o.all) {
    refuse("--all", {"--variant"});
    require({"--feed"});
  } else {
    refuse("a single calculation", {"--format"});
    require({"--variant", "--feed"});
  }
}

int Fail(const std::string& message) {
  std::cerr << message << '\n';
  return kFailed;
}

int Run(const Options& o) {
  const bool raw = o.raw;
  if (!o.batch.empty()) {
    std::FILE* in = o.batch == "-" ? stdin : std::fopen(o.batch.c_str(), "rb");
    if (!in) throw cli::UsageError("--batch: cannot open " + o.batch);
    const cli::BatchSummary summary = cli::RunBatch(in, stdout, raw);
    if (in != stdin) std::fclose(in);
    return summary.failed ? kFailed : kOk;
  }
  const calc::TGearType gear = *cli::ParseGear(o.gear);
  const cli::Format format = *cli::ParseFormat(o.format);
  if (!o.sweep.empty()) {
    const cli::FeedRange range = cli::FeedRange::Parse(o.sweep);
    const cli::SweepInputs inputs{gear, o.teeth, o.helix, o.module};
    try {
      cli::CheckSweepInputs(inputs);
    } catch (const calc::EConvertError&) {
      return Fail(calc::InputErrorText);
    }
    return cli::WriteSweep(stdout, format, inputs, range, raw) ? kFailed : kOk;
  }
  if (o.all) {
    calc::TAllVariants all;
    try {
      all = calc::CalcAllVariants(gear, calc::ConvertInputs(o.teeth, o.helix, o.module, o.feed));
    } catch (const calc::EConvertError&) {
      return Fail(calc::InputErrorText);
    } catch (const calc::EMathError& fault) {
      return Fail(fault.what());
    }
    cli::WriteAllVariants(stdout, format, gear, all, raw);
    for (const calc::TVariantOutcome& row : all.Rows)
      if (!row.Succeeded) return kFailed;
    return kOk;
  }
  const cli::Outcome outcome =
      cli::CalculateOne(gear, o.variant, o.teeth, o.helix, o.module, o.feed, raw);
  switch (outcome.status) {
    case cli::Status::Ok:
      std::cout << outcome.text << '\n';
      return kOk;
    case cli::Status::NotOffered:
      throw cli::UsageError("--variant: " + outcome.text);
    default:
      return Fail(outcome.text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  calc::LoadDecimalPoint();
  CLI::App app{"Plunge length Los of radial-axial gear hobbing, in mm.", "hobcalc-cli"};
  app.set_version_flag("--version", "hobcalc-cli " HOBCALC_VERSION);
  Options o;
  app.add_option("--gear", o.gear, "spur or helical")
      ->check(CLI::IsMember({"spur", "helical"}, CLI::ignore_case));
  app.add_option("--variant", o.variant, "machining variant number");
  app.add_option("--teeth", o.teeth, "number of teeth z");
  app.add_option("--helix", o.helix, "helix angle in whole degrees (spur gears: 0 if left out)");
  app.add_option("--module", o.module, "module m in whole mm");
  app.add_option("--feed", o.feed, "axial feed S in mm/rev, signed, the locale's decimal point");
  app.add_flag("--raw", o.raw, "write Los with 17 significant digits and a point");
  auto* all = app.add_flag("--all", o.all, "every variant of the gear type, shortest marked");
  auto* sweep = app.add_option("--sweep", o.sweep, "FROM:TO:STEP: every variant for each feed");
  auto* batch = app.add_option("--batch", o.batch, "CSV file of calculations, - for stdin");
  app.add_option("--format", o.format, "text, csv, tsv or json (--all, --sweep)")
      ->check(CLI::IsMember({"text", "csv", "tsv", "json"}));
  all->excludes(sweep)->excludes(batch);
  sweep->excludes(batch);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? kOk : kUsage;
  }
  for (char& c : o.gear) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (o.gear == "spur" && app.count("--helix") == 0) o.helix = "0";  // an empty text stays one

  int status;
  try {
    CheckOptions(app, o);
    status = Run(o);
  } catch (const cli::UsageError& e) {
    std::cerr << "hobcalc-cli: " << e.what() << "\nRun with --help for more information.\n";
    return kUsage;
  } catch (const std::exception& e) {
    std::cerr << "hobcalc-cli: " << e.what() << '\n';
    return kFailed;
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "hobcalc-cli: cannot write the output\n";
    return kFailed;
  }
  return status;
}
