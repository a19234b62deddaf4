// Rectangles, points and sizes: the system's rectangle functions and the class
// library's CRect, CPoint and CSize value types. A rectangle includes its left
// and top edges and excludes its right and bottom edges; it is empty when
// right <= left or bottom <= top.
#pragma once

#include <platform/core/types.h>

QS_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
QS_API BOOL SetRectEmpty(LPRECT rect);
QS_API BOOL CopyRect(LPRECT dst, const RECT* src);
QS_API BOOL IsRectEmpty(const RECT* rect);
QS_API BOOL EqualRect(const RECT* a, const RECT* b);
QS_API BOOL PtInRect(const RECT* rect, POINT point);
QS_API BOOL InflateRect(LPRECT rect, int dx, int dy);
QS_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Both return FALSE and an empty result when the result is empty.
QS_API BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
QS_API BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);

// CSize, CPoint and CRect add no fields to the plain structs they derive from. Their one-argument
// constructors are not explicit, so a SIZE, POINT or RECT converts implicitly where the class is
// expected.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int x, int y) : SIZE{x, y} {}
  CSize(SIZE s) : SIZE(s) {}
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
};

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  void Offset(int dx, int dy) { x += dx; y += dy; }
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
};

// Members that share a name with a system function call it with a leading ::, because inside the
// class the bare name would find the member instead.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // Reads through r at once, so r must not be null.
  CRect(const RECT* r) : RECT(*r) {}
  // The corner plus the size gives the excluded edges: (10, 20) with size 30 x 40 becomes 10, 20,
  // 40, 60.
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

  // Points at this object itself, so a function that writes through the pointer changes this
  // rectangle.
  operator LPRECT() { return this; }
  operator const RECT*() const { return this; }

  // Negative while the edges are reversed: left 10 and right 4 give -6. NormalizeRect puts them in
  // order.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: 5, 5, 5, 5 is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  BOOL EqualRect(const RECT* o) const { return ::EqualRect(this, o); }
  bool operator==(const RECT& o) const { return ::EqualRect(this, &o) != 0; }
  bool operator!=(const RECT& o) const { return !(*this == o); }

  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(const RECT* src) { ::CopyRect(this, src); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  // Positive amounts move each side outward: 10, 10, 20, 20 with 1, 2, 3, 4 becomes 9, 8, 23, 24.
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  // Shifts by the distance from the current corner, so the size stays: left 10 moved to x = 25
  // shifts both vertical edges by 15.
  void MoveToXY(int x, int y) { ::OffsetRect(this, x - left, y - top); }
  void NormalizeRect();
  BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
};

// Each axis is swapped on its own: 30, 5, 10, 20 becomes 10, 5, 30, 20. Equal edges stay, so the
// result can still be empty.
inline void CRect::NormalizeRect() {
  if (left > right) { LONG t = left; left = right; right = t; }
  if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}
