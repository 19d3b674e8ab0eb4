// Reading a picture file: its extension, and its content once its first bytes have been judged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/read_locked_file.h"

namespace pictures {

// The part of path after its last '.', or "" when a '/' follows that '.' or there is none.
std::string ExtensionOf(const std::string& path);

// A picture file open for reading with a shared lock. Only a regular file is opened: a FIFO, a
// socket or a device could keep the user-interface thread waiting or feed it without end, so it
// is refused before it is opened. Its size is taken once, at the open; every read stays within
// it, so a file that grows meanwhile is read as it was.
class PictureFile {
 public:
  // Throws EFOpenError when the file cannot be opened (missing, not readable, a directory or
  // another kind of file that is not a regular one, locked exclusively by another process, too
  // large).
  explicit PictureFile(const std::string& path);

  uint64_t Size() const { return size_; }
  // Up to count bytes from offset on; fewer where the file ends. Throws EReadError.
  size_t ReadAt(uint64_t offset, void* buffer, size_t count);
  // The first bytes, at most count of them.
  std::string Head(size_t count);
  // The whole content: Size() bytes, or fewer if the file has shrunk since it was opened.
  std::string Contents();

 private:
  std::string path_;
  base::ReadLockedFile file_;
  uint64_t size_ = 0;
};

}  // namespace pictures
