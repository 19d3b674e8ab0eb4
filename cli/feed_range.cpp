#include "cli/feed_range.h"

#include "calc/calc.h"
#include "cli/usage_error.h"

namespace cli {

FeedRange FeedRange::Parse(const std::string& text) {
  try {
    return FeedRange(calc::FeedSweep::Parse(text, calc::DecimalPoint));
  } catch (const calc::EConvertError& refusal) {
    throw UsageError(std::string("--sweep: ") + refusal.what());
  }
}

}  // namespace cli
