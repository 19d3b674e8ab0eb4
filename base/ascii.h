// ASCII case folding, for names the program compares without regard to case (gear names, batch
// column names, file extensions). Bytes outside A-Z, UTF-8 included, stay as they are, and the
// process's locale plays no part.
#pragma once

#include <string>
#include <string_view>

namespace base {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text);

// Whether a and b are the same text once A-Z are folded to a-z.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace base
