// Batch throughput of the command-line calculator on a generated 1,000,000-row CSV file, each
// side on the same number of threads:
//   one core   the batch with one worker, the thread pinned to one processor, against the floor
//              program on the same processor: read(), the fields split at ';', the numbers
//              converted with std::from_chars, the formula in plain long double, los written
//              with std::to_chars through one buffer; and, for information, against parsing
//              with libcsv alone and with RunCalculation on every row;
//   all cores  the batch as it runs by default against the floor program run on as many
//              threads, each converting its share of the rows, and against the stronger floor
//              whose threads also read and write their own shares.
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
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/plain_formula.h"
#include "bench/ratio_table.h"
#include "calc/calc.h"
#include "cli/batch.h"
#include "cli/sweep.h"

extern char** environ;

namespace {

constexpr int kRows = 1000000;

// A mix like a parts list: both gear types, several variants, signed feeds, some faults.
std::FILE* MakeInput() {
  std::FILE* f = std::tmpfile();
  std::fputs("part;gear;variant;teeth;helix;module;feed\n", f);
  const char* spur[] = {"1", "2", "3", "4", "11", "22", "33", "44"};
  const char* helical[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                           "11", "22", "33", "44", "55", "66", "77", "88"};
  for (int i = 0; i < kRows; ++i) {
    const bool h = i % 3 != 0;
    std::fprintf(f, "P%07d;%s;%s;%d;%d;%d;%s%d.%d\n", i, h ? "helical" : "spur",
                 h ? helical[i % 16] : spur[i % 8], i % 120, h ? 5 + i % 40 : 0, 1 + i % 8,
                 i % 2 ? "-" : "", i % 4, i % 10);
  }
  std::fflush(f);
  return f;
}

void OnField(void*, size_t, void* count) {
  ++*static_cast<long*>(count);
}
void OnRow(int, void*) {}

long ParseOnly(std::FILE* in) {
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, ';');
  long fields = 0;
  std::vector<char> chunk(1 << 16);
  for (size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;)
    csv_parse(&p, chunk.data(), got, OnField, OnRow, &fields);
  csv_fini(&p, OnField, OnRow, &fields);
  csv_free(&p);
  return fields;
}

// The floor of any batch on the calculation library: the parse, and the calculate command for
// each row's fields, with nothing written.
struct Fields {
  std::string f[7];
  int n = 0;
  long ok = 0;
};
void KeepField(void* s, size_t len, void* data) {
  Fields& r = *static_cast<Fields*>(data);
  if (r.n < 7) r.f[r.n].assign(static_cast<const char*>(s), len);
  ++r.n;
}
void Calculate(int, void* data) {
  Fields& r = *static_cast<Fields*>(data);
  if (r.n == 7 && r.f[1] != "gear") {
    try {
      r.ok += calc::RunCalculation(r.f[1] == "spur" ? 0 : 1, r.f[3], r.f[4], r.f[5], r.f[6], r.f[2])
                  .Succeeded;
    } catch (const calc::EMathError&) {
    }
  }
  r.n = 0;
}

long ParseAndCalculate(std::FILE* in) {
  csv_parser p;
  csv_init(&p, 0);
  csv_set_delim(&p, ';');
  Fields fields;
  std::vector<char> chunk(1 << 16);
  for (size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;)
    csv_parse(&p, chunk.data(), got, KeepField, Calculate, &fields);
  csv_fini(&p, KeepField, Calculate, &fields);
  csv_free(&p);
  return fields.ok;
}

std::FILE* g_input = nullptr;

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

// The floor program. Whole file read with read(); each thread converts a share of the lines
// into its own buffer, and the buffers are written with write() in order.
template <typename T>
void Number(const char* p, const char* end, T& value) {
  value = T();
  std::from_chars(p, end, value);
}

