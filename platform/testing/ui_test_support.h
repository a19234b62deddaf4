// For window tests: a fixture that leaves no window, GDI object, script or
// queued input behind, and a window class that records the messages it gets.
#pragma once

#include <platform/platform.h>
#include <platform/automation/automation.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qs::testing {

// What the recording class's windows got, as "name:message" lines; names
// are the windows' texts.
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Records the messages MessageName knows (others pass unrecorded); a test
// may add its own handling with `Extra`.
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)>& Extra() {
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> extra;
  return extra;
}

// The user's state folder (where the open dialog remembers its last folder)
// is one of the test process's own, empty at the start of each test, so a
// test neither reads nor changes its user's state.
inline std::filesystem::path FreshUserState() {
  const std::filesystem::path state =
      std::filesystem::temp_directory_path() / ("qs-test-state-" + std::to_string(getpid()));
  std::filesystem::remove_all(state);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  return state;
}

// Starts each test with an empty log, no extra handling and no user state.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_state = FreshUserState();
    QsResetSystemFacts();
    qs::automation::Reset();
    Log().clear();
    Extra() = nullptr;
    m_windows = QsWindowCount();
    m_objects = QsGdiObjectCount();
    m_contexts = QsDeviceContextCount();
  }
  void TearDown() override {
    Extra() = nullptr;  // it may hold references into the finished test
    EXPECT_FALSE(qs::automation::Reset()) << "a modal loop ran out of input";
    QsFreeTemporaryWrappers();
    EXPECT_EQ(QsWindowCount(), m_windows) << "windows left behind";
    EXPECT_EQ(QsGdiObjectCount(), m_objects) << "GDI objects left behind";
    EXPECT_EQ(QsDeviceContextCount(), m_contexts) << "device contexts left behind";
    QsResetSystemFacts();
    std::filesystem::remove_all(m_state);
  }

 private:
  std::filesystem::path m_state;
  int m_windows = 0;
  int m_objects = 0;
  int m_contexts = 0;
};

inline std::string NameOf(HWND window) { return qs::automation::WindowText(window).ToUtf8(); }

inline const char* MessageName(UINT m) {
  switch (m) {
    case WM_NCCREATE: return "NCCREATE";
    case WM_CREATE: return "CREATE";
    case WM_DESTROY: return "DESTROY";
    case WM_NCDESTROY: return "NCDESTROY";
    case WM_SETFOCUS: return "SETFOCUS";
    case WM_KILLFOCUS: return "KILLFOCUS";
    case WM_MOUSEMOVE: return "MOUSEMOVE";
    case WM_LBUTTONDOWN: return "LBUTTONDOWN";
    case WM_LBUTTONUP: return "LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "LBUTTONDBLCLK";
    case WM_KEYDOWN: return "KEYDOWN";
    case WM_KEYUP: return "KEYUP";
    case WM_CHAR: return "CHAR";
    case WM_SYSKEYDOWN: return "SYSKEYDOWN";
    case WM_SYSCHAR: return "SYSCHAR";
    case WM_TIMER: return "TIMER";
    case WM_PAINT: return "PAINT";
    case WM_ERASEBKGND: return "ERASEBKGND";
    case WM_ACTIVATEAPP: return "ACTIVATEAPP";
    case WM_CAPTURECHANGED: return "CAPTURECHANGED";
    case WM_USER: return "USER";
    default: return nullptr;
  }
}

inline LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const char* name = MessageName(message)) {
    // The name comes with WM_NCCREATE's default handling.
    std::string who = message == WM_NCCREATE
                          ? CString(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName).ToUtf8()
                          : NameOf(window);
    Log().push_back(who + ":" + name);
  }
  if (Extra()) {
    bool handled = false;
    const LRESULT r = Extra()(window, message, wParam, lParam, &handled);
    if (handled) return r;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

inline LPCWSTR RecordingClass() {
  static const LPCWSTR name = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = u"QsTestRecording";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// A recording top-level window (popup, no frame) and child.
inline HWND MakeTop(LPCWSTR name, RECT r, DWORD style = WS_POPUP | WS_VISIBLE) {
  return CreateWindowExW(0, RecordingClass(), name, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                         nullptr, nullptr, nullptr);
}
inline HWND MakeChild(HWND parent, LPCWSTR name, RECT r, int id = 0, DWORD style = WS_CHILD | WS_VISIBLE) {
  return CreateWindowExW(0, RecordingClass(), name, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// A point of the caption's close box, on the screen, where the pointer's hit test finds it.
inline POINT CloseBox(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  for (int y = r.top; y < r.top + 40; ++y) {
    for (int x = r.right - 1; x > r.right - 40; --x) {
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))) == HTCLOSE) {
        return POINT{x - 3, y + 3};
      }
    }
  }
  ADD_FAILURE() << "no close box";
  return POINT{r.right - 1, r.top + 1};
}

// The texts of the window's shown buttons, in the order of its children.
inline std::vector<std::string> ButtonTexts(HWND window) {
  std::vector<std::string> texts;
  for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    WCHAR name[16]{};
    GetClassNameW(c, name, 16);
    if (CString(name).CompareNoCase(u"Button") == 0 && IsWindowVisible(c)) texts.push_back(NameOf(c));
  }
  return texts;
}

// The log, only the lines ending in one of `keep` (empty: every line).
inline std::vector<std::string> Recorded(const std::vector<std::string>& keep = {}) {
  std::vector<std::string> out;
  for (const auto& line : Log()) {
    if (keep.empty()) {
      out.push_back(line);
      continue;
    }
    for (const auto& k : keep) {
      if (line.size() >= k.size() && line.compare(line.size() - k.size(), k.size(), k) == 0) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

}  // namespace qs::testing
