// Importing 100,000 batch rows into a new SQLite library with hobcalc-cli --import, against
// sqlite3's own .import into a new database: each a whole child process, timed from start to
// exit, and each database checked afterwards to hold every row. A ratio table of medians of
// interleaved repetitions closes the output.
//
// The baseline of the goal imports the same CSV into a table of its columns with the library's
// primary key, the designation. Two rows for information: the same rows as the library stores
// them (its part table's columns, the inputs as one JSON text, the same key), which is the same
// bytes written without the library's work; and a plain table that .import makes itself, without
// a key.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_table.h"

extern char** environ;

namespace {

constexpr int kRows = 100000;
std::string g_work;       // the CSVs and the databases made from them
std::string g_csv;        // the batch's columns with a designation
std::string g_storedCsv;  // the same rows in the library's part columns

// The batch's columns of row i, in the order of the header below.
struct Row {
  std::string designation, name, material, machine, gear, variant, teeth, helix, module, feed,
      faceWidth, overrun, starts, hobSpeed;
};
Row MakeRow(int i) {
  const bool helical = i % 2;
  Row r;
  r.designation = "D" + std::to_string(100000 + i);
  r.name = "Gear " + std::to_string(i);
  r.material = "40X";
  r.machine = "M" + std::to_string(i % 20);
  r.gear = helical ? "helical" : "spur";
  r.variant = std::to_string(helical ? 21 + i % 4 : 11 + i % 4);
  r.teeth = std::to_string(20 + i % 80);
  r.helix = helical ? "15" : "0";
  r.module = std::to_string(1 + i % 8);
  r.feed = "1.5";
  r.faceWidth = std::to_string(20 + i % 30);
  r.overrun = "5";
  r.starts = "1";
  r.hobSpeed = "160";
  return r;
}

constexpr const char* kBatchColumns =
    "designation,name,material,machine,gear,variant,teeth,helix,module,feed,face_width,overrun,"
    "starts,hob_speed";

// As a planning office's export would have them.
void WriteCsv(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << kBatchColumns << '\n';
  for (int i = 0; i < kRows; ++i) {
    const Row r = MakeRow(i);
    out << r.designation << ',' << r.name << ',' << r.material << ',' << r.machine << ',' << r.gear
        << ',' << r.variant << ',' << r.teeth << ',' << r.helix << ',' << r.module << ',' << r.feed
        << ',' << r.faceWidth << ',' << r.overrun << ',' << r.starts << ',' << r.hobSpeed << '\n';
  }
}

// The same rows as the library's part table holds them: the inputs as one JSON object with its
// keys in byte order (its quotes doubled for the CSV), no blank diameter, piece time or
// signature, and a stamp. No header: the table is made first.
void WriteStoredCsv(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < kRows; ++i) {
    const Row r = MakeRow(i);
    auto pair = [&](const char* key, const std::string& value, bool last = false) {
      out << "\"\"" << key << "\"\":\"\"" << value << "\"\"" << (last ? "" : ",");
    };
    out << r.designation << ',' << r.name << ',' << r.material << ',' << r.machine << ",,\"{";
    pair("face_width", r.faceWidth);
    pair("feed", r.feed);
    pair("gear", r.gear);
    pair("helix", r.helix);
    pair("hob_speed", r.hobSpeed);
    pair("module", r.module);
    pair("overrun", r.overrun);
    pair("starts", r.starts);
    pair("teeth", r.teeth);
    pair("variant", r.variant, true);
    out << "}\",,,,,,,,planner,2026-01-05T12:00:00Z,1\n";
  }
}

