/*
 * Builds the CLI11 command line of the gear calculator and settles, after parsing, which kind of
 * run was asked for. DeclareOptions binds each option to a field of Options and registers the
 * rules that depend only on which options are present. The caller then parses, and CheckOptions
 * picks the mode and applies the rules that depend on that mode or on a value. The two functions
 * share the Options object and the option names, so a name that changes in one must change in the
 * other.
 */
#include "cli/options.h"

#include <array>

#include "cli/gear.h"
#include "cli/language.h"
#include "cli/usage_error.h"
#include "presentation/time_inputs.h"

namespace cli {

namespace {

// The help lists each option with the name of its value only: the rules between options are
// told by the usage errors and the manual page.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    // A type size of zero marks an option without a value, so nothing follows its name; otherwise
    // the value name does, as in "--teeth Z".
    return option->get_type_size() == 0 ? "" : " " + option->get_type_name();
  }
};

}  // namespace

// The fields of o are bound by reference and the callbacks capture o, so it must stay at the same
// address until app has finished parsing.
void DeclareOptions(CLI::App& app, Options& o) {
  app.formatter(std::make_shared<HelpFormatter>());
  app.footer(
      "Examples:\n"
      "  hobcalc-cli -g spur -v 33 -z 40 -m 3 -s -1.5\n"
      "  hobcalc-cli --all -g helical -z 40 -b 15 -m 3 -s 2 --format csv\n"
      "  hobcalc-cli --sweep -3:3:0.5 -g helical -z 40 -b 15 -m 3\n"
      "  hobcalc-cli --batch gears.csv > results.csv\n"
      "  hobcalc-cli --library office.sqlite --import parts.csv\n"
      "  hobcalc-cli --library postgresql://db.example/parts --show G-12 --format json\n"
      "  hobcalc-cli --part G-12 --format csv\n"
      "  hobcalc-cli --all-parts > parts-results.csv\n"
      "  hobcalc-cli -g helical -v 22 -z 40 -b 15 -m 3 -s 1.5 --face-width 30 --overrun 5\n"
      "              --starts 1 --cutting-speed 60 --hob-diameter 80\n"
      "See hobcalc-cli(1) for the batch columns, the limits and the exit statuses.\n");
  CLI::Option_group* inputs = app.add_option_group("Inputs", "The gear and the set-up.");
  CLI::Option* gear =
      inputs
          ->add_option_function<std::string>(
              "-g,--gear", [&o](const std::string& name) { o.gear = ParseGear(name); },
              GearChoices())
          ->check(CLI::Validator(
              [](std::string& name) {
                // An empty string tells CLI11 that the value is valid, and other text is the error
                // shown. The check runs before the option's callback, so the callback stores a
                // gear only from a name that ParseGear accepts.
                return ParseGear(name) ? std::string() : "'" + name + "' is not " + GearChoices();
              },
              ""))
          ->type_name(std::string(GearName(calc::gtSpur)) + "|" + GearName(calc::gtHelical));
  CLI::Option* variant =
      inputs->add_option("-v,--variant", o.variant, "machining variant number")->type_name("N");
  // Like the variant, helix, module and feed, this is stored as text, so CLI11 takes forms it
  // would refuse as a number, such as 15:30:00 or a decimal comma, and reports no number errors
  // itself.
  CLI::Option* teeth =
      inputs->add_option("-z,--teeth", o.teeth, "number of teeth z")->type_name("Z");
  CLI::Option* helix =
      inputs
          ->add_option("-b,--helix", o.helix,
                       "helix angle beta1 in degrees, decimal or D:M:S (spur: 0 if left out)")
          ->type_name("B");
  CLI::Option* module =
      inputs->add_option("-m,--module", o.module, "module m in mm, decimal")->type_name("M");
  CLI::Option* feed =
      inputs
          ->add_option("-s,--feed", o.feed,
                       "axial feed S in mm/rev, signed, with the locale's decimal separator")
          ->type_name("S");

  CLI::Option_group* modes = app.add_option_group("Modes", "One calculation unless one of these.");
  CLI::Option* all =
      modes->add_flag("--all", o.all, "every variant of the gear type, shortest marked");
  CLI::Option* sweep =
      modes->add_option("--sweep", o.sweep, "every variant for each feed from FROM to TO")
          ->type_name("FROM:TO:STEP");
  CLI::Option* batch =
      modes->add_option("--batch", o.batch, "CSV file of calculations, - for stdin")
          ->type_name("FILE");

  CLI::Option_group* time = app.add_option_group(
      "Machining time",
      "The length of cut L = b + Los + Lov and the machining time T_o = z·L/(n0·k·|S|).");
  // Indexed by field and null until filled. The table walked below must describe each of the six
  // fields looked up after it, as the rules further down dereference those pointers.
  std::array<CLI::Option*, calc::kTimeInputCount> timeOptions{};
  for (const presentation::TimeInputDescription& input : presentation::TimeInputs()) {
    // The same index picks the option pointer and the text it fills, so the order of the table
    // affects the help but not where a value lands.
    const size_t i = TimeIndex(input.Field);
    timeOptions[i] =
        time->add_option(input.Option, o.time[i], input.OptionHelp)->type_name(input.OptionValue);
  }
  auto timeOption = [&](calc::TTimeField field) { return timeOptions[TimeIndex(field)]; };
  CLI::Option* faceWidth = timeOption(calc::TTimeField::FaceWidth);
  CLI::Option* overrun = timeOption(calc::TTimeField::Overrun);
  CLI::Option* starts = timeOption(calc::TTimeField::Starts);
  CLI::Option* hobSpeed = timeOption(calc::TTimeField::HobSpeed);
  CLI::Option* cuttingSpeed = timeOption(calc::TTimeField::CuttingSpeed);
  CLI::Option* hobDiameter = timeOption(calc::TTimeField::HobDiameter);

  CLI::Option_group* output = app.add_option_group("Output");
  // o.format stays empty when the option is left out, which lets CheckOptions tell a chosen format
  // from the default.
  CLI::Option* format =
      output
          ->add_option_function<std::string>(
              "--format", [&o](const std::string& name) { o.format = ParseFormat(name); },
              "text, csv, tsv or json (--all, --sweep, --list, --show, --part, the operation)")
          ->check(CLI::Validator(
              [](std::string& name) {
                return ParseFormat(name) ? std::string()
                                         : "'" + name + "' is not text, csv, tsv or json";
              },
              ""))
          ->type_name("text|csv|tsv|json");
  output->add_flag("--raw", o.raw, "Los, L and T_o as the shortest text of the same double");
  output
      ->add_option_function<std::string>(
          "--lang", [&o](const std::string& name) { o.language = ParseLanguage(name); },
          "results and aligned text in ru or en (default: LANGUAGE, LC_ALL, LC_MESSAGES, LANG)")
      ->check(CLI::Validator(
          [](std::string& name) {
            return ParseLanguage(name) ? std::string() : "'" + name + "' is not ru or en";
          },
          ""))
      ->type_name(kLanguageNames);

  // The library of parts.
  CLI::Option_group* library =
      app.add_option_group("Library", "Saved parts, hobs and machines (hobcalc-cli(1), LIBRARY).");
  library
      ->add_option("--library", o.library.location,
                   "a library file or postgresql:// connection string (default: the one the "
                   "windows use, else ~/.local/share/hobcalc/parts.sqlite)")
      ->type_name("FILE|URL");
  using Kind = LibraryCommand::Kind;
  auto command = [&](const char* name, Kind kind, const char* help, const char* value) {
    // Captures kind by value because the callback runs during parsing, after this function has
    // returned; o is the caller's object and is still there.
    auto set = [&o, kind](const std::string& argument) {
      o.library.kind = kind;
      o.library.argument = argument;
    };
    // Commands without a value name become flags and store an empty argument; the others store the
    // text that follows them.
    if (!value)
      return library->add_flag_callback(
          name, [set] { set(""); }, help);
    return library->add_option_function<std::string>(name, set, help)->type_name(value);
  };
  CLI::Option* commands[] = {
      command("--list", Kind::List, "list the saved parts (--format)", nullptr),
      command("--show", Kind::Show, "show one saved part (--format)", "DESIGNATION"),
      command("--part", Kind::Part,
              "calculate a saved part as a single calculation of its inputs (--format)",
              "DESIGNATION"),
      command("--all-parts", Kind::AllParts,
              "calculate every saved part as a batch, a designation column first", nullptr),
      command("--import", Kind::Import,
              "save the parts of a CSV (batch columns and designation) or an interchange file",
              "FILE"),
      command("--export", Kind::Export, "write the library as an interchange file", "FILE"),
      command("--migrate", Kind::Migrate,
              "bring a PostgreSQL database of an older schema to this one", nullptr),
  };
  // Each command rules out the other commands and the calculation inputs. An option must not
  // exclude itself, since CLI11 throws on that, hence the a != b test. Exclusion works in both
  // directions, so meeting a pair twice changes nothing.
  for (CLI::Option* a : commands) {
    for (CLI::Option* b : commands)
      if (a != b) a->excludes(b);
    for (CLI::Option* other : {gear, variant, teeth, helix, module, feed, all, sweep, batch,
                               faceWidth, overrun, starts, hobSpeed, cuttingSpeed, hobDiameter})
      a->excludes(other);
  }
  library->get_option("--all-parts")->excludes(format);  // it writes the batch's CSV

  // Together with the next line this covers the three pairs of modes, so at most one of them can
  // be given.
  all->excludes(sweep)->excludes(batch);
  sweep->excludes(batch);
  // A batch takes its inputs from the file, so those options are refused beside it, and --format
  // too. --raw and --lang are not in the list and remain usable.
  for (CLI::Option* input : {gear, variant, teeth, helix, module, feed, format, faceWidth, overrun,
                             starts, hobSpeed, cuttingSpeed, hobDiameter})
    batch->excludes(input);
  // Unlike an exclusion, a need holds in one direction only, so the next line states the reverse:
  // --overrun 5 alone is refused for want of --face-width, which in turn asks for --starts.
  faceWidth->needs(overrun)->needs(starts);
  for (CLI::Option* input : {overrun, starts, hobSpeed, cuttingSpeed}) input->needs(faceWidth);
  // The hob speed comes either directly or from a cutting speed with a hob diameter, never both.
  // That one of the two must be there is an either-or that needs cannot express, so CheckOptions
  // tests it.
  hobSpeed->excludes(cuttingSpeed)->excludes(hobDiameter);
  cuttingSpeed->needs(hobDiameter);
  // Ties the diameter to the time options as well: it needs the cutting speed, which needs the
  // face width.
  hobDiameter->needs(cuttingSpeed);
  // A sweep runs through the variants and feeds itself, so a single one of either would contradict
  // it.
  sweep->excludes(variant)->excludes(feed);
  all->excludes(variant)->needs(gear)->needs(feed);
  sweep->needs(gear);
  // With the next line, any one gear input demands the whole set: -m 3 alone asks for -g, and -g
  // asks for -z as well.
  gear->needs(teeth)->needs(module);
  for (CLI::Option* input : {variant, teeth, helix, module, feed}) input->needs(gear);
  // Not stated in reverse, because --all takes a feed without a variant.
  variant->needs(feed);
  DeclareOperationOptions(app, o.operation,
                          {all, sweep, batch, faceWidth, hobSpeed, cuttingSpeed, hobDiameter});
}

