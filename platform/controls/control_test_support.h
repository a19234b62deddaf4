// For control tests: a dialog-coloured host window on the headless screen
// that records what its controls tell it (WM_COMMAND, WM_NOTIFY, owner
// draw), pictures of windows to look at pixels, and screenshots in the
// build's screenshots/ folder (controls/, commdlg/).
#pragma once

#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qs::testing {

// "command <id> <code>" and "notify <id> <code>" lines, in order.
inline std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

// What the host does with WM_DRAWITEM and WM_NOTIFY, when a test wants to.
inline std::function<void(DRAWITEMSTRUCT*)>& OnDrawItem() {
  static std::function<void(DRAWITEMSTRUCT*)> f;
  return f;
}
inline std::function<LRESULT(NMHDR*)>& OnNotify() {
  static std::function<LRESULT(NMHDR*)> f;
  return f;
}

inline LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Notes().push_back("command " + std::to_string(LOWORD(static_cast<DWORD>(wParam))) + " " +
                        std::to_string(HIWORD(static_cast<DWORD>(wParam))));
      return 0;
    case WM_NOTIFY: {
      auto* h = reinterpret_cast<NMHDR*>(lParam);
      Notes().push_back("notify " + std::to_string(h->idFrom) + " " + std::to_string(static_cast<int>(h->code)));
      return OnNotify() ? OnNotify()(h) : 0;
    }
    case WM_DRAWITEM:
      if (OnDrawItem()) OnDrawItem()(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

inline LPCWSTR HostClass() {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = u"QsTestControlHost";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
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
    Notes().clear();
    host = CreateWindowExW(0, HostClass(), u"host", WS_POPUP | WS_VISIBLE, 40, 40, 420, 300, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override {
    OnDrawItem() = nullptr;
    OnNotify() = nullptr;
    DestroyWindow(host);
    UiTest::TearDown();
  }
  // A child control of the host, shown and painted.
  HWND Make(LPCWSTR className, LPCWSTR text, DWORD style, RECT r, int id = 100, DWORD exStyle = 0) {
    HWND h = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, host,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    automation::PumpUntilIdle();
    return h;
  }
  HWND host = nullptr;
};

}  // namespace qs::testing
