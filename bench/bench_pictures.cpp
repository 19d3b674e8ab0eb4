// The cost of a large scheme picture: loading a photo-like 6000 × 4000 JPEG and drawing it the
// first time (which decodes it), beside libjpeg decoding into a full buffer in this process and
// libjpeg-turbo's djpeg decoding the same file; the repaints that follow, fitted into the
// viewer's picture area and at natural size, beside a plain blit of the same area; a scroll
// step over a metafile of 340,000 records; and the memory the decoded picture holds. A ratio
// table of medians closes the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/ratio_table.h"
#include "ui/Image.h"
#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/jpeg/JpegPicture.h"

extern char** environ;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
// The viewer's picture area at its design size, and the picture fitted into it.
const QSize kArea(617, 412);
const QRect kFitted(0, 0, 617, 411);

std::string g_path;

// A photograph-like picture: smooth gradients and soft shapes under grain in every channel, so
// that the file is about as large as a photograph of its size at quality 90.
void WriteLargeJpeg(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(kWidth * 3);
  uint32_t noise = 12345;
  auto grain = [&noise] {
    noise = noise * 1103515245 + 12345;
    return static_cast<int>((noise >> 16) % 49) - 24;
  };
  auto clamp = [](int v) { return static_cast<JSAMPLE>(v < 0 ? 0 : v > 255 ? 255 : v); };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x - kWidth / 2, dy = y - kHeight / 3;
      const int blob = (dx * dx + dy * dy) / 40000 % 64;
      row[3 * x] = clamp(x * 200 / kWidth + blob + grain());
      row[3 * x + 1] = clamp(y * 200 / kHeight + ((x / 300 + y / 200) % 3) * 20 + grain());
      row[3 * x + 2] = clamp(128 + blob - (x + y) * 60 / (kWidth + kHeight) + grain());
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

void Put32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An enhanced metafile of 2400 x 1800 pixels at 96 dpi that draws short lines all over: one
// MOVETOEX and one LINETO record for each, records in all between its header and its end.
std::string MakeLargeEmf(int records) {
  constexpr int kEmfWidth = 2400, kEmfHeight = 1800;
  std::string body;
  uint32_t random = 99;
  auto next = [&random](int range) {
    random = random * 1103515245 + 12345;
    return static_cast<int>((random >> 16) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < records / 2; ++i) {
    const int x = next(kEmfWidth), y = next(kEmfHeight);
    Put32(body, 27);  // EMR_MOVETOEX
    Put32(body, 16);
    Put32(body, static_cast<uint32_t>(x));
    Put32(body, static_cast<uint32_t>(y));
    Put32(body, 54);  // EMR_LINETO
    Put32(body, 16);
    Put32(body, static_cast<uint32_t>(x + next(81) - 40));
    Put32(body, static_cast<uint32_t>(y + next(81) - 40));
  }
  std::string eof;
  for (uint32_t field : {14u, 20u, 0u, 16u, 20u}) Put32(eof, field);  // EMR_EOF
  std::string header;
  Put32(header, 1);  // EMR_HEADER
  Put32(header, 88);
  for (int bound : {0, 0, kEmfWidth - 1, kEmfHeight - 1}) Put32(header, bound);
  // The frame in hundredths of a millimetre; the reference device is 960 pixels on 254 mm.
  for (int frame : {0, 0, kEmfWidth * 2540 / 96, kEmfHeight * 2540 / 96}) Put32(header, frame);
  Put32(header, 0x464D4520);  // " EMF"
  Put32(header, 0x10000);
  Put32(header, static_cast<uint32_t>(88 + body.size() + eof.size()));
  Put32(header, static_cast<uint32_t>(records + 2));
  Put32(header, 1);  // handles, reserved
  for (int field : {0, 0, 0, 960, 960, 254, 254}) Put32(header, static_cast<uint32_t>(field));
  return header + body + eof;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return int64_t{resident} * sysconf(_SC_PAGESIZE);
}

// The peak resident set since the last ResetPeak (VmHWM), 0 where the system does not tell.
int64_t PeakResidentBytes() {
  int64_t peak = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      long kb = 0;
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peak = int64_t{kb} * 1024;
    }
    std::fclose(status);
  }
  return peak;
}

// Lowers the peak resident set to the current one.
bool ResetPeak() {
  FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (!refs) return false;
  const bool done = std::fputs("5", refs) >= 0;
  return std::fclose(refs) == 0 && done;
}

