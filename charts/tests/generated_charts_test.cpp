// The pictures the build drew, a spur and a helical chart in each language under the names
// the program looks for: real JPEG files of the layout's size, with something drawn in every
// box and nothing outside the layout's boxes; and the texts each draws, Cyrillic in none of the
// English charts'.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "charts/layout.h"
#include "decoded_chart.h"
#include "presentation/chart_files.h"

using presentation::Language;

namespace {

// A chart's size and the boxes that hold everything drawn on it.
struct Frame {
  int Width;
  int Height;
  std::vector<charts::Area> Boxes;
};

template <typename Chart>
Frame FrameOf(const Chart& chart) {
  return {chart.Width, chart.Height, chart.Boxes()};
}

struct ChartFile {
  const char* Test;
  calc::TGearType Gear;
  Language TextLanguage;
  const char* Title;  // the first text it draws
  Frame (*Layout)();

  std::string Name() const { return presentation::ChartFileName(Gear, TextLanguage); }
};

const ChartFile kFiles[] = {
    {"helical_ru", calc::gtHelical, Language::Russian, "Косозубые колеса: схемы обработки",
     [] { return FrameOf(charts::HelicalLayout(Language::Russian)); }},
    {"spur_ru", calc::gtSpur, Language::Russian, "Прямозубые колеса: варианты обработки",
     [] { return FrameOf(charts::SpurLayout(Language::Russian)); }},
    {"helical_en", calc::gtHelical, Language::English, "Helical gears: machining diagrams",
     [] { return FrameOf(charts::HelicalLayout(Language::English)); }},
    {"spur_en", calc::gtSpur, Language::English, "Spur gears: machining variants",
     [] { return FrameOf(charts::SpurLayout(Language::English)); }},
};

void PrintTo(const ChartFile& file, std::ostream* out) {
  *out << file.Test;
}

int Luma(const DecodedJpeg& jpeg, int x, int y) {
  const unsigned char* p = &jpeg.Pixels[(static_cast<size_t>(y) * jpeg.Width + x) * 3];
  return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
}

bool Inside(const charts::Area& box, int x, int y, int slack) {
  return x >= box.X - slack && x < box.Right() + slack && y >= box.Y - slack &&
         y < box.Bottom() + slack;
}

class GeneratedChart : public testing::TestWithParam<ChartFile> {};

TEST_P(GeneratedChart, MatchesItsLayout) {
  const Frame layout = GetParam().Layout();
  const DecodedJpeg jpeg = ReadJpeg(std::string(HOBCALC_CHART_DIR) + "/" + GetParam().Name());
  ASSERT_EQ(jpeg.Error, "");
  EXPECT_EQ(jpeg.Width, layout.Width);
  EXPECT_EQ(jpeg.Height, layout.Height);
  ASSERT_EQ(jpeg.Components, 3);
  ASSERT_EQ(jpeg.Width, layout.Width);
  ASSERT_EQ(jpeg.Height, layout.Height);

  const std::vector<charts::Area>& boxes = layout.Boxes;

  // Text and lines in every box (its caption at least).
  for (size_t i = 0; i < boxes.size(); ++i) {
    const charts::Area& box = boxes[i];
    int dark = 0;
    for (int y = box.Y; y < box.Bottom(); ++y)
      for (int x = box.X; x < box.Right(); ++x) dark += Luma(jpeg, x, y) < 100;
    EXPECT_GT(dark, 100) << "box " << i << " looks empty";
  }
  // Outside the boxes, apart from compression fringes at their edges, the picture is white.
  int stray = 0;
  for (int y = 0; y < jpeg.Height; ++y)
    for (int x = 0; x < jpeg.Width; ++x) {
      bool covered = false;
      for (const auto& box : boxes) covered = covered || Inside(box, x, y, 4);
      if (!covered && Luma(jpeg, x, y) < 225) ++stray;
    }
  EXPECT_EQ(stray, 0);
}

// The texts the chart draws, as the build wrote them beside it, are its language's: no
// Cyrillic letter in an English chart, while the Russian ones have theirs (and the list is the
// drawing's: its title comes first). The English file names are plain ASCII.
TEST_P(GeneratedChart, DrawsTextsOfItsLanguage) {
  const ChartFile& chart = GetParam();
  const bool english = chart.TextLanguage == Language::English;
  QFile file(QString::fromUtf8(HOBCALC_CHART_TEXTS_DIR "/" + chart.Name() + ".txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QStringList texts = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GT(texts.size(), 30);
  EXPECT_EQ(texts.front().toStdString(), chart.Title);
  int cyrillic = 0;
  for (const QString& text : texts) {
    const bool found = std::any_of(text.begin(), text.end(),
                                   [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    cyrillic += found;
    EXPECT_FALSE(english && found) << "«" << text.toStdString() << "»";
  }
  EXPECT_EQ(cyrillic > 10, !english) << cyrillic << " texts with Cyrillic letters";
  const std::string name = chart.Name();
  EXPECT_TRUE(!english || std::all_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  })) << name;
}

INSTANTIATE_TEST_SUITE_P(Charts, GeneratedChart, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.Test); });

}  // namespace
