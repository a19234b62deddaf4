// Input: pointer capture, keyboard focus, activation, the key state, and
// timers on the backend's clock.
//
// Pointer messages go to the window under the pointer (WindowFromPoint), in
// its client coordinates; while a window holds the capture they all go to
// it, also when the pointer is outside it (coordinates may then be negative
// or beyond its size). A second press of the same button within the
// double-click time and the double-click rectangle (SM_CXDOUBLECLK by
// SM_CYDOUBLECLK around the first) in a window whose class has CS_DBLCLKS
// comes as WM_xBUTTONDBLCLK instead of WM_xBUTTONDOWN. Keys go to the focus
// window (to the active window when nothing has the focus), as WM_SYSKEYDOWN
// while Alt is held.
//
// When the application loses activation to another one, every top-level
// window gets WM_ACTIVATEAPP with FALSE, the active window WM_ACTIVATE
// (WA_INACTIVE) and the focus window WM_KILLFOCUS; when it gains it back,
// WM_ACTIVATEAPP with TRUE. A window being activated gets WM_QUERYNEWPALETTE;
// realizing an own palette on a window's context (on a palette device) sends
// WM_PALETTECHANGED to every top-level window.
#pragma once

#include <platform/core/keys_and_text.h>
#include <platform/ui/messages.h>

QS_API HWND SetCapture(HWND window);  // returns the previous capture window
QS_API BOOL ReleaseCapture();         // WM_CAPTURECHANGED to the window that had it

// TrackMouseEvent with TME_LEAVE: WM_MOUSELEAVE is posted to the window once,
// when the pointer next moves off its client area (onto another window, or
// while another window holds the capture); TME_CANCEL ends the tracking.
// Tracking is one-shot, as a window asks again on its next WM_MOUSEMOVE.
// Hover tracking is not provided.
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;
QS_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
QS_API HWND GetCapture();

// WM_KILLFOCUS (wParam: the new focus) to the old focus window, then
// WM_SETFOCUS (wParam: the old one) to the new, whose top-level window is
// activated first. Null takes the focus away. A disabled or hidden window
// is refused (null). Returns the previous focus window.
QS_API HWND SetFocus(HWND window);
QS_API HWND GetFocus();
QS_API HWND SetActiveWindow(HWND window);
QS_API HWND GetActiveWindow();
QS_API BOOL SetForegroundWindow(HWND window);
QS_API HWND GetForegroundWindow();

// The high bit (the result is negative) while the key is down; as of the
// message being handled.
QS_API SHORT GetKeyState(int virtualKey);
QS_API SHORT GetAsyncKeyState(int virtualKey);
QS_API BOOL GetCursorPos(LPPOINT point);
QS_API BOOL SetCursorPos(int x, int y);
QS_API UINT GetDoubleClickTime();
// Milliseconds on the backend's clock (virtual and still when headless).
QS_API DWORD GetTickCount();
QS_API ULONGLONG GetTickCount64();

// Cursors are accepted and not shown.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_HAND MAKEINTRESOURCEW(32649)
QS_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
QS_API HCURSOR SetCursor(HCURSOR cursor);
QS_API BOOL MessageBeep(UINT type);

// Timers: WM_TIMER (wParam the id, lParam the procedure) to the window each
// time the elapse has passed on the backend's clock, or the procedure called
// when one is given. One timer per window and id: setting it again restarts
// it. A window's timers go with it.
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
QS_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
QS_API BOOL KillTimer(HWND window, UINT_PTR id);