void BM_LoadAndFirstDraw(benchmark::State& state) {
  QImage area(kArea, QImage::Format_RGB32);
  for (auto _ : state) {
    auto picture = LoadGraphicFromFile(g_path);
    QPainter painter(&area);
    picture->Draw(painter, kFitted);
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("LoadGraphicFromFile + Draw into 617x411");
}
BENCHMARK(BM_LoadAndFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

// What djpeg does, without its output: the file read, every scanline decoded.
void BM_LibjpegDecodeInProcess(benchmark::State& state) {
  std::vector<JSAMPLE> row(kWidth * 3);
  for (auto _ : state) {
    const std::string bytes = ReadFile(g_path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW rows[] = {row.data()};
      jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(row.data());
  }
  state.SetLabel("libjpeg read_scanlines, output discarded");
}
BENCHMARK(BM_LibjpegDecodeInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// What loading and a first drawing cannot do without: the file read, and every scanline decoded
// into one buffer of the whole picture, held until the end.
void BM_LibjpegDecodeFullBuffer(benchmark::State& state) {
  for (auto _ : state) {
    const std::string bytes = ReadFile(g_path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = size_t{cinfo.output_width} * 3;
    std::unique_ptr<JSAMPLE[]> pixels(new JSAMPLE[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW rows[] = {pixels.get() + stride * cinfo.output_scanline};
      jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.get());
  }
  state.SetLabel("libjpeg read_scanlines into a 6000x4000 RGB buffer");
}
BENCHMARK(BM_LibjpegDecodeFullBuffer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DjpegProgram(benchmark::State& state) {
  const char* const command[] = {"djpeg", "-outfile", "/dev/null", g_path.c_str(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, "djpeg", nullptr, nullptr, const_cast<char* const*>(command),
                     environ) != 0) {
      state.SkipWithError("djpeg is not installed (libjpeg-turbo-progs)");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("djpeg failed");
      break;
    }
  }
  state.SetLabel("djpeg -outfile /dev/null, process start included");
}
BENCHMARK(BM_DjpegProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

// Repaints of a decoded picture straight from the picture, as the viewer drew before it kept a
// copy of what it shows: every resize and scroll cost this.
void Repaint(benchmark::State& state, const QRect& target) {
  auto picture = LoadGraphicFromFile(g_path);
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&area);
    picture->Draw(painter, target);
  }
  for (auto _ : state) {
    QPainter painter(&area);
    picture->Draw(painter, target);
    benchmark::DoNotOptimize(area.bits());
  }
}

void BM_RepaintFittedDirect(benchmark::State& state) {
  Repaint(state, kFitted);
  state.SetLabel("6000x4000 scaled into 617x411 at every paint");
}
BENCHMARK(BM_RepaintFittedDirect)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RepaintNaturalScrolled(benchmark::State& state) {
  Repaint(state, QRect(-2000, -1500, kWidth, kHeight));
  state.SetLabel("617x412 window onto the natural-size picture");
}
BENCHMARK(BM_RepaintNaturalScrolled)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The viewer's picture control in fit mode, repainted as a paint event does.
void BM_RepaintFittedViewer(benchmark::State& state) {
  TImage image;
  image.Stretch = image.Proportional = true;
  image.resize(kArea);
  image.SetPicture(LoadGraphicFromFile(g_path));
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
  for (auto _ : state) {
    image.render(&area, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("TImage fit mode, 617x411 shown");
}
BENCHMARK(BM_RepaintFittedViewer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline of a fitted repaint: the picture scaled once, then drawn as it is.
void BM_DrawPrescaled(benchmark::State& state) {
  QImage scaled(kFitted.size(), QImage::Format_ARGB32_Premultiplied);
  scaled.fill(Qt::darkCyan);
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&area);
    painter.drawImage(QPoint(0, 0), scaled);
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("drawImage of a 617x411 image");
}
BENCHMARK(BM_DrawPrescaled)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A large chart at natural size, scrolled: each step shows the viewer's area at a new place.
constexpr int kEmfRecords = 340000;
const QSize kEmfSize(2400, 1800);
std::unique_ptr<TGraphic> LargeEmf() {
  return LoadGraphicFromBytes(TGraphicKind::Metafile, MakeLargeEmf(kEmfRecords));
}

QRect ScrollStep(int64_t step) {
  const int x = static_cast<int>(step * 8 % (kEmfSize.width() - kArea.width()));
  const int y = static_cast<int>(step * 8 % (kEmfSize.height() - kArea.height()));
  return QRect(QPoint(x, y), kArea);
}

void BM_ScrollMetafileViewer(benchmark::State& state) {
  TImage image;
  image.resize(kEmfSize);
  image.SetPicture(LargeEmf());
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  image.render(&area, QPoint(), QRegion(ScrollStep(0)), QWidget::RenderFlags());  // the copy
  int64_t step = 1;
  for (auto _ : state) {
    image.render(&area, QPoint(), QRegion(ScrollStep(step++)), QWidget::RenderFlags());
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("TImage natural size, 2400x1800 EMF of 340000 records, 617x412 shown");
}
BENCHMARK(BM_ScrollMetafileViewer)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScrollMetafileDirect(benchmark::State& state) {
  auto picture = LargeEmf();
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  int64_t step = 1;
  for (auto _ : state) {
    const QRect shown = ScrollStep(step++);
    QPainter painter(&area);
    painter.setClipRect(QRect(QPoint(0, 0), kArea));
    picture->Draw(painter, QRect(-shown.topLeft(), kEmfSize));
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("every record played at every scroll step");
}
BENCHMARK(BM_ScrollMetafileDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The baseline of a scroll step: the same area copied out of a picture already drawn.
void BM_BlitArea(benchmark::State& state) {
  QImage drawn(kEmfSize, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::white);
  QImage area(kArea, QImage::Format_ARGB32_Premultiplied);
  int64_t step = 1;
  for (auto _ : state) {
    QPainter painter(&area);
    painter.drawImage(QPoint(0, 0), drawn, ScrollStep(step++));
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("drawImage of a 617x412 part of a 2400x1800 image");
}
BENCHMARK(BM_BlitArea)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One load and first drawing, with the memory it takes: the peak growth of the resident set
// while loading and decoding, beside what it cannot do without (the file's bytes and the decoded
// pixels, both held while decoding), and the growth it leaves held (the file's bytes are
// released once decoded).
void BM_MemoryAfterFirstDraw(benchmark::State& state) {
  for (auto _ : state) {
    struct stat file;
    if (stat(g_path.c_str(), &file) != 0) std::abort();
    // Free memory the other benchmarks left to the allocator would hide the growth.
    QImage area(kArea, QImage::Format_RGB32);
    area.fill(Qt::white);
    malloc_trim(0);
    const bool peak_known = ResetPeak();
    const int64_t before = ResidentBytes();
    auto picture = LoadGraphicFromFile(g_path);
    {
      QPainter painter(&area);
      picture->Draw(painter, kFitted);
    }
    const int64_t after = ResidentBytes();
    const int64_t peak = PeakResidentBytes();
    const auto* jpeg = dynamic_cast<pictures::TJpegGraphic*>(picture.get());
    const double decoded = jpeg ? static_cast<double>(jpeg->Decoded().sizeInBytes()) : 0;
    auto bytes = [](double value) {
      return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    };
    state.counters["decoded_bytes"] = bytes(decoded);
    state.counters["pixels_and_file"] = bytes(decoded + static_cast<double>(file.st_size));
    state.counters["rss_growth_bytes"] = bytes(static_cast<double>(after - before));
    if (peak_known) state.counters["peak_growth_bytes"] = bytes(static_cast<double>(peak - before));
  }
}
BENCHMARK(BM_MemoryAfterFirstDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::string pattern =
      (std::filesystem::temp_directory_path() / "bench_pictures_XXXXXX.jpg").string();
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return 1;
  close(fd);
  g_path = pattern;
  WriteLargeJpeg(g_path);

  std::vector<char*> args = bench::WithDefaults(argc, argv, 9);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  benchmark::AddCustomContext("jpeg", std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                          ", " + std::to_string(ReadFile(g_path).size()) +
                                          " bytes");
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable({
      {"JPEG load + first draw / libjpeg into a full buffer", "BM_LoadAndFirstDraw", "",
       "BM_LibjpegDecodeFullBuffer", "", 1.05},
      {"JPEG load + first draw / djpeg program", "BM_LoadAndFirstDraw", "", "BM_DjpegProgram", "",
       0},
      {"JPEG peak memory / pixels + file", "BM_MemoryAfterFirstDraw", "peak_growth_bytes",
       "BM_MemoryAfterFirstDraw", "pixels_and_file", 1.01},  // libjpeg's working memory on top
      {"JPEG memory held / pixels", "BM_MemoryAfterFirstDraw", "rss_growth_bytes",
       "BM_MemoryAfterFirstDraw", "decoded_bytes", 0},
      {"fit-mode repaint (viewer) / drawImage of pre-scaled", "BM_RepaintFittedViewer", "",
       "BM_DrawPrescaled", "", 1.2},
      {"fit-mode repaint, scaled at every paint / pre-scaled", "BM_RepaintFittedDirect", "",
       "BM_DrawPrescaled", "", 0},
      {"natural-size JPEG repaint / blit of the area", "BM_RepaintNaturalScrolled", "",
       "BM_BlitArea", "", 0},
      {"EMF scroll step (viewer) / blit of the area", "BM_ScrollMetafileViewer", "", "BM_BlitArea",
       "", 2.0},
      {"EMF scroll step, replayed at every step / blit", "BM_ScrollMetafileDirect", "",
       "BM_BlitArea", "", 0},
  });
  benchmark::Shutdown();
  unlink(g_path.c_str());
  return 0;
}
