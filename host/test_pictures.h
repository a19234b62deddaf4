// Small pictures made by the tests themselves, and reading them back, with
// libvips: solid colour bands (so that a turn or a lost frame shows), an
// alpha ramp, a palette, animations, and camera JPEGs (tools/camera_jpeg.h).
#pragma once

#include "tools/camera_jpeg.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace test_pictures {

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{220, 30, 30}, kBlue{30, 30, 220}, kGreen{30, 200, 30};

struct ImageDeleter {
  void operator()(VipsImage* image) const {
    if (image != nullptr) g_object_unref(image);
  }
};
using Image = std::unique_ptr<VipsImage, ImageDeleter>;

inline void Start() {
  static const bool started = VIPS_INIT("host_tests") == 0;
  ASSERT_TRUE(started);
}

// A picture of horizontal bands of the given colours, top to bottom, with
// `bands` 3 (RGB) or 4 (RGBA, alpha rising from 0 at the left to 255).
inline Image Bands(int width, int height, std::initializer_list<Rgb> colours, int bands = 3) {
  Start();
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * bands);
  const int count = static_cast<int>(colours.size());
  for (int y = 0; y < height; ++y) {
    const Rgb& c = *(colours.begin() + std::min(count - 1, y * count / height));
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * bands];
      for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(c[i]);
      if (bands == 4) p[3] = static_cast<unsigned char>(width > 1 ? x * 255 / (width - 1) : 255);
    }
  }
  Image image(vips_image_new_from_memory_copy(pixels.data(), pixels.size(), width, height, bands, VIPS_FORMAT_UCHAR));
  if (image) image->Type = VIPS_INTERPRETATION_sRGB;
  return image;
}

// Frames of one colour each, stacked as libvips keeps an animation.
inline Image Animation(int width, int height, std::initializer_list<Rgb> frames) {
  std::vector<Image> parts;
  std::vector<VipsImage*> raw;
  for (const Rgb& colour : frames) {
    parts.push_back(Bands(width, height, {colour}, 4));
    raw.push_back(parts.back().get());
  }
  VipsImage* joined = nullptr;
  vips_arrayjoin(raw.data(), &joined, static_cast<int>(raw.size()), "across", 1, nullptr);
  Image out(joined);
  vips_image_set_int(out.get(), VIPS_META_PAGE_HEIGHT, height);
  std::vector<int> delays(frames.size(), 100);
  vips_image_set_array_int(out.get(), "delay", delays.data(), static_cast<int>(delays.size()));
  vips_image_set_int(out.get(), "loop", 0);
  return out;
}

// Saves by the name's suffix, with libvips options ("[strip,Q=90]").
inline void Save(const Image& image, const std::string& path, const std::string& options = "") {
  ASSERT_TRUE(image);
  ASSERT_EQ(vips_image_write_to_file(image.get(), (path + options).c_str(), nullptr), 0) << vips_error_buffer();
}

// The picture turned as a camera held on its side stores it: `upright` turned
// a quarter to the left, saved with EXIF orientation 6 and the camera's tags.
inline void SaveSidewaysCameraJpeg(const Image& upright, const std::string& path, CameraTags tags = {}) {
  VipsImage* turned = nullptr;
  ASSERT_EQ(vips_rot(upright.get(), &turned, VIPS_ANGLE_D270, nullptr), 0);
  Image stored(turned);
  tags.orientation = 6;
  std::string error;
  ASSERT_TRUE(WriteCameraJpeg(stored.get(), tags, 95, path, error)) << error;
}

inline Image Load(const std::string& path, bool allFrames = false) {
  Start();
  Image image(allFrames ? vips_image_new_from_file(path.c_str(), "n", -1, nullptr)
                        : vips_image_new_from_file(path.c_str(), nullptr));
  EXPECT_TRUE(image) << path << ": " << vips_error_buffer();
  return image;
}

inline bool HasField(const Image& image, const char* name) { return vips_image_get_typeof(image.get(), name) != 0; }

// The metadata fields libvips reads from a file.
inline std::vector<std::string> Fields(const Image& image) {
  std::vector<std::string> names;
  gchar** fields = vips_image_get_fields(image.get());
  for (gchar** f = fields; f != nullptr && *f != nullptr; ++f) names.emplace_back(*f);
  g_strfreev(fields);
  return names;
}

// The bands of one pixel.
inline std::vector<double> PixelAt(const Image& image, int x, int y) {
  double* values = nullptr;
  int n = 0;
  std::vector<double> out;
  if (vips_getpoint(image.get(), &values, &n, x, y, nullptr) == 0) {
    out.assign(values, values + n);
    g_free(values);
  }
  return out;
}

// Whether a pixel is near a colour (lossy encoding moves it a little).
inline bool Near(const std::vector<double>& pixel, const Rgb& colour, double tolerance = 40) {
  if (pixel.size() < 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(pixel[static_cast<size_t>(i)] - colour[static_cast<size_t>(i)]) > tolerance) return false;
  }
  return true;
}

}  // namespace test_pictures
