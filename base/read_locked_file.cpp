/*
 * Opens, checks and locks a file in the constructor, which leaves any failure in error_ instead of
 * throwing.
 */
#include "base/read_locked_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace base {

ReadLockedFile::ReadLockedFile(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  if (::fstat(fd_, &info_) != 0) {
    error_ = errno;
    return;
  }
  // open() accepts a directory for reading, so it is turned away here; fd_ stays set and the
  // destructor closes it.
  if (S_ISDIR(info_.st_mode)) {
    error_ = EISDIR;
    return;
  }
  if (::flock(fd_, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    error_ = errno;
    return;
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

ReadLockedFile::~ReadLockedFile() {
  if (fd_ >= 0) ::close(fd_);
}

int ReadLockedFile::Close() {
  const int fd = fd_;
  // Cleared before closing, so that the destructor or a second Close() cannot close a descriptor
  // number reused since.
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace base
