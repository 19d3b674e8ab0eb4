// The machining time on the command line agrees with the calculation's own figures, in every
// mode, and its inputs follow the command line's rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/machining_time.h"
#include "cli/calculation.h"
#include "presentation/time_texts.h"
#include "run_program.h"

namespace {

// The data formats write the units of L and T_o as the windows do in Russian.
constexpr presentation::Language kUnits = presentation::Language::Russian;

// Teeth 40, helix 15 and module 3 are repeated as texts in Expected and in the RunCalculation
// calls, so a change here must be made there too. Variant and feed are left out because each test
// appends its own, or asks for --all or --sweep.
const std::vector<std::string> kHelical22 = {"-g", "helical", "-z", "40", "-b", "15", "-m", "3"};
// These values must match the numbers in Expected: 30, 5 and 1, and the pair 60 and 80 from which
// it derives the hob speed.
const std::vector<std::string> kTime = {"--face-width",   "30", "--overrun",       "5",
                                        "--starts",       "1",  "--cutting-speed", "60",
                                        "--hob-diameter", "80"};

// The first list is taken by value, so the shared constants stay unchanged and calls can be nested
// to add several groups of options.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The time the calculation gives for helical variant 22 with the inputs above and feed S.
calc::TMachiningTime Expected(double feed, int32_t variant = 22) {
  // The feed text "0" is only a placeholder: the next line sets the feed as a double, so callers
  // need not write it as text.
  calc::TPlungeInput in = calc::ConvertInputs("40", "15", "3", "0", '.');
  in.Feed = feed;
  in.VariantNo = variant;
  calc::TTimeInput time;
  time.FaceWidth = 30;
  time.Overrun = 5;
  time.Starts = 1;
  time.HobSpeed = calc::HobSpeedFromCuttingSpeed(60, 80);
  return calc::CalcMachiningTime(time, 40, feed, calc::CalcPlungeLength(calc::gtHelical, in));
}

}  // namespace

