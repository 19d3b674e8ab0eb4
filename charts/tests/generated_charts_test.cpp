// The pictures the build drew: real JPEG files of the layout's size, with something drawn in
// every box and nothing outside the layout's boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/layout.h"
#include "decoded_chart.h"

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
  const char* Name;
  Frame (*Layout)();
};

const ChartFile kFiles[] = {
    {"helical", "Косозубые.jpg",
     [] { return FrameOf(charts::HelicalLayout(charts::kChartDecimalPoint)); }},
    {"spur", "Прямозубые.jpg",
     [] { return FrameOf(charts::SpurLayout(charts::kChartDecimalPoint)); }},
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
  const DecodedJpeg jpeg = ReadJpeg(std::string(HOBCALC_CHART_DIR) + "/" + GetParam().Name);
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

INSTANTIATE_TEST_SUITE_P(Charts, GeneratedChart, testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.Test); });

}  // namespace
