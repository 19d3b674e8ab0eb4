// Which scheme picture belongs to which gear type: the optional file "shemes" in the current
// directory, line 1 for spur gears and line 2 for helical gears, or two built-in names.
#pragma once

#include <array>
#include <string>

#include "base/fault.h"

// The picture paths, first for spur gears, second for helical gears, as raw bytes.
extern std::array<std::string, 2> SchemeFiles;

inline constexpr const char* SchemeListFileName = "shemes";
inline constexpr const char* DefaultSpurScheme = "Прямозубые.jpg";
inline constexpr const char* DefaultHelicalScheme = "Косозубые.jpg";

// A fault while the scheme list is read. ErrorCode is 2 to 5 for the faults with a message of
// their own, else the system's errno, which the message then names.
class EInOutError : public base::Exception {
 public:
  EInOutError(int code, std::string message) : Exception(std::move(message)), ErrorCode(code) {}
  int ErrorCode;
};

// The fault for a failed system call with error number err.
EInOutError InOutErrorFromErrno(int err);

// Fills SchemeFiles: from "shemes" when it exists as a file (a folder of that name counts as
// absent), else with the defaults. Throws EInOutError when the file exists but cannot be
// opened, read or closed; an entry not yet read is empty then.
void LoadSchemeList();
