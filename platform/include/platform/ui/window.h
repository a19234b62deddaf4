// Windows: records in the handle table behind HWND, each with its class,
// styles, control id, text, parent and owner, children (in creation order,
// which is the tab order and, first to last, the order from top to bottom),
// visible and enabled state, and rectangles. A child's window rectangle is
// kept in its parent's client coordinates; a top-level window's on the screen.
// The client area is the window less its frame, which follows from the styles
// (WS_BORDER, WS_DLGFRAME, WS_THICKFRAME, WS_CAPTION, WS_EX_CLIENTEDGE,
// WS_EX_STATICEDGE, WS_EX_DLGMODALFRAME; a dialog manager turns DS_MODALFRAME
// into WS_EX_DLGMODALFRAME, as the system's does).
//
// A window class is a name, a window procedure and the class settings; the
// built-in classes ("Button", "Edit", "Static", "ComboBox", "ComboLBox",
// "SysListView32", "SysHeader32", "msctls_updown32", "SysTabControl32",
// "tooltips_class32", "ToolbarWindow32", "msctls_statusbar32", "#32770") are registered by their controls; a name of
// those whose control is not built in yet creates nothing.
//
// DestroyWindow destroys the window's owned windows and children first; each
// window gets WM_DESTROY, then its children are destroyed, then it gets
// WM_NCDESTROY, the last message, after which its handle is stale. A handler
// of WM_NCDESTROY may delete the object that stands for the window.
#pragma once

#include <platform/ui/messages.h>

// Window styles.
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

// Extended styles.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000
#define WS_EX_NOACTIVATE 0x08000000L

// Class styles. CS_SAVEBITS and CS_CLASSDC are accepted and change nothing:
// every window paints into its top-level window's raster.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// CreateWindowExW.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))
#define HWND_DESKTOP (static_cast<HWND>(nullptr))
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))

// ShowWindow.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400

// GetWindow.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6

// GetAncestor.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// Get/SetWindowLongPtrW. Non-negative indexes are bytes of the class's
// cbWndExtra, which start as zero.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
#define DWLP_MSGRESULT 0

#define ERROR_CANNOT_FIND_WND_CLASS 1407u
#define ERROR_CLASS_ALREADY_EXISTS 1410u
#define ERROR_INVALID_WINDOW_HANDLE 1400u

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};
using WNDCLASS = WNDCLASSW;

// A registered class's atom; 0 when the name is taken (last error
// ERROR_CLASS_ALREADY_EXISTS) or the class lacks a name or procedure.
QS_API WORD RegisterClassW(const WNDCLASSW* windowClass);
QS_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
QS_API BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass);

// Null when the class is unknown (last error ERROR_CANNOT_FIND_WND_CLASS),
// when a WS_CHILD window has no parent, or when WM_NCCREATE or WM_CREATE
// refuse (FALSE, -1). With WS_CHILD, menuOrId is the control id; for a
// window without WS_CHILD, parent is its owner (the owner's top-level window).
QS_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
QS_API BOOL DestroyWindow(HWND window);
QS_API BOOL IsWindow(HWND window);

// A child's parent; a WS_POPUP window's owner; null for others.
QS_API HWND GetParent(HWND window);
// Makes the window a child of parent (null: the desktop). Returns the old parent.
QS_API HWND SetParent(HWND window, HWND parent);
QS_API HWND GetAncestor(HWND window, UINT flags);
QS_API HWND GetWindow(HWND window, UINT command);
QS_API HWND GetTopWindow(HWND window);
QS_API BOOL IsChild(HWND parent, HWND window);
// The window that stands for the screen; top-level windows' parent.
QS_API HWND GetDesktopWindow();
QS_API HWND GetDlgItem(HWND dialog, int id);
QS_API int GetDlgCtrlID(HWND window);
// The next (or previous) control after `control` among the descendants of
// `dialog` (WS_EX_CONTROLPARENT children are entered) that is visible,
// enabled and has WS_TABSTOP, wrapping around; `control` itself when there
// is no other; null when none qualifies.
QS_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) control of control's group: a group starts at a
// WS_GROUP control and runs to the next one.
QS_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Calls proc for every descendant, parents before children, until it says FALSE.
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);
QS_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
// The first top-level window of the class (null: any) and caption (null: any).
QS_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);

QS_API int GetClassNameW(HWND window, LPWSTR buffer, int size);
// Texts go through WM_GETTEXT and WM_SETTEXT, so a control may keep its own.
QS_API int GetWindowTextW(HWND window, LPWSTR buffer, int size);
QS_API int GetWindowTextLengthW(HWND window);
QS_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
QS_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
QS_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);

QS_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
QS_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
QS_API LONG GetWindowLongW(HWND window, int index);
QS_API LONG SetWindowLongW(HWND window, int index, LONG value);

// Screen coordinates.
QS_API BOOL GetWindowRect(HWND window, LPRECT rect);
// Client coordinates: the top-left corner is (0, 0).
QS_API BOOL GetClientRect(HWND window, LPRECT rect);
QS_API BOOL ScreenToClient(HWND window, LPPOINT point);
QS_API BOOL ClientToScreen(HWND window, LPPOINT point);
// From one window's client coordinates to another's (null: the screen).
// Returns the horizontal and vertical shift as MAKELONG(dx, dy).
QS_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The window rectangle for a client rectangle, with the frame those styles give.
QS_API BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// Moves a child in its parent's client coordinates, a top-level window on
// the screen; WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE follow a change.
QS_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
QS_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Returns whether it was visible before.
QS_API BOOL ShowWindow(HWND window, int command);
// Visible itself and every ancestor.
QS_API BOOL IsWindowVisible(HWND window);
// Returns whether it was disabled before. Disabling the focus window or an
// ancestor of it takes the focus away; a disabled window gets no input.
QS_API BOOL EnableWindow(HWND window, BOOL enable);
QS_API BOOL IsWindowEnabled(HWND window);
// The topmost visible, enabled window at the screen point (a child rather
// than its parent); children that answer WM_NCHITTEST with HTTRANSPARENT
// let the point through to what lies below.
QS_API HWND WindowFromPoint(POINT point);
// Among the window's direct children (client coordinates); the window itself
// when the point is in it but in no child; null outside.
QS_API HWND ChildWindowFromPoint(HWND parent, POINT point);

// --- Extensions of this platform ---
// Windows alive now (the desktop window excluded): a test compares it
// before and after to catch a leak.
QS_API int QsWindowCount();
