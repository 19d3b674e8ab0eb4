#include "cli/options.h"

#include "cli/gear.h"
#include "cli/usage_error.h"

namespace cli {

void DeclareOptions(CLI::App& app, Options& o) {
  CLI::Option_group* inputs = app.add_option_group("Inputs", "The gear and the set-up.");
  CLI::Option* gear =
      inputs
          ->add_option_function<std::string>(
              "-g,--gear", [&o](const std::string& name) { o.gear = ParseGear(name); },
              GearChoices())
          ->check(CLI::Validator(
              [](std::string& name) {
                return ParseGear(name) ? std::string() : "'" + name + "' is not " + GearChoices();
              },
              std::string(GearName(calc::gtSpur)) + "|" + GearName(calc::gtHelical)));
  CLI::Option* variant = inputs->add_option("-v,--variant", o.variant, "machining variant number");
  CLI::Option* teeth = inputs->add_option("-z,--teeth", o.teeth, "number of teeth z");
  CLI::Option* helix = inputs->add_option("-b,--helix", o.helix,
                                          "helix angle in whole degrees (spur: 0 if left out)");
  CLI::Option* module = inputs->add_option("-m,--module", o.module, "module m in whole mm");
  CLI::Option* feed = inputs->add_option(
      "-s,--feed", o.feed, "axial feed S in mm/rev, signed, with the locale's decimal separator");

  CLI::Option_group* modes = app.add_option_group("Modes", "One calculation unless one of these.");
  CLI::Option* all =
      modes->add_flag("--all", o.all, "every variant of the gear type, shortest marked");
  CLI::Option* sweep =
      modes->add_option("--sweep", o.sweep, "FROM:TO:STEP: every variant for each feed");
  CLI::Option* batch =
      modes->add_option("--batch", o.batch, "CSV file of calculations, - for stdin");

  CLI::Option_group* output = app.add_option_group("Output");
  CLI::Option* format =
      output
          ->add_option_function<std::string>(
              "--format", [&o](const std::string& name) { o.format = ParseFormat(name); },
              "text, csv, tsv or json (--all, --sweep)")
          ->check(CLI::IsMember({"text", "csv", "tsv", "json"}));
  output->add_flag("--raw", o.raw, "write Los with 17 significant digits and a point");

  all->excludes(sweep)->excludes(batch);
  sweep->excludes(batch);
  for (CLI::Option* input : {gear, variant, teeth, helix, module, feed, format})
    batch->excludes(input);
  sweep->excludes(variant)->excludes(feed);
  all->excludes(variant)->needs(gear)->needs(feed);
  sweep->needs(gear);
  gear->needs(teeth)->needs(module);
  for (CLI::Option* input : {variant, teeth, helix, module, feed}) input->needs(gear);
  variant->needs(feed);
}

void CheckOptions(const CLI::App& app, Options& o) {
  auto given = [&](const char* name) { return app.count(name) > 0; };
  o.mode = given("--batch")   ? Mode::Batch
           : o.all            ? Mode::All
           : given("--sweep") ? Mode::Sweep
                              : Mode::Single;
  if (o.mode == Mode::Batch) return;
  if (o.mode == Mode::Single) {
    if (o.format) throw UsageError("--format needs --all or --sweep");
    for (const char* name : {"--gear", "--variant", "--feed"})
      if (!given(name)) throw UsageError(std::string(name) + " is required");
  }
  if (*o.gear == calc::gtHelical && !given("--helix"))
    throw UsageError("--helix is required for a helical gear");
  // A spur gear's formulas do not use the helix angle; the window still wants a number there.
  if (*o.gear == calc::gtSpur && !given("--helix")) o.helix = "0";
}

}  // namespace cli
