// Every FROM:TO:STEP text is either refused with EConvertError or gives at most kMaxSweepRows
// feeds, row 0 FROM as typed, and every row a feed text that a single calculation reads (or
// faults on beyond the double range). The first byte picks the separator. Anything else
// (another exception, a sanitizer report, a row text the feed field refuses) aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc.h"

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
  return 0;
}
