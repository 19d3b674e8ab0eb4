// Batch throughput of the command-line calculator on a generated 1,000,000-row CSV file, as a
// ratio to merely parsing the same file with libcsv (reading and splitting, the floor of any
// batch run), and to the parse with the calculation of every row. The repetitions of the three
// are interleaved in random order, so that all see the same machine load; a ratio table of
// their medians closes the output.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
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

std::FILE* g_input = nullptr;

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
  OverInput(state, [] { return ParseOnly(g_input); });
  state.SetLabel("libcsv, fields counted");
}

void BM_ParseAndCalculate(benchmark::State& state) {
  OverInput(state, [] { return ParseAndCalculate(g_input); });
  state.SetLabel("libcsv, RunCalculation on each row, nothing written");
}

void BM_Batch(benchmark::State& state) {
  std::FILE* out = std::tmpfile();
  OverInput(state, [out] {
    std::rewind(out);
    return cli::RunBatch(g_input, out, {}).rows;
  });
  std::fclose(out);
  state.SetLabel("cli::RunBatch");
}

BENCHMARK(BM_ParseOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseAndCalculate)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::WithDefaults(argc, argv, 9);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  g_input = MakeInput();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"batch / libcsv parse only", "BM_Batch", "", "BM_ParseOnly", "", 3.0},
      {"parse + calculate / parse only (the calculation's share)", "BM_ParseAndCalculate", "",
       "BM_ParseOnly", "", 0},
      {"batch / parse + calculate (the batch's own overhead)", "BM_Batch", "",
       "BM_ParseAndCalculate", "", 0},
  });
  benchmark::Shutdown();
  std::fclose(g_input);
  return 0;
}
