/*
 * Throws one exception for the given flags: invalid first, then zero-divide, otherwise overflow.
 */
#include "calc/arithmetic.h"

namespace calc::detail {

void RaiseSoftFault(unsigned flags) {
  if (flags & kExtInvalid) throw EInvalidOp();
  if (flags & kExtZeroDivide) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace calc::detail
