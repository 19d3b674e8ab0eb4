// The parts window at 100,000 parts on SQLite: its first paint (opening the library, reading
// the list's columns, laying the table out and painting it) beside the sqlite3 program running
// the same list query and handing its rows over a pipe, and one keystroke of search (folding,
// filtering, the table's reset and its repaint) beside sqlite3 running the same search as LIKE
// over the four columns, which returns the same rows for an ASCII text. sqlite3 runs as a child
// process, started and read to its end in each iteration. A keystroke is also held against one
// frame at 60 Hz (16 ms). Wall time; a ratio table of medians closes the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_table.h"
#include "storage/library.h"
#include "storage/part_list.h"
#include "ui/parts/PartListModel.h"
#include "ui/parts/PartsWindow.h"

extern char** environ;

namespace {

constexpr size_t kParts = 100000;
constexpr double kFrameMs = 16.0;

std::string g_file;  // the library of kParts parts

// The window's host: the main window's part is not measured.
class Host final : public PartsHost {
 public:
  calc::TCalcRequest PartRequest() const override { return {}; }
  void ShowPartRequest(const calc::TCalcRequest&) override {}
  OperationTexts PartOperation() const override { return {}; }
  void ShowPartOperation(const OperationTexts&) override {}
};
Host g_host;

// Parts as a planning office's: designations, names, materials and machines in both scripts
// (the Cyrillic ones written as escapes: the sources hold no Cyrillic outside the texts' library).
void MakeLibrary(const std::string& path) {
  const char* materials[] = {"\u0421\u0442\u0430\u043b\u044c 40\u0425", "steel 18CrNiMo7-6",
                             "\u0421\u0442\u0430\u043b\u044c 20\u0425\u041d3\u0410", "42CrMo4"};
  const char* machines[] = {"5\u041a324", "Pfauter P 400", "53\u041050", "Liebherr LC 300"};
  const char* names[] = {
      "\u0428\u0435\u0441\u0442\u0435\u0440\u043d\u044f", "Pinion",
      "\u041a\u043e\u043b\u0435\u0441\u043e \u0437\u0443\u0431\u0447\u0430\u0442\u043e\u0435",
      "Gear wheel"};
  storage::Contents contents;
  contents.parts.resize(kParts);
  char designation[32];
  for (size_t i = 0; i < kParts; ++i) {
    std::snprintf(designation, sizeof designation, "%s-%06zu", i % 2 ? "\u0414\u0422" : "PT",
                  i + 1);
    storage::Part& p = contents.parts[i];
    p.designation = designation;
    p.name = std::string(names[i % 4]) + " " + std::to_string(i % 977);
    p.material = materials[i % 4];
    p.machine = machines[(i / 4) % 4];
    p.inputs = {{"gear", i % 2 ? "helical" : "spur"},
                {"variant", std::to_string(1 + i % 8)},
                {"teeth", std::to_string(20 + i % 80)},
                {"helix", i % 2 ? "15°30'" : "0"},
                {"module", std::to_string(1 + i % 8)},
                {"feed", "-1,5"},
                {"face_width", "30"},
                {"overrun", "5"}};
    p.pieceTime = 1.0 + static_cast<double>(i % 1000) / 100.0;
  }
  storage::OpenOptions options;
  options.create = true;
  storage::Library::Open(storage::ParseLocation(path), options)->Import(contents);
}

// Runs sqlite3 on the library with one statement and reads its output to the end; the bytes
// read, or -1 when it failed.
long RunSqlite3(const std::string& sql) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "sqlite3", readonly = "-readonly";
  char* const argv[] = {program.data(), readonly.data(), g_file.data(),
                        const_cast<char*>(sql.c_str()), nullptr};
  pid_t child = 0;
  const int failed = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  long bytes = 0;
  char buffer[1 << 16];
  for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;) bytes += n;
  close(out[0]);
  if (failed) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bytes : -1;
}

// The search's LIKE over the four columns, with the list's columns and order.
std::string SearchQuery(const std::string& text) {
  std::string list = storage::PartListQuery(storage::Location::Kind::File);
  const std::string order = " ORDER BY designation";
  list.erase(list.size() - order.size());
  const std::string like = " LIKE '%" + text + "%'";
  return list + " WHERE designation" + like + " OR name" + like + " OR material" + like +
         " OR machine" + like + order;
}

void BM_FirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<PartsWindow>(g_host, storage::ParseLocation(g_file));
    window->show();
    window->repaint();  // the window and its table, painted now
    QApplication::processEvents();
    benchmark::DoNotOptimize(window->Model->rowCount());
    state.PauseTiming();
    if (window->Model->TotalCount() != static_cast<int>(kParts))
      state.SkipWithError("the list is not whole");
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_Sqlite3List(benchmark::State& state) {
  const std::string sql = storage::PartListQuery(storage::Location::Kind::File);
  for (auto _ : state)
    if (RunSqlite3(sql) <= 0) state.SkipWithError("sqlite3 did not run");
}

// Texts neither of which holds the other, so that every keystroke searches all the rows.
const char* const kSearches[] = {"7", "8"};

void BM_SearchKeystroke(benchmark::State& state) {
  PartsWindow window(g_host, storage::ParseLocation(g_file));
  window.show();
  window.repaint();
  size_t n = 0;
  double ms = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    window.edtSearch->setText(QString::fromLatin1(kSearches[n++ % 2]));
    window.Table->viewport()->repaint();
    ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(window.Model->rowCount());
  }
  state.counters["ms"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

void BM_Sqlite3Search(benchmark::State& state) {
  size_t n = 0;
  for (auto _ : state)
    if (RunSqlite3(SearchQuery(kSearches[n++ % 2])) <= 0) state.SkipWithError("no sqlite3");
}

// One frame at 60 Hz, as a figure for the ratio table.
void BM_OneFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kFrameMs);
  state.counters["ms"] = kFrameMs;
}

BENCHMARK(BM_FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sqlite3List)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Sqlite3Search)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OneFrame)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::string folder = (std::filesystem::temp_directory_path() / "bench_parts_XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  g_file = folder + "/parts.sqlite";
  MakeLibrary(g_file);

  std::vector<char*> args = bench::WithDefaults(argc, argv, 5);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  const int unrecognized = benchmark::ReportUnrecognizedArguments(count, args.data());
  if (!unrecognized) {
    benchmark::AddCustomContext("parts", std::to_string(kParts));
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable({
        {"first paint at 100,000 parts / sqlite3 list query", "BM_FirstPaint", "", "BM_Sqlite3List",
         "", 1.5},
        {"one keystroke of search / sqlite3 LIKE query", "BM_SearchKeystroke", "",
         "BM_Sqlite3Search", "", 1.5},
        {"one keystroke of search / one frame (16 ms)", "BM_SearchKeystroke", "ms", "BM_OneFrame",
         "ms", 1.0},
    });
  }
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return unrecognized ? 1 : 0;
}
