// The root of every fault the program raises: the calculation's, the pictures', the scheme
// list's and those of saving a file. what() is the text the user is shown by the general error
// report.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace base {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace base
