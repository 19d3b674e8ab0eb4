/*
 * Checks the JPEG writer by writing scratch files and decoding them again with ReadJpeg. One test
 * compares size and colours after a round trip, and the other provokes failures and looks at the
 * exception and at what is left on disk.
 */
#include "charts/jpeg_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "decoded_chart.h"

namespace {

std::string ScratchPath(const char* name) {
  return testing::TempDir() + "chart_tests_" + name + ".jpg";
}

bool Exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Padded rows and an odd size: red on the left, blue on the right must come back there.
TEST(WriteJpeg, RoundTripKeepsSizeAndColours) {
  // Each row takes 37 * 3 = 111 bytes of pixels and 5 of padding, 116 in all. A writer that
  // ignored the stride would shear the picture and mix in the 0x55 filler.
  const int width = 37, height = 21, stride = width * 3 + 5;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height, 0x55);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &pixels[static_cast<size_t>(y) * stride + x * 3];
      const bool left = x < width / 2;
      p[0] = left ? 200 : 20;
      p[1] = 30;
      p[2] = left ? 30 : 210;
    }
  const std::string path = ScratchPath("roundtrip");
  charts::WriteJpeg(path, pixels.data(), width, height, stride, 90);
  const DecodedJpeg jpeg = ReadJpeg(path);
  // Removed before the first assertion, which may leave the test early.
  std::remove(path.c_str());
  ASSERT_EQ(jpeg.Error, "");
  EXPECT_EQ(jpeg.Width, width);
  EXPECT_EQ(jpeg.Height, height);
  ASSERT_EQ(jpeg.Components, 3);
  // Decoded rows have no padding, so the index uses width and not stride.
  auto at = [&](int x, int y, int c) { return int(jpeg.Pixels[(y * width + x) * 3 + c]); };
  // Sampled well away from the colour change at x = 18, where compression blurs most; the
  // tolerance of 16 allows for JPEG's losses.
  EXPECT_NEAR(at(4, 10, 0), 200, 16);
  EXPECT_NEAR(at(4, 10, 2), 30, 16);
  EXPECT_NEAR(at(32, 10, 0), 20, 16);
  EXPECT_NEAR(at(32, 10, 2), 210, 16);
}

// libjpeg's own error (an empty image) comes back as an exception, not an exit, and the
// half-written file is gone.
TEST(WriteJpeg, FailuresThrowAndLeaveNoFile) {
  const unsigned char pixel[3] = {0, 0, 0};
  const std::string path = ScratchPath("empty");
  try {
    charts::WriteJpeg(path, pixel, 0, 1, 3, 90);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    // The message must hold more than the path: at least five further characters, for the reason
    // itself.
    EXPECT_GT(std::string(e.what()).size(), path.size() + 4) << e.what();
  }
  EXPECT_FALSE(Exists(path));

  // Here opening the file already fails, because its directory doesn't exist.
  const std::string missing = testing::TempDir() + "no-such-dir/x.jpg";
  EXPECT_THROW(charts::WriteJpeg(missing, pixel, 1, 1, 3, 90), std::runtime_error);
}

}  // namespace
