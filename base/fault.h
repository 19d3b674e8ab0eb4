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

// The text the general error report shows for a fault's message (UTF-8): a full stop is
// appended when the last character's code is above that of '.'. The last byte of a UTF-8
// sequence is always above it, as is every character past ASCII, so comparing the last byte
// gives the same answer.
inline std::string WithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

}  // namespace base
