// For window tests: a fixture that leaves no window, GDI object, script or
// queued input behind and starts each test with a fresh message recording
// (message_sequence.h), recording windows to make, and where to find a
// caption's close box and a dialog's buttons.
#pragma once

#include <platform/platform.h>
#include <platform/automation/automation.h>

#include "platform/testing/message_sequence.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qs::testing {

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

// Starts each test with nothing recorded, no extra handling and no user state.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_state = FreshUserState();
    QsResetSystemFacts();
    qs::automation::Reset();
    ResetRecording();
    m_windows = QsWindowCount();
    m_objects = QsGdiObjectCount();
    m_contexts = QsDeviceContextCount();
  }
  void TearDown() override {
    ResetRecording();  // its handling may hold references into the finished test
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

}  // namespace qs::testing
