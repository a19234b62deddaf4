/*
 * Clipping, coverage blending and raster-operation arithmetic for 32-bit pixels; Blend drops
 * points outside the raster, while ApplyRop3 works purely on the pixel values it is given.
 */
#include "platform/draw/gdi_raster.h"

#include <algorithm>

namespace qs::gdi {

Raster::Raster(int width, int height, Pixel fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill) {}

// r is changed even when the result is false and may then be inverted, so callers must stop there.
bool Raster::ClipToBounds(RECT& r) const {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, m_width);
  r.bottom = std::min<LONG>(r.bottom, m_height);
  return r.left < r.right && r.top < r.bottom;
}

void Raster::Blend(int x, int y, Pixel color, unsigned coverage) {
  if (!Contains(x, y) || coverage == 0) return;
  Pixel& p = Row(y)[x];
  if (coverage >= 255) {
    p = color;
    return;
  }
  Pixel out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((p >> shift) & 0xFF);
    const int c = static_cast<int>((color >> shift) & 0xFF);
    // Signed arithmetic, as c - d can be negative. From 100 towards 200 at coverage 51: (100 * 51
    // + 127) / 255 = 20, giving 120.
    const int v = d + ((c - d) * static_cast<int>(coverage) + 127) / 255;
    out |= static_cast<Pixel>(v & 0xFF) << shift;
  }
  p = out;
}

Pixel ApplyRop3(DWORD rop, Pixel dst, Pixel src, Pixel pattern) {
  // The code's second byte is a truth table indexed by (pattern, source,
  // destination) bits; evaluating it on whole words handles all 256 codes.
  const unsigned table = (rop >> 16) & 0xFF;
  Pixel out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    // For SRCCOPY the table is 0xCC, bits 2, 3, 6 and 7: the rows where the source bit is set, so
    // the terms add up to src.
    if ((table & (1u << i)) == 0) continue;
    const Pixel p = (i & 4) ? pattern : ~pattern;
    const Pixel s = (i & 2) ? src : ~src;
    const Pixel d = (i & 1) ? dst : ~dst;
    out |= p & s & d;
  }
  // The complements set bits in the unused top byte; the mask clears them.
  return out & 0x00FFFFFF;
}

}  // namespace qs::gdi
