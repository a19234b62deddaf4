// Filled and outlined shapes, lines, pixels and block transfers.
#include "platform/draw/dc_state.h"

#include <platform/draw/sysinfo.h>

#include <algorithm>
#include <cstdlib>

using namespace qs::gdi;

namespace {

// A pen that draws: its pixel and width; nothing for a null pen.
std::optional<std::pair<Pixel, int>> PenPixel(const DcObject& dc) {
  // An unknown handle is treated like a null pen. The colour is resolved on each call, so a
  // palette-based pen follows the palette selected at drawing time.
  auto* p = FindAs<PenObject>(dc.state.pen, Kind::Pen);
  if (p == nullptr || p->style == PS_NULL) return std::nullopt;
  return std::make_pair(ResolveColor(dc, p->color), p->width);
}

// Bits 16 to 23 of the code are a truth table indexed by pattern (4), source (2) and destination
// (1). Entries two apart differ only in the source, so any difference means the source matters.
// SRCCOPY has 0xCC: 0xCC ^ 0x33 is 0xFF, masked to 0x33, so true. PATCOPY has 0xF0: 0xF0 ^ 0x3C is
// 0xCC, masked to 0, so false.
bool UsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x00330000) != 0; }
bool UsesPattern(DWORD rop) { return (((rop >> 4) ^ rop) & 0x000F0000) != 0; }

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return 0;
  const UINT_PTR value = reinterpret_cast<UINT_PTR>(brush);
  const bool sysColor = value >= 1 && value <= COLOR_MENUBAR + 1;
  // BrushPixel gives nothing both for a null brush and for an unknown handle. This check tells
  // them apart: the unknown handle fails, the null brush succeeds without painting.
  if (!sysColor && FindAs<BrushObject>(brush, Kind::Brush) == nullptr) return 0;
  auto pixel = BrushPixel(*d, brush);
  auto canvas = CanvasOf(*d);
  if (pixel && canvas) canvas->Fill(*rect, *pixel);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return 0;
  auto pixel = BrushPixel(*d, brush);
  if (!pixel) return 0;
  const RECT& r = *rect;
  // Without this test a rectangle of zero width would still get a one-pixel column, because Frame
  // builds its side bands from the left and right edges separately.
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  if (auto canvas = CanvasOf(*d)) canvas->Frame(r, 1, *pixel);
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  auto canvas = CanvasOf(*d);
  if (!canvas) return TRUE;
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  auto pen = PenPixel(*d);
  auto brush = BrushPixel(*d, d->state.brush);
  if (!pen) {
    // Without an outline the shape still ends one pixel short on the right
    // and at the bottom, where the outline would have been.
    if (brush) canvas->Fill(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, *brush);
    return TRUE;
  }
  // A width of 0 draws as 1, and a thick pen is cut so that its bands meet without leaving a
  // non-empty rectangle. For a 6 by 7 shape and a pen of 10, w is 6 / 2 + 1 = 4.
  const int w = std::max(1, std::min<int>(pen->second, std::min(r.right - r.left, r.bottom - r.top) / 2 + 1));
  // When the bands cover the whole shape this rectangle is inverted, and the clip step in Fill
  // drops it.
  if (brush) canvas->Fill(RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, *brush);
  canvas->Frame(r, w, pen->first);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT from = d->state.position;
  // The position moves before the pen and canvas are checked, so a line that draws nothing still
  // sets the start of the next one.
  d->state.position = POINT{x, y};
  auto pen = PenPixel(*d);
  auto canvas = CanvasOf(*d);
  if (!pen || !canvas) return TRUE;
  const int w = pen->second;
  auto plot = [&](int px, int py) {
    if (w == 1) {
      canvas->SetPixel(px, py, pen->first);
    } else {
      // The square is w pixels wide, with the extra pixel of an even width to the right and below.
      // A width of 4 covers px - 1 to px + 2, and a width of 0 covers just px.
      canvas->Fill(RECT{px - (w - 1) / 2, py - (w - 1) / 2, px + w / 2 + 1, py + w / 2 + 1}, pen->first);
    }
  };
  // Bresenham; the end point itself is not drawn.
  int x0 = from.x, y0 = from.y;
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  // dy is kept negative, so err balances both axes. From (0, 0) to (3, 1), err starts at 3 - 1 = 2
  // and the loop plots (0, 0), (1, 0) and (2, 1).
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    plot(x0, y0);
    // Both tests use the error from before this step, which lets one pass move diagonally.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  auto canvas = CanvasOf(*d);
  if (!canvas) return CLR_INVALID;
  const int dx = x + canvas->offset.x, dy = y + canvas->offset.y;
  if (!canvas->Visible(dx, dy)) return CLR_INVALID;
  return ColorFromPixel(canvas->raster->Get(dx, dy));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  auto canvas = CanvasOf(*d);
  if (!canvas) return CLR_INVALID;
  const Pixel p = ResolveColor(*d, color);
  if (!canvas->Visible(x + canvas->offset.x, y + canvas->offset.y)) return CLR_INVALID;
  // Canvas::SetPixel adds the offset itself, so it takes the logical point and not the device
  // point tested above.
  canvas->SetPixel(x, y, p);
  return ColorFromPixel(p);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  if (UsesSource(rop)) return FALSE;
  auto canvas = CanvasOf(*d);
  if (!canvas) return TRUE;
  // Negative extents reach back from the start: x = 5 with width = -3 covers 2 to 4.
  RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  const Pixel pattern = UsesPattern(rop) ? BrushPixel(*d, d->state.brush).value_or(0) : 0;
  canvas->Apply(r, [&](Pixel dst, int, int) { return ApplyRop3(rop, dst, 0, pattern); });
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  // Without a source operand the source context is never looked up, so src may be null here.
  if (!UsesSource(rop)) return PatBlt(dst, x, y, width, height, rop);
  DcObject* d = FindDc(dst);
  DcObject* s = FindDc(src);
  if (d == nullptr || s == nullptr || width <= 0 || height <= 0) return FALSE;
  auto dc = CanvasOf(*d);
  auto sc = CanvasOf(*s);
  if (!dc || !sc) return TRUE;
  // The source block is read first, so a copy within one surface may overlap.
  const int sx0 = srcX + sc->offset.x, sy0 = srcY + sc->offset.y;
  std::vector<Pixel> block(static_cast<size_t>(width) * height);
  // Marks the block pixels that lie on the source surface. The others leave the destination as it
  // is.
  std::vector<bool> present(block.size(), false);
  for (int j = 0; j < height; ++j) {
    const int sy = sy0 + j;
    if (sy < 0 || sy >= sc->raster->Height()) continue;
    for (int i = 0; i < width; ++i) {
      const int sx = sx0 + i;
      if (sx < 0 || sx >= sc->raster->Width()) continue;
      block[static_cast<size_t>(j) * width + i] = sc->raster->Get(sx, sy);
      present[static_cast<size_t>(j) * width + i] = true;
    }
  }
  const Pixel pattern = UsesPattern(rop) ? BrushPixel(*d, d->state.brush).value_or(0) : 0;
  RECT target = dc->ToDevice(RECT{x, y, x + width, y + height});
  if (!dc->Clip(target)) return TRUE;
  // The origin is taken before clipping, so a clipped target still finds its block pixel. With ox
  // = -2 the first visible column, tx = 0, reads block column 2.
  const int ox = x + dc->offset.x, oy = y + dc->offset.y;
  for (int ty = target.top; ty < target.bottom; ++ty) {
    Pixel* row = dc->raster->Row(ty);
    for (int tx = target.left; tx < target.right; ++tx) {
      const size_t k = static_cast<size_t>(ty - oy) * width + (tx - ox);
      if (!present[k]) continue;
      row[tx] = ApplyRop3(rop, row[tx], block[k], pattern);
    }
  }
  return TRUE;
}
