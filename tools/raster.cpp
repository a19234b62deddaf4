#include "tools/raster.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Raster::Raster(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

Raster Raster::Downscaled(int width, int height) const {
  Raster out(width, height);
  const double sx = static_cast<double>(m_width) / width;
  const double sy = static_cast<double>(m_height) / height;
  for (int y = 0; y < height; ++y) {
    const int y0 = static_cast<int>(y * sy);
    const int y1 = std::max(y0 + 1, std::min(m_height, static_cast<int>((y + 1) * sy)));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * sx);
      const int x1 = std::max(x0 + 1, std::min(m_width, static_cast<int>((x + 1) * sx)));
      Rgb sum;
      for (int v = y0; v < y1; ++v) {
        for (int u = x0; u < x1; ++u) {
          const Rgb& p = At(u, v);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
        }
      }
      const float n = static_cast<float>((x1 - x0) * (y1 - y0));
      out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n};
    }
  }
  return out;
}

namespace {

png_byte ToByte(float v) {
  return static_cast<png_byte>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string Raster::WritePng(const std::string& path) const {
  const std::string temp = path + ".tmp";
  std::unique_ptr<FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
  if (!file) return temp + ": " + std::strerror(errno);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return path + ": out of memory";
  }
  std::vector<png_byte> row(static_cast<size_t>(m_width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::remove(temp.c_str());
    return path + ": the PNG encoder failed";
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const Rgb& p = At(x, y);
      row[x * 3] = ToByte(p.r);
      row[x * 3 + 1] = ToByte(p.g);
      row[x * 3 + 2] = ToByte(p.b);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file.release()) != 0) {
    std::remove(temp.c_str());
    return temp + ": " + std::strerror(errno);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string error = path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return error;
  }
  return {};
}
