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

#include <platform/ui/messages.h>

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2
// A key that types a character with no key of its own.
#define VK_PACKET 0xE7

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
