// hobcalc-cli's commands on the library of parts: --list, --show, --part, --all-parts,
// --import, --export and --migrate, on --library FILE|URL or the location the windows use.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/table.h"
#include "presentation/language.h"

namespace cli {

struct LibraryCommand {
  enum Kind { None, List, Show, Part, AllParts, Import, Export, Migrate } kind = None;
  std::string location;  // --library; empty for the location file's, else the XDG file
  std::string argument;  // the designation, or the file to import or export
};

// How a command writes its results.
struct LibraryOutput {
  Format format = Format::Text;  // --list, --show
  presentation::Language language = presentation::Language::English;
  bool raw = false;  // --all-parts: Los as the batch's --raw writes it
  // --all-parts: the decimal separator, as the batch's; --import computes each part's Tpc with
  // it, as --part reads the part's texts.
  char point = '.';
};

// The single calculation that the options give, as if they had been typed with the output
// options of the command line; returns its exit status. --part hands it the saved part's
// options (PartOptions in cli/library_part.h).
using SingleCalculation = std::function<int(const std::vector<std::string>& options)>;

// Runs a command; its output goes to out, its messages and notices to standard error, each
// after prefix. Returns the exit status: 0, or 1 with the fault's message (a conflict, a lock, a
// newer schema among them); --part the single calculation's, --all-parts the batch's.
int RunLibrary(const LibraryCommand& command, const LibraryOutput& how, std::FILE* out,
               const char* prefix, const SingleCalculation& single);

}  // namespace cli
