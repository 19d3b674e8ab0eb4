// Windows icons: the largest image of an ICO file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/pictures/Picture.h"

namespace pictures {

// Throws EInvalidGraphic ("Icon image is not valid") or EReadError for unusable content.
std::unique_ptr<TGraphic> ReadIcon(std::string bytes);

// The checks of the icon directory on the first available bytes of a file of fileSize bytes,
// before the rest is read: the signature, the number of images and where each image lies.
// Throws as ReadIcon does; returns when these bytes refuse nothing.
void CheckIconStart(const uint8_t* data, size_t available, uint64_t fileSize);

}  // namespace pictures
