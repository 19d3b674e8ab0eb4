// Writing a file the user saves: into a temporary file beside the target, renamed over it only
// once every byte is written and flushed (QSaveFile), so that a failed write, a full disk or a
// killed program leaves an earlier file of that name byte for byte as it was.
#pragma once

#include <QByteArray>
#include <QString>

// Throws base::Exception `Cannot open file "<absolute path>". Not a regular file` when path
// exists and, after following symbolic links, is not a regular file: opening a FIFO waits for a
// reader, and opening a device may act on it. Nothing is opened.
void RefuseSpecialFile(const QString& path);

// Saves content as path, refusing what RefuseSpecialFile refuses; a symbolic link is followed
// and its target replaced. Throws base::Exception naming the absolute path and the system's
// reason: `Cannot create file "…". <reason>` when the temporary file cannot be made, `Cannot
// write file "…". <reason>` when a write, the flush to the disk or the rename fails; the
// temporary file is then removed and the target is not touched.
void SaveUserFile(const QString& path, const QByteArray& content);
