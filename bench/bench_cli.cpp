// Batch throughput of the command-line calculator on two generated 1,000,000-row CSV files,
// one with the machining time's columns and one without (bench/batch_floor.cpp has their rule),
// each side on the same number of threads:
//   one core   the batch pinned to one processor, where its reading thread calculates the
//              rows itself, against the floor program on the same processor: the input mapped,
//              one pass that splits the fields, whole numbers read inline, std::from_chars for
//              the decimals, the plain formula, Los, L and T_o by integer scaling, one write;
//              and, for information, against parsing with libcsv alone and with
//              RunCalculation on every row;
//   all cores  the batch as it runs by default against the pipelined floor on as many
//              threads: 1 MiB chunks converted by the threads as they take them from an atomic
//              counter, written in order by the main thread.
// Both floors are checked before timing to write the batch's bytes for every row it calculates.
// The peak memory of hobcalc-cli --batch run as a child on 10^5 and 10^7 rows of the timed mix.
// And --sweep in each format against a plain loop, the aligned text also over 1,000,000 feeds,
// past its store of texts, and its peak memory against its formula.
// The repetitions of all are interleaved in random order, so that all see the same machine
// load; a ratio table of their medians closes the output.
#include <benchmark/benchmark.h>
#include <csv.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/batch_floor.h"
#include "bench/plain_formula.h"
#include "bench/ratio_table.h"
#include "calc/calc.h"
#include "cli/batch.h"
#include "cli/sweep.h"

extern char** environ;

namespace {

constexpr int kRows = 1000000;

// The two inputs, with the machining time's columns and without.
std::FILE* g_timed = nullptr;
std::FILE* g_plain = nullptr;
// The operation's rows, fewer: each holds about three times the timed row's bytes and takes the
// batch many times its time.
constexpr int kOperationRows = 200000;
std::FILE* g_operation = nullptr;

std::FILE* MakeInput(bool timed) {
  std::FILE* f = std::tmpfile();
  if (!f || !bench::WriteBatchRows(f, kRows, timed)) return nullptr;
  return f;
}

std::FILE* MakeOperationInput() {
  std::FILE* f = std::tmpfile();
  if (!f || !bench::WriteOperationRows(f, kOperationRows)) return nullptr;
  return f;
}

void OnField(void*, size_t, void* count) {
  ++*static_cast<long*>(count);
}
void OnRow(int, void*) {}

long ParseOnly(std::FILE* in) {
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, ',');
  long fields = 0;
  std::vector<char> chunk(1 << 16);
  for (size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;)
    csv_parse(&p, chunk.data(), got, OnField, OnRow, &fields);
  csv_fini(&p, OnField, OnRow, &fields);
  csv_free(&p);
  return fields;
}

// The floor of any batch on the calculation library: the parse, and the calculate command for
// each row's fields (gear, variant, teeth, helix, module, feed), with nothing written.
struct Fields {
  std::string f[6];
  int n = 0;
  long ok = 0;
};
void KeepField(void* s, size_t len, void* data) {
  Fields& r = *static_cast<Fields*>(data);
  if (r.n < 6) r.f[r.n].assign(static_cast<const char*>(s), len);
  ++r.n;
}
void Calculate(int, void* data) {
  Fields& r = *static_cast<Fields*>(data);
  if (r.n == 6 && r.f[0] != "gear") {
    try {
      r.ok += calc::RunCalculation(r.f[0] == "spur" ? 0 : 1, r.f[2], r.f[3], r.f[4], r.f[5], r.f[1])
                  .Succeeded;
    } catch (const calc::EMathError&) {
    }
  }
  r.n = 0;
}

long ParseAndCalculate(std::FILE* in) {
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, ',');
  Fields fields;
  std::vector<char> chunk(1 << 16);
  for (size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;)
    csv_parse(&p, chunk.data(), got, KeepField, Calculate, &fields);
  csv_fini(&p, KeepField, Calculate, &fields);
  csv_free(&p);
  return fields.ok;
}

// The processors this process may run on.
cpu_set_t Allowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) CPU_SET(0, &set);
  return set;
}