// Appends each line of [p, end) with ";los;;" (the header with the batch's column names).
void FloorLines(const char* p, const char* end, std::string& out) {
  out.reserve(static_cast<size_t>(end - p) * 3 / 2);
  char los[32];
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    const char* f[7];
    int n = 0;
    for (const char* q = p; n < 7 && q <= eol; ++n) {
      f[n] = q;
      const char* semi =
          static_cast<const char*>(std::memchr(q, ';', static_cast<size_t>(eol - q)));
      q = semi ? semi + 1 : eol + 1;
    }
    out.append(p, eol);
    if (n == 7 && f[1][0] != 'g') {
      calc::TPlungeInput in;
      int32_t helix = 0, module = 0;
      Number(f[3], f[4] - 1, in.Teeth);
      Number(f[4], f[5] - 1, helix);
      Number(f[5], f[6] - 1, module);
      in.HelixAngle = helix;
      in.Module = module;
      Number(f[6], eol, in.Feed);
      Number(f[2], f[3] - 1, in.VariantNo);
      const calc::TGearType gear = f[1][0] == 's' ? calc::gtSpur : calc::gtHelical;
      const double value = static_cast<double>(bench::PlainFormula(gear, in));
      char* stop = std::to_chars(los, los + sizeof los, value, std::chars_format::general, 15).ptr;
      out += ';';
      out.append(los, stop);
      out += ";;\n";
    } else {
      out += ";los;error;error_kind\n";
    }
    p = eol + 1;
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  std::vector<char> chunk(1 << 20);
  off_t at = 0;
  for (ssize_t got; (got = pread(fd, chunk.data(), chunk.size(), at)) > 0; at += got)
    bytes.append(chunk.data(), static_cast<size_t>(got));
  return bytes;
}

size_t Floor(int in, int out, unsigned threads) {
  const std::string bytes = ReadAll(in);
  std::vector<std::string> parts(threads);
  std::vector<std::thread> pool;
  const char* begin = bytes.data();
  const char* const end = begin + bytes.size();
  for (unsigned t = 0; t < threads; ++t) {
    const char* stop = t + 1 == threads ? end : bytes.data() + bytes.size() * (t + 1) / threads;
    if (stop < begin) stop = begin;
    while (stop < end && stop > begin && stop[-1] != '\n') ++stop;
    if (t + 1 == threads)
      FloorLines(begin, stop, parts[t]);  // the calling thread takes the last share
    else
      pool.emplace_back([begin, stop, &part = parts[t]] { FloorLines(begin, stop, part); });
    begin = stop;
  }
  for (std::thread& thread : pool) thread.join();
  size_t written = 0;
  lseek(out, 0, SEEK_SET);
  for (const std::string& part : parts)
    for (size_t at = 0; at < part.size();) {
      const ssize_t put = write(out, part.data() + at, part.size() - at);
      if (put <= 0) return written;
      at += static_cast<size_t>(put);
      written += static_cast<size_t>(put);
    }
  return written;
}

