// Importing 100,000 batch rows into a new SQLite library with hobcalc-cli --import, against
// sqlite3's own .import of the same CSV into a new database: each a whole child process, the
// same file, timed from start to exit. A ratio table of medians of interleaved repetitions
// closes the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_table.h"

extern char** environ;

namespace {

constexpr int kRows = 100000;
std::string g_work;  // the CSV and the libraries made from it
std::string g_csv;

// The batch's columns with a designation, as a planning office's export would have them.
void WriteCsv(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "designation,name,material,machine,gear,variant,teeth,helix,module,feed,face_width,"
         "overrun,starts,hob_speed\n";
  for (int i = 0; i < kRows; ++i) {
    const bool helical = i % 2;
    out << "D" << 100000 + i << ",Gear " << i << ",40X,M" << i % 20 << ','
        << (helical ? "helical" : "spur") << ',' << (helical ? 21 + i % 4 : 11 + i % 4) << ','
        << 20 + i % 80 << ',' << (helical ? 15 : 0) << ',' << 1 + i % 8 << ",1.5," << 20 + i % 30
        << ",5,1,160\n";
  }
}

// Runs a program to its end, its output discarded; false when it failed.
bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Import(benchmark::State& state, const std::vector<std::string>& args,
            const std::string& database) {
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
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportHobcalc(benchmark::State& state) {
  const std::string database = g_work + "/library.sqlite";
  Import(state, {HOBCALC_CLI, "--library", database, "--import", g_csv}, database);
}

void BM_ImportSqlite3(benchmark::State& state) {
  const std::string database = g_work + "/plain.sqlite";
  Import(state, {SQLITE3, database, ".import --csv " + g_csv + " parts"}, database);
}

BENCHMARK(BM_ImportHobcalc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImportSqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::string work = (std::filesystem::temp_directory_path() / "bench_library_XXXXXX").string();
  if (!mkdtemp(work.data())) return 1;
  g_work = work;
  g_csv = g_work + "/parts.csv";
  WriteCsv(g_csv);

  std::vector<char*> args = bench::WithDefaults(argc, argv, 7);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  benchmark::AddCustomContext("rows", std::to_string(kRows));
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"import of 100,000 batch rows: hobcalc-cli / sqlite3 .import", "BM_ImportHobcalc", "",
       "BM_ImportSqlite3", "", 2.0},
  });
  benchmark::Shutdown();
  std::filesystem::remove_all(g_work);
  return 0;
}
