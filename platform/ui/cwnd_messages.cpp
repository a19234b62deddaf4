// CWnd's message handling: the window procedure of every CWnd, the message
// map lookup, commands and notifications, and reflection to controls.
#include <platform/ui/cwnd.h>

namespace {

// The message being handled, for Default and ReflectLastMsg; saved and
// restored around each call, so nested sends see their own.
MSG g_current{};

}  // namespace

// Windows without a permanent CWnd go straight to the system default. For the others, g_current is
// set before WindowProc runs, because Default and ReflectLastMsg take their parameters from it
// instead of from arguments.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(window);
  if (wnd == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  const MSG saved = g_current;
  // Time and cursor position are left at zero, so code that reads g_current can rely on the
  // window, message and parameters alone.
  g_current = MSG{window, message, wParam, lParam, 0, POINT{0, 0}, 0};
  // After WM_NCDESTROY the object may be gone: only the saved message is touched.
  const LRESULT r = wnd->WindowProc(message, wParam, lParam);
  g_current = saved;
  return r;
}

// These entries give a plain CWnd its cleanup and its reflection to controls. A derived class that
// maps one of these messages replaces that behaviour unless its handler calls the CWnd one.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // TRUE means handled, even when the result is 0, so the default procedure runs only on FALSE.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window that had its own procedure before this object took over still needs it for its
  // built-in behaviour. CallWindowProcW is required because such a pointer may be a handle for
  // ANSI/Unicode conversion rather than a plain address.
  if (m_pfnSuper != nullptr) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Sends the original message on, so arguments a handler has changed have no effect here. It
// bypasses WindowProc and the message map, which is why a handler can call it without being
// entered again.
LRESULT CWnd::Default() { return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam); }

