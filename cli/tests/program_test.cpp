// The program end to end: its output and exit status against the calculation it stands for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "cli/calculation.h"
#include "cli/gear.h"
#include "run_program.h"

#include <unistd.h>

namespace {

struct Case {
  const char *gear, *variant, *teeth, *helix, *module, *feed;
  const char* badField = "";  // the option an input error names
};

std::vector<std::string> Args(const Case& c) {
  return {"--gear",
          c.gear,
          "--variant",
          c.variant,
          "--teeth",
          c.teeth,
          "--helix",
          c.helix,
          "--module",
          c.module,
          std::string("--feed=") + c.feed};
}

// What the window shows for the case: the result text, or the message of the notice or the
// error report.
struct Expected {
  bool ok;
  std::string text;
};

Expected Window(const Case& c) {
  calc::DecimalPoint = '.';
  try {
    const calc::TCalcResult r = calc::RunCalculation(std::string(c.gear) == "spur" ? 0 : 1, c.teeth,
                                                     c.helix, c.module, c.feed, c.variant);
    return {r.Succeeded, r.Text};
  } catch (const calc::EMathError& fault) {
    return {false, fault.what()};
  }
}

const Case kCases[] = {
    {"spur", "33", "40", "0", "3", "-1.5"},        // 9.858
    {"spur", "1", "30", "0", "4", "-2"},           //
    {"helical", "66", "40", "15", "3", "-1.5"},    //
    {"helical", "6", "$28", "0xF", "3", "2e0"},    // hexadecimal whole numbers, an exponent
    {"helical", "22", " 40", "15", "3", " 1.5 "},  // leading blanks; trailing ones in the feed
    {"spur", "11", "0", "0", "4", "1"},            // EZeroDivide
    {"helical", "88", "0", "15", "3", "1"},        // EZeroDivide
    {"spur", "1", "30", "0", "4", "1e160"},        // EOverflow in the model
    {"spur", "33", "30", "0", "4", "1e400"},       // EOverflow narrowing the feed
    {"spur", "1", "abc", "0", "4", "1e400", "--teeth"},     // teeth first: input error
    {"spur", "1", "40 ", "0", "4", "1", "--teeth"},         // no trailing blank in a whole number
    {"spur", "1", "40", "", "4", "1", "--helix"},           // an empty helix angle, spur gear too
    {"spur", "1", "40", "0", "4", "1,5", "--feed"},         // not the decimal point of LC_ALL=C
    {"helical", "1", "40", "15", "3", "1e4999", "--feed"},  // beyond the extended range
    {"helical", "x", "40", "15", "3", "1", "--variant"},    // the variant text, converted last
    {"helical", "1", "40", "15", "3m", "1", "--module"},    //
    {"helical", "1", "40", "15,5", "3", "1", "--helix"},    // not the decimal point of LC_ALL=C
    {"helical", "1", "40", "15°30'", "2.5", "-2", ""},      // decimal m, beta1 in degrees
    {"helical", "1", "40", "15:30", "1.25e0 ", "-2", ""},   // and minutes
    {"spur", "1", "40", "-0", "$2", "-2", ""},              //
};

}  // namespace

// In Russian the result is the window's very text.
TEST(Program, PrintsWhatTheWindowShows) {
  for (const Case& c : kCases) {
    const Expected want = Window(c);
    const ProgramRun run = RunProgram(Args(c), "", {{"LANGUAGE", "ru"}});
    SCOPED_TRACE(std::string(c.gear) + " " + c.variant + " '" + c.teeth + "' '" + c.feed + "'");
    if (want.ok) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, want.text + "\n");
      EXPECT_EQ(run.err, "");
    } else if (*c.badField) {
      // The window's one message names no field; the command line names the option and text.
      EXPECT_EQ(want.text, calc::InputErrorText);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      const std::string text = std::string(c.badField) == "--teeth"    ? c.teeth
                               : std::string(c.badField) == "--helix"  ? c.helix
                               : std::string(c.badField) == "--module" ? c.module
                               : std::string(c.badField) == "--feed"   ? c.feed
                                                                       : c.variant;
      EXPECT_EQ(run.err,
                "hobcalc-cli: " + std::string(c.badField) + ": '" + text + "' is not " +
                    (std::string(c.badField) == "--teeth" || std::string(c.badField) == "--variant"
                         ? "a whole number"
                         : "a number with the decimal separator '.'") +
                    "\n");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "hobcalc-cli: " + want.text + "\n");
    }
  }
}

