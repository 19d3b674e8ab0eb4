// Reading a picture file: its extension and its whole content.
#pragma once

#include <string>

namespace pictures {

// The part of path after its last '.', or "" when a '/' follows that '.' or there is none.
std::string ExtensionOf(const std::string& path);

// The whole file, read with a shared lock. Throws EFOpenError when the file cannot be opened
// (missing, not readable, a directory, locked exclusively by another process, too large) and
// EReadError when reading fails part way.
std::string ReadPictureFile(const std::string& path);

}  // namespace pictures
