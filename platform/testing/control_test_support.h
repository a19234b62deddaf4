// For control tests: parents on the headless screen that record what their
// controls tell them (WM_COMMAND, WM_NOTIFY, WM_VSCROLL, WM_HSCROLL) in the
// message recording (message_sequence.h) and answer what a test says; a
// plain window that takes the focus and typed text (somewhere else to click,
// a buddy); pixels read at client points; and screenshots in the build's
// screenshots/ folder (controls/, commdlg/).
#pragma once

#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

#include <filesystem>
#include <string>

namespace qs::testing {

// What a control tells its parent.
inline void WatchControlReports() { WatchOnly({WM_COMMAND, WM_NOTIFY, WM_VSCROLL, WM_HSCROLL}); }

// A dialog-coloured top-level window (popup, no frame) named "parent" that
// records what its controls tell it.
inline HWND MakeParent(RECT r, LPCWSTR name = u"parent") {
  return CreateWindowExW(0, RecordingClass(true), name, WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

inline HWND MakeControl(HWND parent, LPCWSTR className, DWORD style, RECT r, int id, DWORD exStyle = 0,
                        LPCWSTR text = u"") {
  return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

inline COLORREF Sys(int index) { return GetSysColor(index); }

// Saves the window's picture as it is now as
// <build>/screenshots/<folder>/<name>.png (a null window: the whole screen).
inline void ShotIn(const char* folder, HWND window, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QS_SCREENSHOT_DIR) / folder;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  EXPECT_TRUE(qs::automation::SaveScreenshot(window, path.c_str())) << path;
}

// The window as a person sees it once everything is painted, as
// <build>/screenshots/controls/<name>.png.
inline void Shot(HWND window, const std::string& name) {
  qs::automation::PumpUntilIdle();
  ShotIn("controls", window, name);
}

class ControlTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    WatchControlReports();
    host = MakeParent(RECT{40, 40, 460, 340}, u"host");
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override {
    DestroyWindow(host);
    UiTest::TearDown();
  }
  // A child control of the host, shown and painted.
  HWND Make(LPCWSTR className, LPCWSTR text, DWORD style, RECT r, int id = 100, DWORD exStyle = 0) {
    HWND h = MakeControl(host, className, style, r, id, exStyle, text);
    automation::PumpUntilIdle();
    return h;
  }
  HWND host = nullptr;
};

// A plain window that keeps a text, takes the focus when clicked and types
// at its end, as a simple edit box would: somewhere else to click, and a
// buddy for up-down tests. Its keys are recorded as "focusable"'s.
inline LRESULT CALLBACK FocusableProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) SetFocus(window);
  if (message == WM_GETDLGCODE) return DLGC_WANTCHARS;
  if (message == WM_KEYDOWN) RecordMessage(window, message, wParam, lParam, "focusable");
  if (message == WM_SETTEXT) InvalidateRect(window, nullptr, TRUE);
  if (message == WM_CHAR) {
    // Typed characters go at the end; Backspace takes the last one away.
    CString text = qs::automation::WindowText(window);
    if (wParam == 0x08) {
      if (!text.IsEmpty()) text.Delete(text.GetLength() - 1);
    } else if (wParam >= 0x20) {
      text += static_cast<WCHAR>(wParam);
    }
    SetWindowTextW(window, text.GetString());
    return 0;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    r.left += 2;
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const CString text = qs::automation::WindowText(window);
    DrawTextW(dc, text.GetString(), text.GetLength(), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

inline HWND MakeFocusable(HWND parent, RECT r, int id, LPCWSTR text = u"") {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = FocusableProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"QsTestFocusable";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return CreateWindowExW(WS_EX_CLIENTEDGE, name, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                         nullptr, nullptr);
}

// What a user sees now of the top-level window a window is in, read at
// points of that window's client area.
class ClientPixels {
 public:
  explicit ClientPixels(HWND window)
      : m_window(window), m_root(GetAncestor(window, GA_ROOT)), m_picture((qs::automation::PumpUntilIdle(), m_root)) {
    GetWindowRect(m_root, &m_rootRect);
  }
  COLORREF At(POINT client) const {
    ClientToScreen(m_window, &client);
    return m_picture.At(client.x - m_rootRect.left, client.y - m_rootRect.top);
  }

 private:
  HWND m_window;
  HWND m_root;
  Picture m_picture;
  RECT m_rootRect{};
};

inline COLORREF ClientPixel(HWND window, POINT client) { return ClientPixels(window).At(client); }

}  // namespace qs::testing
