// The default window procedure: what a window does with a message its own
// procedure leaves.
#include "platform/ui/window_record.h"
#include "platform/ui/menu_internal.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

using namespace qs::ui;

namespace {

// Prepares the DC passed in wParam and returns the brush for the control's background. Text
// background and brush use the same colour, so the cells behind the letters do not stand out.
// Edits and list boxes get the window colour, the others the button face. The brush belongs to the
// system and must not be deleted by the receiver.
LRESULT CtlColor(UINT message, WPARAM wParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
}

}  // namespace

// Follow-up steps go out through SendMessageW and not as direct calls, so the window's own
// procedure can step in at each stage: a release on the close box becomes SC_CLOSE, then WM_CLOSE,
// and only then DestroyWindow. An unknown window yields 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // The name may be a small integer in place of a pointer, and that must not be read as a
      // string.
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      w->text = lParam != 0 ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
      SyncSurfaceTitle(w);
      // WS_CAPTION consists of two bits, one of them WS_BORDER. Testing for non-zero would also
      // accept a window that has only a border.
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->frameDirty = true;
        InvalidateRect(window, nullptr, FALSE);
      }
      return TRUE;
    case WM_GETTEXT: return CopyText(w->text.Str(), reinterpret_cast<LPWSTR>(lParam), static_cast<std::ptrdiff_t>(wParam));
    case WM_GETTEXTLENGTH: return w->text.GetLength();
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command can carry extra data: SC_MOVE | HTCAPTION is 0xF012
      // and masks back to 0xF010.
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
      if ((wParam & 0xFFF0) == SC_MOVE) MoveByCaption(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if ((wParam & 0xFFF0) == SC_MOUSEMENU && w->menu != nullptr) {
        const RECT screen = ScreenRect(w);
        // The lookup takes window coordinates: with the window at 100,100, a press at 130,125 on
        // the screen becomes 30,25. A negative result means no item was hit.
        const int item = MenuBarItemAt(w, POINT{GET_X_LPARAM(lParam) - screen.left, GET_Y_LPARAM(lParam) - screen.top});
        if (item >= 0) TrackMenuBar(window, item, false);
      }
      if ((wParam & 0xFFF0) == SC_KEYMENU && w->menu != nullptr) {
        // Alt with a letter opens the bar item it marks; F10 (no letter) the first.
        const int item = lParam == 0 ? 0 : MenuBarItemForMnemonic(w, static_cast<WCHAR>(lParam));
        // F10 picks item 0 without a lookup, so an empty menu has to be ruled out here.
        if (item >= 0 && GetMenuItemCount(w->menu) > 0) TrackMenuBar(window, item, true);
      }
      return 0;
    case WM_NCLBUTTONDOWN:
      // A press on the caption moves the window; one on the menu bar opens it.
      if (wParam == HTCAPTION && !w->IsChild()) SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      if (wParam == HTMENU && !w->IsChild()) SendMessageW(window, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      return 0;
    case WM_SYSCHAR:
      // Alt and a letter: the menu bar of the window's top-level window.
      if (WindowRecord* root = Root(w); root != nullptr && root->menu != nullptr &&
                                        MenuBarItemForMnemonic(root, static_cast<WCHAR>(wParam)) >= 0) {
        // The focus may be in a child, but the menu belongs to the root, so the command goes
        // there. A letter that marks no item ends without a command.
        SendMessageW(root->self, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      }
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
      // Zero tells the sender that the background was not erased.
      if (brush == nullptr) return 0;
      RECT r = ClientRectOf(w);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The begin/end pair validates the update region. Without it the window would stay invalid
      // and WM_PAINT would keep coming.
      if (BeginPaint(window, &ps) != nullptr) EndPaint(window, &ps);
      return 0;
    }
    case WM_NCPAINT: PaintFrame(w); return 0;
    case WM_NCACTIVATE:
      if ((w->style & WS_CAPTION) == WS_CAPTION) PaintFrame(w);
      return TRUE;
    case WM_NCHITTEST:
      return HitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONUP:
      if (wParam == HTCLOSE) SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_MOUSEACTIVATE:
      if (w->IsChild() && w->parent != nullptr) {
        // The parent decides first, and through its own default so does each ancestor up to the
        // top-level window. Only an answer of 0 leaves the choice to this window's style.
        const LRESULT r = SendMessageW(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r != 0) return r;
      }
      return (w->exStyle & WS_EX_NOACTIVATE) != 0 ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_ACTIVATE:
      // An activated window takes the focus unless it is already inside it.
      if (LOWORD(wParam) != WA_INACTIVE && !TheState().activatingForFocus) {
        const HWND focus = GetFocus();
        if (focus != window && !IsChild(window, focus)) SetFocus(window);
      }
      return 0;
    case WM_MOUSEWHEEL:
      // What a child does not scroll, its parent may.
      if (w->IsChild() && w->parent != nullptr) return SendMessageW(w->parent, message, wParam, lParam);
      return 0;
    case WM_CANCELMODE:
      // ReleaseCapture names no window, so without this test another window's capture would be
      // dropped.
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    // WM_MOVE and WM_SIZE are derived here, so a procedure that keeps this message to itself does
    // not get them from this default.
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (pos == nullptr) return 0;
      if ((pos->flags & SWP_NOMOVE) == 0) {
        const RECT in = FrameInsets(w);
        const POINT origin = w->IsChild() ? POINT{w->rect.left + in.left, w->rect.top + in.top} : ClientOriginOnScreen(w);
        // The casts keep the low 16 bits, so negative positions survive: -5 travels as 0xFFFB and
        // GET_X_LPARAM reads -5 again.
        SendMessageW(window, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
      }
      // The WM_MOVE handler may have destroyed the window, which would leave w dangling, so the
      // record is looked up anew.
      if ((pos->flags & SWP_NOSIZE) == 0 && Find(window) != nullptr) {
        const RECT c = ClientRectOf(Find(window));
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
      }
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return CtlColor(message, wParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (message == WM_SYSKEYDOWN && wParam == VK_F4 && Root(w) != nullptr) {
        SendMessageW(Root(w)->self, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      if (message == WM_SYSKEYDOWN && wParam == VK_F10 && Root(w) != nullptr && Root(w)->menu != nullptr) {
        // An lParam of 0 means no letter, which makes SC_KEYMENU open the first bar item.
        SendMessageW(Root(w)->self, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_QUERYNEWPALETTE: return FALSE;
    case WM_NOTIFYFORMAT: return 2;  // NFR_UNICODE
    case WM_GETDLGCODE:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETCURSOR:
    default: return 0;
  }
}
