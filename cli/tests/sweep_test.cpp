#include "cli/sweep.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calculation.h"
#include "cli/machining.h"
#include "cli/usage_error.h"
#include "run_program.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOBCALC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOBCALC_ASAN 1
#endif
#endif

using presentation::Language;

namespace {

// Parse throws for an unusable range, so this is for ranges that are expected to work.
std::vector<std::string> Feeds(const std::string& range) {
  const calc::FeedSweep r = calc::FeedSweep::Parse(range, calc::DecimalPoint);
  std::vector<std::string> feeds;
  for (size_t i = 0; i < r.Count(); ++i) feeds.push_back(r.FeedText(i));
  return feeds;
}

// The inputs stay texts, so that a faulty one such as "4O" reaches the writer and its conversion.
struct SweepInputs {
  calc::TGearType gear;
  std::string teeth, helix, module;
};

std::string Sweep(cli::Format format, const SweepInputs& in, const std::string& range,
                  bool* faulted = nullptr,
                  const std::optional<calc::TTimeInput>& time = std::nullopt, bool raw = false,
                  Language language = Language::Russian, size_t textStore = cli::kSweepTextStore) {
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  const char point = calc::DecimalPoint;
  const bool f =
      cli::WriteSweep(out, format, in.gear, {in.teeth, in.helix, in.module, "", ""},
                      calc::FeedSweep::Parse(range, point), time, raw, point, language, textStore);
  std::fclose(out);
  std::string text(buf, len);
  std::free(buf);
  if (faulted) *faulted = f;
  return text;
}

std::vector<std::string> Split(const std::string& line, char by) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, by);) cells.push_back(cell);
  // getline gives no cell after a final separator, so "a,b," would yield two cells; this adds the
  // empty third one. Quotes are not interpreted, so a cell must not contain the separator.
  if (!line.empty() && line.back() == by) cells.emplace_back();
  return cells;
}

std::vector<std::vector<std::string>> Lines(const std::string& text, char by) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) rows.push_back(Split(line, by));
  return rows;
}

// Standard output that keeps only the number of lines and the length of the longest.
struct LineLengths {
  size_t lines = 0, longest = 0, current = 0;
  static ssize_t Write(void* cookie, const char* bytes, size_t n) {
    LineLengths& l = *static_cast<LineLengths*>(cookie);
    for (size_t i = 0; i < n; ++i) {
      if (bytes[i] != '\n') {
        ++l.current;
        continue;
      }
      l.longest = std::max(l.longest, l.current + 1);
      l.current = 0;
      ++l.lines;
    }
    return static_cast<ssize_t>(n);
  }
};

size_t PeakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace

