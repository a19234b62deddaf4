// The message box: a small modal dialog of the system with an icon, the
// text and a row of buttons, run in the system's modal loop (so the owners'
// PreTranslateMessage sees none of its messages). The owner is disabled
// while it is open. It returns the id of the button pressed; Escape and the
// close box give IDCANCEL when there is a Cancel button, IDOK when OK is the
// only one, and do nothing otherwise. Return presses the first button (or
// the one with the focus).
#pragma once

#include <platform/dialogs/dialog.h>

// Buttons.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
// Icons: only the exclamation mark is drawn.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONMASK 0x000000F0L

// caption null: "Error". owner null: no owner.
QS_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// Owned by the active window, titled with the application's name (the
// CWinApp's, else the program file's name without its extension).
QS_API int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
