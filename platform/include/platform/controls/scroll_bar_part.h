// A scroll bar that a window draws inside its own client area (a list's
// rows, a page that is larger than its view), upright or lying: its parts for a position among lines, what a
// point hits, the classic picture, and the position a dragged thumb stands
// for. "Up" is towards the start: the top, or the left of a lying bar.
#pragma once

#include <platform/core/types.h>

namespace qs::controls {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollLines {
  int pos = 0;    // the first line shown
  int page = 0;   // lines shown at once
  int count = 0;  // lines in all
  int MaxPos() const { return count > page ? count - page : 0; }
};

struct ScrollGeometry {
  bool horizontal = false;
  RECT bar{};
  RECT up{};     // the arrow towards the start
  RECT down{};   // the arrow towards the end
  RECT track{};  // between the arrows
  RECT thumb{};  // empty when there is nothing to scroll or no room for it
};

// The upright bar's width (SM_CXVSCROLL) and the lying bar's height (SM_CYHSCROLL).
QS_API int ScrollBarWidth();
QS_API int ScrollBarHeight();
QS_API ScrollGeometry MeasureScrollBar(const RECT& bar, const ScrollLines& lines, bool horizontal = false);
QS_API ScrollPart HitScrollBar(const ScrollGeometry& g, POINT p);
QS_API void PaintScrollBar(HDC dc, const ScrollGeometry& g, ScrollPart pressed);
// The first line shown when the thumb starts at `thumbStart` (its top, or
// its left edge).
QS_API int PosForThumb(const ScrollGeometry& g, const ScrollLines& lines, int thumbStart);
// Where along the bar a point lies (y upright, x lying).
QS_API int Along(const ScrollGeometry& g, POINT p);
QS_API int ThumbStart(const ScrollGeometry& g);

}  // namespace qs::controls
