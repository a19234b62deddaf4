/*
 * Checks raster shrinking against known averages, PNG writing by decoding the file again with
 * libpng, and scene painting by comparing two runs of every sample row.
 */
#include "tools/raster.h"
#include "tools/scene.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

TEST(Raster, DownscaleAveragesTheCoveredArea) {
  Raster r(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) r.At(x, y) = {x < 2 ? 1.0f : 0.0f, static_cast<float>(y), 0.5f};
  }
  // Each output pixel covers a 2x2 block, so green, which equals y, averages to (0 + 1) / 2 = 0.5,
  // while red stays 1 on the left and 0 on the right.
  const Raster small = r.Downscaled(2, 1);
  ASSERT_EQ(small.Width(), 2);
  ASSERT_EQ(small.Height(), 1);
  EXPECT_FLOAT_EQ(small.At(0, 0).r, 1.0f);
  EXPECT_FLOAT_EQ(small.At(1, 0).r, 0.0f);
  EXPECT_FLOAT_EQ(small.At(0, 0).g, 0.5f);
  EXPECT_FLOAT_EQ(small.At(1, 0).b, 0.5f);
}

TEST(Raster, PngHoldsThePixelsAndReplacesTheFileWhole) {
  char pattern[] = "/tmp/raster_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/p.png";
  Raster r(3, 2);
  r.At(2, 1) = {1.0f, 0.5f, 0.0f};
  ASSERT_EQ(r.WritePng(path), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pattern), {}), 1);  // no temporary left

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  // Pixels are packed three bytes each, row by row, so (2, 1) in a picture 3 wide starts at byte
  // 15.
  const png_byte* last = &pixels[(1 * 3 + 2) * 3];
  EXPECT_EQ(last[0], 255);
  // 0.5 * 255 is 127.5, which has to round up.
  EXPECT_EQ(last[1], 128);
  EXPECT_EQ(last[2], 0);
  EXPECT_EQ(pixels[0], 0);

  // The parent directory does not exist, so the write must return a non-empty error.
  EXPECT_NE(r.WritePng(std::string(pattern) + "/missing/p.png"), "");
  std::filesystem::remove_all(pattern);
}

TEST(Scene, SameSceneSamePicture) {
  for (const Scene& scene : SampleScenes()) {
    Raster a(32, 20), b(32, 20);
    PaintScene(scene, a);
    PaintScene(scene, b);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 32; ++x) {
        ASSERT_EQ(a.At(x, y).r, b.At(x, y).r) << scene.name;
        ASSERT_EQ(a.At(x, y).b, b.At(x, y).b) << scene.name;
      }
    }
  }
}

}  // namespace
