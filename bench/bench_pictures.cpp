// The cost of a large scheme picture on the picture library alone: loading a photo-like
// 6000 × 4000 JPEG and drawing it the first time (which decodes it), beside libjpeg decoding
// into a full buffer in this process and libjpeg-turbo's djpeg decoding the same file; the
// memory the decoded picture holds; repaints drawn straight from the picture, fitted into the
// viewer's picture area and at natural size, and a scroll step over a metafile of 340,000
// records replayed at every step, beside a plain blit; and the replay of a Windows metafile that
// fills its object table; and refusing a 1 GiB file of zeros named as a bitmap or a JPEG beside
// opening it and reading its first 64 KiB. A ratio table of medians closes the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench/picture_fixtures.h"
#include "ui/pictures/LoadPicture.h"
#include "ui/pictures/jpeg/JpegPicture.h"

extern char** environ;

namespace {

using bench::JpegPath;
using bench::kArea;
using bench::kEmfSize;
using bench::kFitted;
using bench::kJpegHeight;
using bench::kJpegWidth;
using bench::ScrollStep;

// The file with read(), into a buffer of its size: the cheapest way to have it in memory.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info;
  if (fstat(fd, &info) == 0) bytes.resize(static_cast<size_t>(info.st_size));
  size_t at = 0;
  for (ssize_t got; at < bytes.size() && (got = read(fd, &bytes[at], bytes.size() - at)) > 0;)
    at += static_cast<size_t>(got);
  bytes.resize(at);
  close(fd);
  return bytes;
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
    auto picture = LoadGraphicFromFile(JpegPath());
    QPainter painter(&area);
    picture->Draw(painter, kFitted);
    benchmark::DoNotOptimize(area.bits());
  }
  state.SetLabel("LoadGraphicFromFile + Draw into 617x411");
}
BENCHMARK(BM_LoadAndFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file read and every scanline decoded by libjpeg, either into one buffer of the whole
// picture, held until the end, or into one row used again for each.
void LibjpegDecode(bool wholeBuffer) {
  const std::string bytes = ReadFile(JpegPath());
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t stride = size_t{cinfo.output_width} * 3;
  std::unique_ptr<JSAMPLE[]> pixels(new JSAMPLE[stride * (wholeBuffer ? cinfo.output_height : 1)]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[] = {pixels.get() + (wholeBuffer ? stride * cinfo.output_scanline : 0)};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  benchmark::DoNotOptimize(pixels.get());
}

// What djpeg does, without its output.
void BM_LibjpegDecodeInProcess(benchmark::State& state) {
  for (auto _ : state) LibjpegDecode(false);
  state.SetLabel("libjpeg read_scanlines, output discarded");
}
BENCHMARK(BM_LibjpegDecodeInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

// What loading and a first drawing cannot do without.
void BM_LibjpegDecodeFullBuffer(benchmark::State& state) {
  for (auto _ : state) LibjpegDecode(true);
  state.SetLabel("libjpeg read_scanlines into a 6000x4000 RGB buffer");
}
BENCHMARK(BM_LibjpegDecodeFullBuffer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DjpegProgram(benchmark::State& state) {
  const char* const command[] = {"djpeg", "-outfile", "/dev/null", JpegPath().c_str(), nullptr};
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
  auto picture = LoadGraphicFromFile(JpegPath());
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
  Repaint(state, QRect(-2000, -1500, kJpegWidth, kJpegHeight));
  state.SetLabel("617x412 window onto the natural-size picture");
}
BENCHMARK(BM_RepaintNaturalScrolled)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A large chart at natural size, scrolled, drawn straight from the picture: every record
// played at every step.
void BM_ScrollMetafileDirect(benchmark::State& state) {
  auto picture = bench::LargeEmf();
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

// One load and first drawing, with the memory it takes: the peak growth of the resident set
// while loading and decoding, beside what it cannot do without (the file's bytes and the decoded
// pixels, both held while decoding), and the growth it leaves held (the file's bytes are
// released once decoded).
void BM_MemoryAfterFirstDraw(benchmark::State& state) {
  for (auto _ : state) {
    struct stat file;
    if (stat(JpegPath().c_str(), &file) != 0) std::abort();
    // Free memory the other benchmarks left to the allocator would hide the growth.
    QImage area(kArea, QImage::Format_RGB32);
    area.fill(Qt::white);
    malloc_trim(0);
    const bool peak_known = ResetPeak();
    const int64_t before = ResidentBytes();
    auto picture = LoadGraphicFromFile(JpegPath());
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

// A Windows metafile that creates 65,535 pens, replayed as every repaint does: each creation
// takes the lowest free slot of the object table, so with every pen kept the table fills up,
// while with each pen deleted at once the first slot is free again. The two should cost about
// the same per pen however full the table is.
void DrawPens(benchmark::State& state, bool deleteEach) {
  auto picture = LoadGraphicFromBytes(TGraphicKind::Metafile, bench::PenMetafile(deleteEach));
  QImage area(100, 100, QImage::Format_RGB32);
  try {
    QPainter painter(&area);
    picture->Draw(painter, area.rect());
  } catch (const std::exception& fault) {
    state.SkipWithError(fault.what());
    return;
  }
  for (auto _ : state) {
    QPainter painter(&area);
    picture->Draw(painter, area.rect());
    benchmark::DoNotOptimize(area.bits());
  }
}

void BM_WmfPensKept(benchmark::State& state) {
  DrawPens(state, false);
  state.SetLabel("65535 pens created and kept");
}
BENCHMARK(BM_WmfPensKept)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WmfPensDeleted(benchmark::State& state) {
  DrawPens(state, true);
  state.SetLabel("65535 pens, each deleted after its creation");
}
BENCHMARK(BM_WmfPensDeleted)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file of 1 GiB of zeros (sparse, so it takes no room) named with the extension given: invalid
// from its first byte as a bitmap and as a JPEG.
const std::string& SparseFile(const char* extension) {
  static std::map<std::string, std::string> paths;
  std::string& path = paths[extension];
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_pictures_zeros." + extension;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::ftruncate(fd, off_t{1} << 30) != 0 || ::close(fd) != 0) std::abort();
    std::atexit([] {
      for (const auto& entry : paths) ::unlink(entry.second.c_str());
    });
  }
  return path;
}

void RefuseSparse(benchmark::State& state, const char* extension) {
  const std::string& path = SparseFile(extension);
  for (auto _ : state) {
    try {
      LoadGraphicFromFile(path);
      state.SkipWithError("the file of zeros loaded");
      break;
    } catch (const base::Exception&) {
    }
  }
}

void BM_RefuseSparseBitmap(benchmark::State& state) {
  RefuseSparse(state, "bmp");
  state.SetLabel("LoadGraphicFromFile of a 1 GiB .bmp of zeros, refused");
}
BENCHMARK(BM_RefuseSparseBitmap)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RefuseSparseJpeg(benchmark::State& state) {
  RefuseSparse(state, "jpg");
  state.SetLabel("LoadGraphicFromFile of a 1 GiB .jpg of zeros, refused");
}
BENCHMARK(BM_RefuseSparseJpeg)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What judging any header takes at least: open, fstat, read the first 64 KiB, close.
void BM_OpenAndReadHead(benchmark::State& state) {
  const std::string& path = SparseFile("bmp");
  std::vector<char> head(64 * 1024);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0 || ::pread(fd, head.data(), head.size(), 0) < 0) {
      state.SkipWithError("cannot read the file of zeros");
      break;
    }
    ::close(fd);
    benchmark::DoNotOptimize(head.data());
  }
  state.SetLabel("open + fstat + pread 64 KiB + close");
}
BENCHMARK(BM_OpenAndReadHead)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return bench::RunPictureBenchmarks(
      argc, argv,
      {
          {"JPEG load + first draw / libjpeg into a full buffer", "BM_LoadAndFirstDraw", "",
           "BM_LibjpegDecodeFullBuffer", "", 1.05},
          {"JPEG load + first draw / djpeg program", "BM_LoadAndFirstDraw", "", "BM_DjpegProgram",
           "", 0},
          {"JPEG peak memory / pixels + file", "BM_MemoryAfterFirstDraw", "peak_growth_bytes",
           "BM_MemoryAfterFirstDraw", "pixels_and_file", 1.01},  // libjpeg's working memory on top
          {"JPEG memory held / pixels", "BM_MemoryAfterFirstDraw", "rss_growth_bytes",
           "BM_MemoryAfterFirstDraw", "decoded_bytes", 0},
          {"fit-mode repaint, scaled at every paint / pre-scaled", "BM_RepaintFittedDirect", "",
           "BM_DrawPrescaled", "", 0},
          {"natural-size JPEG repaint / blit of the area", "BM_RepaintNaturalScrolled", "",
           "BM_BlitArea", "", 0},
          {"EMF scroll step, replayed at every step / blit", "BM_ScrollMetafileDirect", "",
           "BM_BlitArea", "", 0},
          {"WMF 65535 pens kept / each deleted after creation", "BM_WmfPensKept", "",
           "BM_WmfPensDeleted", "", 0},
          {"1 GiB invalid .bmp refused / open + read of 64 KiB", "BM_RefuseSparseBitmap", "",
           "BM_OpenAndReadHead", "", 0},
          {"1 GiB invalid .jpg refused / open + read of 64 KiB", "BM_RefuseSparseJpeg", "",
           "BM_OpenAndReadHead", "", 0},
      });
}
