// Feeds arbitrary bytes to every picture reader and draws what loads, fitted into a small
// canvas and at natural size (clipped by it). Faults are the readers' answer to bad input;
// anything else (a crash, a sanitizer report, a picture of impossible size) is a finding. The
// same bytes as a file go through the checks of a file's first bytes, with a first read of a
// size the input picks: a refusal there must be the very fault the reader gives the whole.
#include <unistd.h>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/PictureLimits.h"

namespace {

// A folder of this process for the input as a file, one name per picture kind.
std::string scratch;

const char* Extension(TGraphicKind kind) {
  switch (kind) {
    case TGraphicKind::Bitmap:
      return "bmp";
    case TGraphicKind::Icon:
      return "ico";
    case TGraphicKind::Metafile:
      return "emf";
    case TGraphicKind::Jpeg:
      return "jpg";
  }
  return "";
}

// The checks of the first headBytes of the input as a file: the fault they raise, or "" when
// they refuse nothing.
std::string StartVerdict(TGraphicKind kind, const std::string& bytes, size_t headBytes) {
  const std::string path = scratch + "/input." + Extension(kind);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::abort();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) std::abort();
  try {
    pictures::PictureFile file(path);
    CheckGraphicStart(kind, file, headBytes);
  } catch (const base::Exception& fault) {
    return fault.what();
  }
  return {};
}

// JPEG pixels are decoded at the first drawing, at a cost that grows with the picture; above
// this the header checks have been exercised and decoding would only slow the search down.
constexpr int64_t kMaxDecodedPixels = int64_t{1} << 22;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_pictures";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);  // fonts and painting need one
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_pictures.XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  scratch = pattern;
  std::atexit([] {
    for (TGraphicKind kind :
         {TGraphicKind::Bitmap, TGraphicKind::Icon, TGraphicKind::Metafile, TGraphicKind::Jpeg})
      ::unlink((scratch + "/input." + Extension(kind)).c_str());
    ::rmdir(scratch.c_str());
  });
  // Load the font configuration and a face now: what that keeps for the life of the process
  // would otherwise be charged as a leak to whichever input first draws text.
  QImage warmUp(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&warmUp);
  painter.setFont(QFont(QStringLiteral("Arial")));
  // A Latin and a Cyrillic letter (U+044F), so that the faces of both scripts are loaded.
  painter.drawText(0, 8, QStringLiteral("A\u044F"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QImage canvas(64, 48, QImage::Format_ARGB32_Premultiplied);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (TGraphicKind kind :
       {TGraphicKind::Bitmap, TGraphicKind::Icon, TGraphicKind::Metafile, TGraphicKind::Jpeg}) {
    std::unique_ptr<TGraphic> picture;
    std::string verdict;
    try {
      picture = LoadGraphicFromBytes(kind, bytes);
    } catch (const base::Exception& fault) {
      verdict = fault.what();
    }
    const size_t headBytes = size ? 1 + data[size - 1] % 96 : 1;
    for (size_t head : {headBytes, kGraphicHeadBytes}) {
      const std::string start = StartVerdict(kind, bytes, head);
      if (!start.empty() && start != verdict) __builtin_trap();
    }
    if (!picture) continue;
    const int64_t width = picture->Width(), height = picture->Height();
    if (width <= 0 || height <= 0 || width > pictures::kMaxSide || height > pictures::kMaxSide)
      __builtin_trap();
    if (kind == TGraphicKind::Jpeg && width * height > kMaxDecodedPixels) continue;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    try {
      picture->Draw(painter, QRect(0, 0, canvas.width(), canvas.height()));
      picture->Draw(painter, QRect(-3, -2, static_cast<int>(width), static_cast<int>(height)));
    } catch (const base::Exception&) {
    }
  }
  return 0;
}
