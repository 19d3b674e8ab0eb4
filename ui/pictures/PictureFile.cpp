#include "ui/pictures/PictureFile.h"

#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/read_locked_file.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"

namespace pictures {
namespace {

// The largest picture at 32 bits a pixel plus room for headers and palettes.
constexpr int64_t kMaxFileSize = kMaxPixels * 4 + (int64_t{1} << 20);

// path itself when it starts with '/', otherwise completed with the current directory.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return path;
  std::string full(cwd);
  std::free(cwd);
  if (full.empty() || full.back() != '/') full += '/';
  return full + path;
}

[[noreturn]] void ThrowOpenError(const std::string& path, int error) {
  throw EFOpenError("Cannot open file \"" + AbsolutePath(path) + "\". " + std::strerror(error));
}

}  // namespace

std::string ExtensionOf(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  return path.substr(dot + 1);
}

std::string ReadPictureFile(const std::string& path) {
  const base::ReadLockedFile file(path.c_str());
  if (file.Error()) ThrowOpenError(path, file.Error());
  const int fd = file.Descriptor();
  const struct stat& info = file.Info();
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
