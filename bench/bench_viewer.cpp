// Repaints of the viewer's picture control, which keeps what it shows as pixels: the
// photo-like JPEG in fit mode beside drawing an image already scaled, and a scroll step at
// natural size over a metafile of 340,000 records beside a blit of the same area. And resize
// steps in fit mode, each to a new size so that the copy is made again: the JPEG, beside
// drawing its decoded pixels scaled into the same size, and the large metafile beside the JPEG.
// And the settle after each resize step of the large metafile, whose replay runs on the
// control's worker thread: the longest the event loop is held by the control meanwhile, beside
// a JPEG resize step, and the replay's wall time, beside replaying on the UI thread as the
// control did before. Wall time; a ratio table of medians closes the output.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/picture_fixtures.h"
#include "ui/kit/FitSize.h"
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

// The size of the picture area after step steps of a corner dragged back and forth.
QSize ResizeStep(int64_t step) {
  return QSize(520 + static_cast<int>(step * 7 % 400), 360 + static_cast<int>(step * 5 % 280));
}
const QSize kLargestStep(920, 640);

// One resize step per iteration: a new size, then the paint that follows it.
void ResizeFitted(benchmark::State& state, std::unique_ptr<TGraphic> picture) {
  TImage image;
  image.Stretch = image.Proportional = true;
  image.resize(ResizeStep(0));
  image.SetPicture(std::move(picture));
  QImage area(kLargestStep, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
  int64_t step = 1;
  for (auto _ : state) {
    image.resize(ResizeStep(step++));
    image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
  }
}

void BM_ResizeFittedJpeg(benchmark::State& state) {
  ResizeFitted(state, LoadGraphicFromFile(bench::JpegPath()));
  state.SetLabel("TImage fit mode, 6000x4000 JPEG, a new size at each step");
}
BENCHMARK(BM_ResizeFittedJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResizeFittedEmf(benchmark::State& state) {
  ResizeFitted(state, bench::LargeEmf());
  state.SetLabel("TImage fit mode, EMF of 340000 records, a new size at each step");
}
BENCHMARK(BM_ResizeFittedEmf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The baseline of a JPEG resize step: its decoded pixels drawn scaled into the fitted size.
void BM_ScaleDecodedPixels(benchmark::State& state) {
  QImage decoded(bench::kJpegWidth, bench::kJpegHeight, QImage::Format_RGB32);
  decoded.fill(Qt::darkCyan);
  QImage area(kLargestStep, QImage::Format_ARGB32_Premultiplied);
  int64_t step = 1;
  for (auto _ : state) {
    const QSize size = ResizeStep(step++);
    const QRect fitted(QPoint(), FitSize(QSize(bench::kJpegWidth, bench::kJpegHeight), size));
    QPainter painter(&area);
    painter.fillRect(QRect(QPoint(), size), Qt::lightGray);
    painter.drawImage(fitted, decoded);
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("drawImage of 6000x4000 decoded pixels into the fitted size");
}
BENCHMARK(BM_ScaleDecodedPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

// Delivers the events of the object it watches itself, keeping the longest delivery.
class LongestDelivery : public QObject {
 public:
  explicit LongestDelivery(QObject* watched) { watched->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (delivering_) return false;
    delivering_ = true;
    QElapsedTimer timer;
    timer.start();
    watched->event(event);
    longest = std::max(longest, timer.nsecsElapsed() * 1e-9);
    delivering_ = false;
    return true;
  }

  double longest = 0;

 private:
  bool delivering_ = false;
};

// One settle per iteration, after a resize step of the large chart: the step's paint (scaled
// copy), the settle, which starts the replay at the new size on the worker, the events until
// the worker hands the copy back, and the paint that shows it. The iteration's time is the
// longest of these the control held the event loop, excluding the step's paint, which the
// resize rows measure; "replay" is the wall time from the settle to the copy handed back.
void BM_SettleFittedEmf(benchmark::State& state) {
  TImage image;
  image.Stretch = image.Proportional = true;
  image.resize(ResizeStep(0));
  image.SetPicture(bench::LargeEmf());
  QImage area(kLargestStep, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
  LongestDelivery deliveries(&image);
  int64_t step = 1;
  double replays = 0;
  for (auto _ : state) {
    image.resize(ResizeStep(step++));
    image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
    QElapsedTimer timer;
    timer.start();
    image.Settle();
    const double settle = timer.nsecsElapsed() * 1e-9;
    deliveries.longest = 0;
    while (image.Replaying()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    replays += timer.nsecsElapsed() * 1e-9;
    QElapsedTimer paint;
    paint.start();
    image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
    state.SetIterationTime(
        std::max({settle, deliveries.longest, static_cast<double>(paint.nsecsElapsed()) * 1e-9}));
  }
  state.counters["replay"] = benchmark::Counter(replays, benchmark::Counter::kAvgIterations);
  state.SetLabel("TImage fit mode, EMF of 340000 records, settled after each resize step");
}
BENCHMARK(BM_SettleFittedEmf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// The baseline of the replay: the chart drawn at the fitted size of each step over a filled
// copy on the UI thread, as the control drew it before the worker did.
void BM_ReplayFittedEmf(benchmark::State& state) {
  const std::unique_ptr<TGraphic> picture = bench::LargeEmf();
  int64_t step = 1;
  for (auto _ : state) {
    const QSize size = FitSize(bench::kEmfSize, ResizeStep(step++));
    QImage copy(size, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&copy);
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(copy.rect(), Qt::lightGray);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      picture->Draw(painter, copy.rect());
    }
    benchmark::DoNotOptimize(copy.bits());
  }
  state.SetLabel("the EMF of 340000 records drawn at each fitted size, on the UI thread");
}
BENCHMARK(BM_ReplayFittedEmf)->Unit(benchmark::kMillisecond)->UseRealTime();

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
          {"fit-mode JPEG resize step (viewer) / drawImage scaled", "BM_ResizeFittedJpeg", "",
           "BM_ScaleDecodedPixels", "", 0},
          {"fit-mode EMF resize step / fit-mode JPEG resize step", "BM_ResizeFittedEmf", "",
           "BM_ResizeFittedJpeg", "", 2.0},
          {"EMF settle, longest event-loop hold / JPEG resize step", "BM_SettleFittedEmf", "",
           "BM_ResizeFittedJpeg", "", 2.0},
          {"EMF settle replay on the worker / on the UI thread", "BM_SettleFittedEmf", "replay",
           "BM_ReplayFittedEmf", "", 0},
          {"EMF replay on the UI thread (the hold before) / JPEG step", "BM_ReplayFittedEmf", "",
           "BM_ResizeFittedJpeg", "", 0},
      });
}