// Runs a program to its end, its output to out (discarded without), standard error to the
// benchmark's own; false when it failed.
bool Run(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipe[2] = {-1, -1};
  if (out && ::pipe(pipe) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) {
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addclose(&actions, pipe[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (out) {
    close(pipe[1]);
    char buffer[256];
    for (ssize_t got; (got = read(pipe[0], buffer, sizeof buffer)) > 0;)
      out->append(buffer, static_cast<size_t>(got));
    close(pipe[0]);
  }
  if (error != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether a table holds every row, asked of the sqlite3 program.
bool HoldsEveryRow(const std::string& database, const std::string& table) {
  std::string count;
  return Run({SQLITE3, "-readonly", database, "SELECT count(*) FROM " + table}, &count) &&
         count == std::to_string(kRows) + "\n";
}

void Import(benchmark::State& state, const std::vector<std::string>& args,
            const std::string& database, const std::string& table) {
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(database + suffix);
    state.ResumeTiming();
    if (!Run(args)) {
      state.SkipWithError("the import failed");
      return;
    }
  }
  if (!HoldsEveryRow(database, table)) {
    state.SkipWithError("the database does not hold every row");
    return;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportHobcalc(benchmark::State& state) {
  const std::string database = g_work + "/library.sqlite";
  Import(state, {HOBCALC_CLI, "--library", database, "--import", g_csv}, database, "part");
}

// The same CSV into a table of its columns, as .import would make it, keyed by the designation.
void BM_ImportSqlite3Keyed(benchmark::State& state) {
  const std::string database = g_work + "/keyed.sqlite";
  std::string table = "CREATE TABLE parts (";
  std::string columns = kBatchColumns;
  for (size_t start = 0; start <= columns.size();) {
    const size_t end = std::min(columns.find(',', start), columns.size());
    table += (start ? ", " : "") + columns.substr(start, end - start) + " TEXT" +
             (start ? "" : " PRIMARY KEY");
    start = end + 1;
  }
  table += ")";
  Import(state, {SQLITE3, database, table, ".import --csv --skip 1 " + g_csv + " parts"}, database,
         "parts");
}

// The rows as the library stores them, into its part table's columns and key.
void BM_ImportSqlite3Stored(benchmark::State& state) {
  const std::string database = g_work + "/stored.sqlite";
  const std::string table =
      "CREATE TABLE part (designation TEXT PRIMARY KEY, name TEXT NOT NULL, "
      "material TEXT NOT NULL, machine TEXT, blank_diameter TEXT NOT NULL, inputs TEXT NOT NULL, "
      "piece_time DOUBLE PRECISION, prepared_by TEXT NOT NULL, prepared_on TEXT NOT NULL, "
      "checked_by TEXT NOT NULL, checked_on TEXT NOT NULL, approved_by TEXT NOT NULL, "
      "approved_on TEXT NOT NULL, changed_by TEXT NOT NULL, changed_at TEXT NOT NULL, "
      "version BIGINT NOT NULL)";
  Import(state, {SQLITE3, database, table, ".import --csv " + g_storedCsv + " part"}, database,
         "part");
}

// The same CSV into the plain table that .import makes from the header.
void BM_ImportSqlite3Plain(benchmark::State& state) {
  const std::string database = g_work + "/plain.sqlite";
  Import(state, {SQLITE3, database, ".import --csv " + g_csv + " parts"}, database, "parts");
}

BENCHMARK(BM_ImportHobcalc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImportSqlite3Keyed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImportSqlite3Stored)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImportSqlite3Plain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::string work = (std::filesystem::temp_directory_path() / "bench_library_XXXXXX").string();
  if (!mkdtemp(work.data())) return 1;
  g_work = work;
  g_csv = g_work + "/parts.csv";
  g_storedCsv = g_work + "/stored.csv";
  WriteCsv(g_csv);
  WriteStoredCsv(g_storedCsv);

  std::vector<char*> args = bench::WithDefaults(argc, argv, 7);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  benchmark::AddCustomContext("rows", std::to_string(kRows));
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"import of 100,000 rows: hobcalc-cli / sqlite3, same key", "BM_ImportHobcalc", "",
       "BM_ImportSqlite3Keyed", "", 2.0},
      {"  / sqlite3 .import of the rows as stored", "BM_ImportHobcalc", "",
       "BM_ImportSqlite3Stored", "", 0},
      {"  / sqlite3 .import into a plain table, no key", "BM_ImportHobcalc", "",
       "BM_ImportSqlite3Plain", "", 0},
  });
  benchmark::Shutdown();
  std::filesystem::remove_all(g_work);
  return 0;
}
