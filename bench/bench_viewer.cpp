// Repaints of the viewer's picture control, which keeps what it shows as pixels: the
// photo-like JPEG in fit mode beside drawing an image already scaled, and a scroll step at
// natural size over a metafile of 340,000 records beside a blit of the same area. Wall time;
// a ratio table of medians closes the output.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>
#include <cstdint>

#include "bench/picture_fixtures.h"
#include "ui/kit/Image.h"
#include "ui/pictures/LoadPicture.h"

namespace {

// Fit mode, repainted as a paint event does; the first paint makes the copy.
void BM_RepaintFittedViewer(benchmark::State& state) {
  TImage image;
  image.Stretch = image.Proportional = true;
  image.resize(bench::kArea);
  image.SetPicture(LoadGraphicFromFile(bench::JpegPath()));
  QImage area(bench::kArea, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
  for (auto _ : state) {
    image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("TImage fit mode, 617x411 shown");
}
BENCHMARK(BM_RepaintFittedViewer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The large chart at natural size, scrolled: each step shows the viewer's area at a new place.
void BM_ScrollMetafileViewer(benchmark::State& state) {
  TImage image;
  image.resize(bench::kEmfSize);
  image.SetPicture(bench::LargeEmf());
  QImage area(bench::kArea, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(bench::ScrollStep(0)), QWidget::RenderFlags());
  int64_t step = 1;
  for (auto _ : state) {
    image.render(&area, QPoint(), QRegion(bench::ScrollStep(step++)), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("TImage natural size, 2400x1800 EMF of 340000 records, 617x412 shown");
}
BENCHMARK(BM_ScrollMetafileViewer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return bench::RunPictureBenchmarks(
      argc, argv,
      {
          {"fit-mode repaint (viewer) / drawImage of pre-scaled", "BM_RepaintFittedViewer", "",
           "BM_DrawPrescaled", "", 1.2},
          {"EMF scroll step (viewer) / blit of the area", "BM_ScrollMetafileViewer", "",
           "BM_BlitArea", "", 2.0},
      });
}
