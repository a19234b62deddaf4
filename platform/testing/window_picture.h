// A window's pixels as last painted, for tests that look at what a window
// shows: in window coordinates (frame included), with counts and boxes of
// colours.
#pragma once

#include <platform/platform.h>

#include <algorithm>

namespace qs::testing {

// A window's pixels as last painted, in window coordinates (frame included).
class Picture {
 public:
  explicit Picture(HWND window) : m_bitmap(QsCopyWindowBitmap(window)), m_dc(CreateCompatibleDC(nullptr)) {
    m_old = SelectObject(m_dc, m_bitmap);
    RECT r{};
    GetWindowRect(window, &r);
    m_width = r.right - r.left;
    m_height = r.bottom - r.top;
  }
  ~Picture() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // Pixels of the colour within r.
  int Count(COLORREF color, RECT r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == color ? 1 : 0;
    }
    return n;
  }
  int Count(COLORREF color) const { return Count(color, RECT{0, 0, m_width, m_height}); }
  // The smallest box holding every pixel of the colour; empty when none.
  RECT BoxOf(COLORREF color) const { return Box(RECT{0, 0, m_width, m_height}, [&](COLORREF c) { return c == color; }); }
  // The smallest box within `within` holding every pixel that is not `background`.
  RECT InkWithin(RECT within, COLORREF background) const {
    return Box(within, [&](COLORREF c) { return c != background; });
  }

 private:
  template <class Match>
  RECT Box(RECT within, Match match) const {
    RECT box{m_width, m_height, 0, 0};
    for (int y = within.top; y < within.bottom; ++y) {
      for (int x = within.left; x < within.right; ++x) {
        if (!match(At(x, y))) continue;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
    }
    if (box.right <= box.left) box = RECT{0, 0, 0, 0};
    return box;
  }

  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_old = nullptr;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace qs::testing
