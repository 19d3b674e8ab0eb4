// How many random cases a test runs: the full number, divided by HOBCALC_TEST_SCALE when it is
// set (the sanitizer build runs a tenth).
#pragma once

#include <cstdlib>

inline int ScaledCount(int full) {
  const char* scale = std::getenv("HOBCALC_TEST_SCALE");
  const int divisor = scale != nullptr ? std::atoi(scale) : 1;
  return divisor > 1 ? full / divisor : full;
}
