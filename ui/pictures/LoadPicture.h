// Loading a scheme picture: the reader is chosen by the file's extension.
#pragma once

#include <memory>
#include <string>

#include "ui/pictures/Picture.h"
#include "ui/pictures/PictureFaults.h"

// Loads the file at path (raw bytes; relative to the current directory), choosing the reader
// by the extension. Only a regular file is read, and only once its first bytes have passed the
// reader's checks of the headers. Throws a base::Exception with the user-facing message on any
// failure.
std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path);

// The readers, one for each picture kind; "emf" and "wmf" share the metafile reader.
enum class TGraphicKind { Bitmap, Icon, Metafile, Jpeg };

// Runs the reader of kind on a file's content, as LoadGraphicFromFile does after reading it.
std::unique_ptr<TGraphic> LoadGraphicFromBytes(TGraphicKind kind, std::string bytes);