// Returns TRUE when a handler took the message. *pResult is written only in that case, so a
// caller's value survives a FALSE.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    // Commands are routed through OnCommand and do not reach the map lookup for window messages
    // further down.
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult != nullptr) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The answer is collected in a local first. If a control's reflection handler writes 7 but
    // returns FALSE and the parent has no entry, the 7 is dropped and the default procedure's
    // result is used.
    if (header == nullptr || header->hwndFrom == nullptr || !OnNotify(wParam, lParam, &result)) return FALSE;
    if (pResult != nullptr) *pResult = result;
    return TRUE;
  }
  // The colour messages share one entry.
  UINT lookup = message;
  UINT ctlType = 0;
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    lookup = WM_CTLCOLOR;
    // The offset in the message range is the CTLCOLOR_ type: WM_CTLCOLORSTATIC is 0x138 and
    // WM_CTLCOLORMSGBOX is 0x132, giving 6, CTLCOLOR_STATIC.
    ctlType = message - WM_CTLCOLORMSGBOX;
  }
  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), lookup, 0, 0);
  if (e == nullptr) return FALSE;

  // The GET_ macros keep the sign, which matters for points left of or above the origin: a low
  // word of 0xFFFB becomes -5, where LOWORD would give 65531.
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The entry stores its handler as a generic member pointer, and nSig says which type to cast it
  // back to. The cast must match the handler's real signature, or the call is undefined. Cases
  // that assign no result answer 0.
  switch (e->nSig) {
    case AfxSig_vv: (this->*QsFromPmsg<void (CWnd::*)()>(e->pfn))(); break;
    case AfxSig_bv: result = (this->*QsFromPmsg<BOOL (CWnd::*)()>(e->pfn))(); break;
    case AfxSig_is:
      result = (this->*QsFromPmsg<int (CWnd::*)(LPCREATESTRUCT)>(e->pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_vwp:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, CPoint)>(e->pfn))(static_cast<UINT>(wParam), CPoint(point));
      break;
    // For key messages lParam splits into repeat count and flags: 0x00500001 gives repeat 1 and
    // flags 0x50.
    case AfxSig_vwww:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, UINT, UINT)>(e->pfn))(
          static_cast<UINT>(wParam), LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      break;
    // WM_CAPTURECHANGED carries its window in lParam, while the other messages with this signature
    // carry it in wParam.
    case AfxSig_vW:
      (this->*QsFromPmsg<void (CWnd::*)(CWnd*)>(e->pfn))(
          CWnd::FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? static_cast<WPARAM>(lParam) : wParam)));
      break;
    case AfxSig_vbh:
      (this->*QsFromPmsg<void (CWnd::*)(BOOL, DWORD)>(e->pfn))(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
      break;
    // The SHORT casts restore the sign of each 16-bit half before it widens to int.
    case AfxSig_vwii:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, int, int)>(e->pfn))(
          static_cast<UINT>(wParam), static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
          static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
      break;
    case AfxSig_vii:
      (this->*QsFromPmsg<void (CWnd::*)(int, int)>(e->pfn))(point.x, point.y);
      break;
    case AfxSig_vw: (this->*QsFromPmsg<void (CWnd::*)(UINT_PTR)>(e->pfn))(static_cast<UINT_PTR>(wParam)); break;
    case AfxSig_vb: (this->*QsFromPmsg<void (CWnd::*)(BOOL)>(e->pfn))(static_cast<BOOL>(wParam)); break;
    case AfxSig_vbw:
      (this->*QsFromPmsg<void (CWnd::*)(BOOL, UINT)>(e->pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      break;
    case AfxSig_bD:
      result = (this->*QsFromPmsg<BOOL (CWnd::*)(CDC*)>(e->pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case AfxSig_wv: result = (this->*QsFromPmsg<UINT (CWnd::*)()>(e->pfn))(); break;
    case AfxSig_lwl: result = (this->*QsFromPmsg<LRESULT (CWnd::*)(WPARAM, LPARAM)>(e->pfn))(wParam, lParam); break;
    // Two messages share this signature but point to different structures, so the message number
    // picks the handler type. The handlers return void, and TRUE is reported for them because that
    // is the answer Windows expects once the item is processed.
    case AfxSig_vOWNER:
      if (message == WM_MEASUREITEM) {
        (this->*QsFromPmsg<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(e->pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      } else {
        (this->*QsFromPmsg<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(e->pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      }
      result = TRUE;
      break;
    // The control's window travels in lParam, and ctlType replaces the seven separate message
    // numbers the handler no longer sees.
    case AfxSig_hDWw:
      result = reinterpret_cast<LRESULT>((this->*QsFromPmsg<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(e->pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), ctlType));
      break;
    case AfxSig_hDw:
      result = reinterpret_cast<LRESULT>((this->*QsFromPmsg<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam)));
      break;
    // Scroll messages pack the scroll code in the low word and the thumb position in the high
    // word, so the position has only 16 bits. lParam is null when the window's own scroll bar is
    // used.
    case AfxSig_vwwW:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, UINT, CWnd*)>(e->pfn))(
          LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)),
          CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
      break;
    case AfxSig_vwwx:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, UINT)>(e->pfn))(LOWORD(static_cast<DWORD>(wParam)),
                                                                  HIWORD(static_cast<DWORD>(wParam)));
      break;
    case AfxSig_vs:
      (this->*QsFromPmsg<void (CWnd::*)(LPDRAWITEMSTRUCT)>(e->pfn))(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      result = TRUE;
      break;
    case AfxSig_lp: result = (this->*QsFromPmsg<LRESULT (CWnd::*)(CPoint)>(e->pfn))(CPoint(point)); break;
    case AfxSig_iWww:
      result = (this->*QsFromPmsg<int (CWnd::*)(CWnd*, UINT, UINT)>(e->pfn))(
          CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<DWORD>(lParam)),
          HIWORD(static_cast<DWORD>(lParam)));
      break;
    // The handler's arguments are not in message order: state from the low word, the other window
    // from lParam, then the minimized flag from the high word.
    case AfxSig_vwWb:
      (this->*QsFromPmsg<void (CWnd::*)(UINT, CWnd*, BOOL)>(e->pfn))(
          LOWORD(static_cast<DWORD>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),
          HIWORD(static_cast<DWORD>(wParam)) != 0);
      break;
    // An unknown signature counts as unhandled, so the message still gets default processing.
    default: return FALSE;
  }
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}

// Splits the command and offers it to the sending control before routing it through OnCmdMsg. TRUE
// from either step ends the search.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  HWND control = reinterpret_cast<HWND>(lParam);
  // The control that sent it may handle it itself (reflection).
  if (control != nullptr && ReflectLastMsg(control)) return TRUE;
  // Menus and accelerators send no control handle, and an accelerator puts 1 in the high word.
  // Using CN_COMMAND for both lets one command entry serve them: wParam 0x00010064 is routed as id
  // 100 with CN_COMMAND.
  return OnCmdMsg(id, control != nullptr ? code : CN_COMMAND, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  HWND control = header->hwndFrom;
  // The id comes from the control's window, not from wParam or the header's idFrom, so the window
  // must still exist at this point.
  const UINT id = static_cast<WORD>(::GetDlgCtrlID(control));
  if (ReflectLastMsg(control, pResult)) return TRUE;
  // The reflection above was given the same pResult, so a value the control left there before
  // declining is visible to the parent's handler.
  AFX_NOTIFY notify{pResult, header};
  // Packing WM_NOTIFY into the high word keeps notification codes apart from command codes. Codes
  // are negative, so they are cut to 16 bits: NM_CLICK, -2, becomes 0x004EFFFE.
  return OnCmdMsg(id, MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY), &notify, nullptr);
}