// One calculation's lines in the language of the run: Los, L and T_o with the units of the
// windows in that language.
TEST(TimeOptions, SingleCalculationPrintsStrokeAndTime) {
  const calc::TMachiningTime want = Expected(1.5);
  const double los = calc::CalcPlungeLength(calc::gtHelical, {40, 15, 3, 1.5, 22});
  for (const auto language : {presentation::Language::Russian, presentation::Language::English}) {
    const bool russian = language == presentation::Language::Russian;
    const ProgramRun run = RunProgram(
        Join(Join(kHelical22, {"-v", "22", "-s", "1.5"}), kTime), "",
        {{"LANG", russian ? "ru_RU.UTF-8" : "en_GB.UTF-8"}, {"LC_ALL", ""}, {"LC_NUMERIC", "C"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, calc::FormatResultText(los, '.', false) + (russian ? " мм" : " mm") +
                           "\nL = " + presentation::StrokeText(want.Stroke, '.', language) +
                           "\nT_o = " + presentation::TimeText(want.Time, '.', language) + " (" +
                           calc::FormatMinSecText(want.Time) + ")\n");
    if (russian) {  // as the window writes the result
      EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
                calc::RunCalculation(1, "40", "15", "3", "1.5", "22").Text);
    }
  }
  // --raw gives the very doubles.
  const ProgramRun raw =
      RunProgram(Join(Join(kHelical22, {"-v", "22", "-s", "1.5", "--raw"}), kTime));
  const size_t l = raw.out.find("L = "), t = raw.out.find("T_o = ");
  ASSERT_NE(t, std::string::npos) << raw.out;
  EXPECT_EQ(std::stod(raw.out.substr(l + 4)), want.Stroke);
  EXPECT_EQ(std::stod(raw.out.substr(t + 6)), want.Time);
  // The hob speed given directly gives the same time as the cutting speed that gives it.
  const std::string n0 = cli::FormatRaw(calc::HobSpeedFromCuttingSpeed(60, 80));
  const ProgramRun direct =
      RunProgram(Join(kHelical22, {"-v", "22", "-s", "1.5", "--raw", "--face-width", "30",
                                   "--overrun", "5", "--starts", "1", "--hob-speed", n0}));
  EXPECT_EQ(direct.out, raw.out);
}

// A time of 10^13 minutes or more has no minutes:seconds text, and then no brackets either.
TEST(TimeOptions, HugeTimeWithoutMinutesAndSeconds) {
  const ProgramRun run =
      RunProgram({"-g", "spur", "-v", "33", "-z", "40", "-b", "0", "-m", "3", "-s", "-1.5",
                  "--face-width", "30", "--overrun", "5", "--starts", "1", "--hob-speed=1e-300"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string last = run.out.substr(run.out.find("T_o = "));
  EXPECT_EQ(last, "T_o = 1.19621333333333E303 min\n");
}

TEST(TimeOptions, TablesGainStrokeAndTime) {
  const ProgramRun all =
      RunProgram(Join(Join(kHelical22, {"--all", "--feed=-2", "--format", "json"}), kTime));
  ASSERT_EQ(all.status, 0) << all.err;
  const nlohmann::json doc = nlohmann::json::parse(all.out);
  for (const nlohmann::json& row : doc["variants"]) {
    // Each row is checked against its own variant number, so the order of the rows does not
    // matter.
    const calc::TMachiningTime want = Expected(-2, row["variant"].get<int32_t>());
    EXPECT_EQ(row["stroke"].get<double>(), want.Stroke) << row["variant"];
    EXPECT_EQ(row["time_min"].get<double>(), want.Time) << row["variant"];
  }
  // The sweep: one stroke and one time column per variant; no time at S = 0.
  const ProgramRun sweep =
      RunProgram(Join(Join(kHelical22, {"--sweep", "0:1.5:1.5", "--format", "json"}), kTime));
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  const nlohmann::json rows = nlohmann::json::parse(sweep.out)["rows"];
  ASSERT_EQ(rows.size(), 2u);
  // Position 9 is the place of variant 22 among the columns. The range 0:1.5:1.5 gives the feeds 0
  // and 1.5, so row 0 is the one without a time.
  EXPECT_TRUE(rows[0]["time_min"][9].is_null());
  EXPECT_EQ(rows[1]["stroke"][9].get<double>(), Expected(1.5).Stroke);  // variant 22
  EXPECT_EQ(rows[1]["time_min"][9].get<double>(), Expected(1.5).Time);
}

// A batch with the optional columns writes stroke and time_min, empty where an input is
// missing or T_o is not defined; an unusable time input fails its row.
TEST(TimeOptions, BatchColumns) {
  const ProgramRun run = RunProgram(
      {"--batch", "-"},
      "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,cutting_speed,hob_diameter\n"
      "helical,22,40,15,3,1.5,30,5,1,60,80\n"
      "helical,22,40,15,3,1.5,,5,1,60,80\n"
      "helical,22,40,15,3,0,30,5,1,60,80\n"
      "helical,22,40,15,3,1.5,30,5,0,60,80\n");
  EXPECT_EQ(run.status, 1);
  const calc::TMachiningTime want = Expected(1.5);
  const std::string los = calc::RunCalculation(1, "40", "15", "3", "1.5", "22").Text;
  const calc::TMachiningTime atZero = Expected(0);
  EXPECT_EQ(run.out,
            "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,cutting_speed,"
            "hob_diameter,los,stroke,time_min,error,error_kind\n"
            "helical,22,40,15,3,1.5,30,5,1,60,80," +
                los + "," + presentation::StrokeText(want.Stroke, '.', kUnits) + "," +
                presentation::TimeText(want.Time, '.', kUnits) +
                ",,\n"
                "helical,22,40,15,3,1.5,,5,1,60,80," +
                los +
                ",,,,\n"
                "helical,22,40,15,3,0,30,5,1,60,80," +
                calc::RunCalculation(1, "40", "15", "3", "0", "22").Text + "," +
                presentation::StrokeText(atZero.Stroke, '.', kUnits) +
                ",,,\n"
                "helical,22,40,15,3,1.5,30,5,0,60,80,,,,starts: '0' is not a whole number >= 1,"
                "input\n");
}

TEST(TimeOptions, InputAndUsageErrors) {
  const std::vector<std::string> single = Join(kHelical22, {"-v", "22", "-s", "1.5"});
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line
  } cases[] = {
      {Join(single, {"--face-width", "30", "--overrun", "5", "--starts", "1"}), 2,
       "hobcalc-cli: --face-width needs --hob-speed, or --cutting-speed with --hob-diameter"},
      {Join(single, Join(kTime, {"--hob-speed", "200"})), 2, ""},
      {Join(single,
            {"--face-width", "30", "--overrun", "5", "--starts", "1", "--cutting-speed", "60"}),
       2, ""},
      {Join(single, {"--overrun", "5"}), 2, ""},
      {{"--batch", "-", "--starts", "1"}, 2, ""},
      {Join(single, {"--face-width", "30", "--overrun", "5", "--starts", "1", "--hob-speed", "0"}),
       1, "hobcalc-cli: --hob-speed: '0' is not a number > 0 with the decimal separator '.'"},
      {Join(single,
            {"--face-width", "1e400", "--overrun", "5", "--starts", "1", "--hob-speed", "240"}),
       1, "hobcalc-cli: --face-width: '1e400' is too large"},
      {Join(Join(kHelical22, {"-v", "22", "-s", "0"}), kTime), 1,
       "hobcalc-cli: --feed: the machining time is not defined for S = 0"},
      {Join(Join(kHelical22, {"--all", "-s", "0"}), kTime), 1,
       "hobcalc-cli: --feed: the machining time is not defined for S = 0"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    }
  }
}
