// The floating-point environment of every calculation: x87 extended precision, rounding to
// nearest, exceptions masked and detected by testing the status flags after each operation,
// so that a fault is reported at the operation that causes it.
#pragma once

#include <fpu_control.h>
#include <cfenv>
#include <limits>

#include "calc/calc.h"

namespace calc::detail {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the model is defined in 80-bit extended precision: long double must have a "
              "64-bit significand (x86-64 with the x87 long double)");

// The exception flags of the x87 status word; on x86 they are the FE_* bits of <cfenv>.
inline int X87Flags() {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status & FE_ALL_EXCEPT;
}

// feclearexcept(FE_ALL_EXCEPT) without its costly save and reload of the whole x87
// environment: fnclex for the x87 unit, the flag bits of MXCSR for SSE.
inline void ClearFlags() {
  unsigned int mxcsr;
  asm volatile("fnclex\n\tstmxcsr %0" : "=m"(mxcsr) : : "memory");
  if (mxcsr & FE_ALL_EXCEPT) {
    mxcsr &= ~static_cast<unsigned int>(FE_ALL_EXCEPT);
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  }
}

// Sets the environment for one computation and leaves the status flags clear on exit, whether
// the computation ended normally or by a fault; the caller's control word is restored.
class FpScope {
 public:
  FpScope() {
    _FPU_GETCW(saved_);
    ClearFlags();
    const fpu_control_t cw = (saved_ & ~(_FPU_EXTENDED | _FPU_RC_ZERO)) | _FPU_EXTENDED |
                             _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM |
                             _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
    if (cw != saved_) _FPU_SETCW(cw);
  }
  ~FpScope() {
    ClearFlags();
    fpu_control_t cw;
    _FPU_GETCW(cw);
    if (cw != saved_) _FPU_SETCW(saved_);
  }
  FpScope(const FpScope&) = delete;
  FpScope& operator=(const FpScope&) = delete;

 private:
  fpu_control_t saved_;
};

// Makes the value exist in an x87 register at this point of the program, so that the operation
// that produced it is not moved past the status test that follows.
inline long double Settle(long double x) {
  asm volatile("" : "+t"(x) : : "memory");
  return x;
}

inline constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

[[noreturn]] void RaiseFault(int flags);

// Throws the arithmetic fault whose flag is raised; underflow and inexact pass. Extended
// operations run on the x87 unit, so its status word is the one to test.
inline void CheckFault() {
  if (int flags = X87Flags() & FaultFlags) RaiseFault(flags);
}

// Rounds to double with an x87 store, where an overflow raises its flag. Done in assembly so
// that the narrowing happens exactly here and is never treated as undefined behaviour.
inline double StoreDouble(long double x) {
  double d;
  asm volatile("fstl %0" : "=m"(d) : "t"(x) : "memory");
  return d;
}

// An extended value whose every arithmetic operation is checked for a fault as it happens.
struct Checked {
  long double v;
  Checked(long double x) : v(x) {}  // NOLINT: literals and inputs convert implicitly
};

inline Checked operator+(Checked a, Checked b) {
  Checked r(Settle(a.v + b.v));
  CheckFault();
  return r;
}
inline Checked operator-(Checked a, Checked b) {
  Checked r(Settle(a.v - b.v));
  CheckFault();
  return r;
}
inline Checked operator*(Checked a, Checked b) {
  Checked r(Settle(a.v * b.v));
  CheckFault();
  return r;
}
inline Checked operator/(Checked a, Checked b) {
  Checked r(Settle(a.v / b.v));
  CheckFault();
  return r;
}

// The final rounding of a result to double, checked for overflow.
inline double ToDouble(Checked x) {
  double d = StoreDouble(x.v);
  CheckFault();
  return d;
}

}  // namespace calc::detail
