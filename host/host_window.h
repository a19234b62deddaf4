// The host's main window while `qshost edit` runs: the window that owns the
// property sheet, as the builder's frame does, and the application's main
// window meanwhile (so a dialog opened without a parent is owned by it too).
// Destroyed, and no longer the main window, when the object goes.
#pragma once

#include <platform/platform.h>

class HostWindow {
 public:
  // Throws CommandError (status 1) when the window cannot be made.
  explicit HostWindow(const CString& caption);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND Handle() const { return m_window.GetSafeHwnd(); }

 private:
  CWnd m_window;
  CWnd* m_previousMain = nullptr;
};
