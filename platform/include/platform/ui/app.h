// The application object: CWinThread holds the main window and pumps
// messages, CWinApp is the application. A program may make one CWinApp
// (as a global, before anything asks for it); without one, a built-in
// thread object stands in, so AfxGetMainWnd works in any program.
#pragma once

#include <platform/ui/cwnd.h>

class QS_API CWinThread : public CCmdTarget {
 public:
  CWinThread() = default;

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;

  virtual CWnd* GetMainWnd();
  // Routes the message from its window up to the main window (each window's
  // PreTranslateMessage); TRUE when one handled it.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Takes one message and dispatches it; FALSE for WM_QUIT.
  virtual BOOL PumpMessage();
  // Idle work: frees the temporary wrappers. TRUE to be called again.
  virtual BOOL OnIdle(LONG count);
  // The message loop until WM_QUIT; returns its exit code.
  virtual int Run();

  MSG m_msgCur{};
};

class QS_API CWinApp : public CWinThread {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  LPCWSTR m_pszAppName;
  HINSTANCE m_hInstance;
  virtual BOOL InitInstance();
  virtual int ExitInstance();
};

// The application object (null when the program made none).
QS_API CWinApp* AfxGetApp();
// The running thread's object: the application, or the built-in one.
QS_API CWinThread* AfxGetThread();
// The main window of the running thread; null when there is none.
QS_API CWnd* AfxGetMainWnd();
QS_API BOOL AfxPumpMessage();