// The floor program with its reading and writing shared out as well: each thread reads its own
// share of the file with pread() (the lines that start in it), converts them, and writes its
// part with pwrite() where the parts before it end.
size_t FloorParallelIo(int in, int out, unsigned threads) {
  struct stat st {};
  fstat(in, &st);
  const off_t size = st.st_size;
  std::vector<std::string> parts(threads);
  const auto convert = [in, size, threads, &parts](unsigned t) {
    const off_t begin = size * t / threads, end = size * (t + 1) / threads;
    const off_t from = begin > 0 ? begin - 1 : 0;  // to see whether a line starts at begin
    std::string bytes(static_cast<size_t>(end - from), '\0');
    size_t got = 0;
    for (ssize_t n; got < bytes.size() &&
                    (n = pread(in, bytes.data() + got, bytes.size() - got, from + off_t(got))) > 0;)
      got += static_cast<size_t>(n);
    bytes.resize(got);
    // The last line that starts in the share, read on to its end.
    while (from + off_t(bytes.size()) < size &&
           bytes.find('\n', static_cast<size_t>(end - from) - 1) == std::string::npos) {
      char more[4096];
      const ssize_t n = pread(in, more, sizeof more, from + off_t(bytes.size()));
      if (n <= 0) break;
      bytes.append(more, static_cast<size_t>(n));
    }
    size_t first = 0;
    if (begin > 0) {
      const size_t eol = bytes.find('\n');
      first = eol == std::string::npos ? bytes.size() : eol + 1;
    }
    size_t stop = bytes.size();
    if (end - from >= 1 && static_cast<size_t>(end - from) <= bytes.size()) {
      const size_t eol = bytes.find('\n', static_cast<size_t>(end - from) - 1);
      if (eol != std::string::npos) stop = eol + 1;
    }
    if (first < stop) FloorLines(bytes.data() + first, bytes.data() + stop, parts[t]);
  };
  std::vector<off_t> at(threads + 1, 0);
  const auto write = [out, &parts, &at](unsigned t) {
    for (size_t done = 0; done < parts[t].size();) {
      const ssize_t put =
          pwrite(out, parts[t].data() + done, parts[t].size() - done, at[t] + off_t(done));
      if (put <= 0) return;
      done += static_cast<size_t>(put);
    }
  };
  const auto onAll = [threads](const auto& job) {
    std::vector<std::thread> pool;
    for (unsigned t = 0; t + 1 < threads; ++t) pool.emplace_back(job, t);
    job(threads - 1);  // the calling thread takes the last share
    for (std::thread& thread : pool) thread.join();
  };
  onAll(convert);
  for (unsigned t = 0; t < threads; ++t) at[t + 1] = at[t] + off_t(parts[t].size());
  onAll(write);
  return static_cast<size_t>(at[threads]);
}

std::string Contents(std::FILE* f) {
  std::fflush(f);
  return ReadAll(fileno(f));
}

// Both forms of the floor write the same bytes, on one thread and on many.
bool FloorsAgree(unsigned threads) {
  std::FILE* a = std::tmpfile();
  std::FILE* b = std::tmpfile();
  std::FILE* c = std::tmpfile();
  Floor(fileno(g_input), fileno(a), 1);
  FloorParallelIo(fileno(g_input), fileno(b), threads);
  FloorParallelIo(fileno(g_input), fileno(c), 1);
  const std::string one = Contents(a);
  const bool agree = !one.empty() && Contents(b) == one && Contents(c) == one;
  std::fclose(a);
  std::fclose(b);
  std::fclose(c);
  return agree;
}

