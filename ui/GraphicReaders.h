// The reader of each picture kind; each throws the fault of its kind for unusable content.
#pragma once

#include <memory>
#include <string>

#include "ui/Graphics.h"

namespace pictures {

std::unique_ptr<TGraphic> ReadBitmap(std::string bytes);
std::unique_ptr<TGraphic> ReadIcon(std::string bytes);
std::unique_ptr<TGraphic> ReadMetafile(std::string bytes);
std::unique_ptr<TGraphic> ReadJpeg(std::string bytes);

}  // namespace pictures
