// Geometry of the design page: the eight sizing handles around the selected
// object, what the pointer is over, and the rectangles a drag makes.
//
// Rectangles are page pixels, left and top inside, right and bottom outside
// (a RECT as the module's Move and Draw take it). Nothing here draws or owns
// a window; the design window asks and paints.
#pragma once

#include <platform/platform.h>

#include <array>
#include <vector>

// Which edges a handle moves; Body moves the whole object, None is no part.
enum class PagePart {
  None,
  Body,
  TopLeft,
  Top,
  TopRight,
  Right,
  BottomRight,
  Bottom,
  BottomLeft,
  Left,
};

struct PageHit {
  int object = -1;  // index into the objects given, -1 for none
  PagePart part = PagePart::None;
};

// The side of a square handle at this resolution: 7 pixels at 96 dpi, odd so
// that it has a middle pixel on the edge it sits on.
int HandleSize(int dpi);

// The eight handles of an object's rectangle, in PagePart order from TopLeft
// to Left, each centred on its corner or on the middle of its edge.
std::array<RECT, 8> HandleRects(const RECT& object, int handleSize);
PagePart HandlePart(size_t index);

// What is under the point: the selected object's handles first (they stand
// out over its neighbours), then the objects from the last drawn (on top)
// down.
PageHit HitTest(const std::vector<RECT>& objects, int selected, POINT point, int handleSize);

// The object dragged by (dx, dy) by its body, kept on the page (left and top
// not below 0).
RECT MovedRect(const RECT& object, int dx, int dy);

// The object dragged by (dx, dy) by a handle: the handle's edges move, the
// others stay; an edge stops where the object would get narrower or lower
// than the minimum size, and a moving left or top edge stops at the page's
// edge.
RECT ResizedRect(const RECT& object, PagePart handle, int dx, int dy, SIZE minimum);

// A new object dragged out from `from` to `to`, in whichever direction. A
// drag smaller than the minimum (a click, say) gives `initial` at the press
// point; otherwise the dragged rectangle, grown to the minimum.
RECT PlacedRect(POINT from, POINT to, SIZE minimum, SIZE initial);