// The raw digits give back the very double of the model, in the fewest digits that do.
TEST(Program, RawPrintsTheDoubleExactly) {
  for (const Case& c : {kCases[0], kCases[2], kCases[3]}) {
    std::vector<std::string> args = Args(c);
    args.push_back("--raw");
    const ProgramRun run = RunProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    calc::DecimalPoint = '.';
    calc::TPlungeInput in = calc::ConvertInputs(c.teeth, c.helix, c.module, c.feed);
    in.VariantNo = calc::ParseWholeNumber(c.variant);
    const double los = calc::CalcPlungeLength(cli::ParseGear(c.gear).value(), in);
    EXPECT_EQ(std::strtod(run.out.c_str(), nullptr), los) << run.out;
    EXPECT_EQ(run.out, cli::FormatRaw(los) + "\n");
  }
  EXPECT_EQ(cli::FormatRaw(9.858), "9.858");
  EXPECT_EQ(cli::FormatRaw(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(cli::FormatRaw(12.0), "12");
  EXPECT_EQ(cli::FormatRaw(-2.5e-7), "-2.5e-07");
}

TEST(Program, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--gear", "spur", "--teeth", "40", "--module", "3", "--feed", "1"},  // no --variant
      {"--gear", "cone", "--variant", "1", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--gear", "spur", "--variant", "5", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--gear", "helical", "--variant", "1", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--gear", "spur", "--variant", "1", "--teeth", "40", "--module", "3", "--feed", "1",
       "--format", "csv"},
      {"--all", "--gear", "spur", "--variant", "1", "--teeth", "40", "--module", "3", "--feed",
       "1"},
      {"--batch", "-", "--gear", "spur"},
      {"--all", "--batch", "-"},
      {"--frobnicate"},
      {"--gear", "spur", "--variant", "1", "--teeth", "40", "--feed", "1"},  // no --module
      {"--sweep", "0:1:1", "--gear", "spur", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--gear", "spur", "--teeth", "40", "--module", "3", "--variant"},
  };
  for (const auto& args : cases) {
    const ProgramRun run = RunProgram(args);
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    EXPECT_EQ(run.status, 2) << run.out;
    // CLI11's messages and the program's own alike: the program's name, then the usage hint.
    EXPECT_EQ(run.err.rfind("hobcalc-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nRun with --help for more information.\n"), std::string::npos)
        << run.err;
  }
  // A spur gear's helix angle may be left out; helical gears need it (above).
  EXPECT_EQ(RunProgram({"--gear", "spur", "--variant", "33", "--teeth", "40", "--module", "3",
                        "--feed", "-1.5"})
                .out,
            "9.858 mm\n");
  // The short options stand for the long ones.
  EXPECT_EQ(
      RunProgram({"-g", "helical", "-v", "22", "-z", "40", "-b", "15", "-m", "3", "-s", "1.5"}).out,
      RunProgram({"--gear", "helical", "--variant", "22", "--teeth", "40", "--helix", "15",
                  "--module", "3", "--feed", "1.5"})
          .out);
}

TEST(Program, HelpAndVersion) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--batch"), std::string::npos);
  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), "hobcalc-cli " HOBCALC_VERSION "\n");
  EXPECT_NE(version.out.find("\nLicense: MIT"), std::string::npos) << version.out;
}

// Output that cannot be written is a failure, for help and version too.
TEST(Program, FailedWritesAreReported) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {"--version"},
      {"--gear", "spur", "--variant", "33", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--all", "--gear", "spur", "--teeth", "40", "--module", "3", "--feed", "1"},
      {"--batch", "-"},
  };
  for (const auto& args : cases) {
    const ProgramRun run = RunProgram(
        args, "gear,variant,teeth,helix,module,feed\nspur,1,30,0,4,-2\n", {}, "/dev/full");
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.err, "hobcalc-cli: cannot write the output: No space left on device\n")
        << args[0];
  }
}

// The decimal separator of LC_NUMERIC reads the feed and writes the result.
TEST(Program, LocaleDecimalSeparator) {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("hobcalc-cli-locale-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string command = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  const bool built = std::system(command.c_str()) == 0;
  // glibc's newlocale does not free its copy of LOCPATH: no leak check for these runs.
  std::map<std::string, std::string> env = {{"LC_ALL", ""},
                                            {"LC_NUMERIC", "de_DE.UTF-8"},
                                            {"LOCPATH", dir},
                                            {"ASAN_OPTIONS", "detect_leaks=0"}};
  const std::vector<std::string> base = {"--gear", "spur",    "--variant", "33",       "--teeth",
                                         "40",     "--helix", "0",         "--module", "3"};
  auto with = [&](const std::string& feed) {
    std::vector<std::string> args = base;
    args.push_back("--feed=" + feed);
    return RunProgram(args, "", env);
  };
  if (built) {
    EXPECT_EQ(with("-1,5").out, "9,858 mm\n");
    EXPECT_EQ(with("-1.5").err,
              "hobcalc-cli: --feed: '-1.5' is not a number with the decimal separator ','\n");
  }
  std::filesystem::remove_all(dir);
  if (!built) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8";
}
