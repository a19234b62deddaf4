/*
 * Creates a screen-sized window and installs it as the thread's main window until the destructor
 * puts the earlier one back.
 */
#include "host/host_window.h"

#include "host/command.h"

HostWindow::HostWindow(const CString& caption) {
  LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));
  // The whole screen, as a maximised frame would take it.
  if (!m_window.CreateEx(0, windowClass, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr)) {
    throw CommandError{kExitFailure, "cannot make the host's window"};
  }
  CWinThread* thread = AfxGetThread();
  m_previousMain = thread->m_pMainWnd;
  thread->m_pMainWnd = &m_window;
}

HostWindow::~HostWindow() {
  // Put back before the window is destroyed, so the thread is not left pointing at a dead window.
  AfxGetThread()->m_pMainWnd = m_previousMain;
  m_window.DestroyWindow();
}