// Call it only after a successful parse: it relies on the declared rules having held. The first
// broken rule throws, with the mode possibly already set.
void CheckOptions(const CLI::App& app, Options& o) {
  // Counts occurrences instead of looking at the stored text, so an option given with an empty
  // value still counts as given. CLI11 throws on a name that was never declared.
  auto given = [&](const char* name) { return app.count(name) > 0; };
  // A library command brings no gear, so this returns before the code below that dereferences
  // o.gear.
  if (o.library.kind != LibraryCommand::None) {
    o.mode = Mode::Library;
    return;
  }
  if (given("--library"))
    throw UsageError(
        "--library needs --list, --show, --part, --all-parts, --import, --export or --migrate");
  // The order of these tests does not decide anything, as the declared exclusions leave at most
  // one of them true.
  o.mode = given("--batch")   ? Mode::Batch
           : o.all            ? Mode::All
           : given("--sweep") ? Mode::Sweep
                              : Mode::Single;
  // Batch leaves here for the same reason as the library: o.gear is empty.
  if (o.mode == Mode::Batch) return;
  // These names must equal the ones the time options were declared with, or the lookup in given
  // fails.
  auto option = [](calc::TTimeField field) {
    return std::string(kTimeOptionNames[TimeIndex(field)]);
  };
  const std::string faceWidth = option(calc::TTimeField::FaceWidth);
  const std::string hobSpeed = option(calc::TTimeField::HobSpeed);
  const std::string cuttingSpeed = option(calc::TTimeField::CuttingSpeed);
  o.timeWanted = given(faceWidth.c_str());
  // For example, --face-width 30 --overrun 5 --starts 1 passes the declared rules but stops here
  // without a speed. The diameter needs no test, since the cutting speed already requires it.
  if (o.timeWanted && !given(hobSpeed.c_str()) && !given(cuttingSpeed.c_str()))
    throw UsageError(faceWidth + " needs " + hobSpeed + ", or " + cuttingSpeed + " with " +
                     option(calc::TTimeField::HobDiameter));
  if (o.mode == Mode::Single) {
    if (o.format && !o.timeWanted)
      throw UsageError("--format needs --all, --sweep, --list, --show or " + faceWidth);
    // Teeth and module are missing from this list because --gear needs them by declaration.
    for (const char* name : {"--gear", "--variant", "--feed"})
      if (!given(name)) throw UsageError(std::string(name) + " is required");
  }
  CheckOperationOptions(app, o.mode == Mode::Single, o.format, o.raw, o.operation);
  // o.gear holds a value here in each remaining mode: the loop above demands it for a single
  // calculation, and --all and --sweep need it by declaration.
  if (*o.gear == calc::gtHelical && !given("--helix"))
    throw UsageError("--helix is required for a helical gear");
  // A spur gear's formulas do not use the helix angle; the window still wants a number there.
  if (*o.gear == calc::gtSpur && !given("--helix")) o.helix = "0";
}

}  // namespace cli
