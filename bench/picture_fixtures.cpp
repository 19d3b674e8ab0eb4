#include "bench/picture_fixtures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include <jpeglib.h>

#include "ui/pictures/ByteOrder.h"
#include "ui/pictures/LoadPicture.h"

namespace bench {

namespace {

std::string g_jpegPath;

void Add16(std::string& bytes, uint16_t value) {
  const size_t at = bytes.size();
  bytes.resize(at + 2);
  pictures::PutU16(&bytes[at], value);
}

void Add32(std::string& bytes, uint32_t value) {
  const size_t at = bytes.size();
  bytes.resize(at + 4);
  pictures::PutU32(&bytes[at], value);
}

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
  cinfo.image_width = kJpegWidth;
  cinfo.image_height = kJpegHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(kJpegWidth * 3);
  uint32_t noise = 12345;
  auto grain = [&noise] {
    noise = noise * 1103515245 + 12345;
    return static_cast<int>((noise >> 16) % 49) - 24;
  };
  auto clamp = [](int v) { return static_cast<JSAMPLE>(v < 0 ? 0 : v > 255 ? 255 : v); };
  for (int y = 0; y < kJpegHeight; ++y) {
    for (int x = 0; x < kJpegWidth; ++x) {
      const int dx = x - kJpegWidth / 2, dy = y - kJpegHeight / 3;
      const int blob = (dx * dx + dy * dy) / 40000 % 64;
      row[3 * x] = clamp(x * 200 / kJpegWidth + blob + grain());
      row[3 * x + 1] = clamp(y * 200 / kJpegHeight + ((x / 300 + y / 200) % 3) * 20 + grain());
      row[3 * x + 2] = clamp(128 + blob - (x + y) * 60 / (kJpegWidth + kJpegHeight) + grain());
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

// Short lines all over kEmfSize at 96 dpi: one MOVETOEX and one LINETO record for each, records
// in all between the header and the end.
std::string MakeLargeEmf(int records) {
  const int width = kEmfSize.width(), height = kEmfSize.height();
  std::string body;
  uint32_t random = 99;
  auto next = [&random](int range) {
    random = random * 1103515245 + 12345;
    return static_cast<int>((random >> 16) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < records / 2; ++i) {
    const int x = next(width), y = next(height);
    for (uint32_t field : {27u, 16u, uint32_t(x), uint32_t(y)}) Add32(body, field);  // MOVETOEX
    for (uint32_t field : {54u, 16u, uint32_t(x + next(81) - 40), uint32_t(y + next(81) - 40)})
      Add32(body, field);  // LINETO
  }
  std::string eof;
  for (uint32_t field : {14u, 20u, 0u, 16u, 20u}) Add32(eof, field);  // EMR_EOF
  std::string header;
  Add32(header, 1);  // EMR_HEADER
  Add32(header, 88);
  for (int bound : {0, 0, width - 1, height - 1}) Add32(header, static_cast<uint32_t>(bound));
  // The frame in hundredths of a millimetre; the reference device is 960 pixels on 254 mm.
  for (int frame : {0, 0, width * 2540 / 96, height * 2540 / 96})
    Add32(header, static_cast<uint32_t>(frame));
  Add32(header, 0x464D4520);  // " EMF"
  Add32(header, 0x10000);
  Add32(header, static_cast<uint32_t>(88 + body.size() + eof.size()));
  Add32(header, static_cast<uint32_t>(records + 2));
  Add32(header, 1);  // handles, reserved
  for (int field : {0, 0, 0, 960, 960, 254, 254}) Add32(header, static_cast<uint32_t>(field));
  return header + body + eof;
}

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

}  // namespace

const std::string& JpegPath() {
  return g_jpegPath;
}

std::unique_ptr<TGraphic> LargeEmf() {
  return LoadGraphicFromBytes(TGraphicKind::Metafile, MakeLargeEmf(kEmfRecords));
}

QRect ScrollStep(int64_t step) {
  const int x = static_cast<int>(step * 8 % (kEmfSize.width() - kArea.width()));
  const int y = static_cast<int>(step * 8 % (kEmfSize.height() - kArea.height()));
  return QRect(QPoint(x, y), kArea);
}

std::string PenMetafile(bool deleteEach) {
  constexpr int kPens = 65535;
  std::string bytes;
  auto record = [&bytes](uint16_t function, std::initializer_list<uint16_t> parameters) {
    Add32(bytes, 3 + static_cast<uint32_t>(parameters.size()));  // size in 16-bit words
    Add16(bytes, function);
    for (uint16_t p : parameters) Add16(bytes, p);
  };
  Add32(bytes, 0x9AC6CDD7);  // placeable header: 100 x 100 at 96 an inch
  for (uint16_t v : {0, 0, 0, 100, 100, 96}) Add16(bytes, v);
  Add32(bytes, 0);
  Add16(bytes, 0);
  const size_t wmf = bytes.size();
  for (uint16_t v : {1, 9, 0x300}) Add16(bytes, v);
  Add32(bytes, 0);  // the file's size in words, filled in below
  Add16(bytes, kPens);
  Add32(bytes, 8);  // the longest record: CreatePenIndirect
  Add16(bytes, 0);
  for (int i = 0; i < kPens; ++i) {
    record(0x02FA, {0, 1, 0, 0, 0});      // META_CREATEPENINDIRECT: solid, 1 wide, black
    if (deleteEach) record(0x01F0, {0});  // META_DELETEOBJECT of the pen just made
  }
  record(0, {});
  pictures::PutU32(&bytes[wmf + 6], static_cast<uint32_t>((bytes.size() - wmf) / 2));
  return bytes;
}

int RunPictureBenchmarks(int argc, char** argv, const std::vector<Ratio>& rows) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "bench_pictures_XXXXXX.jpg").string();
  const int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return 1;
  close(fd);
  g_jpegPath = pattern;
  WriteLargeJpeg(g_jpegPath);

  std::vector<char*> args = WithDefaults(argc, argv, 9);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  const int unrecognized = benchmark::ReportUnrecognizedArguments(count, args.data());
  if (!unrecognized) {
    benchmark::AddCustomContext(
        "jpeg", std::to_string(kJpegWidth) + "x" + std::to_string(kJpegHeight) + ", " +
                    std::to_string(std::filesystem::file_size(g_jpegPath)) + " bytes");
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable(rows);
  }
  benchmark::Shutdown();
  unlink(g_jpegPath.c_str());
  return unrecognized ? 1 : 0;
}

}  // namespace bench
