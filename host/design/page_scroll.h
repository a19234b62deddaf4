// How the design page lies in its view. The page reaches as far as its
// objects do, and a margin beyond, and is never smaller than the view; where
// it is larger, a bar along the view's right or bottom edge scrolls it. The
// view's top left shows the page at `origin`; a client point of the view is
// the page point less the origin.
#pragma once

#include <platform/controls/scroll_bar_part.h>
#include <platform/platform.h>

#include <vector>

// Room beyond the farthest object, so that there is always page to drag into.
constexpr int kPageMargin = 40;
// What an arrow of a bar scrolls by, in pixels.
constexpr int kPageLine = 20;

struct PageLayout {
  RECT view{};   // the client area that shows the page (the rest is bars)
  SIZE page{};   // the page's extent
  POINT origin{};
  bool vertical = false, horizontal = false;  // which bars show
  qs::controls::ScrollGeometry vbar, hbar;

  qs::controls::ScrollLines Lines(bool horizontalBar) const;
  POINT PageFromClient(POINT p) const { return POINT{p.x + origin.x, p.y + origin.y}; }
  POINT ClientFromPage(POINT p) const { return POINT{p.x - origin.x, p.y - origin.y}; }
};

// The layout of a client area of `client` showing `objects` from `origin`,
// which is kept within the page. `barWidth` and `barHeight` are the upright
// bar's width and the lying bar's height; the page is at least `atLeast`
// (while a drag goes on, the page it started on).
PageLayout LayOutPage(const RECT& client, const std::vector<RECT>& objects, POINT origin, int barWidth,
                      int barHeight, SIZE atLeast = SIZE{0, 0});

// The origin nearest to the layout's that shows all of `r`, or as much as
// fits from its top left.
POINT OriginShowing(const PageLayout& layout, const RECT& r);
