// The program end to end: its output and exit status against the calculation it stands for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "cli/single.h"
#include "run_program.h"

#include <unistd.h>

namespace {

struct Case {
  const char *gear, *variant, *teeth, *helix, *module, *feed;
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
    {"spur", "1", "abc", "0", "4", "1e400"},       // teeth first: input error
    {"spur", "1", "40 ", "0", "4", "1"},           // no trailing blank in a whole number
    {"spur", "1", "40", "", "4", "1"},             // an empty helix angle, spur gear too
    {"spur", "1", "40", "0", "4", "1,5"},          // not the decimal point of LC_ALL=C
    {"helical", "1", "40", "15", "3", "1e4999"},   // beyond the extended range
    {"helical", "x", "40", "15", "3", "1"},        // the variant text, converted last
};

}  // namespace

TEST(Program, PrintsWhatTheWindowShows) {
  for (const Case& c : kCases) {
    const Expected want = Window(c);
    const ProgramRun run = RunProgram(Args(c));
    SCOPED_TRACE(std::string(c.gear) + " " + c.variant + " '" + c.teeth + "' '" + c.feed + "'");
    if (want.ok) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, want.text + "\n");
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, want.text + "\n");
    }
  }
}

// The raw digits give back the very double of the model.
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
  EXPECT_EQ(cli::FormatRaw(9.858), "9.8580000000000005");
  EXPECT_EQ(cli::FormatRaw(12.0), "12");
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
  };
  for (const auto& args : cases) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1] << ": " << run.out;
    EXPECT_NE(run.err, "");
  }
  // A spur gear's helix angle may be left out; helical gears need it (above).
  EXPECT_EQ(RunProgram({"--gear", "spur", "--variant", "33", "--teeth", "40", "--module", "3",
                        "--feed", "-1.5"})
                .out,
            "9.858 мм\n");
}

TEST(Program, HelpAndVersion) {
  const ProgramRun help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--batch"), std::string::npos);
  const ProgramRun version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "hobcalc-cli " HOBCALC_VERSION "\n");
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
    EXPECT_EQ(with("-1,5").out, "9,858 мм\n");
    EXPECT_EQ(with("-1.5").err, std::string(calc::InputErrorText) + "\n");
  }
  std::filesystem::remove_all(dir);
  if (!built) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8";
}
