/*
 * Suggests where to save: the folder of the last remembered path, held until the program ends,
 * else a standard folder, else the home folder.
 */
#include "ui/windows/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString SaveFolder() {
  if (!LastFolder().isEmpty()) return LastFolder();
  for (const auto location :
       {QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation}) {
    // The system may name a folder that does not exist.
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  }
  return QDir::homePath();
}

void RememberSaveFolder(const QString& path) {
  LastFolder() = QFileInfo(path).absolutePath();
}
