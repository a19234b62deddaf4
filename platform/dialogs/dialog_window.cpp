// The "#32770" class: what a dialog window does with the messages its own
// handlers leave, and how the focus and the default button move in it.
#include "platform/dialogs/dialog_window.h"

#include <platform/controls/button.h>
#include <platform/controls/edit.h>
#include <platform/core/crt.h>
#include <platform/dialogs/dialog.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/gdi.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>

#include "platform/dialogs/dialog_font.h"

#include <algorithm>
#include <memory>

namespace qs::dialogs {
namespace {

// The class background is a system colour index plus one, as window classes expect. DLGWINDOWEXTRA
// reserves the bytes behind DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER, which DefDlgProc reads and
// writes.
const ui::BuiltInClass kDialogClass{u"#32770", DefDlgProc, CS_DBLCLKS | CS_SAVEBITS, COLOR_BTNFACE + 1,
                                    DLGWINDOWEXTRA};

// Messages whose result a dialog procedure returns itself rather than
// through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == WM_COMPAREITEM || message == 0x002E /* WM_VKEYTOITEM */ || message == 0x002F /* WM_CHARTOITEM */ ||
         message == 0x0037 /* WM_QUERYDRAGICON */;
}

// Between a push button and a default one; a button of another kind
// (owner-drawn) keeps its kind.
void SetButtonType(HWND button, DWORD type) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
  const DWORD now = style & BS_TYPEMASK;
  // Leaving early when the type already fits also spares the button a needless repaint.
  if (now == type || (now != BS_PUSHBUTTON && now != BS_DEFPUSHBUTTON)) return;
  // BM_SETSTYLE takes the low word of the style only; the button bits other than the type are
  // passed on unchanged.
  SendMessageW(button, BM_SETSTYLE, (style & ~BS_TYPEMASK & 0xFFFF) | type, TRUE);
}

bool Focusable(HWND dialog, HWND control) {
  return control != nullptr && IsChild(dialog, control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

// The focus goes back where it was when the dialog was last active, else to
// its first tab stop; a dialog without controls keeps it itself.
void RestoreFocus(HWND dialog) {
  DialogData& d = *DataOf(dialog);
  // A remembered control may have been destroyed, hidden or disabled since; it then fails
  // Focusable and the first tab stop is used.
  HWND target = Focusable(dialog, d.lastFocus) ? d.lastFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target != nullptr) {
    SetDialogFocus(dialog, target);
  } else if (GetFocus() != dialog) {
    // Taking the focus brings WM_SETFOCUS, which leads back here; the test for GetFocus above
    // stops that from going round again.
    SetFocus(dialog);
  }
}

}  // namespace

DialogData::~DialogData() {
  if (ownsFont && font != nullptr) DeleteObject(font);
}

POINT OnWorkArea(POINT at, SIZE size) {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return at;
  at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - size.cx));
  at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - size.cy));
  return at;
}

bool IsDialogWindow(HWND window) {
  // A longer class name is cut to 15 characters, which still can't equal the six of "#32770".
  WCHAR name[16];
  return GetClassNameW(window, name, 16) > 0 && lstrcmpiW(name, u"#32770") == 0;
}

// Data is made on first use, with the system font, so a dialog can answer before any WM_SETFONT.
// Null means the window is no dialog, and callers that take any handle must check for it.
DialogData* DataOf(HWND dialog) {
  if (auto* d = ui::ControlDataAs<DialogData>(dialog)) return d;
  if (!IsDialogWindow(dialog)) return nullptr;
  auto made = std::make_unique<DialogData>();
  made->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  made->baseUnits = BaseUnitsOf(made->font);
  // Taken before the move empties made; the object itself stays where it is and now belongs to the
  // window.
  DialogData* raw = made.get();
  ui::SetControlData(dialog, std::move(made));
  return raw;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
    // The style bits are tested instead of IsWindowVisible, which is false for every control while
    // the dialog itself is still hidden, as during WM_INITDIALOG. A hidden or disabled page is
    // skipped with all it contains.
    if ((style & WS_VISIBLE) == 0 || (style & WS_DISABLED) != 0) continue;
    if ((GetWindowLongPtrW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
      if (HWND inner = FirstTabStop(c)) return inner;
    } else if ((style & WS_TABSTOP) != 0) {
      return c;
    }
  }
  return nullptr;
}

UINT DialogCode(HWND control, const MSG* msg) {
  // With a message the control can decide by the key at hand, as an open list does for Escape;
  // without one both parameters are 0 and it answers in general.
  return static_cast<UINT>(SendMessageW(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                                        reinterpret_cast<LPARAM>(msg)));
}

