// Extended values in the tests' messages, as the long double that holds them.
#pragma once

#include <ostream>

#include "calc/extended.h"

namespace calc {

inline std::ostream& operator<<(std::ostream& os, Extended x) {
  return os << ExtendedToLongDouble(x);
}

}  // namespace calc
