/*
 * Turns pointer positions and drags into rectangles by arithmetic alone, keeping no state between
 * calls. HitTest names the object and part under a point, and that part tells ResizedRect which
 * edges follow the drag. The drag functions work from the rectangle and the whole distance passed
 * in, so a caller gives the rectangle as it was at the press, not the last result.
 */
#include "host/design/page_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr PagePart kHandleOrder[8] = {PagePart::TopLeft,     PagePart::Top,    PagePart::TopRight,
                                      PagePart::Right,       PagePart::BottomRight, PagePart::Bottom,
                                      PagePart::BottomLeft,  PagePart::Left};

// Right and bottom are outside, so of two rectangles that share an edge only one claims a pixel on
// it.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool MovesLeft(PagePart p) { return p == PagePart::TopLeft || p == PagePart::Left || p == PagePart::BottomLeft; }
bool MovesRight(PagePart p) { return p == PagePart::TopRight || p == PagePart::Right || p == PagePart::BottomRight; }
bool MovesTop(PagePart p) { return p == PagePart::TopLeft || p == PagePart::Top || p == PagePart::TopRight; }
bool MovesBottom(PagePart p) {
  return p == PagePart::BottomLeft || p == PagePart::Bottom || p == PagePart::BottomRight;
}

}  // namespace

int HandleSize(int dpi) {
  // Adding 48, half of 96, rounds to the nearest pixel: 144 dpi gives 1056 / 96 = 11. At 192 dpi
  // the result is 14, which the next line makes 15.
  const int size = (7 * std::max(dpi, 96) + 48) / 96;
  return size | 1;
}

std::array<RECT, 8> HandleRects(const RECT& o, int handleSize) {
  const int half = handleSize / 2;
  const LONG midX = o.left + (o.right - o.left) / 2;
  const LONG midY = o.top + (o.bottom - o.top) / 2;
  // Corners and edges sit on the first and last pixel inside the object.
  const LONG xs[3] = {o.left, midX, o.right - 1};
  const LONG ys[3] = {o.top, midY, o.bottom - 1};
  // Column and row into xs and ys for each handle, in the order of kHandleOrder; HitTest relies on
  // rects[i] belonging to HandlePart(i).
  const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  std::array<RECT, 8> rects{};
  for (size_t i = 0; i < 8; ++i) {
    const LONG x = xs[at[i][0]];
    const LONG y = ys[at[i][1]];
    rects[i] = RECT{x - half, y - half, x - half + handleSize, y - half + handleSize};
  }
  return rects;
}

PagePart HandlePart(size_t index) { return index < 8 ? kHandleOrder[index] : PagePart::None; }

PageHit HitTest(const std::vector<RECT>& objects, int selected, POINT point, int handleSize) {
  if (selected >= 0 && static_cast<size_t>(selected) < objects.size()) {
    const auto handles = HandleRects(objects[static_cast<size_t>(selected)], handleSize);
    for (size_t i = 0; i < handles.size(); ++i) {
      if (Inside(handles[i], point)) return PageHit{selected, HandlePart(i)};
    }
  }
  // Tests i before lowering it, so the unsigned index reaches 0 without wrapping and an empty list
  // is skipped.
  for (size_t i = objects.size(); i-- > 0;) {
    if (Inside(objects[i], point)) return PageHit{static_cast<int>(i), PagePart::Body};
  }
  return PageHit{};
}

RECT MovedRect(const RECT& o, int dx, int dy) {
  // Limits the distance rather than the edge, so both sides shift alike and the size stays: left
  // 10 dragged by -50 moves by -10.
  dx = std::max<LONG>(dx, -o.left);
  dy = std::max<LONG>(dy, -o.top);
  return RECT{o.left + dx, o.top + dy, o.right + dx, o.bottom + dy};
}

RECT ResizedRect(const RECT& o, PagePart handle, int dx, int dy, SIZE minimum) {
  RECT r = o;
  const LONG minW = std::max<LONG>(minimum.cx, 1);
  const LONG minH = std::max<LONG>(minimum.cy, 1);
  // With right 300 and minimum width 160 the left edge stops at 140. The inner max keeps the upper
  // bound from dropping below 0, which std::clamp does not allow.
  if (MovesLeft(handle)) r.left = std::clamp<LONG>(o.left + dx, 0, std::max<LONG>(o.right - minW, 0));
  if (MovesRight(handle)) r.right = std::max<LONG>(o.right + dx, o.left + minW);
  if (MovesTop(handle)) r.top = std::clamp<LONG>(o.top + dy, 0, std::max<LONG>(o.bottom - minH, 0));
  if (MovesBottom(handle)) r.bottom = std::max<LONG>(o.bottom + dy, o.top + minH);
  return r;
}

RECT PlacedRect(POINT from, POINT to, SIZE minimum, SIZE initial) {
  const LONG left = std::max<LONG>(std::min(from.x, to.x), 0);
  const LONG top = std::max<LONG>(std::min(from.y, to.y), 0);
  const LONG width = std::labs(to.x - from.x);
  const LONG height = std::labs(to.y - from.y);
  // Both sides must fall short to count as a click. A drag of 90 by 280 with a minimum of 160 by
  // 60 keeps its height and only grows to 160 wide.
  if (width < minimum.cx && height < minimum.cy) {
    const LONG x = std::max<LONG>(from.x, 0);
    const LONG y = std::max<LONG>(from.y, 0);
    return RECT{x, y, x + std::max(initial.cx, minimum.cx), y + std::max(initial.cy, minimum.cy)};
  }
  return RECT{left, top, left + std::max<LONG>(width, minimum.cx), top + std::max<LONG>(height, minimum.cy)};
}