CString TextOf(HWND window) {
  CString text;
  const int n = GetWindowTextLengthW(window);
  LPWSTR p = text.GetBuffer(n + 1);
  GetWindowTextW(window, p, n + 1);
  // -1 sets the length from the terminator, since the text copied may be shorter than the length
  // asked for.
  text.ReleaseBuffer(-1);
  return text;
}

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void SetDialogFocus(HWND dialog, HWND control) {
  if (control == nullptr) return;
  const UINT code = DialogCode(control);
  SetFocus(control);
  if ((code & DLGC_HASSETSEL) != 0) SendMessageW(control, EM_SETSEL, 0, -1);
  // Must come after SetFocus, because the look is worked out from where the focus is now.
  UpdateDefaultLook(dialog);
}

// The focused push button gets the default look, else the button of the default id. With OK as
// default, Tab to Add makes OK plain and Add default; moving on to an edit box swaps them back.
void UpdateDefaultLook(HWND dialog) {
  if (DataOf(dialog) == nullptr) return;
  HWND focus = GetFocus();
  HWND wanted = nullptr;
  if (focus != nullptr && IsChild(dialog, focus) && IsPushButton(DialogCode(focus))) {
    wanted = focus;
  } else {
    const auto r = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(r) == DC_HASDEFID) wanted = GetDlgItem(dialog, LOWORD(r));
    if (wanted != nullptr && !IsPushButton(DialogCode(wanted))) wanted = nullptr;
  }
  // Fetched again because the messages sent above run other handlers, which may have destroyed the
  // dialog.
  DialogData* d = DataOf(dialog);
  if (d == nullptr || d->defaultLook == wanted) return;
  if (d->defaultLook != nullptr && IsWindow(d->defaultLook)) SetButtonType(d->defaultLook, BS_PUSHBUTTON);
  if (wanted != nullptr) SetButtonType(wanted, BS_DEFPUSHBUTTON);
  d->defaultLook = wanted;
}

LRESULT CALLBACK DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // A dialog made with a dialog procedure hands it every message first.
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (!IsWindow(dialog)) return 0;
    if (handled != 0 || ReturnsDirectly(message)) {
      return ReturnsDirectly(message) ? handled : GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
  }
  // Every message of a dialog window finds its data.
  DialogData& d = *DataOf(dialog);
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(dialog, focus)) d.lastFocus = focus;
      } else if (!ui::IsActivatingForFocus()) {
        // Being activated to take the focus for one of its controls: that
        // control gets it next; otherwise it goes back where it was.
        RestoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS: RestoreFocus(dialog); return 0;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
      d.movedByUser = message == WM_ENTERSIZEMOVE;
      return DefWindowProcW(dialog, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
      // Wherever the program puts a top-level dialog, its buttons stay on the
      // screen; where the user drags it, it goes.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      const bool child = (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD) != 0;
      if (pos != nullptr && !child && !d.movedByUser && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        const POINT at = OnWorkArea(POINT{pos->x, pos->y}, SIZE{pos->cx, pos->cy});
        if (at.x != pos->x || at.y != pos->y) {
          pos->x = at.x;
          pos->y = at.y;
          pos->flags &= ~static_cast<UINT>(SWP_NOMOVE);
        }
      }
      return DefWindowProcW(dialog, message, wParam, lParam);
    }
    case WM_CANCELMODE: {
      // Sent first when the dialog is disabled (the owner of a modal dialog
      // that opens now), which then takes the focus away before any
      // deactivation could save it: where it was is where it goes back.
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(dialog, focus)) d.lastFocus = focus;
      return DefWindowProcW(dialog, message, wParam, lParam);
    }
    case WM_CLOSE: {
      // The close box is Cancel; with Cancel disabled it does nothing.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel != nullptr && !IsWindowEnabled(cancel)) return 0;
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ERASEBKGND: {
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (brush == nullptr) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r;
      GetClientRect(dialog, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_SETFONT: {
      d.font = wParam != 0 ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
      d.baseUnits = BaseUnitsOf(d.font);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d.font);
    case DM_GETDEFID: return d.defId != 0 ? MAKELRESULT(static_cast<WORD>(d.defId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
      d.defId = static_cast<UINT>(wParam);
      UpdateDefaultLook(dialog);
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (Focusable(dialog, target)) SetDialogFocus(dialog, target);
      return 0;
    }
    case WM_COMMAND:
    case WM_NOTIFY: return 0;
    default: return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

}  // namespace qs::dialogs

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  qs::dialogs::DialogData* d = qs::dialogs::DataOf(dialog);
  // On failure the rectangle is left as it was.
  if (rect == nullptr || d == nullptr) return FALSE;
  *rect = qs::dialogs::DialogUnitsToPixels(*rect, d->baseUnits);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // These are the system font's units; a dialog with another font has its own, which MapDialogRect
  // uses.
  const SIZE base = qs::dialogs::BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return MAKELONG(static_cast<WORD>(base.cx), static_cast<WORD>(base.cy));
}
