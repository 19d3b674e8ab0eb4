/*
 * Turns typed text or the remembered line into a Location, and writes small files so that a reader
 * finds either the old bytes or the new ones. ParseLocation tells a server from a file;
 * DefaultLocation feeds it the first line of the location file, or the default path when there is
 * none. RememberLocation writes the form shown to the user, which DefaultLocation later reads
 * back, so a server's password has to come from elsewhere the next time. Failures of the file
 * system go through Fail, which turns errno into an ErrorKind.
 */
#include "storage/location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "storage/error.h"

namespace storage {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// An unset, empty or relative variable falls back to the folder under HOME. Without HOME the
// result starts at the root, as in "/.config".
std::string Folder(const Environment& env, const char* variable, const char* underHome) {
  const char* value = env(variable);
  if (value && *value == '/') return value;  // the XDG rule: a relative value is ignored
  const char* home = env("HOME");
  return std::string(home ? home : "") + "/" + underHome;
}

ErrorKind KindOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorKind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return ErrorKind::ReadOnly;
    default:
      return ErrorKind::CannotOpen;
  }
}

[[noreturn]] void Fail(int error, const std::string& path) {
  throw Error(KindOf(error), path + ": " + std::strerror(error));
}

// Makes the folders above path, not its last component: "/a/b/c" makes "/a" and then "/a/b". The
// search starts at 1 to pass over the root's slash. EEXIST is accepted, so calling this again does
// no harm.
void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(errno, folder);
  }
}

}  // namespace

std::string WithoutPassword(const std::string& uri, bool* stripped) {
  bool found = false;
  std::string out = uri;
  const size_t scheme = out.find("://");
  if (scheme != std::string::npos) {
    const size_t start = scheme + 3;
    const size_t end = out.find_first_of("/?", start);
    const std::string authority = out.substr(start, end == std::string::npos ? end : end - start);
    const size_t at = authority.rfind('@');
    // In "user:pw@host" the colon is at 4 and the @ at 7, so three characters go and "user@host"
    // is left. In "user@host:5432" the colon comes after the @ and belongs to the port, which
    // stays.
    if (at != std::string::npos) {
      const size_t colon = authority.find(':');
      if (colon < at) {
        out.erase(start + colon, at - colon);
        found = true;
      }
    }
  }
  const size_t query = out.find('?');
  if (query != std::string::npos) {
    std::string kept;
    std::istringstream parameters(out.substr(query + 1));
    for (std::string parameter; std::getline(parameters, parameter, '&');) {
      if (StartsWith(parameter, "password=")) {
        found = true;
        continue;
      }
      kept += (kept.empty() ? "" : "&") + parameter;
    }
    // The question mark goes too when no parameter is left.
    out = out.substr(0, query) + (kept.empty() ? "" : "?" + kept);
  }
  if (stripped) *stripped = found;
  return out;
}

Location ParseLocation(const std::string& typed) {
  const std::string text = Trimmed(typed);
  if (text.empty()) throw Error(ErrorKind::BadLocation, "");
  Location location;
  if (StartsWith(text, "postgresql://") || StartsWith(text, "postgres://")) {
    location.kind = Location::Kind::Server;
    location.connection = text;
    location.shown = WithoutPassword(text, &location.passwordStripped);
  } else {
    location.path = text;
    location.shown = text;
  }
  return location;
}

std::string DefaultLibraryFile(const Environment& env) {
  return Folder(env, "XDG_DATA_HOME", ".local/share") + "/hobcalc/parts.sqlite";
}

std::string LocationFile(const Environment& env) {
  return Folder(env, "XDG_CONFIG_HOME", ".config") + "/hobcalc/library";
}

// A missing file or a blank first line gives the default path. isDefault is set only here, and it
// lets ReadPartList take a missing file for an empty list.
Location DefaultLocation(const Environment& env) {
  std::ifstream in(LocationFile(env));
  std::string line;
  if (in && std::getline(in, line) && !Trimmed(line).empty()) return ParseLocation(line);
  Location location = ParseLocation(DefaultLibraryFile(env));
  location.isDefault = true;
  return location;
}

void RememberLocation(const Location& location, const Environment& env) {
  const std::string file = LocationFile(env);
  MakeFolders(file);
  WriteFileAtomically(file, location.shown + "\n");
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  // The temporary file lies in the same folder because rename cannot cross file systems.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) Fail(errno, path);
  size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the name does not come to stand for bytes not yet on the
  // disk. The steps from here on keep the first error, and close runs even after a failed write.
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  // mkstemp makes the file for its owner alone; it gets the modes a new file would have.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
  // file gets 0644.
  umask(mask);
  if (!error && chmod(temporary.c_str(), 0666 & ~mask) != 0) error = errno;
  if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    unlink(temporary.c_str());
    Fail(error, path);
  }
}

}  // namespace storage
