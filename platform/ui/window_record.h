// The window layer's records: window classes, windows (records of the one
// handle table), and the state the whole layer shares (focus, capture,
// activation, z-order of the top-level windows, the queue, timers). One
// user-interface thread uses all of it; nothing is locked.
#pragma once

#include <platform/core/cstring.h>
#include <platform/ui/input.h>
#include <platform/ui/window.h>

#include "platform/backends/backend.h"
#include "platform/ui/builtin_class.h"
#include "platform/ui/loop_access.h"
#include "platform/draw/gdi_raster.h"
#include "platform/handles/handle_table.h"

#include <array>
#include <string>
#include <deque>
#include <memory>
#include <vector>

namespace qs::ui {

struct WindowClass {
  CString name;
  WNDCLASSW wc{};  // wc.lpszClassName points into name
  WORD atom = 0;
  bool builtIn = false;
};

struct WindowRecord : handles::Record {
  WindowRecord() : Record(handles::Kind::Window) {}

  HWND self = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  CString text;
  HWND parent = nullptr;  // WS_CHILD windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // creation order: tab order, top of the z-order first
  RECT rect{0, 0, 0, 0};  // in the parent's client coordinates, or on the screen
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;
  std::unique_ptr<ControlData> control;
  HMENU menu = nullptr;  // a top-level window's menu bar (SetMenu)

  // Painting: one update box in client coordinates, whether to erase it,
  // whether the frame needs drawing.
  bool hasUpdate = false;
  RECT update{0, 0, 0, 0};
  bool erase = false;
  bool frameDirty = false;

  // Top-level windows: the raster the whole tree paints into (window
  // coordinates), the backend's surface, the part not yet presented.
  std::shared_ptr<gdi::Raster> raster;
  backend::SurfaceId surface = 0;
  bool hasDamage = false;
  RECT damage{0, 0, 0, 0};

  bool created = false;     // WM_NCCREATE was sent
  bool destroying = false;  // DestroyWindow has begun

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  bool Visible() const { return (style & WS_VISIBLE) != 0; }
  bool Enabled() const { return (style & WS_DISABLED) == 0; }
};

WindowRecord* Find(HWND window);

// The top-level window the window belongs to (itself when it is one).
WindowRecord* Root(WindowRecord* w);
// Frame widths on each side for these styles.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The same for the window, its menu bar included.
RECT FrameInsets(const WindowRecord* w);
RECT ClientRectOf(const WindowRecord* w);  // (0, 0, width, height)
// Where the window's top-left corner and its client area's lie in its
// top-level window's raster.
POINT WindowOriginInRoot(const WindowRecord* w);
POINT ClientOriginInRoot(const WindowRecord* w);
// The window's rectangle on the screen.
RECT ScreenRect(const WindowRecord* w);
POINT ClientOriginOnScreen(const WindowRecord* w);
// The part of the raster the window may paint: its rectangle (client or
// whole) within every ancestor's client area, in root coordinates.
RECT VisibleAreaInRoot(const WindowRecord* w, bool clientOnly);
// The window and all its ancestors are visible.
bool IsShown(const WindowRecord* w);
// The window at a point of the screen within one shown top-level window
// (the top-level window itself when it is disabled, which takes no input
// but still covers what is below); null when the point is not on it.
HWND WindowFromPointIn(WindowRecord* top, POINT screen);

// Classes.
std::shared_ptr<WindowClass> FindClass(LPCWSTR nameOrAtom);

// Shared state of the layer.
struct TimerRecord {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  std::uint64_t due;
  TIMERPROC proc;
};

struct State {
  std::vector<HWND> topLevels;  // z-order, topmost first
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
  HWND lastActive = nullptr;  // restored when the application is activated again
  bool appActive = false;
  std::array<BYTE, 256> keys{};  // 0x80 down, 0x01 toggled
  POINT cursor{0, 0};
  DWORD messagePos = 0;
  LONG messageTime = 0;
  std::deque<MSG> queue;  // posted and input messages
  bool quitPosted = false;
  int quitCode = 0;
  std::vector<TimerRecord> timers;
  int modalDepth = 0;
  // Double clicks: the last press that may start one.
  struct {
    bool valid = false;
    HWND window = nullptr;
    UINT message = 0;
    POINT point{0, 0};
    std::uint64_t time = 0;
  } lastPress;
  bool activatingForFocus = false;
  // TrackMouseEvent(TME_LEAVE): the window told WM_MOUSELEAVE once the
  // pointer is no longer over its client area.
  HWND leaveTracked = nullptr;
};
State& TheState();

backend::Backend& Backend();
std::uint64_t Now();

// Posting from inside the layer (no validation of the window).
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD character = 0, bool front = false);
void DropMessagesOf(HWND window);

// Input: turns one backend event into messages (input.cpp).
void HandleEvent(const backend::Event& event);
void ActivateTopLevel(HWND root, UINT how);
void WindowGoing(WindowRecord* w);  // focus, capture and activation leave a window being destroyed or hidden

// The surface shows the top-level window's text as its title.
void SyncSurfaceTitle(WindowRecord* w);

// Painting (paint.cpp).
void InvalidateTree(WindowRecord* w, const RECT* clientRect, bool erase, bool frame);
void InvalidateParentArea(WindowRecord* w);  // what the window covers of its parent
HWND NextWindowToPaint(HWND filter);
void ResizeRaster(WindowRecord* root);
void AddDamage(WindowRecord* root, const RECT& area);

// Timers (timers.cpp): the due timer with the earliest time, if any.
bool TakeDueTimer(HWND filter, MSG* msg, bool remove);
void KillTimersOf(HWND window);

// With QS_WINDOW_LIST set, the shown windows and where they are, written
// to that file (window_list.cpp).
void WriteWindowList();
std::string WindowListText();  // what it writes

// The system's move loop after a press on the caption at `start` (window_move.cpp).
void MoveByCaption(HWND window, POINT start);

// The non-client area (nonclient.cpp).
void PaintFrame(WindowRecord* w);
LRESULT HitTest(WindowRecord* w, POINT screen);

// Called for every new window before its first message (the class
// library attaches its object here).
using CreateHook = void (*)(HWND window);
void SetCreateHook(CreateHook hook);
void RunCreateHook(HWND window);

// Takes the next message as GetMessageW/PeekMessageW do; wait: run the
// idle hook and, when nothing comes, give WM_QUIT.
bool NextMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait);

}  // namespace qs::ui
