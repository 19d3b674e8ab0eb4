// The calculation's faults: an unusable number text and the arithmetic faults of the model and
// of narrowing the feed to a double.
#pragma once

#include "base/fault.h"

namespace calc {

// An unusable number text. It never reaches the user as a fault: the calculation request and
// the front ends that convert texts themselves turn it into the input-error outcome.
class EConvertError : public base::Exception {
 public:
  using Exception::Exception;
};

// Arithmetic faults of the model and of narrowing the feed to a double.
class EMathError : public base::Exception {
 public:
  using Exception::Exception;
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace calc
