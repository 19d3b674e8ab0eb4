/*
 * Turns a path into a loaded picture: the extension selects a kind, the start of the file is
 * checked for that kind, and only then is the whole content read and handed to the matching
 * reader. The same open file serves the check and the full read, so both see one file even if the
 * path is renamed in between. Faults leave as exceptions.
 */
#include "ui/pictures/LoadPicture.h"

#include "base/ascii.h"
#include "ui/pictures/PictureFile.h"
#include "ui/pictures/bmp/BmpPicture.h"
#include "ui/pictures/ico/IconPicture.h"
#include "ui/pictures/jpeg/JpegPicture.h"
#include "ui/pictures/metafile/MetafileFormat.h"
#include "ui/pictures/metafile/MetafilePicture.h"

namespace {

struct TExtensionKind {
  const char* extension;
  TGraphicKind kind;
};

// Extensions stand without their dot, as ExtensionOf returns them: "a.b.JPG" yields "JPG", which
// matches "jpg" because case is ignored.
constexpr TExtensionKind kExtensions[] = {
    {"bmp", TGraphicKind::Bitmap},   {"ico", TGraphicKind::Icon},  {"emf", TGraphicKind::Metafile},
    {"wmf", TGraphicKind::Metafile}, {"jpeg", TGraphicKind::Jpeg}, {"jpg", TGraphicKind::Jpeg},
};

// The file for libjpeg, read on demand from its start. Nothing may be thrown through libjpeg's
// frames: a failed read ends the input, and the caller turns it into the fault.
class JpegFileInput : public pictures::JpegInput {
 public:
  explicit JpegFileInput(pictures::PictureFile& file) : file_(file) {}
  // Each call continues where the last one ended, since offset_ advances by the bytes delivered,
  // not by the capacity asked for.
  size_t Read(uint8_t* buffer, size_t capacity) override {
    try {
      const size_t got = file_.ReadAt(offset_, buffer, capacity);
      offset_ += got;
      return got;
    } catch (...) {
      failed_ = true;
      return 0;
    }
  }
  bool Failed() const { return failed_; }

 private:
  pictures::PictureFile& file_;
  uint64_t offset_ = 0;
  bool failed_ = false;
};

}  // namespace

void CheckGraphicStart(TGraphicKind kind, pictures::PictureFile& file, size_t headBytes) {
  if (kind == TGraphicKind::Jpeg) {
    JpegFileInput input(file);
    try {
      pictures::CheckJpegStart(input);
    } catch (const EJpegError&) {
      // A failed read looked like the end of input to the JPEG check, so its error would blame the
      // content; the flag restores the real cause.
      if (input.Failed()) throw EReadError();
      throw;
    }
    return;
  }
  const std::string head = file.Head(headBytes);
  // Points into head, which must therefore outlive the checks below.
  const auto* data = reinterpret_cast<const uint8_t*>(head.data());
  switch (kind) {
    case TGraphicKind::Bitmap:
      switch (pictures::CheckBitmapStart(data, head.size(), file.Size())) {
        case pictures::DibCheck::Ok:
          return;
        case pictures::DibCheck::Short:
          throw EReadError();
        case pictures::DibCheck::Invalid:
          throw EInvalidGraphic("Bitmap image is not valid");
      }
      return;
    case TGraphicKind::Icon:
      pictures::CheckIconStart(data, head.size(), file.Size());
      return;
    case TGraphicKind::Metafile:
      pictures::CheckMetafileStart(data, head.size(), file.Size());
      return;
    // Handled before the switch; listed so that every kind has a case.
    case TGraphicKind::Jpeg:
      return;
  }
}

std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& path) {
  const std::string extension = pictures::ExtensionOf(path);
  for (const auto& entry : kExtensions) {
    if (base::EqualsIgnoringAsciiCase(extension, entry.extension)) {  // not the locale's rules
      // Opened only after the extension matched, so an unknown one is refused without touching the
      // file.
      pictures::PictureFile file(path);
      CheckGraphicStart(entry.kind, file);
      return LoadGraphicFromBytes(entry.kind, file.Contents());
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
  // Reached only when kind holds a value outside the enumerators.
  throw EInvalidGraphic("Unknown picture kind");
}
