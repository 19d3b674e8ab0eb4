// Loading a scheme picture: the reader is chosen by the file's extension.
#pragma once

#include <memory>
#include <string>

#include "ui/pictures/Picture.h"
#include "ui/pictures/PictureFaults.h"
#include "ui/pictures/PictureFile.h"

// Loads the file at path (raw bytes; relative to the current directory), choosing the reader
// by the extension. Only a regular file is read, and only once its first bytes have passed the
// reader's checks of the headers. Throws a base::Exception with the user-facing message on any
// failure.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path);

// The readers, one for each picture kind; "emf" and "wmf" share the metafile reader.
enum class TGraphicKind { Bitmap, Icon, Metafile, Jpeg };

// Runs the reader of kind on a file's content, as LoadGraphicFromFile does after reading it.
std::unique_ptr<TGraphic> LoadGraphicFromBytes(TGraphicKind kind, std::string bytes);

// Bytes enough for the headers that the first checks read: a bitmap's with its palette, an icon
// directory of 4000 images, a metafile's.
inline constexpr size_t kGraphicHeadBytes = 64 * 1024;

// What LoadGraphicFromFile does before it reads the whole file: the reader of kind judges the
// first headBytes (a JPEG header is read from the file up to its first scan). Throws the fault
// the reader would raise on the whole file; returns when these bytes refuse nothing.
void CheckGraphicStart(TGraphicKind kind, pictures::PictureFile& file,
                       size_t headBytes = kGraphicHeadBytes);