unsigned AllowedCount() {
  const cpu_set_t set = Allowed();
  return static_cast<unsigned>(CPU_COUNT(&set));
}

// Pins the calling thread, and every thread it starts meanwhile, to the first allowed
// processor, and releases it at the end of the scope.
class PinnedToOneCore {
 public:
  PinnedToOneCore() : before_(Allowed()) {
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
  }
  ~PinnedToOneCore() { pthread_setaffinity_np(pthread_self(), sizeof before_, &before_); }
  PinnedToOneCore(const PinnedToOneCore&) = delete;
  PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;

 private:
  cpu_set_t before_;
};

std::string ReadAll(int fd) {
  std::string bytes;
  std::vector<char> chunk(1 << 20);
  off_t at = 0;
  for (ssize_t got; (got = pread(fd, chunk.data(), chunk.size(), at)) > 0; at += got)
    bytes.append(chunk.data(), static_cast<size_t>(got));
  return bytes;
}

// What the batch, run as by default, writes for the input.
std::string BatchOutput(std::FILE* in) {
  std::FILE* out = std::tmpfile();
  std::rewind(in);
  cli::RunBatch(in, out, cli::BatchOptions{});
  std::fflush(out);
  std::string bytes = ReadAll(fileno(out));
  std::fclose(out);
  return bytes;
}

// Both floors write the batch's bytes for every row the batch calculates, on either input.
bool FloorsAgree(unsigned threads) {
  calc::DecimalPoint = '.';
  for (std::FILE* in : {g_timed, g_plain, g_operation}) {
    const std::string batch = BatchOutput(in);
    const char* input = in == g_timed   ? "rows with the time columns"
                        : in == g_plain ? "rows without them"
                                        : "rows with the operation's columns";
    for (const bool pipelined : {false, true}) {
      std::FILE* out = std::tmpfile();
      if (pipelined)
        bench::FloorPipelined(fileno(in), fileno(out), threads);
      else
        bench::FloorOneCore(fileno(in), fileno(out));
      const std::string mismatch = bench::FloorMismatch(batch, ReadAll(fileno(out)));
      std::fclose(out);
      if (!mismatch.empty()) {
        std::fprintf(stderr, "bench_cli: the %s floor does not write the batch's bytes (%s), %s\n",
                     pipelined ? "pipelined" : "one-core", input, mismatch.c_str());
        return false;
      }
    }
  }
  return true;
}

// One pass over the whole file per iteration.
template <typename Pass>
void OverInput(benchmark::State& state, std::FILE* in, Pass&& pass) {
  calc::DecimalPoint = '.';
  for (auto _ : state) {
    std::rewind(in);
    benchmark::DoNotOptimize(pass());
  }
  state.SetItemsProcessed(state.iterations() * (in == g_operation ? kOperationRows : kRows));
}

void BM_ParseOnly(benchmark::State& state) {
  PinnedToOneCore pinned;
  OverInput(state, g_plain, [] { return ParseOnly(g_plain); });
  state.SetLabel("one core: libcsv, fields counted (rows without the time columns)");
}

void BM_ParseAndCalculate(benchmark::State& state) {
  PinnedToOneCore pinned;
  OverInput(state, g_plain, [] { return ParseAndCalculate(g_plain); });
  state.SetLabel("one core: libcsv, RunCalculation on each row, nothing written");
}

void Batch(benchmark::State& state, std::FILE* in, unsigned workers) {
  std::FILE* out = std::tmpfile();
  cli::BatchOptions options;
  options.workers = workers;
  OverInput(state, in, [in, out, &options] {
    std::rewind(out);
    return cli::RunBatch(in, out, options).rows;
  });
  std::fclose(out);
}

void FloorOn(benchmark::State& state, std::FILE* in, unsigned threads) {
  std::FILE* out = std::tmpfile();
  OverInput(state, in, [in, out, threads] {
    return threads ? bench::FloorPipelined(fileno(in), fileno(out), threads)
                   : bench::FloorOneCore(fileno(in), fileno(out));
  });
  std::fclose(out);
}

void BM_Batch(benchmark::State& state) {
  PinnedToOneCore pinned;
  Batch(state, g_timed, 1);
  state.SetLabel("one core: cli::RunBatch, time columns");
}