// Must be called while the child's message is still the current one, since its parameters are read
// from g_current. A child without a permanent CWnd cannot take it, and FALSE leaves it to the
// parent.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* pResult) {
  CWnd* wnd = FromHandlePermanent(child);
  if (wnd == nullptr) return FALSE;
  return wnd->OnChildNotify(g_current.message, g_current.wParam, g_current.lParam, pResult);
}

// Virtual hook on the control's side: an override sees the parent's message before the control's
// message map does.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control, with the parent's message. Adding WM_REFLECT_BASE keeps these lookups from
// matching entries meant for messages sent by the control's own children.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      const int code = HIWORD(static_cast<DWORD>(wParam));
      // Id 0 is used because a control handles its own messages whatever id its parent gave it.
      // The qualified call skips overrides of OnCmdMsg, so a reflected command is not routed on to
      // other targets.
      if (!CCmdTarget::OnCmdMsg(0, MAKELONG(static_cast<WORD>(code), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        return FALSE;
      }
      if (pResult != nullptr) *pResult = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header == nullptr) return FALSE;
      // Notification handlers write through the result pointer, so they need a real target even
      // when the caller wants no answer.
      LRESULT ignored = 0;
      AFX_NOTIFY notify{pResult != nullptr ? pResult : &ignored, header};
      return CCmdTarget::OnCmdMsg(0, MAKELONG(static_cast<WORD>(header->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
                                  nullptr);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      // Looked up here and not through OnWndMsg, because a handler that returns no brush has to
      // count as unhandled.
      const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
      if (e == nullptr) return FALSE;
      HBRUSH brush = (this->*QsFromPmsg<HBRUSH (CWnd::*)(CDC*, UINT)>(e->pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
      if (brush == nullptr) return FALSE;  // the parent decides
      if (pResult != nullptr) *pResult = reinterpret_cast<LRESULT>(brush);
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to its target window first and then to each ancestor until one takes it. The
// stop window gets its turn before the loop ends; with a null stop the walk goes on until
// GetParent finds nothing. Windows without a CWnd are passed over.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND h = msg->hwnd; h != nullptr; h = ::GetParent(h)) {
    CWnd* wnd = FromHandlePermanent(h);
    if (wnd != nullptr && wnd->PreTranslateMessage(msg)) return TRUE;
    if (h == stop) break;
  }
  return FALSE;
}

// --- Default handlers ---
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// CWnd's own map does not list the plain forwarding handlers, so they run when a derived class
// maps the message without overriding the function, or when an override calls its base.
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
  // The window's own procedure gets its last message, then this object lets
  // go of the window; from PostNcDestroy on it may be deleted.
  const WNDPROC super = m_pfnSuper;
  HWND h = m_hWnd;
  // Must come before m_pfnSuper is cleared, because Default reaches the old procedure through it.
  Default();
  // The old procedure is put back only if AfxWndProc is still installed. If other code has
  // subclassed the window since, overwriting the pointer would cut that code out of the chain.
  if (super != nullptr && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)) == AfxWndProc) {
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
  }
  m_pfnSuper = nullptr;
  Detach();
  // Nothing may touch a member after this call. OnWndMsg and WindowProc keep to that: once the
  // handler returns, they use only locals.
  PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  // For a menu, hwndItem holds a menu handle and not a window, so there is no control to ask.
  if (item != nullptr && item->CtlType != ODT_MENU && ReflectLastMsg(item->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  // The measure structure has no window handle, so the control is found by its id.
  if (item != nullptr && item->CtlType != ODT_MENU && ReflectLastMsg(::GetDlgItem(m_hWnd, id))) return;
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  LRESULT result = 0;
  // The reflected result is the control's brush. A control without one returns FALSE, and the
  // default colours apply.
  if (wnd != nullptr && ReflectLastMsg(wnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CWnd* scrollBar) {
  // A null scrollBar means the window's own bar moved, which has no control to reflect to.
  if (scrollBar != nullptr && ReflectLastMsg(scrollBar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd* scrollBar) {
  if (scrollBar != nullptr && ReflectLastMsg(scrollBar->m_hWnd)) return;
  Default();
}

LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnCancelMode() { Default(); }
