// The feeds of a sweep, FROM:TO:STEP, as calc::FeedSweep holds them, with the command line's
// usage errors.
#pragma once

#include <cstddef>
#include <string>

#include "calc/feed_sweep.h"

namespace cli {

inline constexpr size_t MaxSweepRows = calc::kMaxSweepRows;

class FeedRange {
 public:
  // Throws UsageError where calc::FeedSweep::Parse refuses the text.
  static FeedRange Parse(const std::string& text);

  size_t Count() const { return sweep_.Count(); }
  // Feed i as text, with the program's decimal separator.
  std::string FeedText(size_t i) const { return sweep_.FeedText(i); }

 private:
  explicit FeedRange(calc::FeedSweep sweep) : sweep_(std::move(sweep)) {}
  calc::FeedSweep sweep_;
};

}  // namespace cli
