// Faults. Every fault the program raises derives from Exception; what() is the text the user
// is shown by the general error report.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace calc {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// An unusable number text. Only RunCalculation catches it.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Arithmetic faults of the model and of narrowing the feed to a double.
class EMathError : public Exception {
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