// One pass over the whole file per iteration.
template <typename Pass>
void OverInput(benchmark::State& state, Pass&& pass) {
  calc::DecimalPoint = '.';
  for (auto _ : state) {
    std::rewind(g_input);
    benchmark::DoNotOptimize(pass());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ParseOnly(benchmark::State& state) {
  PinnedToOneCore pinned;
  OverInput(state, [] { return ParseOnly(g_input); });
  state.SetLabel("one core: libcsv, fields counted");
}

void BM_ParseAndCalculate(benchmark::State& state) {
  PinnedToOneCore pinned;
  OverInput(state, [] { return ParseAndCalculate(g_input); });
  state.SetLabel("one core: libcsv, RunCalculation on each row, nothing written");
}

void Batch(benchmark::State& state, unsigned workers) {
  std::FILE* out = std::tmpfile();
  cli::BatchOptions options;
  options.workers = workers;
  OverInput(state, [out, &options] {
    std::rewind(out);
    return cli::RunBatch(g_input, out, options).rows;
  });
  std::fclose(out);
}

void FloorOn(benchmark::State& state, unsigned threads) {
  std::FILE* out = std::tmpfile();
  OverInput(state, [out, threads] { return Floor(fileno(g_input), fileno(out), threads); });
  std::fclose(out);
}

void BM_Batch(benchmark::State& state) {
  PinnedToOneCore pinned;
  Batch(state, 1);
  state.SetLabel("one core: cli::RunBatch, one worker");
}

void BM_Floor(benchmark::State& state) {
  PinnedToOneCore pinned;
  FloorOn(state, 1);
  state.SetLabel("one core: read, split, from_chars, plain formula, to_chars, write");
}

// The batch's default: one worker fewer than the processors, beside the submitting thread.
void BM_BatchAllCores(benchmark::State& state) {
  Batch(state, 0);
  state.SetLabel("all cores: cli::RunBatch, " + std::to_string(AllowedCount()) + " threads");
}

void BM_FloorAllCores(benchmark::State& state) {
  FloorOn(state, AllowedCount());
  state.SetLabel("all cores: the floor on " + std::to_string(AllowedCount()) + " threads");
}

void BM_FloorParallelIoAllCores(benchmark::State& state) {
  std::FILE* out = std::tmpfile();
  const unsigned threads = AllowedCount();
  OverInput(state,
            [out, threads] { return FloorParallelIo(fileno(g_input), fileno(out), threads); });
  std::fclose(out);
  state.SetLabel("all cores: the floor on " + std::to_string(threads) +
                 " threads, each reading and writing its share");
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

// The peak memory of the aligned form: hobcalc-cli on 100,000 feeds of about 10,000 characters
// each (FROM's exponent kept), its output read through a pipe for the longest line, against the
// formula of cli/sweep.h: kSweepFixedMemory + kSweepTextStore + kSweepLineFactor x the longest
// line. The kernel keeps a process's peak across exec, and a process started by fork or vfork
// begins with its parent's, so the program is started by a helper forked at the start of main,
// while this program is still small.
struct SweepRun {
  long peakKiB = -1;  // -1: the run failed
  size_t longest = 0, lines = 0;
};

SweepRun RunLongFeedSweep() {
  const char* const argv[] = {
      HOBCALC_CLI, "--sweep", "0e4999:99999e-4999:1e-4999", "-g", "spur", "-z", "40", "-m",
      "3",         nullptr};
  SweepRun run;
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
  if (!failed && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
      WEXITSTATUS(status) == 0)
    run.peakKiB = usage.ru_maxrss;
  return run;
}

// The helper: one sweep run for each byte asked, its SweepRun written back.
class SweepHelper {
 public:
  void Start() {
    int ask[2], answer[2];
    if (pipe(ask) != 0 || pipe(answer) != 0) return;
    helper_ = fork();
    if (helper_ == 0) {
      close(ask[1]);
      close(answer[0]);
      for (char c; read(ask[0], &c, 1) == 1;) {
        const SweepRun run = RunLongFeedSweep();
        if (write(answer[1], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) break;
      }
      _exit(0);
    }
    close(ask[0]);
    close(answer[1]);
    ask_ = ask[1];
    answer_ = answer[0];
  }
  SweepRun Run() const {
    SweepRun run;
    const char c = 1;
    if (helper_ <= 0 || write(ask_, &c, 1) != 1 ||
        read(answer_, &run, sizeof run) != static_cast<ssize_t>(sizeof run))
      return SweepRun{};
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

SweepHelper g_sweep_helper;

void BM_SweepTextPeak(benchmark::State& state) {
  double peak = 0, formula = 0;
  for (auto _ : state) {
    const SweepRun run = g_sweep_helper.Run();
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

BENCHMARK(BM_ParseOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseAndCalculate)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchAllCores)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorAllCores)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorParallelIoAllCores)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  g_sweep_helper.Start();  // before anything large is allocated
  std::vector<char*> args = bench::WithDefaults(argc, argv, 9);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  g_input = MakeInput();
  if (!FloorsAgree(AllowedCount())) {
    std::fprintf(stderr, "bench_cli: the floor's forms write different bytes\n");
    return 1;
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"batch / floor program, one core", "BM_Batch", "", "BM_Floor", "", 1.5},
      {"batch / floor program on as many threads, all cores", "BM_BatchAllCores", "",
       "BM_FloorAllCores", "", 1.5},
      {"batch / libcsv parse only, one core", "BM_Batch", "", "BM_ParseOnly", "", 3.0},
      {"batch / floor with I/O on every thread, all cores", "BM_BatchAllCores", "",
       "BM_FloorParallelIoAllCores", "", 1.5},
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
      {"batch / parse + calculate (the batch's own overhead)", "BM_Batch", "",
       "BM_ParseAndCalculate", "", 0},
  });
  benchmark::Shutdown();
  g_sweep_helper.Stop();
  std::fclose(g_input);
  return 0;
}
