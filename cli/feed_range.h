// The feeds of a sweep, FROM:TO:STEP, held as exact decimals: feed i is FROM + i·STEP computed
// without rounding and written as a decimal text that the program's own conversion then reads,
// just as it would read the same text typed into the feed field.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

inline constexpr size_t kMaxSweepRows = 1000000;

class FeedRange {
 public:
  // Each of FROM, TO and STEP must be a valid feed text (the decimal separator point, an
  // optional exponent). Throws UsageError for an unusable text, STEP 0, a STEP leading away
  // from TO, or more than kMaxSweepRows feeds.
  static FeedRange Parse(const std::string& text, char point);

  size_t Count() const { return count_; }
  // Feed i as text, with the decimal separator of Parse.
  std::string FeedText(size_t i) const;

 private:
  __int128 from_ = 0, step_ = 0;  // in units of 10^exponent_
  int exponent_ = 0;
  char point_ = '.';
  size_t count_ = 0;
};

}  // namespace cli
