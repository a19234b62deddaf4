// The "#32770" window class and what a dialog window keeps: its font and
// base units, its default button, and the control that had the focus when
// the dialog was last active (given back when it is activated again).
#pragma once

#include <platform/core/cstring.h>
#include <platform/ui/window.h>

#include "platform/ui/builtin_class.h"

namespace qs::dialogs {

struct DialogData : ui::ControlData {
  ~DialogData() override;

  HFONT font = nullptr;
  bool ownsFont = false;
  SIZE baseUnits{0, 0};
  UINT defId = 0;  // 0: none set
  HWND lastFocus = nullptr;
  HWND defaultLook = nullptr;  // the push button drawn as the default now
  bool ended = false;          // EndDialog was called, with this result
  INT_PTR result = 0;
  bool movedByUser = false;    // inside a move by the user (WM_ENTERSIZEMOVE to WM_EXITSIZEMOVE)
};

// The dialog's data, made on first use (a "#32770" window made without a
// template has the system font); null for a window of another class.
DialogData* DataOf(HWND dialog);
bool IsDialogWindow(HWND window);

// Where a top-level dialog of that size at that place is wholly on the work
// area (or, when larger, has its top-left corner there).
POINT OnWorkArea(POINT at, SIZE size);

// The dialog window procedure.
LRESULT CALLBACK DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The focus to a control as the dialog manager gives it: an edit box's text
// is selected, and the default look follows (see UpdateDefaultLook).
void SetDialogFocus(HWND dialog, HWND control);
// The push button with the focus looks like the default one; when the focus
// is elsewhere the dialog's default button does.
void UpdateDefaultLook(HWND dialog);
// The first control that takes Tab (its own WS_VISIBLE and WS_TABSTOP,
// enabled), child dialogs entered; unlike GetNextDlgTabItem it finds one in
// a dialog that is not shown yet. Null when there is none.
HWND FirstTabStop(HWND dialog);
// What the control wants for itself (WM_GETDLGCODE).
UINT DialogCode(HWND control, const MSG* msg = nullptr);
bool IsPushButton(UINT code);
// The window's text (WM_GETTEXT).
CString TextOf(HWND window);

}  // namespace qs::dialogs
