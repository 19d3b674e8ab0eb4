#include "cli/batch.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "cli/usage_error.h"
#include "run_program.h"

namespace {

struct Result {
  cli::BatchSummary summary;
  std::string out;
};

Result Batch(const std::string& input, cli::BatchOptions options) {
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  Result r;
  try {
    r.summary = cli::RunBatch(in, out, options);
  } catch (...) {
    std::fclose(in);
    std::fclose(out);
    std::free(buf);
    throw;
  }
  std::fclose(in);
  std::fclose(out);
  r.out.assign(buf, len);
  std::free(buf);
  return r;
}

Result Batch(const std::string& input, char point, bool raw = false) {
  cli::BatchOptions options;
  options.point = point;
  options.raw = raw;
  return Batch(input, options);
}

std::string Los(int gear, const char* z, const char* b, const char* m, const char* s,
                const char* v) {
  return calc::RunCalculation(gear, z, b, m, s, v).Text;
}

const std::string kHeader = "gear,variant,teeth,helix,module,feed\n";

// While it lives, the calling thread may run on one processor only (when on is true).
class OneProcessor {
 public:
  explicit OneProcessor(bool on) : on_(on) {
    if (!on_) return;
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneProcessor() {
    if (on_) sched_setaffinity(0, sizeof before_, &before_);
  }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;

 private:
  bool on_;
  cpu_set_t before_{};
};

}  // namespace

// Commas between fields and decimal commas inside quotes, extra columns kept, every kind of
// bad row reported in place with its kind; an input error names the column.
TEST(Batch, CommaDelimitedWithQuotedDecimalCommas) {
  calc::DecimalPoint = ',';
  const std::string input =
      "id,gear,variant,teeth,helix,Module,feed,note\n"
      "1,spur,33,40,0,3,\"-1,5\",\"say \"\"hi\"\"\"\n"
      "2,helical,66,40,15,3,\"-1,5\",\n"
      "3,helical,11,$28, 15,3,2,\n"  // hexadecimal teeth; a leading blank is allowed
      "4,spur,1,40 ,0,3,1,\n"        // a trailing blank is not: kept as written
      "5,spur,1,40,0,3,1.5,\n"       // not the decimal comma
      "6,helical,55,0,15,3,1,\n"
      "7,spur,9,40,0,3,1,\n"
      "8,bevel,1,40,0,3,1,\n"
      "9,spur,1\n"
      "10,spur,1,30,0,4,1e160,\n"
      "11,spur,1,30,0,4m,1,\n";
  const Result r = Batch(input, ',');
  const std::string los1 = Los(0, "40", "0", "3", "-1,5", "33");
  const std::string los2 = Los(1, "40", "15", "3", "-1,5", "66");
  const std::string los3 = Los(1, "$28", " 15", "3", "2", "11");
  EXPECT_EQ(r.out,
            "id,gear,variant,teeth,helix,Module,feed,note,los,error,error_kind\n"
            "1,spur,33,40,0,3,\"-1,5\",\"say \"\"hi\"\"\",\"" +
                los1 +
                "\",,\n"
                "2,helical,66,40,15,3,\"-1,5\",,\"" +
                los2 +
                "\",,\n"
                "3,helical,11,$28,\" 15\",3,2,,\"" +
                los3 +
                "\",,\n"
                "4,spur,1,\"40 \",0,3,1,,,teeth: '40 ' is not a whole number,input\n"
                "5,spur,1,40,0,3,1.5,,,\"feed: '1.5' is not a number with the decimal "
                "separator ','\",input\n"
                "6,helical,55,0,15,3,1,,,Floating point division by zero,zero_divide\n"
                "7,spur,9,40,0,3,1,,,\"variant 9 is not offered for a spur gear (1, 2, 3, 4, "
                "11, 22, 33, 44)\",variant\n"
                "8,bevel,1,40,0,3,1,,,unknown gear 'bevel' (spur or helical),gear\n"
                "9,spur,1,,,,,,,\"the row has 3 fields, the header 8\",row\n"
                "10,spur,1,30,0,4,1e160,,,Floating point overflow,overflow\n"
                "11,spur,1,30,0,4m,1,,,\"Module: '4m' is not a number with the decimal "
                "separator ','\",input\n");
  EXPECT_EQ(r.summary.rows, 11u);
  EXPECT_EQ(r.summary.failed, 8u);
}

// Semicolons and CR LF, as a spreadsheet writes them, a byte-order mark, the columns in
// another order and capitalised; the output keeps all three. The mark is no part of the first
// name, also when that name is quoted.
TEST(Batch, SemicolonsCrLfAndByteOrderMark) {
  calc::DecimalPoint = ',';
  const std::string rows =
      "-1,5;40;0;3;33;spur\r\n"
      "\"2\";40;15;3;5;helical";  // no line end after the last row
  const std::string expected = "-1,5;40;0;3;33;spur;" + Los(0, "40", "0", "3", "-1,5", "33") +
                               ";;\r\n"
                               "2;40;15;3;5;helical;" +
                               Los(1, "40", "15", "3", "2", "5") + ";;\r\n";
  const Result r = Batch(
      "\xEF\xBB\xBF"
      "Feed;Teeth;Helix;Module;Variant;Gear\r\n" +
          rows,
      ',');
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "Feed;Teeth;Helix;Module;Variant;Gear;los;error;error_kind\r\n" +
                expected);
  EXPECT_EQ(r.summary.failed, 0u);
  const Result quoted =
      Batch("\xEF\xBB\xBF\"Feed\";Teeth;Helix;Module;Variant;\"Gear\"\r\n" + rows, ',');
  EXPECT_EQ(quoted.out,
            "\xEF\xBB\xBF"
            "Feed;Teeth;Helix;Module;Variant;Gear;los;error;error_kind\r\n" +
                expected);
  // With --raw the los column holds the shortest digits of the double, with a point.
  EXPECT_EQ(Batch("\xEF\xBB\xBF"
                  "Feed;Teeth;Helix;Module;Variant;Gear\r\n" +
                      rows,
                  ',', true)
                .out.substr(r.out.find("spur;") + 5, 6),
            "9.858;");
}

