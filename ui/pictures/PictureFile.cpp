#include "ui/pictures/PictureFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"

namespace pictures {
namespace {

// The largest picture at 32 bits a pixel plus room for headers and palettes.
constexpr int64_t kMaxFileSize = kMaxPixels * 4 + (int64_t{1} << 20);

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  throw EFOpenError("Cannot open file \"" + AbsolutePath(path) + "\". " + std::strerror(error));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { ::close(fd_); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ExtensionOf(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  return path.substr(dot + 1);
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return path;
  std::string full(cwd);
  std::free(cwd);
  if (full.empty() || full.back() != '/') full += '/';
  return full + path;
}

std::string ReadPictureFile(const std::string& path) {
  // Non-blocking only for the open itself, so that a FIFO without a writer cannot hang it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) ThrowOpenError(path, errno);
  FileDescriptor file(fd);

  struct stat info;
  if (::fstat(fd, &info) != 0) ThrowOpenError(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, EISDIR);
  // Others may read the file while we do, but a writer holding an exclusive lock keeps us out.
  // A file system without flock support is read unlocked.
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) ThrowOpenError(path, errno);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (S_ISREG(info.st_mode) && info.st_size > kMaxFileSize) ThrowOpenError(path, EFBIG);

  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EReadError();
    }
    if (got == 0) break;
    if (static_cast<int64_t>(bytes.size()) + got > kMaxFileSize) ThrowOpenError(path, EFBIG);
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace pictures
