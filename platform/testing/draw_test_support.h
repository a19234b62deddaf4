// For drawing tests: a small white memory surface and ways to look at it.
#pragma once

#include <platform/platform.h>

#include <gtest/gtest.h>

#include <string>

namespace qs::testing {

// A memory context with a width x height bitmap selected, painted white.
// Destroying it restores the context's first bitmap and deletes both.
class TestSurface {
 public:
  TestSurface(int width, int height, COLORREF background = RGB(255, 255, 255))
      : m_width(width), m_height(height), m_dc(CreateCompatibleDC(nullptr)),
        m_bitmap(CreateCompatibleBitmap(nullptr, width, height)) {
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    Fill(background);
  }
  ~TestSurface() {
    SelectObject(m_dc, m_oldBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

  void Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
  }

  // The smallest rectangle holding every pixel that is not `background`; empty when there is none.
  RECT InkBox(COLORREF background = RGB(255, 255, 255)) const {
    RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (At(x, y) == background) continue;
        if (x < box.left) box.left = x;
        if (y < box.top) box.top = y;
        if (x + 1 > box.right) box.right = x + 1;
        if (y + 1 > box.bottom) box.bottom = y + 1;
      }
    }
    if (box.right <= box.left) box = RECT{0, 0, 0, 0};
    return box;
  }

  int CountPixels(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) n += At(x, y) == color ? 1 : 0;
    return n;
  }

  // Every pixel equal to the other surface's.
  bool SameAs(const TestSurface& other) const {
    if (other.m_width != m_width || other.m_height != m_height) return false;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if (At(x, y) != other.At(x, y)) return false;
    return true;
  }

  // For looking at a failure by eye.
  void Save(const std::string& name) const { QsSaveBitmapPng(m_bitmap, (name + ".png").c_str()); }

 private:
  int m_width;
  int m_height;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_oldBitmap = nullptr;
};

// The system facts table back at its defaults after each test.
class SystemFactsGuard {
 public:
  SystemFactsGuard() { QsResetSystemFacts(); }
  ~SystemFactsGuard() { QsResetSystemFacts(); }
};

inline LOGFONTW GuiLogFont() {
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  return lf;
}

}  // namespace qs::testing
