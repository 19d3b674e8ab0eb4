// The language of the output: chosen by --lang or the environment, it changes the results and
// the aligned text only; messages, help and the data formats are the same in every language.
#include "cli/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "presentation/tests/cyrillic.h"
#include "run_program.h"

using presentation::Language;

namespace {

using Env = std::map<std::string, std::string>;

// The output with what the user typed taken out: every argument, and the value of an
// --option=value, wherever a message quotes it (a file name among them).
std::string WithoutTyped(std::string text, const std::vector<std::string>& args) {
  std::vector<std::string> typed = args;
  for (const std::string& arg : args)
    if (const size_t eq = arg.find('='); eq != std::string::npos)
      typed.push_back(arg.substr(eq + 1));
  for (const std::string& t : typed)
    for (size_t at; !t.empty() && (at = text.find(t)) != std::string::npos;)
      text.erase(at, t.size());
  return text;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// LANG alone, the decimal separator kept a point whatever locales the system has.
Env Lang(const char* lang) {
  return {{"LC_ALL", ""}, {"LC_NUMERIC", "C"}, {"LANG", lang}};
}

const std::vector<std::string> kSpur33 = {"-g", "spur", "-v", "33", "-z", "40", "-m", "3"};
const std::vector<std::string> kHelical = {"-g", "helical", "-z", "40", "-b", "15", "-m", "3"};
const std::vector<std::string> kTime = {"--face-width",   "30", "--overrun",       "5",
                                        "--starts",       "1",  "--cutting-speed", "60",
                                        "--hob-diameter", "80"};

}  // namespace

TEST(Language, FromTheOptionAndTheEnvironment) {
  EXPECT_EQ(cli::ParseLanguage("ru"), Language::Russian);
  EXPECT_EQ(cli::ParseLanguage("en"), Language::English);
  for (const char* name : {"RU", "ru_RU", "", "de"})
    EXPECT_EQ(cli::ParseLanguage(name), std::nullopt);

  const struct {
    Env env;
    Language want;
  } cases[] = {
      {{}, Language::English},
      {{{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
      {{{"LANG", "ru"}}, Language::Russian},
      {{{"LANG", "en_US.UTF-8"}}, Language::English},
      {{{"LANG", "C.UTF-8"}}, Language::English},
      {{{"LANG", "uk_UA.UTF-8"}}, Language::English},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, Language::English},  // LC_ALL before LANG
      {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, Language::Russian},   // set but empty
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::Russian},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, Language::English},
      {{{"LANGUAGE", "ru:en"}, {"LC_ALL", "en_US.UTF-8"}}, Language::Russian},
      {{{"LANGUAGE", "de:ru"}, {"LANG", "ru_RU.UTF-8"}}, Language::English},  // the first decides
  };
  for (const auto& c : cases) {
    std::string trace;
    for (const auto& [name, value] : c.env) trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(cli::EnvironmentLanguage([&](const char* name) -> const char* {
                const auto it = c.env.find(name);
                return it == c.env.end() ? nullptr : it->second.c_str();
              }),
              c.want);
  }

  // The program: --lang before the environment; an unknown value is a usage error.
  const std::vector<std::string> single = Join(kSpur33, {"-s", "-1.5"});
  const struct {
    std::vector<std::string> args;
    Env env;
    std::string out;
  } runs[] = {
      {single, {}, "9.858 mm\n"},
      {single, Lang("ru_RU.UTF-8"), "9.858 мм\n"},
      {Join(single, {"--lang", "en"}), {{"LANGUAGE", "ru"}}, "9.858 mm\n"},
      {Join(single, {"--lang=ru"}), {{"LC_ALL", "en_US.UTF-8"}}, "9.858 мм\n"},
  };
  for (const auto& r : runs) {
    const ProgramRun run = RunProgram(r.args, "", r.env);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, r.out);
  }
  const ProgramRun bad = RunProgram(Join(single, {"--lang", "de"}));
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')), "hobcalc-cli: --lang: 'de' is not ru or en");
}

