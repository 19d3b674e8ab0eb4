// The floating-point environment of every calculation: x87 extended precision, rounding to
// nearest, exceptions masked and detected from the status flags (or, where every fault is
// known to leave an infinity or a NaN, from the result), so that a fault is reported at the
// operation that causes it.
//
// Only the x87 unit is managed. Inside a scope no SSE arithmetic on doubles runs: the model and
// the decimal reading compute in long double on the x87 unit, doubles enter and leave it only
// by x87 loads and stores (fld, fst), and the text conversions work on integers. The only SSE
// instructions on doubles, the quiet comparisons of a stored result (the model's) or feed
// with the largest double, raise nothing for an infinity or a quiet NaN, and an x87 store
// never gives a signalling NaN.
// So MXCSR's flags are neither raised by a calculation nor read by it, and its rounding and
// mask bits govern nothing it computes; it is left as the caller has it.
#pragma once

#include <fpu_control.h>
#include <cfenv>
#include <limits>

#include "calc/faults.h"

namespace calc::detail {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the model is defined in 80-bit extended precision: long double must have a "
              "64-bit significand (x86-64 with the x87 long double)");

// Fields of the x87 control word. The extended-precision and round-toward-zero settings have
// every bit of their field set, so <fpu_control.h> gives no other names for the field masks.
inline constexpr fpu_control_t kPrecisionField = _FPU_EXTENDED;
inline constexpr fpu_control_t kRoundingField = _FPU_RC_ZERO;
inline constexpr fpu_control_t kCalculationControl = _FPU_EXTENDED | _FPU_RC_NEAREST |
                                                     _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM |
                                                     _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;

// All six exception flags of the x87 status word; the denormal-operand flag (0x02) is not
// among the FE_* bits but is cleared with the others.
inline constexpr int kX87FlagBits = 0x3f;
inline constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The exception flags of the x87 status word; on x86 they are the FE_* bits of <cfenv>.
inline int X87Flags() {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status) : : "memory");
  return status & kX87FlagBits;
}

inline void ClearX87Flags() {
  asm volatile("fnclex" : : : "memory");
}

// fnclex is slow, most of all when a flag is raised (longer than a formula takes);
// reading the status first costs little.
inline void ClearX87FlagsIfRaised() {
  if (X87Flags()) ClearX87Flags();
}

// The number of FpScopes open on this thread.
inline thread_local int fpScopeDepth = 0;

// Sets the environment for one computation and leaves the x87 status flags clear on exit,
// whether the computation ended normally or by a fault; the caller's control word is restored.
// Scopes nest: only the outermost one touches the processor, so a request enters and leaves
// once while each public function still works when called on its own.
class FpScope {
 public:
  FpScope() {
    if (fpScopeDepth++ == 0) Enter();
  }
  ~FpScope() {
    if (--fpScopeDepth == 0) Leave();
  }
  FpScope(const FpScope&) = delete;
  FpScope& operator=(const FpScope&) = delete;

 private:
  // The caller's stale flags are left until Leave: no result is read from the flags before
  // they are cleared (the checked evaluation clears them first), and reading the status
  // would wait for the caller's x87 work.
  void Enter() {
    _FPU_GETCW(saved_);
    const fpu_control_t cw = (saved_ & ~(kPrecisionField | kRoundingField)) | kCalculationControl;
    restore_ = cw != saved_;
    if (restore_) {
      ClearX87Flags();  // fldcw would trap on a raised flag that the caller's word leaves unmasked
      _FPU_SETCW(cw);
    }
  }
  void Leave() {
    ClearX87FlagsIfRaised();
    if (restore_) _FPU_SETCW(saved_);
  }

  fpu_control_t saved_ = 0;
  bool restore_ = false;
};

// Makes the value exist in an x87 register at this point of the program, so that the operation
// that produced it is not moved past the status test that follows.
inline long double Settle(long double x) {
  asm volatile("" : "+t"(x) : : "memory");
  return x;
}

[[noreturn]] void RaiseFault(int flags);

// Throws the arithmetic fault whose flag is raised; underflow and inexact pass. Extended
// operations run on the x87 unit, so its status word is the one to test. The flags must have
// been cleared since the scope was entered.
inline void CheckFault() {
  if (int flags = X87Flags() & kFaultFlags) RaiseFault(flags);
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