// Spur rows need no helix column; a helical row without one fails alone.
TEST(Batch, HelixColumnOnlyForHelicalRows) {
  calc::DecimalPoint = '.';
  const Result r =
      Batch("gear,variant,teeth,module,feed\nspur,33,40,3,-1.5\nhelical,1,40,3,2\n", '.');
  EXPECT_EQ(r.out,
            "gear,variant,teeth,module,feed,los,error,error_kind\n"
            "spur,33,40,3,-1.5," +
                Los(0, "40", "0", "3", "-1.5", "33") +
                ",,\n"
                "helical,1,40,3,2,,helix: a helical gear needs a 'helix' column,input\n");
  EXPECT_EQ(r.summary.failed, 1u);
}

TEST(Batch, HeaderProblemsAreUsageErrors) {
  const char* const bad[] = {
      "gear,variant,teeth,helix,module\nspur,1,40,0,3\n",  // no feed
      "gear;variant;teeth;helix;feed;module;feed\n",       // two feeds
      "",                                                  // no header at all
      "\xEF\xBB\xBF",                                      // nothing but the mark
  };
  for (const char* input : bad) EXPECT_THROW(Batch(input, '.'), cli::UsageError) << input;
  try {
    Batch(bad[0], '.');
  } catch (const cli::UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("'feed'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Batch(kHeader, '.').out, "gear,variant,teeth,helix,module,feed,los,error,error_kind\n");
}

// Empty lines before the header are no rows: the delimiter and the line end come from the
// header line, after a byte-order mark too, however many empty lines there are (they do not
// count towards the header's length); an input of empty lines alone has no header.
TEST(Batch, EmptyLinesBeforeTheHeader) {
  calc::DecimalPoint = '.';
  const std::string header = "gear;variant;teeth;helix;module;feed";
  const std::string row = "spur;33;40;0;3;1";
  const std::string los = Los(0, "40", "0", "3", "1", "33");
  const std::string lf = header + ";los;error;error_kind\n" + row + ";" + los + ";;\n";
  const std::string crlf = header + ";los;error;error_kind\r\n" + row + ";" + los + ";;\r\n";
  const std::string bom = "\xEF\xBB\xBF";
  std::string many;
  for (int i = 0; i < 50000; ++i) many += i % 3 ? "\r\n" : "\n";  // across the read chunks
  const struct {
    std::string input, out;
  } cases[] = {
      {"\n" + header + "\n" + row + "\n", lf},
      {"\n\n\r\n" + header + "\r\n" + row + "\r\n", crlf},
      {"\r" + header + "\n" + row + "\n", lf},
      {bom + "\n" + header + "\n" + row + "\n", bom + lf},
      {bom + "\r\n" + header + "\r\n" + row + "\r\n", bom + crlf},
      {many + header + "\r\n\r\n" + row, crlf},
  };
  cli::BatchOptions options;
  options.limits = cli::BatchLimits{64, 64};
  for (const auto& c : cases) {
    const Result r = Batch(c.input, options);
    EXPECT_EQ(r.out, c.out) << c.input.substr(0, 40);
    EXPECT_EQ(r.summary.rows, 1u);
    EXPECT_EQ(r.summary.failed, 0u);
  }
  for (const std::string& empty :
       std::vector<std::string>{"\n", "\r\n\r\n\n", bom + "\n", bom + "\r\n\r", many})
    EXPECT_THROW(Batch(empty, options), cli::UsageError) << empty.substr(0, 40);
  const ProgramRun run = RunProgram({"--batch", "-"}, "\n" + header + "\n" + row + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, lf);
}

// Rows across many read chunks come out whole and in order.
TEST(Batch, LongInputStaysInOrder) {
  std::string input = kHeader;
  for (int i = 0; i < 20000; ++i) input += "spur,1," + std::to_string(i % 97) + ",0,4,-2\n";
  const Result r = Batch(input, '.');
  EXPECT_EQ(r.summary.rows, 20000u);
  EXPECT_EQ(r.summary.failed, 0u);
  const size_t last = r.out.rfind("spur", r.out.size());
  calc::DecimalPoint = '.';
  EXPECT_EQ(r.out.substr(last),
            "spur,1," + std::to_string(19999 % 97) + ",0,4,-2," +
                Los(0, std::to_string(19999 % 97).c_str(), "0", "4", "-2", "1") + ",,\n");
}

// A field or row beyond its limit is one error row naming the limit, wherever the row's end
// lies (a quoted line break is no row end), and the rows after it are read as usual. Limits are
// exact: a field or row of just the limit's size is calculated.
TEST(Batch, RowsBeyondTheLimitsAreErrorRows) {
  cli::BatchOptions options;
  options.limits = {12, 40};
  const std::string twelve = "-2." + std::string(9, '0');
  const std::string fortyBytes = "spur,000000000001,000000000030,0,4,-2.0000000";
  const std::string input = kHeader + "spur,1,30,0,4,-2\n" + "spur,1,30,0,4,\"" + twelve +
                            "\"\n" +  // quotes are not counted
                            "spur,1,30,0,4," + twelve + "0\n" +
                            "spur,1,30,0,4,\"-2.0000\n\n\n0000,\"\n" +  // one row of 4 lines
                            fortyBytes + "\n" + fortyBytes + "0\n" + "spur,1,30,0,4,-2\n";
  calc::DecimalPoint = '.';
  const std::string los = Los(0, "30", "0", "4", "-2", "1");
  const std::string good = "spur,1,30,0,4,-2," + los + ",,\n";
  const std::string field = ",,,,,,,a field is longer than 12 bytes,row\n";
  const Result r = Batch(input, options);
  EXPECT_EQ(r.out, "gear,variant,teeth,helix,module,feed,los,error,error_kind\n" + good +
                       "spur,1,30,0,4," + twelve + "," + los + ",,\n" + field + field + fortyBytes +
                       "," + los + ",,\n" + ",,,,,,,the row is longer than 40 bytes,row\n" + good);
  EXPECT_EQ(r.summary.failed, 3u);
  // The header row itself may not be longer: reading stops with a message, exit status 1.
  EXPECT_THROW(Batch("gear,variant,teeth,helix,module,feed,remark-remark\n", options),
               std::runtime_error);
  options.limits = {64, 30};
  EXPECT_THROW(Batch(kHeader, options), std::runtime_error);
}

// A field of many mebibytes: the limit raised, it is read whole, its buffer growing by
// doubling (libcsv's default of 128-byte steps took minutes under the sanitizers).
TEST(Batch, LongFieldWithinRaisedLimits) {
  cli::BatchOptions options;
  options.limits = {16 << 20, 16 << 20};
  const std::string note(12 << 20, 'n');
  const Result r = Batch("note," + kHeader + note + ",spur,1,30,0,4,-2\n", options);
  ASSERT_EQ(r.summary.rows, 1u);
  EXPECT_EQ(r.summary.failed, 0u);
  EXPECT_EQ(r.out.compare(r.out.find('\n') + 1, note.size(), note), 0);
}

TEST(Batch, ExitStatus) {
  calc::DecimalPoint = '.';
  const ProgramRun good = RunProgram({"--batch", "-"}, kHeader + "spur,1,30,0,4,-2\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, kHeader.substr(0, kHeader.size() - 1) +
                          ",los,error,error_kind\nspur,1,30,0,4,-2," +
                          Los(0, "30", "0", "4", "-2", "1") + ",,\n");
  const TempFile file(kHeader + "spur,1,30,0,4,-2\nspur,11,0,0,4,-2\n");
  EXPECT_EQ(RunProgram({"--batch", file.path()}).status, 1);
  const ProgramRun missing = RunProgram({"--batch", "-"}, "gear,variant,teeth,helix,feed\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("'module'"), std::string::npos);
  EXPECT_EQ(missing.out, "");
  const ProgramRun none = RunProgram({"--batch", file.path() + ".none"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(
      none.err.substr(0, none.err.find('\n')),
      "hobcalc-cli: --batch: cannot open " + file.path() + ".none: No such file or directory");
  // An endless first line ends at the row limit.
  const ProgramRun zero = RunProgram({"--batch", "/dev/zero"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.err, "hobcalc-cli: --batch: the header row is longer than 16 MiB\n");
}

// An input made up as it is read: a header, one field of the given size, a good row.
struct HugeRow {
  std::string head, tail;
  size_t size, at = 0;
  static ssize_t Read(void* cookie, char* buf, size_t n) {
    HugeRow& h = *static_cast<HugeRow*>(cookie);
    const size_t total = h.head.size() + h.size + h.tail.size();
    size_t done = 0;
    for (; done < n && h.at < total; ++done, ++h.at)
      buf[done] = h.at < h.head.size()            ? h.head[h.at]
                  : h.at < h.head.size() + h.size ? '7'
                                                  : h.tail[h.at - h.head.size() - h.size];
    return static_cast<ssize_t>(done);
  }
};

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Memory does not grow with a row: a 128 MiB field after the header is one error row, read in a
// few MiB (the whole row was held before the limits, five times over).
TEST(Batch, MemoryStaysBoundedForAHugeRow) {
  HugeRow input{kHeader, "\nspur,1,30,0,4,-2\n", size_t{128} << 20};
  std::FILE* in = fopencookie(&input, "r", {HugeRow::Read, nullptr, nullptr, nullptr});
  std::FILE* out = std::tmpfile();
  const long before = PeakKiB();
  const cli::BatchSummary summary = cli::RunBatch(in, out, {});
  const long grown = PeakKiB() - before;
  std::fclose(in);
  std::string text(4096, '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  EXPECT_EQ(summary.rows, 2u);
  EXPECT_EQ(summary.failed, 1u);
  EXPECT_NE(text.find("\n,,,,,,,a field is longer than 1 MiB,row\nspur,1,30,0,4,-2,"),
            std::string::npos)
      << text;
  EXPECT_LT(grown, 64 * 1024) << "KiB";
}

// Rows shared out in blocks among threads come back exactly as each row alone gives it, in
// order, whatever the block size and the number of threads: good rows, input errors, faults,
// rows of the wrong length and fields that need quoting, mixed.
TEST(Batch, BlocksOnThreadsMatchRowsOneByOne) {
  const std::string header = "id;gear;variant;teeth;helix;module;feed\n";
  const char* const kinds[] = {
      "spur;33;40;0;3;-1,5",
      "helical;66;40;15;3;\"2,25\"",
      "helical;5;0;15;3;1",
      "spur;1;40;0;3;x",
      "spur;9;40;0;3;1",
      "bevel;1;40;0;3;1",
      "spur;1",
      "spur;1;30;0;4;1e160;extra",
      "helical;11;$28; 15;3;2",
      "spur;2;30;0;4;\"-2;\"\"\"",
  };
  // Each kind alone, after the id 0: the data line and whether it failed.
  std::string alone[10];
  uint64_t aloneFailed[10];
  for (int k = 0; k < 10; ++k) {
    const Result r = Batch(header + "0;" + kinds[k] + '\n', ',');
    alone[k] = r.out.substr(r.out.find('\n') + 2);
    aloneFailed[k] = r.summary.failed;
  }
  std::string input = header;
  std::string expected;
  uint64_t expectedFailed = 0;
  for (int i = 0; i < 50000; ++i) {
    const int k = (i * 7 + i / 13) % 10;  // uneven runs, so that block edges fall on every kind
    input += std::to_string(i) + ';' + kinds[k] + '\n';
    expected += std::to_string(i) + alone[k];
    expectedFailed += aloneFailed[k];
  }
  ASSERT_GT(expectedFailed, 10000u);
  ASSERT_LT(expectedFailed, 50000u);
  // The default reads the lines straight into the blocks; on one processor the reading
  // thread calculates them.
  const size_t byBytes = cli::BatchOptions{}.blockRows;
  const struct {
    size_t blockRows;
    unsigned workers;
    bool oneProcessor;
  } tunings[] = {{1, 1, false},       {7, 3, false},       {64, 16, false}, {4096, 0, false},
                 {byBytes, 0, false}, {byBytes, 2, false}, {7, 3, true},    {byBytes, 0, true}};
  for (const auto& [blockRows, workers, oneProcessor] : tunings) {
    cli::BatchOptions options;
    options.point = ',';
    options.blockRows = blockRows;
    options.workers = workers;
    const OneProcessor pinned(oneProcessor);
    const Result r = Batch(input, options);
    const std::string where = "block " + std::to_string(blockRows) + ", threads " +
                              std::to_string(workers) + (oneProcessor ? ", one processor" : "");
    ASSERT_EQ(r.out.substr(0, r.out.find('\n') + 1),
              header.substr(0, header.size() - 1) + ";los;error;error_kind\n")
        << where;
    EXPECT_TRUE(r.out.compare(r.out.find('\n') + 1, std::string::npos, expected) == 0) << where;
    EXPECT_EQ(r.summary.rows, 50000u) << where;
    EXPECT_EQ(r.summary.failed, expectedFailed) << where;
  }
}

// Lines without a quote are split without libcsv: the output is byte for byte what libcsv
// reading every line gives, on random inputs of what CSV readers trip on (quotes, quoted line
// breaks, CR, CR LF, empty lines, blanks and tabs at the ends of fields, short and long rows,
// a last line without a line end, a byte-order mark), long enough for rows to cross the 64 KiB
// pieces the input is read in, with limits that are reached, also across a piece's end.
TEST(Batch, PlainLinesAsLibcsvReadsThem) {
  std::mt19937 rng(21);
  const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
  const char* const values[] = {"spur", "helical", "1", "33", "40", "0", "3", "-1.5", "2,5", "x"};
  const char* const tricky[] = {"",         " 40",  "40 ",    "\t3",      "\"", "\"\"", "\"2,5\"",
                                "\"a\nb\"", "a\"b", "\"x\" ", "\"\"\"\"", "\r", ";",    ","};
  const char* const ends[] = {"\n", "\n", "\n", "\r\n", "\r", "\n\n", "\r\n\r\n", "\n\r"};
  for (int round = 0; round < 30; ++round) {
    const char delimiter = round % 2 ? ';' : ',';
    std::string input = round % 3 == 0 ? "\xEF\xBB\xBF" : "";
    for (const char* name : {"gear", "variant", "teeth", "helix", "module", "feed"})
      (input += name) += delimiter;
    input.back() = '\n';
    const bool large = round >= 20;
    cli::BatchOptions options;
    options.point = round % 5 ? '.' : ',';
    options.raw = round % 7 == 0;
    options.limits = large ? cli::BatchLimits{1000 + pick(120000), 1000 + pick(300000)}
                           : cli::BatchLimits{1 + pick(300), 1 + pick(1200)};
    // Long fields of about the limits' sizes, so that both sides of each are met.
    const size_t field = options.limits.fieldBytes, row = options.limits.rowBytes;
    const size_t longs[] = {field - 1, field, field + 1, row / 2, row / 2 + 1, row - 1, row};
    while (input.size() < (large ? 600000u : 4000u)) {
      if (pick(10) == 0) {  // fields of together about the row limit, none beyond its own
        for (size_t left = row + pick(3) - 1; left > 0;) {
          const size_t n = std::min(left, field);
          input.append(n, 'r') += delimiter;
          left -= n;
        }
        input.back() = '\n';
        continue;
      }
      const size_t fields = 1 + pick(8);
      for (size_t f = 0; f < fields; ++f) {
        if (f) input += delimiter;
        const size_t kind = pick(40);
        if (kind < 30)
          input += values[pick(10)];
        else if (kind < 38)
          input += tricky[pick(14)];
        else
          input.append(kind == 38 ? longs[pick(7)] : pick(2 * field), 'n');
      }
      input += ends[pick(8)];
    }
    if (round % 4 == 1) input.resize(input.find_last_not_of("\r\n") + 1);
    const auto run = [&input](cli::BatchOptions o) {
      try {
        return Batch(input, o).out;
      } catch (const std::exception& e) {
        return std::string("thrown: ") + e.what();
      }
    };
    cli::BatchOptions libcsv = options;
    libcsv.plainLines = false;
    const std::string expected = run(libcsv);
    // As the rows are shared out by default, most lines read straight into the blocks.
    EXPECT_EQ(run(options), expected) << "round " << round;
    options.blockRows = 1 + pick(100);
    options.workers = 1 + pick(4);
    EXPECT_EQ(run(options), expected) << "round " << round;
  }
}

// With the operation's columns: the columns another one stands for and a repeated one are
// refused as a missing or repeated column is; the rules between the speeds, which the single
// calculation's options enforce, fail the row alone; a row with no operation cell given has its
// cells all the same, each empty field listed.
TEST(Batch, OperationColumnsAndTheirRules) {
  calc::DecimalPoint = '.';
  const std::string time = "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,";
  // (The roughing cut's overtravel and speeds have the batch's own names, overrun, hob_speed
  // and cutting_speed, and no other.)
  for (const char* refused : {"roughing_feed", "roughing_variant"}) {
    try {
      Batch(time + "hob_speed,blanks," + refused + "\n", '.');
      ADD_FAILURE() << refused;
    } catch (const cli::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("unknown column '") + refused + "'"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(Batch(time + "hob_speed,blanks,Blanks\n", '.'), cli::UsageError);
  const ProgramRun usage = RunProgram({"--batch", "-"}, time + "hob_speed,roughing_feed\n");
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, "");

  const std::string header = time +
                             "hob_speed,cutting_speed,hob_diameter,blanks,finishing_feed,"
                             "finishing_hob_speed,finishing_cutting_speed\n";
  const struct {
    const char* speeds;  // hob_speed to finishing_cutting_speed
    const char* error;   // the row's, empty when it is calculated
  } rows[] = {
      {"240,60,,1,,,", "hob_speed: give it or cutting_speed, not both"},
      {"240,,80,1,-1,,", "hob_diameter requires cutting_speed or finishing_cutting_speed"},
      {"240,,,1,-1,300,80", "finishing_hob_speed: give it or finishing_cutting_speed, not both"},
      {"240,,80,1,-1,,80", ""},  // n0 for roughing, v with da0 for finishing
      {"240,,,,,,", ""},         // no operation cell: its figures as far as they go
  };
  for (const auto& row : rows) {
    const Result r = Batch(header + "helical,1,40,15,3,-2,30,5,1," + row.speeds + "\n", '.');
    const std::string line = r.out.substr(r.out.find('\n') + 1);
    const std::string quoted = std::string(row.error).find(',') == std::string::npos
                                   ? std::string(row.error)
                                   : '"' + std::string(row.error) + '"';
    const std::string error = quoted + (*row.error ? ",input\n" : ",\n");
    EXPECT_EQ(line.substr(line.size() - error.size()), error) << row.speeds << "\n" << line;
    EXPECT_EQ(r.summary.failed, *row.error ? 1u : 0u) << row.speeds;
  }
  const Result none = Batch(header + "helical,1,40,15,3,-2,30,5,1,240,,,,,,\n", '.');
  EXPECT_NE(none.out.find(",no,7.1316 мм,240 об/мин (240.0000),,,,yes,yes,,,,,,,,,,6.75 мм,yes,,,,"
                          ",,,,,,,,,,,руб.,blanks roughing_approach "),
            std::string::npos)
      << none.out;
}
