// hobcalc-cli's commands on the library of parts: --list, --show, --import, --export and
// --migrate, on --library FILE|URL or the location the windows use.
#pragma once

#include <cstdio>
#include <string>

#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

struct LibraryCommand {
  enum Kind { None, List, Show, Import, Export, Migrate } kind = None;
  std::string location;  // --library; empty for the location file's, else the XDG file
  std::string argument;  // the designation, or the file to import or export
};

// Runs a command; its output goes to out, its messages and notices to standard error, each
// after prefix. Returns the exit status: 0, or 1 with the fault's message (a conflict, a lock, a
// newer schema among them).
int RunLibrary(const LibraryCommand& command, Format format, presentation::Language language,
               std::FILE* out, const char* prefix);

}  // namespace cli
