/*
 * Turns raised x87 flags into one exception: invalid, then zero-divide, then overflow.
 */
#include "calc/fp_env.h"

namespace calc::detail {

void RaiseFault(int flags) {
  ClearX87Flags();
  if (flags & FE_INVALID) throw EInvalidOp();
  if (flags & FE_DIVBYZERO) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace calc::detail
