// Which scheme picture belongs to which gear type: the optional file "shemes" in the current
// directory, line 1 for spur gears and line 2 for helical gears, or two built-in names, which
// are looked for in the installed data folders when the current directory lacks them.
#pragma once

#include <array>
#include <string>

#include "base/fault.h"
#include "presentation/chart_files.h"

// The picture paths, first for spur gears, second for helical gears, as raw bytes.
extern std::array<std::string, 2> SchemeFiles;

inline constexpr const char* SchemeListFileName = "shemes";
// The built-in charts in the program's language (ApplicationLanguage).
const char* DefaultSpurScheme();
const char* DefaultHelicalScheme();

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

// The data folder under each of the installed data folders (XDG_DATA_HOME, then XDG_DATA_DIRS:
// ~/.local/share, /usr/local/share, /usr/share) where the built-in charts are installed.
inline constexpr const char* SchemeDataFolder = "hobcalc";

// The path the choose-scheme command loads for gear (0 spur, 1 helical): its entry as it stands,
// except that a built-in default name (no "shemes" file was read) that names nothing in the
// current directory becomes the chart of that name in the first data folder that has it. A
// path written in "shemes" is used exactly as written.
std::string SchemePath(size_t gear);
