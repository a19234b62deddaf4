// The dialog manager: the keys a dialog handles for its controls (Tab,
// arrows in a group, Return, Escape, mnemonics) and the default button's
// look following the focus.
#include <platform/dialogs/dialog.h>

#include <platform/controls/button.h>
#include <platform/controls/static.h>
#include <platform/core/crt.h>
#include <platform/ui/input.h>

#include "platform/dialogs/dialog_window.h"

#include <vector>

namespace qs::dialogs {
namespace {

bool Usable(HWND w) { return IsWindowVisible(w) && IsWindowEnabled(w); }

// The dialog's controls in tab order, entering child dialogs (pages).
void Controls(HWND dialog, std::vector<HWND>& out) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if ((GetWindowLongPtrW(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0) {
      if (Usable(c)) Controls(c, out);
    } else {
      out.push_back(c);
    }
  }
}

WCHAR Lower(WCHAR c) { return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c; }

// The letter a text marks with a single "&" ("&&" shows one "&"); 0 for none.
WCHAR MnemonicOf(const CString& text) {
  for (int i = 0; i + 1 < text.GetLength(); ++i) {
    if (text.GetAt(i) != u'&') continue;
    if (text.GetAt(i + 1) != u'&') return Lower(text.GetAt(i + 1));
    ++i;
  }
  return 0;
}

// Labels and buttons carry mnemonics; an edit box's text is the user's.
bool CarriesMnemonic(HWND control, UINT code) {
  if ((code & DLGC_STATIC) != 0) return (GetWindowLongPtrW(control, GWL_STYLE) & SS_NOPREFIX) == 0;
  return (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0;
}

// The control after the focus (wrapping) whose mnemonic is `letter`.
HWND FindMnemonic(HWND dialog, WCHAR letter) {
  std::vector<HWND> all;
  Controls(dialog, all);
  const int n = static_cast<int>(all.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (all[static_cast<size_t>(i)] == GetFocus()) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    HWND c = all[static_cast<size_t>((start + step + n) % n)];
    if (!Usable(c) || !CarriesMnemonic(c, DialogCode(c))) continue;
    if (MnemonicOf(TextOf(c)) == Lower(letter)) return c;
  }
  return nullptr;
}

// A push button is pressed where the focus is (the focus stays);
// nothing happens at a disabled one.
void PressButton(HWND button) {
  const auto id = static_cast<WORD>(GetDlgCtrlID(button));
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// A label hands the focus to the control after it; a push button is
// pressed; a check box or radio button takes the focus and is pressed;
// anything else takes the focus.
void Activate(HWND dialog, HWND control) {
  const UINT code = DialogCode(control);
  if ((code & DLGC_STATIC) != 0) {
    HWND next = GetNextDlgTabItem(dialog, control, FALSE);
    if (next != nullptr) SetDialogFocus(dialog, next);
  } else if (IsPushButton(code)) {
    PressButton(control);
  } else if ((code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) != 0) {
    SetDialogFocus(dialog, control);
    SendMessageW(control, BM_CLICK, 0, 0);
  } else {
    SetDialogFocus(dialog, control);
  }
}

bool TryMnemonic(HWND dialog, WCHAR letter) {
  HWND control = FindMnemonic(dialog, letter);
  if (control == nullptr) return false;
  Activate(dialog, control);
  return true;
}

// Return: the focused push button, else the default button (IDOK when the
// dialog names none). A disabled button takes no Return.
void PressDefault(HWND dialog, HWND focus, UINT focusCode) {
  HWND button = nullptr;
  UINT id = IDOK;
  if (focus != nullptr && IsPushButton(focusCode)) {
    button = focus;
    id = static_cast<UINT>(GetDlgCtrlID(focus));
  } else {
    const auto r = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    if (HIWORD(r) == DC_HASDEFID) id = LOWORD(r);
    button = GetDlgItem(dialog, static_cast<int>(id));
  }
  if (button != nullptr && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  HWND target = button != nullptr ? GetParent(button) : dialog;
  SendMessageW(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void Dispatch(MSG* msg) {
  TranslateMessage(msg);
  DispatchMessageW(msg);
}

bool KeyDown(HWND dialog, MSG* msg, HWND focus, UINT code) {
  const bool wantsAll = (code & DLGC_WANTMESSAGE) != 0;
  switch (msg->wParam) {
    case VK_TAB: {
      if (wantsAll || (code & DLGC_WANTTAB) != 0) return false;
      const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      HWND next = GetNextDlgTabItem(dialog, focus, back ? TRUE : FALSE);
      if (next != nullptr) SetDialogFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (wantsAll || (code & DLGC_WANTARROWS) != 0 || focus == nullptr) return false;
      const BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      // Labels in the group take no focus: the arrow passes over them.
      HWND next = GetNextDlgGroupItem(dialog, focus, back);
      while (next != nullptr && next != focus && (DialogCode(next) & DLGC_STATIC) != 0) {
        next = GetNextDlgGroupItem(dialog, next, back);
      }
      if (next != nullptr && next != focus) {
        SetDialogFocus(dialog, next);
        if ((DialogCode(next) & DLGC_RADIOBUTTON) != 0) SendMessageW(next, BM_CLICK, 0, 0);
      }
      return true;
    }
    case VK_RETURN:
      if (wantsAll) return false;
      PressDefault(dialog, focus, code);
      return true;
    case VK_ESCAPE:
      if (wantsAll) return false;
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return true;
    default: return false;
  }
}

}  // namespace
}  // namespace qs::dialogs

using namespace qs::dialogs;

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (msg == nullptr || dialog == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  HWND focus = GetFocus();
  if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) focus = nullptr;
  switch (msg->message) {
    case WM_KEYDOWN: {
      const UINT code = focus != nullptr ? DialogCode(focus, msg) : 0;
      if (KeyDown(dialog, msg, focus, code)) return TRUE;
      break;
    }
    case WM_CHAR: {
      const UINT code = focus != nullptr ? DialogCode(focus, msg) : 0;
      if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) == 0 && msg->wParam >= 0x20 &&
          TryMnemonic(dialog, static_cast<WCHAR>(msg->wParam))) {
        return TRUE;
      }
      break;
    }
    case WM_SYSCHAR:
      if (TryMnemonic(dialog, static_cast<WCHAR>(msg->wParam))) return TRUE;
      break;
    default: break;
  }
  Dispatch(msg);
  // A click may have moved the focus onto a push button or off it.
  if (IsWindow(dialog) && GetFocus() != focus) UpdateDefaultLook(dialog);
  return TRUE;
}
