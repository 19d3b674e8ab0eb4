// The cost of a large scheme picture: loading a 6000 × 4000 JPEG and drawing it the first time
// (which decodes it), beside plain libjpeg decoding in this process and libjpeg-turbo's djpeg
// decoding the same file; the repaints that follow, fitted into the viewer's picture area and
// at natural size; and the memory the decoded picture holds. Then the replay of a Windows
// metafile that fills its object table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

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

// A photograph-like picture: smooth gradients with a fine pattern over them, so that the file
// has a realistic size for its dimensions.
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
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245 + 12345;
      const int grain = static_cast<int>((noise >> 16) & 15);
      row[3 * x] = static_cast<JSAMPLE>(x * 255 / kWidth);
      row[3 * x + 1] = static_cast<JSAMPLE>(y * 255 / kHeight);
      row[3 * x + 2] = static_cast<JSAMPLE>(((x / 24 + y / 24) % 2) * 160 + grain);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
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
BENCHMARK(BM_LoadAndFirstDraw)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_LibjpegDecodeInProcess)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_DjpegProgram)->Unit(benchmark::kMillisecond);

// Repaints of a decoded picture: what every resize and scroll of the viewer costs.
void Repaint(benchmark::State& state, const QRect& target) {
  auto picture = LoadGraphicFromFile(g_path);
  QImage area(kArea, QImage::Format_RGB32);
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

void BM_RepaintFitted(benchmark::State& state) {
  Repaint(state, kFitted);
  state.SetLabel("6000x4000 scaled into 617x411, no smoothing");
}
BENCHMARK(BM_RepaintFitted)->Unit(benchmark::kMillisecond);

void BM_RepaintNaturalScrolled(benchmark::State& state) {
  Repaint(state, QRect(-2000, -1500, kWidth, kHeight));
  state.SetLabel("617x412 window onto the natural-size picture");
}
BENCHMARK(BM_RepaintNaturalScrolled)->Unit(benchmark::kMillisecond);

// One load and first drawing, with the memory it leaves held: the decoded pixels (the file's
// bytes are released once decoded) and the growth of the resident set.
void BM_MemoryAfterFirstDraw(benchmark::State& state) {
  for (auto _ : state) {
    const int64_t before = ResidentBytes();
    auto picture = LoadGraphicFromFile(g_path);
    QImage area(kArea, QImage::Format_RGB32);
    {
      QPainter painter(&area);
      picture->Draw(painter, kFitted);
    }
    const int64_t after = ResidentBytes();
    const auto* jpeg = dynamic_cast<pictures::TJpegGraphic*>(picture.get());
    state.counters["decoded_bytes"] =
        benchmark::Counter(jpeg ? static_cast<double>(jpeg->Decoded().sizeInBytes()) : 0,
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["rss_growth_bytes"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kDefaults,
                           benchmark::Counter::kIs1024);
  }
}
BENCHMARK(BM_MemoryAfterFirstDraw)->Iterations(1)->Unit(benchmark::kMillisecond);

// Windows metafiles that create 65,535 pens, the most the object table holds: left in place
// (each creation looks for the lowest free slot), and each deleted after its creation (the
// slot is free at once). Every repaint plays the records anew.
std::string PenMetafile(bool deleteEach) {
  std::string bytes;
  const auto put16 = [&bytes](uint32_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>((v >> 8) & 0xFF);
  };
  const auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const auto record = [&](uint16_t function, std::initializer_list<uint16_t> parameters) {
    put32(3 + static_cast<uint32_t>(parameters.size()));
    put16(function);
    for (uint16_t p : parameters) put16(p);
  };
  put32(0x9AC6CDD7);  // placeable header: 100 × 100 at 96 an inch
  for (uint16_t v : {0, 0, 0, 100, 100, 96}) put16(v);
  put32(0);
  put16(0);
  for (uint16_t v : {1, 9, 0x300}) put16(v);  // WMF header
  put32(0);
  put16(0);
  put32(0);
  put16(0);
  for (int i = 0; i < 65535; ++i) {
    record(0x02FA, {0, 1, 0, 0, 0});      // CreatePenIndirect
    if (deleteEach) record(0x01F0, {0});  // DeleteObject
  }
  record(0, {});
  return bytes;
}

double DrawSeconds(TGraphic& picture, QImage& area) {
  const auto start = std::chrono::steady_clock::now();
  QPainter painter(&area);
  picture.Draw(painter, area.rect());
  benchmark::DoNotOptimize(area.bits());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The two drawings alternate, so that both see the same machine; the figure is the ratio of
// the medians.
void BM_WmfManyObjects(benchmark::State& state) {
  auto kept = LoadGraphicFromBytes(TGraphicKind::Metafile, PenMetafile(false));
  auto deleted = LoadGraphicFromBytes(TGraphicKind::Metafile, PenMetafile(true));
  QImage area(100, 100, QImage::Format_RGB32);
  std::vector<double> keptTimes, deletedTimes;
  for (auto _ : state) {
    for (int i = 0; i < 9; ++i) {
      keptTimes.push_back(DrawSeconds(*kept, area));
      deletedTimes.push_back(DrawSeconds(*deleted, area));
    }
  }
  const double keptMedian = Median(keptTimes), deletedMedian = Median(deletedTimes);
  state.counters["kept_ms"] = keptMedian * 1e3;
  state.counters["deleted_ms"] = deletedMedian * 1e3;
  state.counters["ratio"] = keptMedian / deletedMedian;
  state.SetLabel("65535 pens kept / created and deleted, median of 9 interleaved draws");
}
BENCHMARK(BM_WmfManyObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const char* temp = std::getenv("TMPDIR");
  std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/bench_pictures_XXXXXX.jpg";
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return 1;
  close(fd);
  g_path = pattern;
  WriteLargeJpeg(g_path);

  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("jpeg", std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                          ", " + std::to_string(ReadFile(g_path).size()) +
                                          " bytes");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink(g_path.c_str());
  return 0;
}
