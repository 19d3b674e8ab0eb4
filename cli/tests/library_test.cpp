// hobcalc-cli's library commands end to end: what --import saves, --list, --show and --export
// give back, and the faults' exit statuses and messages.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "run_program.h"

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Library : public testing::Test {
 protected:
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs hobcalc-cli on a library of the scratch folder.
  ProgramRun Cli(const std::string& library, std::vector<std::string> args,
                 const std::string& input = "") {
    args.insert(args.begin(), {"--library", library});
    return RunProgram(args, input, {{"LANGUAGE", "en"}, {"XDG_CONFIG_HOME", File("config")}});
  }

  std::filesystem::path folder_ = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hobcalc-cli-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
};

// A CSV's parts come back from --list and --show as they were typed; --show's CSV and --export's
// file import into another library and give the same parts again.
TEST_F(Library, ImportedPartsComeBackAsTyped) {
  const std::string csv =
      "designation;name;material;machine;gear;variant;teeth;helix;module;feed;face_width;"
      "operation.handling_time\n"
      "\"Ш-12; \"\"A\"\"\";\"Колесо, 2\";40Х;5К324;helical;22;40;15;3;\"1,50\";30;0,8\n"
      "A-1;Gear;;;spur;11;20;;2;-1;;\n";
  const std::string lib = File("parts.sqlite");
  ProgramRun run = Cli(lib, {"--import", "-"}, csv);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "imported: 2 parts, 0 hobs, 0 machines\n");
  // Imported again: updated, not doubled.
  ASSERT_EQ(Cli(lib, {"--import", "-"}, csv).status, 0);

  run = Cli(lib, {"--list", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string header, first, second, more;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, more));
  EXPECT_EQ(header,
            "designation,name,material,machine,gear,teeth,module,helix,variant,piece_time,"
            "changed_at,changed_by");
  EXPECT_EQ(first.substr(0, first.find(",,2")), "A-1,Gear,,,spur,20,2,,11");
  EXPECT_EQ(second.substr(0, second.find(",,20")),
            "\"Ш-12; \"\"A\"\"\",\"Колесо, 2\",40Х,5К324,helical,40,3,15,22");

  run = Cli(lib, {"--show", "Ш-12; \"A\"", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string shown = run.out;
  EXPECT_NE(shown.find("gear,variant,teeth,helix,module,feed,face_width"), std::string::npos);
  EXPECT_NE(shown.find("helical,22,40,15,3,\"1,50\",30"), std::string::npos) << shown;
  const std::string copy = File("copy.sqlite");
  ASSERT_EQ(Cli(copy, {"--import", "-"}, shown).status, 0);
  EXPECT_EQ(Cli(copy, {"--show", "Ш-12; \"A\"", "--format", "csv"}).out, shown);

  ASSERT_EQ(Cli(lib, {"--export", File("parts.json")}).status, 0);
  const std::string exported = Slurp(File("parts.json"));
  EXPECT_EQ(exported.find("{\n  \"format\": \"hobcalc-library\",\n  \"version\": 1,"), 0u);
  const std::string other = File("other.sqlite");
  run = Cli(other, {"--import", File("parts.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "imported: 2 parts, 0 hobs, 1 machines\n");
  const ProgramRun json = Cli(lib, {"--show", "Ш-12; \"A\"", "--format", "json"});
  EXPECT_NE(json.out.find("\"operation.handling_time\": \"0,8\""), std::string::npos) << json.out;
  // The same part, but for the time of the import that stamped it.
  auto unstamped = [](std::string text) {
    const size_t at = text.find("\"changed_at\"");
    return at == std::string::npos ? text : text.erase(at, text.find('\n', at) - at);
  };
  EXPECT_EQ(unstamped(Cli(other, {"--show", "Ш-12; \"A\"", "--format", "json"}).out),
            unstamped(json.out));
}

// An import is refused whole, with the row at fault, and the library is left as it was.
TEST_F(Library, ImportRefusalsNameTheRow) {
  const std::string lib = File("parts.sqlite");
  ASSERT_EQ(Cli(lib, {"--import", "-"}, "designation,gear\nKEEP,spur\n").status, 0);
  struct Case {
    std::string csv;
    std::string message;
  };
  const Case cases[] = {
      {"name,gear\nX,spur\n", "-: the header has no 'designation' column"},
      {"designation,gear,Gear\nX,spur,spur\n", "-: the header has two 'gear' columns"},
      {"designation,gear\nX,spur\n,helical\n", "part row 3: the field designation is empty"},
      {"designation,name\nX,y\nY," + std::string(32768, 'n') + "\n",
       "part row 3: the field name is longer than 32767 characters"},
      {"designation,name\nX,\"unclosed\n", "-: row 2: not a valid CSV record"},
      {"{\"format\": \"hobcalc-library\", \"version\": 9}",
       "the interchange file cannot be read: version: 9 is newer than 1"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Cli(lib, {"--import", "-"}, c.csv);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, "hobcalc-cli: " + c.message + "\n");
  }
  const ProgramRun list = Cli(lib, {"--list", "--format", "csv"});
  EXPECT_EQ(list.out.find("KEEP,"), list.out.find('\n') + 1);
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2);
}

// Faults of the library exit 1 with their message: a missing file (and the offer), a locked
// one, a newer one (read, but not written), a corrupt one, and a server that cannot be reached,
// whose connection string is never shown with its password.
TEST_F(Library, FaultsExitOneWithTheirMessage) {
  const std::string lib = File("parts.sqlite");
  ProgramRun run = Cli(lib, {"--list"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "hobcalc-cli: the library file " + lib + " does not exist; --import creates it\n");
  EXPECT_FALSE(std::filesystem::exists(lib));
  ASSERT_EQ(Cli(lib, {"--import", "-"}, "designation\nKEEP\n").status, 0);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(lib.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; DELETE FROM part", nullptr, nullptr, nullptr),
            SQLITE_OK);
  run = Cli(lib, {"--import", "-"}, "designation\nNEW\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "hobcalc-cli: the library " + lib + " is locked by another program; try again later\n");
  sqlite3_exec(holder, "ROLLBACK; UPDATE schema_version SET version = 99", nullptr, nullptr,
               nullptr);
  sqlite3_close(holder);

  const std::string newer = "hobcalc-cli: the library " + lib +
                            " was written by a newer version of the program and is open "
                            "read-only\n";
  run = Cli(lib, {"--list", "--format", "csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, newer);
  EXPECT_NE(run.out.find("KEEP"), std::string::npos);
  run = Cli(lib, {"--import", "-"}, "designation\nNEW\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, newer + newer);

  const std::string bad = File("bad.sqlite");
  std::ofstream(bad) << "designation,gear\n";
  run = Cli(bad, {"--import", "-"}, "designation\nNEW\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "hobcalc-cli: " + bad + " is not a parts library or is damaged; it is left as it is\n");
  EXPECT_EQ(Slurp(bad), "designation,gear\n");

  run = Cli("postgresql://planner:s3cret@/parts?host=" + File("nowhere") + "&connect_timeout=1",
            {"--list"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("s3cret"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("libpq's password file"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("cannot reach the database server: postgresql://planner@/parts"),
            std::string::npos)
      << run.err;
}

// Splits a program's output into its lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --part calculates a saved part as the single calculation of the options its texts stand for
// does: the same output and exit status, a refused text with the same message. The windows keep
// the roughing cut's texts under the operation's names, and the hob diameter whatever the speed.
// Where the single calculation's options would be a usage error (exit 2), the part's fault exits
// 1 with the same message.
TEST_F(Library, PartCalculatesAsTheSingleCalculation) {
  const std::string lib = File("parts.sqlite");
  const std::string csv =
      "designation,gear,variant,teeth,helix,module,feed,face_width,overrun,starts,hob_speed,"
      "cutting_speed,hob_diameter,roughing_overrun,roughing_hob_speed,handling_time,setup_time,"
      "batch_size\n"
      "SPUR,spur,11,20,,2,-1,,,,,,,,,,,\n"
      "TIMED,helical,22,40,15,3,1.5,30,5,1,160,,,,,,,\n"
      "WINDOW,helical,22,40,15,3,1.5,30,,1,,,80,5,160,,,\n"
      "CUTTING,helical,22,40,15,3,1.5,30,5,1,,60,80,,,,,\n"
      "OPERATION,helical,22,40,15,3,1.5,30,5,1,160,,,,,0.8,30,100\n"
      "REFUSED,spur,11,x,,2,-1,,,,,,,,,,,\n"
      "NOT-OFFERED,spur,99,20,,2,-1,,,,,,,,,,,\n";
  ASSERT_EQ(Cli(lib, {"--import", "-"}, csv).status, 0);
  struct Case {
    std::string designation;
    std::vector<std::string> options, output;
  };
  const std::vector<std::string> helical = {"-g", "helical", "-v", "22", "-z", "40",
                                            "-b", "15",      "-m", "3",  "-s", "1.5"};
  auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
  };
  const std::vector<std::string> timed = with(
      helical, {"--face-width", "30", "--overrun", "5", "--starts", "1", "--hob-speed", "160"});
  const std::vector<std::string> operation =
      with(timed, {"--handling-time", "0.8", "--setup-time", "30", "--batch-size", "100"});
  const Case cases[] = {
      {"SPUR", {"-g", "spur", "-v", "11", "-z", "20", "-m", "2", "-s", "-1"}, {}},
      {"TIMED", timed, {"--raw"}},
      {"WINDOW", timed, {}},
      {"CUTTING",
       with(helical, {"--face-width", "30", "--overrun", "5", "--starts", "1", "--cutting-speed",
                      "60", "--hob-diameter", "80"}),
       {}},
      {"OPERATION", operation, {"--format", "json", "--lang", "ru"}},
      {"OPERATION", operation, {"--format", "csv"}},
      {"REFUSED", {"-g", "spur", "-v", "11", "-z", "x", "-m", "2", "-s", "-1"}, {}},
      {"NOT-OFFERED", {"-g", "spur", "-v", "99", "-z", "20", "-m", "2", "-s", "-1"}, {}},
  };
  for (const Case& c : cases) {
    const ProgramRun part = Cli(lib, with({"--part", c.designation}, c.output));
    const ProgramRun single = RunProgram(with(c.options, c.output), "", {{"LANGUAGE", "en"}});
    EXPECT_EQ(part.out, single.out) << c.designation;
    if (single.status == 2) {
      EXPECT_EQ(part.status, 1) << c.designation;
      EXPECT_EQ(part.err, single.err.substr(0, single.err.find('\n') + 1)) << c.designation;
    } else {
      EXPECT_EQ(part.status, single.status) << c.designation;
      EXPECT_EQ(part.err, single.err) << c.designation;
    }
  }
  const ProgramRun missing = Cli(lib, {"--part", "NONE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "hobcalc-cli: the library holds no NONE\n");
}

// An imported part keeps the Tpc (Tшт-к) that --part works out of its inputs, and --list shows
// it: a CSV row under the batch's columns or under the earlier names of the roughing cut's
// overtravel and speed, one read as the windows read it (a speed source, the finishing switch
// off), and an interchange file's part without one. A part whose
// inputs give none (the gear alone; one cut's time without the stack's p), or that --part
// refuses, keeps none; a file's own piece_time is kept.
TEST_F(Library, ImportedPartKeepsThePieceTimeOfPart) {
  // The operation's worked case: helical, variant 1, z 40, 15°30', m 2.5, two cuts, a stack
  // of two, the plunge, the rapids, the allowances, the set-up share and the cost.
  const std::string operation =
      "finishing_feed,finishing_cutting_speed,roughing_approach,roughing_return,"
      "finishing_approach,finishing_return,radial_feed,rapid_rate,blanks,spacer,handling_time,"
      "servicing_allowance,rest_allowance,setup_time,batch_size,hob_gashes,shift_length,"
      "axial_pitch,tool_life,sharpenings,hob_price,sharpening_cost,machine_rate\n";
  const std::string worked =
      "-1,80,20,20,20,20,0.5,2000,2,5,0.5,4,4,30,100,12,100,7.86,4,15,"
      "60000,3000,1800\n";
  const std::string batch =
      "designation,gear,teeth,helix,module,variant,feed,face_width,overrun,starts,hob_speed,"
      "cutting_speed,hob_diameter," +
      operation + "WORKED,helical,40,15:30,2.5,1,-2,30,5,1,,60,80," + worked +
      "TIMED,helical,40,15,3,22,1.5,30,5,1,160\n"
      "GEAR,spur,20,,2,11,-1\n"
      "REFUSED,helical,40,15:30,2.5,1,-2,30,5,1,,60,80," +
      "-1,80,20,20,20,20,0.5,2000,2,5,x,4,4,30,100,12,100,7.86,4,15,60000,3000,1800\n" +
      "BOTH,helical,40,15,3,22,1.5,30,5,1,160,60,80\n";
  const std::string windows =
      "designation,gear,teeth,helix,module,variant,feed,face_width,"
      "roughing_overrun,starts,roughing_cutting_speed,hob_diameter," +
      operation + "WINDOWS,helical,40,15:30,2.5,1,-2,30,5,1,60,80," + worked;
  // As the windows write the operation: the speed its source chooses, the finishing switch.
  const std::string read =
      "designation,gear,teeth,helix,module,variant,feed,face_width,overrun,starts,hob_speed,"
      "cutting_speed,hob_diameter,roughing_speed_source,finishing," +
      operation + "SOURCE,helical,40,15:30,2.5,1,-2,30,5,1,239,60,80,cutting_speed,," + worked +
      "NOFINISH,helical,40,15:30,2.5,1,-2,30,5,1,,60,80,,no," + worked;
  const std::string lib = File("parts.sqlite");
  ProgramRun run = Cli(lib, {"--import", "-"}, batch);
  ASSERT_EQ(run.status, 0) << run.err;
  run = Cli(lib, {"--import", "-"}, windows);
  ASSERT_EQ(run.status, 0) << run.err;
  run = Cli(lib, {"--import", "-"}, read);
  ASSERT_EQ(run.status, 0) << run.err;

  auto listed = [&](const std::string& library) {
    const ProgramRun list = Cli(library, {"--list", "--format", "json"});
    EXPECT_EQ(list.status, 0) << list.err;
    std::map<std::string, nlohmann::json> times;
    const nlohmann::json document = nlohmann::json::parse(list.out);
    for (const nlohmann::json& part : document["parts"])
      times[part["designation"]] = part["piece_time"];
    return times;
  };
  // --part's figure, null where it writes none or refuses the part.
  auto part = [&](const std::string& designation) {
    const ProgramRun one = Cli(lib, {"--part", designation, "--format", "json"});
    if (one.status != 0) return nlohmann::json();
    return nlohmann::json::parse(one.out)["piece_setup_time_min"];
  };
  std::map<std::string, nlohmann::json> times = listed(lib);
  ASSERT_TRUE(times["WORKED"].is_number()) << times["WORKED"];
  char shown4[32];
  std::snprintf(shown4, sizeof shown4, "%.4f", times["WORKED"].get<double>());
  EXPECT_STREQ(shown4, "10.5310");
  struct Case {
    std::string designation;
    bool none;
  };
  for (const Case& c : {Case{"WORKED", false}, Case{"WINDOWS", false}, Case{"TIMED", true},
                        Case{"GEAR", true}, Case{"REFUSED", true}, Case{"BOTH", true},
                        Case{"SOURCE", false}, Case{"NOFINISH", false}}) {
    EXPECT_EQ(times[c.designation].is_null(), c.none) << c.designation;
    EXPECT_EQ(times[c.designation], part(c.designation)) << c.designation;
  }
  EXPECT_EQ(times["WINDOWS"], times["WORKED"]);
  EXPECT_EQ(times["SOURCE"], times["WORKED"]);
  ASSERT_TRUE(times["NOFINISH"].is_number());
  EXPECT_LT(times["NOFINISH"].get<double>(), times["WORKED"].get<double>());
  // Saved under the batch's columns alone.
  const std::string shown = Cli(lib, {"--show", "WINDOWS", "--format", "json"}).out;
  EXPECT_NE(shown.find("\"overrun\": \"5\""), std::string::npos) << shown;
  for (const char* other : {"roughing_overrun", "roughing_cutting_speed"})
    EXPECT_EQ(shown.find(other), std::string::npos) << other;

  // An interchange file: a part without a piece_time gets --part's, one with it keeps its own.
  ASSERT_EQ(Cli(lib, {"--export", File("parts.json")}).status, 0);
  nlohmann::json document = nlohmann::json::parse(Slurp(File("parts.json")));
  for (nlohmann::json& p : document["parts"])
    p["piece_time"] = p["designation"] == "TIMED" ? nlohmann::json(1.25) : nlohmann::json();
  std::ofstream(File("cleared.json")) << document.dump();
  const std::string other = File("other.sqlite");
  run = Cli(other, {"--import", File("cleared.json")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, nlohmann::json> imported = listed(other);
  EXPECT_EQ(imported.at("WORKED"), times["WORKED"]);
  EXPECT_EQ(imported.at("TIMED"), 1.25);
  EXPECT_TRUE(imported.at("GEAR").is_null());
}

// --all-parts is the batch of the saved parts' rows, in the order of their designations, with
// the designation as the first column: row for row the output of --batch on the same rows, its
// refusals and its exit status included. A spur gear saved without a helix angle has 0, as a
// single calculation gives it.
TEST_F(Library, AllPartsMatchTheBatchOfTheSameRows) {
  const std::string header =
      "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,"
      "hob_speed";
  struct Row {
    std::string designation, saved, batch;
  };
  const Row rows[] = {
      {"A-1", "helical,22,40,15,3,1.5,30,5,1,160", "helical,22,40,15,3,1.5,30,5,1,160"},
      {"B-2", "spur,11,20,,2,-1,,,,", "spur,11,20,0,2,-1,,,,"},
      {"C-3", "spur,11,x,0,2,-1,,,,", "spur,11,x,0,2,-1,,,,"},
      {"D-4", "helical,22,40,15,3,\"1,5\",30,5,1,160", "helical,22,40,15,3,\"1,5\",30,5,1,160"},
      {"\"Ш-5, \"\"a\"\"\"", "spur,33,20,0,2,1.5,30,5,1,", "spur,33,20,0,2,1.5,30,5,1,"},
  };
  std::string batch = header + "\n", saved = "designation," + header + "\n";
  for (const Row& row : rows) {
    batch += row.batch + "\n";
    saved += row.designation + "," + row.saved + "\n";
  }
  const std::string lib = File("parts.sqlite");
  ASSERT_EQ(Cli(lib, {"--import", "-"}, saved).status, 0);
  const ProgramRun expected = RunProgram({"--batch", "-"}, batch);
  const ProgramRun all = Cli(lib, {"--all-parts"});
  EXPECT_EQ(all.status, expected.status);
  EXPECT_EQ(expected.status, 1);
  EXPECT_EQ(all.err, expected.err);
  const std::vector<std::string> want = Lines(expected.out), got = Lines(all.out);
  ASSERT_EQ(got.size(), std::size(rows) + 1) << all.out;
  ASSERT_EQ(want.size(), std::size(rows) + 1) << expected.out;
  EXPECT_EQ(got[0], "designation," + want[0]);
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(got[i + 1], rows[i].designation + "," + want[i + 1]);
  // Raw figures as --batch --raw writes them.
  EXPECT_EQ(Lines(Cli(lib, {"--all-parts", "--raw"}).out)[1],
            "A-1," + Lines(RunProgram({"--batch", "-", "--raw"}, batch).out)[1]);
}

// hobcalc-cli writes an imported CSV's rows as it reads them: killed with SIGKILL once it has
// written megabytes of them to the log, it leaves the library as it was before the import.
TEST_F(Library, KilledImportLeavesTheLibraryAsBefore) {
#ifdef HOBCALC_CLI_EMULATOR
  GTEST_SKIP() << "the program runs under an emulator";
#endif
  const std::string lib = File("parts.sqlite");
  ASSERT_EQ(Cli(lib, {"--import", "-"}, "designation,name\nKEEP-1,kept\nKEEP-2,kept\n").status, 0);
  const std::string before = Cli(lib, {"--list", "--format", "csv"}).out;
  {
    std::ofstream csv(File("many.csv"), std::ios::binary);
    csv << "designation,name,gear,variant,teeth,helix,module,feed\n";
    for (int i = 0; i < 400000; ++i)
      csv << 'P' << 1000000 + i << ",Gear " << i << ",helical,22,40,15,3,1.5\n";
    csv << "KEEP-1,changed,spur,11,20,,2,1\n";  // an update, rolled back too
  }
  std::vector<std::string> words = {HOBCALC_CLI, "--library", lib, "--import", File("many.csv")};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  const std::string wal = lib + "-wal";
  std::error_code error;
  bool written = false;
  for (int waited = 0; waited < 20000 && !written; ++waited) {
    const auto size = std::filesystem::file_size(wal, error);
    written = !error && size > (4u << 20);
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(written) << "the log never grew";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
  const std::string after = Cli(lib, {"--list", "--format", "csv"}).out;
  EXPECT_TRUE(after == before) << std::count(after.begin(), after.end(), '\n') - 1
                               << " parts listed after the kill";
}

}  // namespace
