// Metafiles, enhanced (EMF) and placeable Windows (WMF): replayed on every drawing.
#pragma once

#include <memory>
#include <string>

#include "ui/pictures/Picture.h"

namespace pictures {

// Throws EInvalidGraphic ("Metafile is not valid") or EReadError for unusable content.
std::unique_ptr<TGraphic> ReadMetafile(std::string bytes);

}  // namespace pictures
