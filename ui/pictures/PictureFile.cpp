#include "ui/pictures/PictureFile.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureLimits.h"

namespace pictures {
namespace {

// The largest picture at 32 bits a pixel plus room for headers and palettes.
constexpr int64_t kMaxFileSize = kMaxPixels * 4 + (int64_t{1} << 20);

// The system has no error number for a file of the wrong kind.
constexpr char kNotRegular[] = "Not a regular file";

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

[[noreturn]] void ThrowOpenError(const std::string& path, const char* reason) {
  throw EFOpenError("Cannot open file \"" + AbsolutePath(path) + "\". " + reason);
}

bool Special(mode_t mode) {
  return !S_ISREG(mode) && !S_ISDIR(mode);
}

// path, unless it names an existing file that is neither a regular file nor a directory (which
// the open refuses with its own reason): such a file is not even opened, since opening a
// device may act on it.
const std::string& OpenableKind(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && Special(info.st_mode)) ThrowOpenError(path, kNotRegular);
  return path;
}

}  // namespace

std::string ExtensionOf(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  return path.substr(dot + 1);
}

PictureFile::PictureFile(const std::string& path)
    : path_(OpenableKind(path)), file_(path_.c_str()) {
  if (file_.Error()) ThrowOpenError(path_, std::strerror(file_.Error()));
  // The name may have been given to another file between the test and the open.
  const struct stat& info = file_.Info();
  if (Special(info.st_mode)) ThrowOpenError(path_, kNotRegular);
  if (info.st_size > kMaxFileSize) ThrowOpenError(path_, std::strerror(EFBIG));
  size_ = static_cast<uint64_t>(info.st_size);
}

size_t PictureFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count && offset + done < size_) {
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(count - done, size_ - offset - done));
    const ssize_t got =
        ::pread(file_.Descriptor(), out + done, want, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EReadError();
    }
    if (got == 0) break;  // shrunk since the open
    done += static_cast<size_t>(got);
  }
  return done;
}

std::string PictureFile::Head(size_t count) {
  std::string bytes(static_cast<size_t>(std::min<uint64_t>(count, size_)), '\0');
  bytes.resize(ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

std::string PictureFile::Contents() {
  return Head(static_cast<size_t>(size_));
}

}  // namespace pictures
