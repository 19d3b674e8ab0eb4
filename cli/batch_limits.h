// The sizes a batch's fields and rows may reach; a longer row is not calculated.
#pragma once

#include <cstddef>
#include <string>

namespace cli {

struct BatchLimits {
  size_t fieldBytes = size_t{1} << 20;  // one field, as read (quotes removed)
  size_t rowBytes = size_t{16} << 20;   // the fields of one row together, as read
};

// "16 MiB", "64 KiB" or "300 bytes".
std::string SizeText(size_t bytes);

}  // namespace cli
