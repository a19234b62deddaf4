// For the colour controls' tests: a window's pixels as last painted, colours
// written as the web writes them, and a window that records every picker
// message it gets, in order.
#pragma once

#include "controls/picker_messages.h"

#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

namespace colour_test {

inline std::string Hex(COLORREF c) {
  char text[16];
  if ((c & 0xFF000000) != 0) {
    std::snprintf(text, sizeof(text), "0x%08X", c);
  } else {
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  }
  return text;
}

// The window's pixels (client coordinates) as it was last painted.
class WindowPicture {
 public:
  explicit WindowPicture(HWND window) : m_picture(window) {
    RECT w{};
    GetWindowRect(window, &w);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    m_dx = origin.x - w.left;
    m_dy = origin.y - w.top;
  }

  COLORREF At(int x, int y) const { return m_picture.At(x + m_dx, y + m_dy); }
  COLORREF At(POINT p) const { return At(p.x, p.y); }
  // How many pixels of the rectangle (client coordinates) have the colour.
  int Count(const RECT& r, COLORREF color) const {
    return m_picture.Count(color, RECT{r.left + m_dx, r.top + m_dy, r.right + m_dx, r.bottom + m_dy});
  }

 private:
  qs::testing::Picture m_picture;
  int m_dx = 0;
  int m_dy = 0;
};

// Saves the window (null: the whole screen) as build/screenshots/NAME.png,
// for a person to look at; small controls also enlarged `zoom` times.
inline void SaveShot(HWND window, const std::string& name, int zoom = 1) {
  ::mkdir(LUMIREEL_SCREENSHOT_DIR, 0755);
  const std::string path = std::string(LUMIREEL_SCREENSHOT_DIR) + "/" + name + ".png";
  EXPECT_TRUE(qs::automation::SaveScreenshot(window, path.c_str())) << path;
  if (zoom <= 1 || window == nullptr) return;
  RECT w{};
  GetWindowRect(window, &w);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = QsCopyWindowBitmap(window);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const int width = w.right - w.left, height = w.bottom - w.top;
  const std::string zoomed = std::string(LUMIREEL_SCREENSHOT_DIR) + "/" + name + "_x" + std::to_string(zoom) + ".png";
  EXPECT_EQ(QsWritePngRows(zoomed.c_str(), width * zoom, height * zoom,
                           [&](int y, std::uint8_t* rgb) {
                             for (int x = 0; x < width * zoom; ++x) {
                               const COLORREF c = GetPixel(dc, x / zoom, y / zoom);
                               rgb[3 * x] = GetRValue(c);
                               rgb[3 * x + 1] = GetGValue(c);
                               rgb[3 * x + 2] = GetBValue(c);
                             }
                           }),
            0)
      << zoomed;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

inline const char* PickerMessageName(UINT message) {
  switch (message) {
    case UWM_PICKER_TRACK: return "track";
    case UWM_PICKER_OPEN: return "open";
    case UWM_PICKER_CLOSE: return "close";
    case UWM_PICKER_ACCEPT: return "accept";
    case UWM_PICKER_CANCEL: return "cancel";
    default: return nullptr;
  }
}

// Records every picker message as "name #RRGGBB lParam", and the
// notifications of its controls as "command CODE ID".
class PickerMessageRecorder : public CWnd {
 public:
  std::vector<std::string> messages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (const char* name = PickerMessageName(message)) {
      messages.push_back(std::string(name) + " " + Hex(static_cast<COLORREF>(wParam)) + " " + std::to_string(lParam));
      return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // What the controls did not take for themselves.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (HIWORD(static_cast<DWORD>(code)) == 0)
      messages.push_back("command " + std::to_string(LOWORD(static_cast<DWORD>(code))) + " " + std::to_string(id));
    return CWnd::OnCmdMsg(id, code, extra, info);
  }
};

}  // namespace colour_test
