#include "cli/batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc.h"
#include "cli/usage_error.h"
#include "run_program.h"

namespace {

struct Result {
  cli::BatchSummary summary;
  std::string out;
};

Result Batch(const std::string& input, char point, bool raw = false) {
  calc::DecimalPoint = point;
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  Result r;
  try {
    r.summary = cli::RunBatch(in, out, raw);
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

std::string Los(int gear, const char* z, const char* b, const char* m, const char* s,
                const char* v) {
  return calc::RunCalculation(gear, z, b, m, s, v).Text;
}

}  // namespace

// Commas between fields and decimal commas inside quotes, extra columns kept, every kind of
// bad row reported in place.
TEST(Batch, CommaDelimitedWithQuotedDecimalCommas) {
  const std::string input =
      "id,gear,variant,teeth,helix,module,feed,note\n"
      "1,spur,33,40,0,3,\"-1,5\",\"say \"\"hi\"\"\"\n"
      "2,helical,66,40,15,3,\"-1,5\",\n"
      "3,helical,11,$28, 15,3,2,\n"  // hexadecimal teeth; a leading blank is allowed
      "4,spur,1,40 ,0,3,1,\n"        // a trailing blank is not: kept as written
      "5,spur,1,40,0,3,1.5,\n"       // not the decimal comma
      "6,helical,55,0,15,3,1,\n"
      "7,spur,9,40,0,3,1,\n"
      "8,bevel,1,40,0,3,1,\n"
      "9,spur,1\n"
      "10,spur,1,30,0,4,1e160,\n";
  const Result r = Batch(input, ',');
  const std::string los1 = Los(0, "40", "0", "3", "-1,5", "33");
  const std::string los2 = Los(1, "40", "15", "3", "-1,5", "66");
  const std::string los3 = Los(1, "$28", " 15", "3", "2", "11");
  EXPECT_EQ(
      r.out,
      "id,gear,variant,teeth,helix,module,feed,note,los,error\n"
      "1,spur,33,40,0,3,\"-1,5\",\"say \"\"hi\"\"\",\"" +
          los1 +
          "\",\n"
          "2,helical,66,40,15,3,\"-1,5\",,\"" +
          los2 +
          "\",\n"
          "3,helical,11,$28,\" 15\",3,2,,\"" +
          los3 +
          "\",\n"
          "4,spur,1,\"40 \",0,3,1,,,Ошибка в исходных данных!\n"
          "5,spur,1,40,0,3,1.5,,,Ошибка в исходных данных!\n"
          "6,helical,55,0,15,3,1,,,Floating point division by zero\n"
          "7,spur,9,40,0,3,1,,,\"variant 9 is not offered for a spur gear (1, 2, 3, 4, 11, 22, "
          "33, 44)\"\n"
          "8,bevel,1,40,0,3,1,,,unknown gear 'bevel' (spur or helical)\n"
          "9,spur,1,,,,,,,\"the row has 3 fields, the header 8\"\n"
          "10,spur,1,30,0,4,1e160,,,Floating point overflow\n");
  EXPECT_EQ(r.summary.rows, 10u);
  EXPECT_EQ(r.summary.failed, 7u);
}

// Semicolons and CR LF, as a spreadsheet writes them, a byte-order mark, the columns in
// another order and capitalised; the output keeps all three.
TEST(Batch, SemicolonsCrLfAndByteOrderMark) {
  const std::string input =
      "\xEF\xBB\xBF"
      "Feed;Teeth;Helix;Module;Variant;Gear\r\n"
      "-1,5;40;0;3;33;spur\r\n"
      "\"2\";40;15;3;5;helical";  // no line end after the last row
  const Result r = Batch(input, ',');
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBF"
            "Feed;Teeth;Helix;Module;Variant;Gear;los;error\r\n"
            "-1,5;40;0;3;33;spur;" +
                Los(0, "40", "0", "3", "-1,5", "33") +
                ";\r\n"
                "2;40;15;3;5;helical;" +
                Los(1, "40", "15", "3", "2", "5") + ";\r\n");
  EXPECT_EQ(r.summary.failed, 0u);
  // With --raw the los column holds the digits with a point.
  EXPECT_EQ(Batch(input, ',', true).out.substr(r.out.find("spur;") + 5, 19), "9.8580000000000005;");
}

TEST(Batch, HeaderProblemsAreUsageErrors) {
  const char* const bad[] = {
      "gear,variant,teeth,helix,module\nspur,1,40,0,3\n",  // no feed
      "gear;variant;teeth;helix;feed;module;feed\n",       // two feeds
      "",                                                  // no header at all
  };
  for (const char* input : bad) EXPECT_THROW(Batch(input, '.'), cli::UsageError) << input;
  try {
    Batch(bad[0], '.');
  } catch (const cli::UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("'feed'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Batch("gear,variant,teeth,helix,module,feed\n", '.').out,
            "gear,variant,teeth,helix,module,feed,los,error\n");
}

// Rows across many read chunks come out whole and in order.
TEST(Batch, LongInputStaysInOrder) {
  std::string input = "gear,variant,teeth,helix,module,feed\n";
  for (int i = 0; i < 20000; ++i) input += "spur,1," + std::to_string(i % 97) + ",0,4,-2\n";
  const Result r = Batch(input, '.');
  EXPECT_EQ(r.summary.rows, 20000u);
  EXPECT_EQ(r.summary.failed, 0u);
  const size_t last = r.out.rfind("spur", r.out.size());
  EXPECT_EQ(r.out.substr(last),
            "spur,1," + std::to_string(19999 % 97) + ",0,4,-2," +
                Los(0, std::to_string(19999 % 97).c_str(), "0", "4", "-2", "1") + ",\n");
}

TEST(Batch, ExitStatus) {
  const std::string header = "gear,variant,teeth,helix,module,feed\n";
  const ProgramRun good = RunProgram({"--batch", "-"}, header + "spur,1,30,0,4,-2\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, header.substr(0, header.size() - 1) + ",los,error\nspur,1,30,0,4,-2," +
                          Los(0, "30", "0", "4", "-2", "1") + ",\n");
  const TempFile file(header + "spur,1,30,0,4,-2\nspur,11,0,0,4,-2\n");
  EXPECT_EQ(RunProgram({"--batch", file.path()}).status, 1);
  const ProgramRun missing = RunProgram({"--batch", "-"}, "gear,variant,teeth,helix,feed\n");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("'module'"), std::string::npos);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(RunProgram({"--batch", file.path() + ".none"}).status, 2);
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
  const cli::BatchTuning tunings[] = {{1, 1}, {7, 3}, {64, 16}, {}};
  for (const cli::BatchTuning& tuning : tunings) {
    calc::DecimalPoint = ',';
    std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
    char* buf = nullptr;
    size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    const cli::BatchSummary summary = cli::RunBatch(in, out, false, tuning);
    std::fclose(in);
    std::fclose(out);
    const std::string got(buf, len);
    std::free(buf);
    const std::string where =
        "block " + std::to_string(tuning.blockRows) + ", threads " + std::to_string(tuning.workers);
    ASSERT_EQ(got.substr(0, got.find('\n') + 1),
              header.substr(0, header.size() - 1) + ";los;error\n")
        << where;
    EXPECT_TRUE(got.compare(got.find('\n') + 1, std::string::npos, expected) == 0) << where;
    EXPECT_EQ(summary.rows, 50000u) << where;
    EXPECT_EQ(summary.failed, expectedFailed) << where;
  }
}