void BM_BatchPlain(benchmark::State& state) {
  PinnedToOneCore pinned;
  Batch(state, g_plain, 1);
  state.SetLabel("one core: cli::RunBatch, no time columns");
}

void BM_Floor(benchmark::State& state) {
  PinnedToOneCore pinned;
  FloorOn(state, g_timed, 0);
  state.SetLabel("one core: mmap, split, inline wholes, from_chars, formula, scaled digits, write");
}

void BM_FloorPlain(benchmark::State& state) {
  PinnedToOneCore pinned;
  FloorOn(state, g_plain, 0);
  state.SetLabel("one core: the floor, no time columns");
}

void BM_BatchOperation(benchmark::State& state) {
  PinnedToOneCore pinned;
  Batch(state, g_operation, 1);
  state.SetLabel("one core: cli::RunBatch, operation columns");
}

void BM_FloorOperation(benchmark::State& state) {
  PinnedToOneCore pinned;
  FloorOn(state, g_operation, 0);
  state.SetLabel("one core: the floor with the operation's arithmetic, std::to_chars");
}

void BM_BatchAllCoresOperation(benchmark::State& state) {
  Batch(state, g_operation, 0);
  state.SetLabel("all cores: cli::RunBatch, " + std::to_string(AllowedCount()) +
                 " threads, operation columns");
}

void BM_FloorAllCoresOperation(benchmark::State& state) {
  FloorOn(state, g_operation, AllowedCount());
  state.SetLabel("all cores: the pipelined floor on " + std::to_string(AllowedCount()) +
                 " threads, operation columns");
}

// The batch's default: a worker for each processor but one, beside the reading thread (which
// takes a block when the workers have enough) and the writing one.
void BM_BatchAllCores(benchmark::State& state) {
  Batch(state, g_timed, 0);
  state.SetLabel("all cores: cli::RunBatch, " + std::to_string(AllowedCount()) +
                 " threads, time columns");
}

void BM_BatchAllCoresPlain(benchmark::State& state) {
  Batch(state, g_plain, 0);
  state.SetLabel("all cores: cli::RunBatch, " + std::to_string(AllowedCount()) +
                 " threads, no time columns");
}

void BM_FloorAllCores(benchmark::State& state) {
  FloorOn(state, g_timed, AllowedCount());
  state.SetLabel("all cores: the pipelined floor on " + std::to_string(AllowedCount()) +
                 " threads, time columns");
}

void BM_FloorAllCoresPlain(benchmark::State& state) {
  FloorOn(state, g_plain, AllowedCount());
  state.SetLabel("all cores: the pipelined floor on " + std::to_string(AllowedCount()) +
                 " threads, no time columns");
}

// A sweep of helical Los over 200,000 feeds, one column per variant, in each format, against
// a plain loop writing the same rows as delimited text: each feed as a double, each variant's
// formula in plain long double, every number with std::to_chars into one buffer written with
// fwrite. All on one core.
constexpr const char* kSweepRange = "0.00001:2:0.00001";
const cli::InputTexts kSweepInputs{"40", "15", "3", "", ""};

void Sweep(benchmark::State& state, cli::Format format,
           presentation::Language language = presentation::Language::Russian) {
  PinnedToOneCore pinned;
  const calc::FeedSweep range = calc::FeedSweep::Parse(kSweepRange, '.');
  std::FILE* out = std::tmpfile();
  for (auto _ : state) {
    std::rewind(out);
    benchmark::DoNotOptimize(cli::WriteSweep(out, format, calc::gtHelical, kSweepInputs, range, {},
                                             false, '.', language));
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(range.Count()));
}

void BM_SweepText(benchmark::State& state) {
  Sweep(state, cli::Format::Text);
}
void BM_SweepTextEnglish(benchmark::State& state) {
  Sweep(state, cli::Format::Text, presentation::Language::English);
}
void BM_SweepCsv(benchmark::State& state) {
  Sweep(state, cli::Format::Csv);
}
void BM_SweepTsv(benchmark::State& state) {
  Sweep(state, cli::Format::Tsv);
}
void BM_SweepJson(benchmark::State& state) {
  Sweep(state, cli::Format::Json);
}

