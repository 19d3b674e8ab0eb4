// A command line or an input file that the program cannot work with: exit status 2.
#pragma once

#include <stdexcept>

namespace cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cli
