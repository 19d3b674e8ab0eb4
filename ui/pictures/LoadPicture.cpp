#include "ui/pictures/LoadPicture.h"

#include "ui/pictures/PictureFile.h"
#include "ui/pictures/bmp/BmpPicture.h"
#include "ui/pictures/ico/IconPicture.h"
#include "ui/pictures/jpeg/JpegPicture.h"
#include "ui/pictures/metafile/MetafilePicture.h"

namespace {

struct TExtensionKind {
  const char* extension;
  TGraphicKind kind;
};

constexpr TExtensionKind kExtensions[] = {
    {"bmp", TGraphicKind::Bitmap},   {"ico", TGraphicKind::Icon},  {"emf", TGraphicKind::Metafile},
    {"wmf", TGraphicKind::Metafile}, {"jpeg", TGraphicKind::Jpeg}, {"jpg", TGraphicKind::Jpeg},
};

// ASCII only: the locale's case rules (Turkish dotless i) must not change which file loads.
bool SameLetters(const std::string& text, const char* lower) {
  size_t i = 0;
  for (; i < text.size() && lower[i]; ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return i == text.size() && !lower[i];
}

}  // namespace

std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path) {
  const std::string extension = pictures::ExtensionOf(path);
  for (const auto& entry : kExtensions) {
    if (SameLetters(extension, entry.extension)) {
      return LoadGraphicFromBytes(entry.kind, pictures::ReadPictureFile(path));
    }
  }
  throw EInvalidGraphic("Unknown picture file extension (." + extension + ")");
}

std::unique_ptr<TGraphic> LoadGraphicFromBytes(TGraphicKind kind, std::string bytes) {
  switch (kind) {
    case TGraphicKind::Bitmap:
      return pictures::ReadBitmap(std::move(bytes));
    case TGraphicKind::Icon:
      return pictures::ReadIcon(std::move(bytes));
    case TGraphicKind::Metafile:
      return pictures::ReadMetafile(std::move(bytes));
    case TGraphicKind::Jpeg:
      return pictures::ReadJpeg(std::move(bytes));
  }
  throw EInvalidGraphic("Unknown picture kind");
}
