// The application and thread objects, and the main message loop.
#include <platform/ui/app.h>

#include <platform/handles/wrappers.h>
#include <platform/resources/module.h>

namespace {

CWinApp* g_app = nullptr;

CWinThread& BuiltInThread() {
  static auto* thread = new CWinThread;  // never destroyed: used by windows destroyed at exit
  return *thread;
}

}  // namespace

// The object built last is the one AfxGetApp returns.
CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName), m_hInstance(AfxGetInstanceHandle()) { g_app = this; }
CWinApp::~CWinApp() {
  // An earlier object going away must not clear a pointer that a later one has taken over.
  if (g_app == this) g_app = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
// Meant for after Run, when m_msgCur still holds the WM_QUIT and its wParam is the exit code.
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd != nullptr ? m_pActiveWnd : m_pMainWnd; }

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  CWnd* main = GetMainWnd();
  return CWnd::WalkPreTranslateTree(main != nullptr ? main->m_hWnd : nullptr, msg);
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
  // A WM_KICKIDLE ends the wait and is then dropped; a message PreTranslateMessage took goes no
  // further. Both still return TRUE, since FALSE means WM_QUIT.
  if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::OnIdle(LONG) {
  // Pointers from CWnd::FromHandle to unattached windows end here, so they must not be kept across
  // idle.
  QsFreeTemporaryWrappers();
  return FALSE;
}

int CWinThread::Run() {
  MSG peek;
  for (;;) {
    LONG count = 0;
    // PM_NOREMOVE leaves the message for PumpMessage to take.
    while (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(count++)) {
    }
    if (!::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) OnIdle(count);
    if (!PumpMessage()) return static_cast<int>(m_msgCur.wParam);
  }
}

CWinApp* AfxGetApp() { return g_app; }
CWinThread* AfxGetThread() { return g_app != nullptr ? static_cast<CWinThread*>(g_app) : &BuiltInThread(); }

CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t != nullptr ? t->GetMainWnd() : nullptr;
}

BOOL AfxPumpMessage() { return AfxGetThread()->PumpMessage(); }