// The plain loop over `count` feeds (i + 1)·step.
void PlainLoop(benchmark::State& state, size_t count, double step) {
  PinnedToOneCore pinned;
  std::FILE* out = std::tmpfile();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    std::rewind(out);
    char* p = buffer.data();
    char* const end = p + buffer.size() - 1024;  // room for a whole row
    calc::TPlungeInput in{40, 15, 3, 0.0, 0};
    for (size_t i = 0; i < count; ++i) {
      in.Feed = static_cast<double>(i + 1) * step;
      p = std::to_chars(p, end, in.Feed).ptr;
      for (const int32_t v : calc::HelicalVariants) {
        in.VariantNo = v;
        *p++ = ';';
        const double los = static_cast<double>(bench::PlainFormula(calc::gtHelical, in));
        p = std::to_chars(p, end, los, std::chars_format::general, 15).ptr;
      }
      *p++ = '\n';
      if (p >= end) {
        std::fwrite(buffer.data(), 1, static_cast<size_t>(p - buffer.data()), out);
        p = buffer.data();
      }
    }
    std::fwrite(buffer.data(), 1, static_cast<size_t>(p - buffer.data()), out);
    benchmark::DoNotOptimize(buffer.data());
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}

void BM_SweepPlainLoop(benchmark::State& state) {
  PlainLoop(state, calc::FeedSweep::Parse(kSweepRange, '.').Count(), 1e-5);
}

// The same sweep over 1,000,000 feeds as text against the plain loop: the texts of its first
// rows fill the aligned form's store, and the rows past it are calculated twice.
constexpr const char* kLongSweepRange = "0.000001:1:0.000001";

void BM_SweepTextPastStore(benchmark::State& state) {
  PinnedToOneCore pinned;
  const calc::FeedSweep range = calc::FeedSweep::Parse(kLongSweepRange, '.');
  std::FILE* out = std::tmpfile();
  for (auto _ : state) {
    std::rewind(out);
    benchmark::DoNotOptimize(cli::WriteSweep(out, cli::Format::Text, calc::gtHelical, kSweepInputs,
                                             range, {}, false, '.',
                                             presentation::Language::Russian));
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(range.Count()));
}

void BM_SweepPlainLoopLong(benchmark::State& state) {
  PlainLoop(state, calc::FeedSweep::Parse(kLongSweepRange, '.').Count(), 1e-6);
}

// The peak memory of a child run of hobcalc-cli, its output read through a pipe for its lines
// and the longest one. The kernel keeps a process's peak across exec, and a process started by
// fork or vfork begins with its parent's, so the program is started by a helper forked at the
// start of main, while this program is still small.
//   the aligned form of --sweep on 100,000 feeds of about 10,000 characters each (FROM's
//   exponent kept), against the formula of cli/sweep.h: kSweepFixedMemory + kSweepTextStore +
//   kSweepLineFactor x the longest line;
//   --batch of a file of the timed mix, 10^5 and 10^7 rows, against 16 MiB.
struct ChildRun {
  long peakKiB = -1;  // -1: the run failed
  size_t longest = 0, lines = 0;
};

// What the helper is asked to run: the sweep when path is empty, else --batch of path.
struct ChildAsk {
  char path[512] = {};
};

ChildRun RunChild(const ChildAsk& ask) {
  const char* const sweep[] = {
      HOBCALC_CLI, "--sweep", "0e4999:99999e-4999:1e-4999", "-g", "spur", "-z", "40", "-m",
      "3",         nullptr};
  const char* const batch[] = {HOBCALC_CLI, "--batch", ask.path, nullptr};
  const char* const* argv = ask.path[0] ? batch : sweep;
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, HOBCALC_CLI, &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  size_t line = 0;
  std::vector<char> chunk(1 << 20);
  for (ssize_t got; !failed && (got = read(fds[0], chunk.data(), chunk.size())) > 0;)
    for (const char c : std::string_view(chunk.data(), static_cast<size_t>(got))) {
      ++line;
      if (c != '\n') continue;
      run.longest = std::max(run.longest, line);
      line = 0;
      ++run.lines;
    }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // A batch with faulty rows ends with status 1 once every row is written.
  const int most = ask.path[0] ? 1 : 0;
  if (!failed && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
      WEXITSTATUS(status) <= most)
    run.peakKiB = usage.ru_maxrss;
  return run;
}

