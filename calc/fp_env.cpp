#include "calc/arithmetic.h"

#if HOBCALC_HAVE_X87

namespace calc::detail {

void RaiseFault(int flags) {
  ClearX87Flags();
  if (flags & FE_INVALID) throw EInvalidOp();
  if (flags & FE_DIVBYZERO) throw EZeroDivide();
  throw EOverflow();
}

}  // namespace calc::detail

#endif
