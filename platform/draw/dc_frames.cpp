// The system's 3-D look: edges, focus rectangles and scroll-arrow frame
// controls, in the classic colours of the system table.
#include "platform/draw/dc_state.h"

#include <platform/draw/sysinfo.h>

#include <algorithm>

using namespace qs::gdi;

namespace {

Pixel Sys(int index) { return PixelFromColor(GetSysColor(index)); }

// One ring of an edge, only on the sides asked for: left and top in tl, right
// and bottom in br. The top-right pixel belongs to the right side and the
// bottom-left pixel to the bottom, as the system draws them.
void Ring(Canvas& c, const RECT& r, Pixel tl, Pixel br, UINT sides) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (sides & BF_LEFT) c.Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
  if (sides & BF_TOP) c.Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
  if (sides & BF_RIGHT) c.Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
  if (sides & BF_BOTTOM) c.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
}

void Shrink(RECT& r, UINT sides) {
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

// A solid triangle pointing in the direction of the DFCS_SCROLL* part.
void Arrow(Canvas& c, const RECT& r, UINT part, Pixel color, int shift) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int size = std::min(w, h);
  if (size < 3) return;
  const int base = std::max(1, ((size - 4) / 2) | 1);  // odd, so the tip is one pixel
  const int rows = (base + 1) / 2;
  const int half = (base - 1) / 2;
  const bool vertical = part == DFCS_SCROLLUP || part == DFCS_SCROLLDOWN || part == DFCS_SCROLLCOMBOBOX;
  const int cx = r.left + (w - 1) / 2 + shift, cy = r.top + (h - 1) / 2 + shift;
  for (int i = 0; i < rows; ++i) {
    // Row i counts from the wide end.
    const int span = half - i;
    if (vertical) {
      const int top = r.top + (h - rows) / 2 + shift;
      const int y = (part == DFCS_SCROLLUP) ? top + rows - 1 - i : top + i;
      c.Fill(RECT{cx - span, y, cx + span + 1, y + 1}, color);
    } else {
      const int left = r.left + (w - rows) / 2 + shift;
      const int x = (part == DFCS_SCROLLLEFT) ? left + rows - 1 - i : left + i;
      c.Fill(RECT{x, cy - span, x + 1, cy + span + 1}, color);
    }
  }
}

}  // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return FALSE;
  auto canvas = CanvasOf(*d);
  RECT r = *rect;
  const UINT sides = flags & BF_RECT;
  if (canvas) {
    if (flags & (BF_FLAT | BF_MONO)) {
      const Pixel frame = (flags & BF_MONO) ? Sys(COLOR_WINDOWFRAME) : Sys(COLOR_BTNSHADOW);
      if (edge & BDR_OUTER) Ring(*canvas, r, frame, frame, sides);
    } else {
      if (edge & BDR_RAISEDOUTER) Ring(*canvas, r, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW), sides);
      else if (edge & BDR_SUNKENOUTER) Ring(*canvas, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), sides);
    }
  }
  if (edge & BDR_OUTER) Shrink(r, sides);
  if (canvas && !(flags & (BF_FLAT | BF_MONO))) {
    if (edge & BDR_RAISEDINNER) Ring(*canvas, r, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), sides);
    else if (edge & BDR_SUNKENINNER) Ring(*canvas, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT), sides);
  }
  if ((edge & BDR_INNER) && !(flags & (BF_FLAT | BF_MONO))) Shrink(r, sides);
  if (canvas && (flags & BF_MIDDLE)) canvas->Fill(r, (flags & BF_MONO) ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr || type != DFC_SCROLL) return FALSE;
  const UINT part = state & 0xFF;
  if (part > DFCS_SCROLLRIGHT && part != DFCS_SCROLLCOMBOBOX) return FALSE;
  RECT r = *rect;
  const bool pushed = (state & DFCS_PUSHED) != 0;
  if (pushed || (state & DFCS_FLAT)) {
    DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
    if (auto canvas = CanvasOf(*d)) canvas->Fill(r, Sys(COLOR_BTNFACE));
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
  auto canvas = CanvasOf(*d);
  if (!canvas) return TRUE;
  // A pressed arrow moves one pixel down and right, as if pushed in.
  const int shift = pushed ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    Arrow(*canvas, *rect, part, Sys(COLOR_BTNHIGHLIGHT), shift + 1);
    Arrow(*canvas, *rect, part, Sys(COLOR_BTNSHADOW), shift);
  } else {
    Arrow(*canvas, *rect, part, Sys(COLOR_BTNTEXT), shift);
  }
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return FALSE;
  auto canvas = CanvasOf(*d);
  if (!canvas) return TRUE;
  const RECT& r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  const int bw = std::max(1, GetSystemMetrics(SM_CXFOCUSBORDER));
  const int bh = std::max(1, GetSystemMetrics(SM_CYFOCUSBORDER));
  // Every other pixel, on a grid fixed to the surface, is inverted: drawing
  // the same rectangle twice leaves the picture as it was.
  auto invert = [](Pixel p, int x, int y) { return ((x + y) & 1) == 0 ? (p ^ 0x00FFFFFF) : p; };
  canvas->Apply(RECT{r.left, r.top, r.right, r.top + bh}, invert);
  canvas->Apply(RECT{r.left, r.bottom - bh, r.right, r.bottom}, invert);
  canvas->Apply(RECT{r.left, r.top + bh, r.left + bw, r.bottom - bh}, invert);
  canvas->Apply(RECT{r.right - bw, r.top + bh, r.right, r.bottom - bh}, invert);
  return TRUE;
}