// The helper: one run for each ChildAsk written to it, its ChildRun written back.
class ChildHelper {
 public:
  void Start() {
    int ask[2], answer[2];
    if (pipe(ask) != 0 || pipe(answer) != 0) return;
    helper_ = fork();
    if (helper_ == 0) {
      close(ask[1]);
      close(answer[0]);
      for (ChildAsk a; read(ask[0], &a, sizeof a) == static_cast<ssize_t>(sizeof a);) {
        a.path[sizeof a.path - 1] = '\0';
        const ChildRun run = RunChild(a);
        if (write(answer[1], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) break;
      }
      _exit(0);
    }
    close(ask[0]);
    close(answer[1]);
    ask_ = ask[1];
    answer_ = answer[0];
  }
  ChildRun Run(const std::string& batch = {}) const {
    ChildAsk ask;
    if (batch.size() >= sizeof ask.path) return ChildRun{};
    std::memcpy(ask.path, batch.data(), batch.size());
    ChildRun run;
    if (helper_ <= 0 || write(ask_, &ask, sizeof ask) != static_cast<ssize_t>(sizeof ask) ||
        read(answer_, &run, sizeof run) != static_cast<ssize_t>(sizeof run))
      return ChildRun{};
    return run;
  }
  void Stop() {
    if (helper_ <= 0) return;
    close(ask_);
    close(answer_);
    waitpid(helper_, nullptr, 0);
    helper_ = 0;
  }

 private:
  pid_t helper_ = 0;
  int ask_ = -1, answer_ = -1;
};

ChildHelper g_child_helper;

void BM_SweepTextPeak(benchmark::State& state) {
  double peak = 0, formula = 0;
  for (auto _ : state) {
    const ChildRun run = g_child_helper.Run();
    if (run.peakKiB < 0 || run.lines != 100001)
      return state.SkipWithError("hobcalc-cli did not write the sweep");
    peak += static_cast<double>(run.peakKiB) * 1024;
    formula += static_cast<double>(cli::kSweepFixedMemory + cli::kSweepTextStore +
                                   cli::kSweepLineFactor * run.longest);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["peak_bytes"] =
      benchmark::Counter(peak / n, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["formula_bytes"] =
      benchmark::Counter(formula / n, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// The batch files for the peak memory, made when first asked for in a folder of their own and
// removed at the end.
class PeakFiles {
 public:
  const std::string& Path(uint64_t rows) {
    std::string& path = paths_[rows];
    if (!path.empty()) return path;
    if (folder_.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_cli.XXXXXX";
      if (!mkdtemp(pattern.data())) return path;
      folder_ = pattern;
    }
    const std::string file = folder_ + "/rows" + std::to_string(rows) + ".csv";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    const bool written = f && bench::WriteBatchRows(f, rows, true);
    if (f) std::fclose(f);
    if (written)
      path = file;
    else
      std::remove(file.c_str());
    return path;
  }
  void Remove() {
    for (const auto& [rows, path] : paths_)
      if (!path.empty()) std::remove(path.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
    paths_.clear();
    folder_.clear();
  }

 private:
  std::string folder_;
  std::map<uint64_t, std::string> paths_;
};

PeakFiles g_peak_files;

constexpr double kBatchPeakGoal = 16 << 20;

void BatchPeak(benchmark::State& state, uint64_t rows) {
  const std::string& path = g_peak_files.Path(rows);
  if (path.empty()) return state.SkipWithError("the batch file could not be written");
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = g_child_helper.Run(path);
    if (run.peakKiB < 0 || run.lines != rows + 1)
      return state.SkipWithError("hobcalc-cli did not write the batch");
    peak += static_cast<double>(run.peakKiB) * 1024;
  }
  state.counters["peak_bytes"] =
      benchmark::Counter(peak / static_cast<double>(state.iterations()),
                         benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  state.counters["goal_bytes"] = benchmark::Counter(kBatchPeakGoal, benchmark::Counter::kDefaults,
                                                    benchmark::Counter::kIs1024);
}

void BM_BatchPeak(benchmark::State& state) {
  BatchPeak(state, 100000);
}

void BM_BatchPeakLarge(benchmark::State& state) {
  BatchPeak(state, 10000000);
}

BENCHMARK(BM_SweepText)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepTextEnglish)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepCsv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepTsv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepJson)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepPlainLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepTextPastStore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepPlainLoopLong)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SweepTextPeak)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BatchPeak)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BatchPeakLarge)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_ParseOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseAndCalculate)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchPlain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorPlain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchAllCores)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchAllCoresPlain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorAllCores)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorAllCoresPlain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchOperation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorOperation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchAllCoresOperation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorAllCoresOperation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  g_child_helper.Start();  // before anything large is allocated
  std::vector<char*> args = bench::WithDefaults(argc, argv, 9);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  g_timed = MakeInput(true);
  g_plain = MakeInput(false);
  g_operation = MakeOperationInput();
  if (!g_timed || !g_plain || !g_operation) {
    std::fprintf(stderr, "bench_cli: the batch inputs could not be written\n");
    return 1;
  }
  if (!FloorsAgree(AllowedCount())) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  g_peak_files.Remove();
  reporter.PrintTable({
      {"batch / floor, one core, time columns", "BM_Batch", "", "BM_Floor", "", 1.3},
      {"batch / floor, one core, no time columns", "BM_BatchPlain", "", "BM_FloorPlain", "", 1.3},
      {"batch / pipelined floor, all cores, time columns", "BM_BatchAllCores", "",
       "BM_FloorAllCores", "", 1.3},
      {"batch / pipelined floor, all cores, no time columns", "BM_BatchAllCoresPlain", "",
       "BM_FloorAllCoresPlain", "", 1.3},
      {"batch / floor, one core, operation columns", "BM_BatchOperation", "", "BM_FloorOperation",
       "", 1.3},
      {"batch / pipelined floor, all cores, operation columns", "BM_BatchAllCoresOperation", "",
       "BM_FloorAllCoresOperation", "", 1.3},
      {"batch peak / 16 MiB (child, 10^5 rows, time columns)", "BM_BatchPeak", "peak_bytes",
       "BM_BatchPeak", "goal_bytes", 1.0},
      {"batch peak / 16 MiB (child, 10^7 rows, time columns)", "BM_BatchPeakLarge", "peak_bytes",
       "BM_BatchPeakLarge", "goal_bytes", 1.0},
      {"batch / libcsv parse only, one core, no time columns", "BM_BatchPlain", "", "BM_ParseOnly",
       "", 0},
      {"sweep, text / plain loop, one core", "BM_SweepText", "", "BM_SweepPlainLoop", "", 1.3},
      {"sweep, text in English / plain loop, one core", "BM_SweepTextEnglish", "",
       "BM_SweepPlainLoop", "", 1.3},
      {"sweep, CSV / plain loop, one core", "BM_SweepCsv", "", "BM_SweepPlainLoop", "", 1.3},
      {"sweep, TSV / plain loop, one core", "BM_SweepTsv", "", "BM_SweepPlainLoop", "", 1.3},
      {"sweep, JSON / plain loop, one core", "BM_SweepJson", "", "BM_SweepPlainLoop", "", 1.3},
      {"sweep of 10^6 feeds, text / plain loop, one core", "BM_SweepTextPastStore", "",
       "BM_SweepPlainLoopLong", "", 0},
      {"sweep, text, peak / formula (child, 10^5 long feeds)", "BM_SweepTextPeak", "peak_bytes",
       "BM_SweepTextPeak", "formula_bytes", 1.0},
      {"parse + calculate / parse only (the calculation's share)", "BM_ParseAndCalculate", "",
       "BM_ParseOnly", "", 0},
      {"batch / parse + calculate (the batch's own overhead)", "BM_BatchPlain", "",
       "BM_ParseAndCalculate", "", 0},
  });
  benchmark::Shutdown();
  g_child_helper.Stop();
  std::fclose(g_timed);
  std::fclose(g_plain);
  std::fclose(g_operation);
  return 0;
}
