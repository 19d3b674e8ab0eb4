#include "ui/windows/SchemeList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <cerrno>

#include "base/read_locked_file.h"
#include "ui/windows/Application.h"

std::array<std::string, 2> SchemeFiles;

namespace {
// Whether SchemeFiles holds the built-in names rather than what "shemes" gave.
bool defaultsInUse = false;
}  // namespace

const char* DefaultSpurScheme() {
  return presentation::ChartFileName(calc::gtSpur, ApplicationLanguage());
}

const char* DefaultHelicalScheme() {
  return presentation::ChartFileName(calc::gtHelical, ApplicationLanguage());
}

EInOutError InOutErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return EInOutError(2, "File not found");
    case ENOTDIR:
    case ENAMETOOLONG:
      return EInOutError(3, "Invalid filename");
    case EMFILE:
    case ENFILE:
      return EInOutError(4, "Too many open files");
    case EACCES:
    case EPERM:
      return EInOutError(5, "File access denied");
    default:
      return EInOutError(err, "I/O error " + std::to_string(err));
  }
}

namespace {

bool IsFile(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Reads the lines of a text file from a descriptor. A line ends at LF; a CR is never part of
// a line, so CR LF ends one too and a lone CR joins the text on both sides. Ctrl-Z marks the
// end of the text: it ends its line and nothing behind it is read.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  std::string ReadLine() {
    std::string line;
    while (!end_) {
      if (pos_ == len_ && !Fill()) break;
      const char c = buffer_[pos_++];
      if (c == '\n') break;
      if (c == '\x1a') {
        end_ = true;
        break;
      }
      if (c != '\r') line.push_back(c);
    }
    return line;
  }

 private:
  bool Fill() {
    ssize_t n;
    do {
      n = read(fd_, buffer_, sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw InOutErrorFromErrno(errno);
    if (n == 0) end_ = true;
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    return n > 0;
  }

  int fd_;
  char buffer_[4096];
  size_t pos_ = 0;
  size_t len_ = 0;
  bool end_ = false;
};

}  // namespace

void LoadSchemeList() {
  defaultsInUse = !IsFile(SchemeListFileName);
  if (defaultsInUse) {
    SchemeFiles = {DefaultSpurScheme(), DefaultHelicalScheme()};
    return;
  }
  SchemeFiles = {};
  // The descriptor is closed whatever ends the reading; the fault that ended it is the one
  // reported.
  base::ReadLockedFile file(SchemeListFileName);
  if (file.Error()) throw InOutErrorFromErrno(file.Error());

  LineReader reader(file.Descriptor());
  SchemeFiles[0] = reader.ReadLine();
  SchemeFiles[1] = reader.ReadLine();
  if (const int error = file.Close()) throw InOutErrorFromErrno(error);
}

std::string SchemePath(size_t gear) {
  const std::string& entry = SchemeFiles.at(gear);
  struct stat st;
  if (!defaultsInUse || entry.empty() || stat(entry.c_str(), &st) == 0) return entry;
  const QString installed = QStandardPaths::locate(
      QStandardPaths::GenericDataLocation,
      QLatin1String(SchemeDataFolder) + QLatin1Char('/') + QFile::decodeName(entry.c_str()));
  // Not installed either: the name as it stands, so that the fault names the current directory.
  return installed.isEmpty() ? entry : QFile::encodeName(installed).toStdString();
}
