// A build without the library's engines: its commands say so.
#include <iostream>

#include "cli/library.h"

namespace cli {

int RunLibrary(const LibraryCommand&, const LibraryOutput&, std::FILE*, const char* prefix,
               const SingleCalculation&) {
  std::cerr << prefix << "this build has no library of parts\n";
  return 1;
}

}  // namespace cli
