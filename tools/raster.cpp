/*
 * Holds a picture as rows of float colours, shrinks it by averaging blocks of pixels and turns it
 * into bytes only when it is written as a PNG. Sums and averages therefore work on unrounded
 * values.
 */
#include "tools/raster.h"

#include <platform/draw/png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // Shrinking 5 rows to 2 gives a step of 2.5, so the blocks are rows 0 to 1 and 2 to 4, with no
    // gap or overlap. The outer max keeps at least one row in a block, so n is never 0.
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

// Values outside 0 to 1 are clamped before rounding: 1.2 gives 255 and 0.5 gives 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string Raster::WritePng(const std::string& path) const {
  std::string why;
  const int error = QsWritePngRows(path.c_str(), m_width, m_height, [this](int y, std::uint8_t* row) {
    for (int x = 0; x < m_width; ++x) {
      const Rgb& p = At(x, y);
      row[x * 3] = ToByte(p.r);
      row[x * 3 + 1] = ToByte(p.g);
      row[x * 3 + 2] = ToByte(p.b);
    }
  }, &why);
  return error == 0 ? std::string() : path + ": " + why;
}
