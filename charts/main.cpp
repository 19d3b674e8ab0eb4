// Build-time generator of the scheme charts and the desktop icon.
//   chartgen helical OUT.jpg | chartgen spur OUT.jpg | chartgen icon OUT.png IN.svg SIZE
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "charts/draw.h"
#include "charts/jpeg_writer.h"
#include "charts/layout.h"
#include "presentation/words.h"

namespace {

void SaveJpeg(const QImage& picture, const char* path) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  charts::WriteJpeg(path, rgb.constBits(), rgb.width(), rgb.height(),
                    static_cast<int>(rgb.bytesPerLine()), 90);
}

int Usage() {
  std::fputs("usage: chartgen helical|spur OUT.jpg\n       chartgen icon OUT.png IN.svg SIZE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display; the build machine may have none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3) return Usage();
  const std::string what = argv[1];
  try {
    const std::string helical =
        presentation::GearTypeWord(calc::gtHelical, presentation::Language::English);
    const std::string spur =
        presentation::GearTypeWord(calc::gtSpur, presentation::Language::English);
    if (what == helical && argc == 3) {
      SaveJpeg(charts::DrawHelicalChart(charts::HelicalLayout(charts::kChartDecimalPoint)),
               argv[2]);
    } else if (what == spur && argc == 3) {
      SaveJpeg(charts::DrawSpurChart(charts::SpurLayout(charts::kChartDecimalPoint)), argv[2]);
    } else if (what == "icon" && argc == 5) {
      const QImage icon =
          charts::ApplicationIcon(QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
      if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "chartgen: cannot write %s\n", argv[2]);
        return 1;
      }
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chartgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
