#include "cli/table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The byte tests read eight bytes at a time: every length up to three words, with the byte
// that matters at every place, against the plain reading of one byte at a time.
TEST(TableText, ByteTestsAtEveryPlace) {
  const struct {
    char c;
    bool quotedInCsv, blankInTsv, plainInJson;
  } specials[] = {
      {',', true, false, true},      {'"', true, false, false},    {'\n', true, true, false},
      {'\r', true, true, false},     {'\t', false, true, false},   {'\\', false, false, false},
      {'\x1f', false, false, false}, {'\x7f', false, false, true}, {'\x80', false, false, false},
  };
  for (size_t size = 1; size <= 24; ++size) {
    for (size_t at = 0; at < size; ++at) {
      for (const auto& s : specials) {
        std::string field(size, 'x');
        field[at] = s.c;
        SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(int(s.c)) + " at " +
                     std::to_string(at));
        std::string csv;
        cli::AppendCsvField(csv, field, ',');
        EXPECT_EQ(csv.front() == '"', s.quotedInCsv);
        std::string tsv;
        cli::AppendDelimitedField(tsv, field, '\t');
        EXPECT_EQ(tsv[at], s.blankInTsv ? ' ' : s.c);
        EXPECT_EQ(cli::IsPlainJsonText(field), s.plainInJson);
      }
      // A character of two bytes (U+00E9) and of three (U+20AC) count once.
      std::string text(size, 'x');
      text.replace(at, 1, at % 2 ? "\xc3\xa9" : "\xe2\x82\xac");
      EXPECT_EQ(cli::DisplayWidth(text), size) << text;
    }
    EXPECT_EQ(cli::DisplayWidth(std::string(size, 'x')), size);
  }
  std::string leading;
  cli::AppendCsvField(leading, " 1", ',');
  EXPECT_EQ(leading, "\" 1\"");
}

// The JSON pieces write what the library's dump writes.
TEST(TableText, JsonPiecesAsTheLibraryDumps) {
  for (const std::string text : {"", "0.5", "1,5 мм", "a\"b\\c", "tab\there", "\x7f", "e\u0301"}) {
    std::string out;
    cli::AppendJsonString(out, text);
    EXPECT_EQ(out, cli::Json(text).dump());
  }
  for (const double v : {0.0, -0.0, 1e-5, 0.1, 2.0, 13.63725, -1e300, 1e16, 4.9e-324,
                         std::numeric_limits<double>::max(), std::nan(""), -HUGE_VAL}) {
    std::string out;
    cli::AppendJsonNumber(out, v);
    EXPECT_EQ(out, cli::Json(v).dump()) << v;
  }
}

}  // namespace