// FROM + i·STEP exactly, the last not beyond TO, written in the program's decimal separator.
TEST(FeedRange, FeedsAreExactDecimals) {
  calc::DecimalPoint = '.';
  // Repeated addition of 0.1 as a double would drift and could miss the last feed 0.7. The range
  // 0:1:0.3 ends at 0.9 because 1.2 lies beyond TO, and 2:2:7 has a single feed although its step
  // is large.
  const struct {
    const char* range;
    std::vector<std::string> feeds;
  } cases[] = {
      {"-1:1:0.5", {"-1", "-0.5", "0", "0.5", "1"}},
      {"0:0.7:0.1", {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
      {"0:1:0.3", {"0", "0.3", "0.6", "0.9"}},
      {"3:1:-1", {"3", "2", "1"}},
      {"2:2:7", {"2"}},
      // Feed 0 is FROM as typed, the others keep its exponent.
      {"1e-3:3E-3:1e-3", {"1e-3", "2e-3", "3e-3"}},
      {" +1.25 :2:0.75", {"+1.25", "2"}},
      {"1e300:2e300:1e300", {"1e300", "2e300"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Feeds(c.range), c.feeds) << c.range;
  EXPECT_EQ(Feeds("-3:3:0.5").size(), 13u);
  // From 0 to 999999 there are 1,000,000 feeds, exactly the limit; 0:1000000:1 has one more and is
  // among the unusable ranges below.
  EXPECT_EQ(Feeds("0:999999:1").size(), calc::kMaxSweepRows);
  calc::DecimalPoint = ',';
  EXPECT_EQ(Feeds("-0,5:0,5:0,25"),
            (std::vector<std::string>{"-0,5", "-0,25", "0", "0,25", "0,5"}));
}

TEST(FeedRange, UnusableRanges) {
  calc::DecimalPoint = '.';
  // These cover a zero step, a step leading away from TO, too many rows, a wrong number of parts,
  // an empty part, and texts that are not numbers, including a comma where the separator is a
  // point.
  for (const char* range : {"0:1:0", "0:1:-0.5", "1:0:1", "0:1000000:1", "0:1", "0:1:1:1", "a:1:1",
                            "0:1,5:1", "0:1:", "1e-30:1e30:1e-30"})
    EXPECT_THROW(calc::FeedSweep::Parse(range, '.'), calc::EConvertError) << range;
}

// Every cell is the single calculation with the row's feed text; faults leave the cell empty
// and put the message in the variant's error column.
TEST(Sweep, RowsEqualSingleCalculations) {
  calc::DecimalPoint = '.';
  const SweepInputs cases[] = {{calc::gtHelical, "0", "15", "3"}, {calc::gtSpur, "30", "0", "4"}};
  for (const SweepInputs& in : cases) {
    for (const char* range : {"-3:3:0.25", "0:1e160:2.5e159", "0:1e400:5e399"}) {
      bool faulted = false;
      std::stringstream csv(Sweep(cli::Format::Csv, in, range, &faulted));
      std::string line;
      std::getline(csv, line);
      const std::vector<std::string> header = Split(line, ',');
      const size_t n = (header.size() - 1) / 2;
      size_t rows = 0;
      bool any = false;
      for (; std::getline(csv, line); ++rows) {
        const std::vector<std::string> cells = Split(line, ',');
        ASSERT_EQ(cells.size(), header.size()) << line;
        for (size_t v = 0; v < n; ++v) {
          const cli::Outcome one = cli::CalculateOne(
              in.gear, {in.teeth, in.helix, in.module, cells[0], header[1 + v]}, '.');
          SCOPED_TRACE(cells[0] + " variant " + header[1 + v]);
          EXPECT_EQ(header[1 + n + v], "error " + header[1 + v]);
          EXPECT_EQ(cells[1 + v], one.ok() ? calc::FormatResultText(one.los, '.', true) : "");
          EXPECT_EQ(cells[1 + n + v], one.ok() ? "" : one.message);
          any |= !one.ok();
        }
      }
      EXPECT_EQ(rows, Feeds(range).size());
      EXPECT_EQ(faulted, any);
    }
  }
}

TEST(Sweep, JsonAndTextForms) {
  calc::DecimalPoint = '.';
  const SweepInputs in{calc::gtHelical, "0", "15", "3"};
  const nlohmann::json doc = nlohmann::json::parse(Sweep(cli::Format::Json, in, "0:1:0.5"));
  ASSERT_EQ(doc["rows"].size(), 3u);
  ASSERT_EQ(doc["variants"].size(), 16u);
  // Variant 55 at position 12 divides by zero with 0 teeth, while variant 1 at position 0 does
  // not. The checks below use the two as the failing and the working column.
  EXPECT_EQ(doc["variants"][12], 55);
  const nlohmann::json& row = doc["rows"][1];
  EXPECT_EQ(row["feed"], "0.5");
  EXPECT_TRUE(row["los"][12].is_null());
  EXPECT_EQ(row["error"][12], "Floating point division by zero");
  EXPECT_EQ(row["los"][0], calc::RunCalculation(1, "0", "15", "3", "0.5", "1").Text);
  EXPECT_TRUE(row["error"][0].is_null());
  // Aligned text shows only the error columns that hold something.
  const std::string text = Sweep(cli::Format::Text, in, "0:1:0.5");
  const std::string header = text.substr(0, text.find('\n'));
  EXPECT_NE(header.find("error 55"), std::string::npos);
  // The blank after the 1 keeps the search from matching a longer number such as "error 11".
  EXPECT_EQ(header.find("error 1 "), std::string::npos);
}

TEST(Sweep, FromTheCommandLine) {
  const ProgramRun run = RunProgram({"--sweep", "-3:3:0.5", "--gear", "helical", "--teeth", "40",
                                     "--helix", "15", "--module", "3", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::stringstream csv(run.out);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(csv, line);) rows.push_back(Split(line, ','));
  ASSERT_EQ(rows.size(), 14u);  // the header and 13 feeds
  EXPECT_EQ(rows[0][16], "88");
  EXPECT_EQ(rows[1][0], "-3");
  EXPECT_EQ(rows[13][0], "3");
  // Columns 1 to 16 are the results of the 16 helical variants, behind the feed in column 0; with
  // these inputs none may be empty, not even at feed 0.
  for (size_t i = 1; i < rows.size(); ++i)
    for (size_t v = 1; v <= 16; ++v) EXPECT_NE(rows[i][v], "") << i << " " << v;
  // An unusable range counts as a usage error with status 2, while the bad teeth text below is an
  // input error with status 1.
  EXPECT_EQ(
      RunProgram({"--sweep", "0:1:0", "--gear", "spur", "--teeth", "40", "--module", "3"}).status,
      2);
  const ProgramRun bad =
      RunProgram({"--sweep", "0:1:1", "--gear", "spur", "--teeth", "4O", "--module", "3"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "hobcalc-cli: --teeth: '4O' is not a whole number\n");
}

// The forms of one sweep hold the same cells as TSV: CSV its fields, the aligned text its
// columns cut where the header's titles start (error columns only where one holds a message,
// a variant's Los titled with the JSON key), in Russian the very texts and in English with the
// units " mm" and " min", JSON its strings and, with raw, its numbers exactly. Rows with faults
// of the model, of the feed and of a whole number, with and without the time; the long range
// keeps more texts than one block of the aligned form's store.
TEST(Sweep, EveryFormHoldsTheSameCells) {
  calc::DecimalPoint = '.';
  const std::optional<calc::TTimeInput> time =
      cli::ReadTimeInputs({"30", "5", "1", "", "60", "80"}, '.', cli::kTimeOptionNames).input;
  ASSERT_TRUE(time);
  const struct {
    SweepInputs in;
    const char* range;
    bool timed, raw;
  } cases[] = {
      {{calc::gtHelical, "0", "15", "3"}, "-3:3:0.25", true, false},
      {{calc::gtHelical, "0", "15", "3"}, "-3:3:0.25", true, true},
      {{calc::gtSpur, "30", "0", "4"}, "0:1e400:5e399", false, true},
      {{calc::gtSpur, "4O", "0", "4"}, "0:1:0.5", true, false},
      {{calc::gtHelical, "40", "15", "3"}, "0:1:0.0001", false, false},
  };
  // A data cell as the English aligned text writes it.
  auto english = [](std::string cell) {
    for (const auto& [data, unit] : {std::pair{" мм", " mm"}, std::pair{" мин", " min"}}) {
      const size_t at = cell.size() >= std::strlen(data) ? cell.size() - std::strlen(data) : 0;
      if (cell.compare(at, std::string::npos, data) == 0) cell.replace(at, std::strlen(data), unit);
    }
    return cell;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.range) + (c.timed ? " timed" : "") + (c.raw ? " raw" : ""));
    const std::optional<calc::TTimeInput> t = c.timed ? time : std::nullopt;
    auto form = [&](cli::Format f, Language language = Language::Russian) {
      return Sweep(f, c.in, c.range, nullptr, t, c.raw, language);
    };
    const std::vector<std::vector<std::string>> tsv = Lines(form(cli::Format::Tsv), '\t');
    const std::vector<std::string>& titles = tsv[0];
    const size_t n = (titles.size() - 1) / (c.timed ? 4 : 2);  // feed, then 2 or 4 per variant
    EXPECT_EQ(Lines(form(cli::Format::Csv), ','), tsv);
    // The data formats are the same in every language.
    for (const cli::Format f : {cli::Format::Csv, cli::Format::Tsv, cli::Format::Json})
      EXPECT_EQ(form(f, Language::English), form(f));

    // Aligned text: the columns that are kept, their titles, and where each starts.
    std::vector<size_t> kept;
    std::vector<std::string> aligned;
    for (size_t k = 0; k < titles.size(); ++k) {
      bool filled = titles[k].rfind("error ", 0) != 0;
      for (size_t r = 1; r < tsv.size() && !filled; ++r) filled = !tsv[r][k].empty();
      if (!filled) continue;
      kept.push_back(k);
      aligned.push_back(k >= 1 && k <= n ? "los " + titles[k] : titles[k]);
    }
    for (const Language language : {Language::Russian, Language::English}) {
      SCOPED_TRACE(language == Language::Russian ? "Russian" : "English");
      std::vector<std::string> text;
      std::stringstream s(form(cli::Format::Text, language));
      for (std::string line; std::getline(s, line);) text.push_back(line);
      ASSERT_EQ(text.size(), tsv.size());
      const std::vector<size_t> starts = TitleStarts(text[0], aligned);
      ASSERT_EQ(starts.size(), kept.size()) << text[0];
      for (size_t r = 1; r < tsv.size(); ++r) {
        const std::vector<std::string> cells = AlignedCells(text[r], starts);
        for (size_t i = 0; i < kept.size(); ++i) {
          const std::string& cell = tsv[r][kept[i]];
          ASSERT_EQ(cells[i], language == Language::Russian ? cell : english(cell)) << text[r];
        }
      }
    }

    // JSON: each key holds its columns in order, numbers where the text form has a cell.
    const nlohmann::json doc = nlohmann::json::parse(form(cli::Format::Json));
    ASSERT_EQ(doc["rows"].size() + 1, tsv.size());
    ASSERT_EQ(doc["variants"].size(), n);
    for (size_t r = 1; r < tsv.size(); ++r) {
      const nlohmann::json& row = doc["rows"][r - 1];
      ASSERT_EQ(row["feed"], tsv[r][0]);
      auto check = [&](const char* key, size_t column, bool number) {
        for (size_t v = 0; v < n; ++v) {
          const std::string& cell = tsv[r][column + v];
          const nlohmann::json& item = row[key][v];
          if (cell.empty())
            ASSERT_TRUE(item.is_null()) << key << " " << v;
          else if (!number)
            ASSERT_EQ(item, cell) << key << " " << v;
          else if (c.raw)
            ASSERT_EQ(item.get<double>(), std::strtod(cell.c_str(), nullptr)) << key << " " << v;
          else
            ASSERT_TRUE(item.is_number()) << key << " " << v;
        }
      };
      check("los", 1, false);
      check("value", 1, true);
      if (c.timed) {
        check("stroke", 1 + n, true);
        check("time_min", 1 + 2 * n, true);
      }
      check("error", titles.size() - n, false);
    }
  }
}

// Rows past the aligned form's store of texts are calculated again and written exactly as kept
// rows are: the same bytes with no store, a store that holds some rows and the default one.
TEST(Sweep, RowsPastTheTextStoreAsKeptRows) {
  calc::DecimalPoint = '.';
  const std::optional<calc::TTimeInput> time =
      cli::ReadTimeInputs({"30", "5", "1", "", "60", "80"}, '.', cli::kTimeOptionNames).input;
  ASSERT_TRUE(time);
  const struct {
    SweepInputs in;
    const char* range;
    bool timed, raw;
    Language language;
  } cases[] = {
      {{calc::gtHelical, "0", "15", "3"}, "-3:3:0.25", true, false, Language::Russian},
      {{calc::gtHelical, "0", "15", "3"}, "-3:3:0.25", true, false, Language::English},
      {{calc::gtHelical, "40", "15", "3"}, "-3:3:0.01", true, true, Language::Russian},
      {{calc::gtSpur, "30", "0", "4"}, "0:1e400:5e399", false, false, Language::Russian},
      {{calc::gtSpur, "4O", "0", "4"}, "0:1:0.5", true, false, Language::English},
      {{calc::gtSpur, "40", "0", "3"}, "0e400:299e-400:1e-400", false, false, Language::Russian},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    const std::optional<calc::TTimeInput> t = c.timed ? time : std::nullopt;
    bool keptFaulted = false;
    const std::string kept =
        Sweep(cli::Format::Text, c.in, c.range, &keptFaulted, t, c.raw, c.language);
    for (const size_t store : {size_t{0}, size_t{4096}}) {
      bool faulted = !keptFaulted;
      EXPECT_EQ(Sweep(cli::Format::Text, c.in, c.range, &faulted, t, c.raw, c.language, store),
                kept)
          << store;
      EXPECT_EQ(faulted, keptFaulted);
    }
  }
}

// The aligned form's memory stays within its formula: 15,000 feeds of about 10,000 characters
// each (FROM's exponent kept; the aligned text took 150 MB for them, holding every row).
TEST(Sweep, AlignedTextMemoryWithinItsFormula) {
#ifdef HOBCALC_ASAN
  GTEST_SKIP() << "the address sanitizer keeps freed memory";
#endif
  calc::DecimalPoint = '.';
  const calc::FeedSweep range = calc::FeedSweep::Parse("0e4999:14999e-4999:1e-4999", '.');
  ASSERT_GT(range.FeedText(1).size(), 10000u);
  LineLengths lines;
  std::FILE* out = fopencookie(&lines, "w", {nullptr, LineLengths::Write, nullptr, nullptr});
  const size_t before = PeakBytes();
  cli::WriteSweep(out, cli::Format::Text, calc::gtSpur, {"40", "0", "3", "", ""}, range, {}, false,
                  '.', Language::English);
  std::fclose(out);
  const size_t grown = PeakBytes() - before;
  EXPECT_EQ(lines.lines, range.Count() + 1);
  EXPECT_LT(grown,
            cli::kSweepFixedMemory + cli::kSweepTextStore + cli::kSweepLineFactor * lines.longest)
      << "longest line " << lines.longest;
}
