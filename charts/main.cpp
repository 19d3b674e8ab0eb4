// Build-time generator of the scheme charts and the desktop icon.
//   chartgen helical|spur ru|en OUT.jpg [TEXTS.txt] | chartgen icon OUT.png IN.svg SIZE
// TEXTS.txt, when named, receives every text the chart draws, one a line, for the tests.
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "charts/draw.h"
#include "charts/drawn_texts.h"
#include "charts/jpeg_writer.h"
#include "charts/layout.h"
#include "charts/painting.h"
#include "presentation/words.h"

namespace {

// WriteJpeg reads three bytes a pixel, hence the conversion. QImage pads rows to a multiple of
// four bytes, so the real row length is passed instead of width * 3.
void SaveJpeg(const QImage& picture, const char* path) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  charts::WriteJpeg(path, rgb.constBits(), rgb.width(), rgb.height(),
                    static_cast<int>(rgb.bytesPerLine()), 90);
}

// The texts the chart draws, a line each (a line break inside one written as "\n").
void SaveTexts(const QStringList& texts, const char* path) {
  QSaveFile file(QString::fromLocal8Bit(path));
  QByteArray bytes;
  for (QString text : texts) bytes += text.replace('\n', QStringLiteral("\\n")).toUtf8() + '\n';
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error("cannot write " + std::string(path) + ": " +
                             file.errorString().toStdString());
}

// Paints the chart onto the picture it saves, and once more onto the collector of its texts.
template <typename Chart>
void SaveChart(const Chart& chart, void (*paint)(QPainter&, const Chart&), const char* picturePath,
               const char* textsPath) {
  QImage picture = charts::BlankChart(chart.Width, chart.Height);
  {
    QPainter painter(&picture);
    paint(painter, chart);
  }
  SaveJpeg(picture, picturePath);
  if (!textsPath) return;
  charts::DrawnTexts texts(chart.Width, chart.Height);
  {
    QPainter painter(&texts);
    paint(painter, chart);
  }
  SaveTexts(texts.Texts(), textsPath);
}

int Usage() {
  std::fputs(
      "usage: chartgen helical|spur ru|en OUT.jpg [TEXTS.txt]\n"
      "       chartgen icon OUT.png IN.svg SIZE\n",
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
    if ((what == helical || what == spur) && (argc == 4 || argc == 5)) {
      const std::optional<presentation::Language> language = presentation::LanguageOfCode(argv[2]);
      if (!language) return Usage();
      const char* texts = argc == 5 ? argv[4] : nullptr;
      if (what == helical)
        SaveChart(charts::HelicalLayout(*language), charts::PaintHelicalChart, argv[3], texts);
      else
        SaveChart(charts::SpurLayout(*language), charts::PaintSpurChart, argv[3], texts);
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
