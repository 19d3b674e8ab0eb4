// Every FROM:TO:STEP text is either refused with EConvertError or gives at most kMaxSweepRows
// feeds, row 0 FROM as typed, and every row a feed text that a single calculation reads (or
// faults on beyond the double range). A short sweep is written in every form: a line per row
// and the header, and a JSON document that parses with the rows' feed texts. The first byte
// picks the separator, the gear, raw, the time and the language. Anything else (another exception,
// a sanitizer report, a row text the feed field refuses) aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "calc/calc.h"
#include "cli/machining.h"
#include "cli/sweep.h"

namespace {

void Require(bool ok, const char* what, const std::string& text) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_sweep: %s: '%s'\n", what, text.c_str());
    std::abort();
  }
}

void CheckRow(const calc::FeedSweep& sweep, size_t i, char point, const std::string& text) {
  const std::string row = sweep.FeedText(i);
  try {
    calc::ConvertFeed(row, point);
  } catch (const calc::EConvertError&) {
    Require(false, "a row's text is not a feed", text + " row " + std::to_string(i) + " " + row);
  } catch (const calc::EMathError&) {  // beyond the double range: a fault, not an input error
  }
}

std::string Written(const calc::FeedSweep& sweep, cli::Format format, unsigned choice, char point) {
  const calc::TGearType gear = choice & 2 ? calc::gtHelical : calc::gtSpur;
  const std::optional<calc::TTimeInput> time =
      choice & 8
          ? cli::ReadTimeInputs({"30", "5", "1", "100", "", ""}, point, cli::kTimeOptionNames).input
          : std::nullopt;
  const cli::InputTexts inputs{choice & 16 ? "0" : "40", "15", "3", "", ""};
  char* buf = nullptr;
  size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  cli::WriteSweep(out, format, gear, inputs, sweep, time, choice & 4, point,
                  choice & 32 ? presentation::Language::English : presentation::Language::Russian);
  std::fclose(out);
  std::string written(buf, len);
  std::free(buf);
  return written;
}

size_t Lines(const std::string& text) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

void WriteForms(const calc::FeedSweep& sweep, unsigned choice, char point,
                const std::string& text) {
  const size_t n = sweep.Count();
  for (const cli::Format format : {cli::Format::Text, cli::Format::Csv, cli::Format::Tsv})
    Require(Lines(Written(sweep, format, choice, point)) == n + 1, "a line per row", text);
  const nlohmann::json doc =
      nlohmann::json::parse(Written(sweep, cli::Format::Json, choice, point), nullptr, false);
  Require(!doc.is_discarded() && doc["rows"].size() == n, "JSON rows", text);
  for (size_t i = 0; i < n; ++i)
    Require(doc["rows"][i]["feed"] == sweep.FeedText(i), "JSON feed", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 256) return 0;
  const char point = data[0] & 1 ? ',' : '.';
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  calc::FeedSweep sweep;
  try {
    sweep = calc::FeedSweep::Parse(text, point);
  } catch (const calc::EConvertError&) {
    return 0;
  }
  Require(sweep.Count() >= 1 && sweep.Count() <= calc::kMaxSweepRows, "row count", text);
  const std::string from = text.substr(0, text.find(':'));
  const size_t first = from.find_first_not_of(' ');
  Require(sweep.FeedText(0) == from.substr(first, from.find_last_not_of(' ') + 1 - first),
          "row 0 is not FROM", text);
  // The first rows and the last two.
  const size_t n = sweep.Count();
  for (size_t i = 0; i < n; i = (i < 4 || i + 2 >= n) ? i + 1 : n - 2)
    CheckRow(sweep, i, point, text);
  if (n <= 64) WriteForms(sweep, data[0], point, text);
  return 0;
}