// In English no Cyrillic character reaches the user, on either stream, but what the user typed
// and file names: results with and without the time, faults, input and usage errors, the
// aligned text of --all and --sweep with faults in it, the help. The same table in Russian does
// hold Cyrillic, so the check sees it.
TEST(Language, EnglishOutputHoldsNoCyrillic) {
  const std::vector<std::vector<std::string>> commands = {
      Join(kSpur33, {"-s", "-1.5"}),
      Join(kSpur33, {"-s", "-1.5", "--raw"}),
      Join(Join(kHelical, {"-v", "22", "-s", "1.5"}), kTime),
      Join(kSpur33, {"-s", "-1.5", "--face-width", "30", "--overrun", "5", "--starts", "1",
                     "--hob-speed=1e-300"}),                 // a time without minutes and seconds
      Join(Join(kHelical, {"-v", "22", "-s", "0"}), kTime),  // Los and L, no time at S = 0
      Join(Join(kHelical, {"-v", "22", "-s", "1.5"}),
           {"--face-width", "30", "--overrun", "-1", "--starts", "1", "--hob-speed", "200"}),
      {"-g", "spur", "-v", "11", "-z", "0", "-m", "4", "-s", "1"},  // division by zero
      Join(kSpur33, {"--feed=1,5мм"}),                              // typed Cyrillic, quoted
      Join(kSpur33, {"-s", "1", "-b", "пятнадцать"}),
      {"-g", "конус", "-v", "1", "-z", "40", "-m", "3", "-s", "1"},
      {"--batch", "детали.csv"},  // a file name in the message
      Join(Join(kHelical, {"--all", "-s", "-2"}), kTime),
      {"--all", "-g", "spur", "-z", "0", "-m", "4", "-s", "1"},  // faults in the los column
      Join(Join(kHelical, {"--sweep", "-1:1:0.5"}), kTime),
      {"--sweep", "-1:1:0.5", "-g", "helical", "-z", "0", "-b", "15", "-m", "3"},
      {"--sweep", "0:1e400:5e399", "-g", "spur", "-z", "30", "-m", "4"},
      // The operation with both cuts, its notes and a cost in the default currency.
      Join(Join(kHelical, {"-v", "22", "-s", "1.5"}),
           Join(kTime, {"--blanks", "1", "--finishing-feed", "1", "--finishing-hob-speed", "200",
                        "--machine-rate", "60", "--radial-feed", "0.5"})),
      {"--help"},
  };
  for (const auto& args : commands) {
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const struct {
      std::vector<std::string> args;
      Env env;
    } runs[] = {{args, Lang("en_US.UTF-8")},
                {args, {}},
                {Join(args, {"--lang", "en"}), {{"LANGUAGE", "ru"}}}};
    for (const auto& r : runs) {
      const ProgramRun run = RunProgram(r.args, "", r.env);
      ASSERT_FALSE(run.out.empty() && run.err.empty());
      EXPECT_EQ(FirstCyrillic(WithoutTyped(run.out, r.args)), 0u) << run.out;
      EXPECT_EQ(FirstCyrillic(WithoutTyped(run.err, r.args)), 0u) << run.err;
    }
  }
  const ProgramRun russian = RunProgram(commands[2], "", {{"LANGUAGE", "ru"}});
  EXPECT_NE(FirstCyrillic(WithoutTyped(russian.out, commands[2])), 0u) << russian.out;
}

// CSV, TSV, JSON and the batch write the same bytes whatever the language, raw or not.
TEST(Language, DataFormatsTheSameInEveryLanguage) {
  const std::string batch =
      "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,hob_speed\n"
      "helical,22,40,15,3,1.5,30,5,1,200\n"
      "spur,11,0,0,4,1,30,5,1,200\n"
      "helical,1,40,15,3,1.5,,5,1,200\n"
      "spur,33,40,0,3,x,30,5,1,200\n"
      "helical,6,40,15,3,0,30,5,1,200\n";
  std::vector<std::vector<std::string>> commands = {{"--batch", "-"}, {"--batch", "-", "--raw"}};
  for (const char* format : {"csv", "tsv", "json"}) {
    commands.push_back(Join(Join(kHelical, {"--all", "-s", "-2", "--format", format}), kTime));
    commands.push_back(
        {"--all", "-g", "spur", "-z", "0", "-m", "4", "-s", "1", "--format", format});
    commands.push_back(
        Join(Join(kHelical, {"--sweep", "-1:1:0.5", "--format", format, "--raw"}), kTime));
    commands.push_back({"--sweep", "0:1e400:5e399", "-g", "helical", "-z", "0", "-b", "15", "-m",
                        "3", "--format", format});
  }
  for (const auto& args : commands) {
    std::string trace;
    for (const std::string& a : args) trace += a + " ";
    SCOPED_TRACE(trace);
    const ProgramRun english = RunProgram(args, batch);
    ASSERT_FALSE(english.out.empty());
    const struct {
      std::vector<std::string> args;
      Env env;
    } runs[] = {{args, Lang("ru_RU.UTF-8")},
                {args, {{"LANGUAGE", "ru"}}},
                {Join(args, {"--lang", "ru"}), {}},
                {Join(args, {"--lang", "en"}), {{"LANGUAGE", "ru"}}}};
    for (const auto& r : runs) {
      const ProgramRun run = RunProgram(r.args, batch, r.env);
      EXPECT_EQ(run.status, english.status);
      EXPECT_EQ(run.out, english.out);
      EXPECT_EQ(run.err, english.err);
    }
  }
}
