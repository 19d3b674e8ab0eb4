// Batch throughput of the command-line calculator on a generated 1,000,000-row CSV file, as a
// ratio to merely parsing the same file with libcsv (reading and splitting, the floor of any
// batch run). Each repetition times the parse and the batch back to back, so that both see the
// same machine load; the medians and their ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "cli/batch.h"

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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<double> parse_times, floor_times, batch_times;

void BatchVsParse(benchmark::State& state) {
  static std::FILE* in = MakeInput();
  std::FILE* out = std::tmpfile();
  calc::DecimalPoint = '.';
  for (auto _ : state) {
    std::rewind(in);
    const double parse = Seconds([&] { benchmark::DoNotOptimize(ParseOnly(in)); });
    std::rewind(in);
    const double floor = Seconds([&] { benchmark::DoNotOptimize(ParseAndCalculate(in)); });
    std::rewind(in);
    std::rewind(out);
    const double batch = Seconds([&] { benchmark::DoNotOptimize(cli::RunBatch(in, out, false)); });
    parse_times.push_back(parse);
    floor_times.push_back(floor);
    batch_times.push_back(batch);
    state.SetIterationTime(parse + floor + batch);
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BatchVsParse)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (parse_times.empty()) return 0;
  const double parse = Median(parse_times), floor = Median(floor_times),
               batch = Median(batch_times);
  std::printf("\n%d-row batch, median of %zu interleaved repetitions:\n", kRows,
              parse_times.size());
  std::printf("  parse only (libcsv)  %8.1f ms  %6.0f ns/row\n", parse * 1e3, parse * 1e9 / kRows);
  std::printf("  parse + calculate    %8.1f ms  %6.0f ns/row\n", floor * 1e3, floor * 1e9 / kRows);
  std::printf("  batch                %8.1f ms  %6.0f ns/row\n", batch * 1e3, batch * 1e9 / kRows);
  std::printf("  ratio batch / parse              %6.2f  (goal <= 3)\n", batch / parse);
  std::printf("  ratio parse + calculate / parse  %6.2f  (the calculation's own share)\n",
              floor / parse);
  std::printf("  ratio batch / (parse + calculate) %5.2f  (the batch's own overhead)\n",
              batch / floor);
  return 0;
}
