// Windows icons: the largest image of an ICO file.
#pragma once

#include <memory>
#include <string>

#include "ui/pictures/Picture.h"

namespace pictures {

// Throws EInvalidGraphic ("Icon image is not valid") or EReadError for unusable content.
std::unique_ptr<TGraphic> ReadIcon(std::string bytes);

}  // namespace pictures
