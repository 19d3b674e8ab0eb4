// Opening a file for reading the way the program reads all its files: others may read it while
// it is open, but not a writer that holds it locked.
#pragma once

#include <sys/stat.h>

namespace base {

// A file opened read-only with a shared lock; a writer holding an exclusive lock keeps us out,
// and a file system without flock support is read unlocked. The open itself does not block,
// so that a FIFO without a writer cannot hang it; reading does. A directory is refused with
// EISDIR.
class ReadLockedFile {
 public:
  explicit ReadLockedFile(const char* path);
  ~ReadLockedFile();  // closes the file unless Close() has
  ReadLockedFile(const ReadLockedFile&) = delete;
  ReadLockedFile& operator=(const ReadLockedFile&) = delete;

  // 0 when the file is open, else the errno that stopped the open.
  int Error() const { return error_; }
  int Descriptor() const { return fd_; }
  // The open file's status; valid when Error() is 0.
  const struct stat& Info() const { return info_; }
  // Closes the file now: 0, or the errno of a failed close (an interrupted close has closed).
  int Close();

 private:
  int fd_ = -1;
  int error_ = 0;
  struct stat info_ {};
};

}  // namespace base
