// The modal loop: messages are pumped until EndModalLoop, with idle
// processing in between (WM_KICKIDLE, presenting, the automation's turn).
#include <platform/ui/app.h>
#include <platform/ui/cwnd.h>

#include "platform/ui/modal_pretranslate.h"
#include "platform/ui/window_record.h"

namespace {

// The pump for loops with QS_MLF_SYSTEMDIALOG. It reads into the thread's m_msgCur because
// RunModalLoop looks there afterwards to decide whether the message earns an idle turn.
BOOL PumpSystemMessage() {
  MSG& msg = AfxGetThread()->m_msgCur;
  if (!::GetMessageW(&msg, nullptr, 0, 0)) return FALSE;
  if (msg.message == WM_KICKIDLE) return TRUE;
  if (!qs::ui::PreTranslateForModalLoops(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

}  // namespace

// Returns the value given to EndModalLoop, or -1 when there is no window, the window is destroyed
// meanwhile or WM_QUIT arrives.
int CWnd::RunModalLoop(DWORD flags) {
  if (m_hWnd == nullptr) return -1;
  m_nFlags |= WF_CONTINUEMODAL | WF_MODALLOOP;
  qs::ui::State& s = qs::ui::TheState();
  ++s.modalDepth;
  const qs::ui::ModalLoopEntry entry(this, flags);
  // A copy of the handle, so that the loop can ask whether the window still exists without
  // touching the object.
  HWND self = m_hWnd;
  LONG idleCount = 0;
  bool idle = true;
  MSG msg{};
  int result = 0;
  for (;;) {
    // Idle: nothing waiting.
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if ((flags & MLF_SHOWONIDLE) != 0 && !::IsWindowVisible(self)) {
        ::ShowWindow(self, SW_SHOWNORMAL);
        ::UpdateWindow(self);
      }
      if ((flags & MLF_NOKICKIDLE) != 0 || !::SendMessageW(self, WM_KICKIDLE, 0, idleCount++)) idle = false;
      if (!::IsWindow(self)) break;
    }
    if (!::IsWindow(self) || !ContinueModal()) break;
    // Pump one message; GetMessageW gives the automation its turn when
    // nothing else can come.
    if (!((flags & QS_MLF_SYSTEMDIALOG) != 0 ? PumpSystemMessage() : AfxPumpMessage())) {
      ::PostQuitMessage(0);
      // The quit was taken from the queue by this loop; it has been posted again so that the loop
      // outside ends too.
      result = -1;
      m_nFlags &= ~WF_CONTINUEMODAL;
      break;
    }
    if (!::IsWindow(self) || !ContinueModal()) break;
    const UINT m = AfxGetThread()->m_msgCur.message;
    // Mouse moves and paints are not news worth an idle turn.
    if (m != WM_MOUSEMOVE && m != WM_NCMOUSEMOVE && m != WM_PAINT && m != 0x0118 /* WM_SYSTIMER */) {
      idle = true;
      idleCount = 0;
    }
  }
  --s.modalDepth;
  // Checked before any member is used, since the object may have gone with its window.
  if (!::IsWindow(self)) return -1;
  m_nFlags &= ~WF_MODALLOOP;
  return result == -1 ? -1 : m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0 ? TRUE : FALSE; }

// The result is stored first. Once the flag is down, a further call replaces the result but posts
// nothing.
void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);  // wakes the loop
  }
}

// A parent without a window gives way to the main window, and a control gives its top-level
// window. The answer is null if neither has one.
CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* topLevel) {
  HWND h = parent != nullptr ? parent->m_hWnd : nullptr;
  if (h == nullptr) {
    CWnd* main = AfxGetMainWnd();
    h = main != nullptr ? main->m_hWnd : nullptr;
  }
  if (h != nullptr) h = ::GetAncestor(h, GA_ROOT);
  if (topLevel != nullptr) *topLevel = h;
  return FromHandle(h);
}

QsModalOwner::QsModalOwner(HWND owner) : m_owner(owner != nullptr ? ::GetAncestor(owner, GA_ROOT) : nullptr) {
  if (m_owner != nullptr && ::IsWindowEnabled(m_owner)) {
    ::EnableWindow(m_owner, FALSE);
    // Remembers who disabled the owner: one that was disabled before, as by an outer dialog, stays
    // so afterwards.
    m_disabled = true;
  }
}

QsModalOwner::~QsModalOwner() {
  if (m_owner == nullptr || !::IsWindow(m_owner)) return;
  if (m_disabled) ::EnableWindow(m_owner, TRUE);
  if (::IsWindowVisible(m_owner)) ::SetActiveWindow(m_owner);
}
