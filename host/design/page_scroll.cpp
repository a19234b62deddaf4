/*
 * Works out how the page fits the window: which scroll bars are needed, what area they leave, how
 * large the page is and where it may be scrolled to. LayOutPage builds this afresh from the client
 * area and the objects. OriginShowing reads a finished layout and gives an origin that is not
 * limited to the page; LayOutPage does that when the origin is passed to it.
 */
#include "host/design/page_scroll.h"

#include <algorithm>

qs::controls::ScrollLines PageLayout::Lines(bool horizontalBar) const {
  if (horizontalBar) return qs::controls::ScrollLines{origin.x, static_cast<int>(view.right - view.left), page.cx};
  return qs::controls::ScrollLines{origin.y, static_cast<int>(view.bottom - view.top), page.cy};
}

PageLayout LayOutPage(const RECT& client, const std::vector<RECT>& objects, POINT origin, int barWidth,
                      int barHeight, SIZE atLeast) {
  PageLayout layout;
  // The margin comes off here because it is added back below, so atLeast bounds the whole page,
  // also when there are no objects.
  LONG right = atLeast.cx - kPageMargin, bottom = atLeast.cy - kPageMargin;
  for (const RECT& r : objects) {
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
  }
  const LONG wantX = right + kPageMargin, wantY = bottom + kPageMargin;
  const LONG width = std::max<LONG>(client.right - client.left, 0);
  const LONG height = std::max<LONG>(client.bottom - client.top, 0);
  // A bar takes room from the other direction, which may then need its own.
  bool vertical = false, horizontal = false;
  // The second pass catches a vertical bar needed only because of the horizontal one. With 17
  // pixel bars, a 500 by 400 client and 510 by 390 wanted, the first pass finds only the
  // horizontal bar; then 390 exceeds 383 and both show.
  for (int pass = 0; pass < 2; ++pass) {
    vertical = wantY > height - (horizontal ? barHeight : 0);
    horizontal = wantX > width - (vertical ? barWidth : 0);
  }
  layout.vertical = vertical;
  layout.horizontal = horizontal;
  layout.view = RECT{client.left, client.top, client.left + std::max<LONG>(width - (vertical ? barWidth : 0), 0),
                     client.top + std::max<LONG>(height - (horizontal ? barHeight : 0), 0)};
  const LONG viewWidth = layout.view.right - layout.view.left, viewHeight = layout.view.bottom - layout.view.top;
  // Never smaller than the view, so the upper bounds of the clamps below cannot be negative; a
  // page that just fits gets origin 0.
  layout.page = SIZE{std::max(wantX, viewWidth), std::max(wantY, viewHeight)};
  layout.origin = POINT{std::clamp<LONG>(origin.x, 0, layout.page.cx - viewWidth),
                        std::clamp<LONG>(origin.y, 0, layout.page.cy - viewHeight)};
  if (vertical) {
    const RECT bar{layout.view.right, client.top, layout.view.right + barWidth, layout.view.bottom};
    // Lines reads view, page and origin, so these must be set before either bar is measured.
    layout.vbar = qs::controls::MeasureScrollBar(bar, layout.Lines(false), false);
  }
  if (horizontal) {
    const RECT bar{client.left, layout.view.bottom, layout.view.right, layout.view.bottom + barHeight};
    layout.hbar = qs::controls::MeasureScrollBar(bar, layout.Lines(true), true);
  }
  return layout;
}

POINT OriginShowing(const PageLayout& layout, const RECT& r) {
  const LONG width = layout.view.right - layout.view.left, height = layout.view.bottom - layout.view.top;
  auto along = [](LONG origin, LONG size, LONG first, LONG last) {
    if (last - first > size || first < origin) return first;  // too long: its start shows
    // Scrolls just far enough: with origin 0 and size 400, a stretch from 450 to 600 gives 200.
    if (last > origin + size) return last - size;
    return origin;
  };
  return POINT{along(layout.origin.x, width, r.left, r.right), along(layout.origin.y, height, r.top, r.bottom)};
}
