#include "ui/windows/UserFile.h"

#include <errno.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <cstring>

#include "base/fault.h"

namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
  throw base::Exception(std::string(what) + " \"" +
                        QFileInfo(path).absoluteFilePath().toStdString() + "\". " +
                        reason.toStdString());
}

}  // namespace

void RefuseSpecialFile(const QString& path) {
  // QFileInfo follows links and only asks for the file's kind.
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    Fail("Cannot open file", path, QStringLiteral("Not a regular file"));
}

void SaveUserFile(const QString& path, const QByteArray& content) {
  RefuseSpecialFile(path);
  QSaveFile file(path);
  // Unbuffered: a buffered QFileDevice reports a write the system took only in part (a disk
  // filling up) with no reason; here the write of the rest fails with the system's own.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    Fail("Cannot create file", path, file.errorString());
  for (qint64 done = 0; done < content.size();) {
    const qint64 written = file.write(content.constData() + done, content.size() - done);
    if (written <= 0) Fail("Cannot write file", path, file.errorString());
    done += written;
  }
  // QSaveFile::commit ignores a failed sync, where a network file system may first report a
  // full disk; only a file system that cannot sync at all is let pass.
  if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
    Fail("Cannot write file", path, QString::fromLocal8Bit(std::strerror(errno)));
  if (!file.commit()) Fail("Cannot write file", path, file.errorString());
}
