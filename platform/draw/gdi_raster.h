// Raster: the pixels of one drawing surface, 32 bits each, stored as the
// system's 32-bit DIBs store them (bytes blue, green, red, unused; as a
// number 0x00RRGGBB). Bitmaps and window surfaces hold one each; device
// contexts draw on it. Every operation takes device coordinates and clips
// to the raster itself; callers clip further as they need.
#pragma once

#include <platform/core/types.h>

#include <cstdint>
#include <vector>

namespace qs::gdi {

using Pixel = std::uint32_t;

constexpr Pixel PixelFromColor(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorFromPixel(Pixel p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

class Raster {
 public:
  // REQUIRES: width > 0, height > 0.
  Raster(int width, int height, Pixel fill = 0);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }
  Pixel* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
  const Pixel* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  Pixel Get(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) {
    if (Contains(x, y)) Row(y)[x] = p;
  }

  // Each pixel of the rectangle (clipped to the raster) becomes f(pixel).
  template <class F>
  void Apply(RECT r, F f) {
    if (!ClipToBounds(r)) return;
    for (int y = r.top; y < r.bottom; ++y) {
      Pixel* row = Row(y);
      for (int x = r.left; x < r.right; ++x) row[x] = f(row[x], x, y);
    }
  }
  void Fill(RECT r, Pixel p) {
    Apply(r, [p](Pixel, int, int) { return p; });
  }
  // Mixes the colour into the pixel by coverage (0 leaves it, 255 replaces it).
  void Blend(int x, int y, Pixel color, unsigned coverage);

  // Clips r to the raster; false when nothing remains.
  bool ClipToBounds(RECT& r) const;

 private:
  int m_width;
  int m_height;
  std::vector<Pixel> m_pixels;
};

// The ternary raster operation of a ROP code on destination, source and
// pattern pixels, bit by bit.
Pixel ApplyRop3(DWORD rop, Pixel dst, Pixel src, Pixel pattern);

}  // namespace qs::gdi
