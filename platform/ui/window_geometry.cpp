// Rectangles, coordinates, moving, showing, enabling and hit testing.
#include "platform/ui/window_record.h"

#include <platform/draw/sysinfo.h>
#include <platform/draw/geometry.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include <algorithm>

using namespace qs::ui;

namespace {

// Lets the window change its coming place: the handler edits pos itself, and SetWindowPos goes on
// with the edited values. The result is false when the handler destroyed the window.
bool SendsPosChange(HWND window, WINDOWPOS& pos) {
  SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  return Find(window) != nullptr;
}

// The deepest visible, enabled window at the point (root coordinates of
// w's top-level window) among w's children, or w itself.
HWND HitChild(WindowRecord* w, POINT screen) {
  const POINT origin = ClientOriginOnScreen(w);
  const RECT client = ClientRectOf(w);
  // Child rectangles are relative to the parent's client area. With the client origin at (103,
  // 130), the screen point (110, 150) becomes (7, 20).
  const POINT p{screen.x - origin.x, screen.y - origin.y};
  // A point on the frame, outside the client area, belongs to the window itself and reaches no
  // child.
  if (!PtInRect(&client, p)) return w->self;
  // A copy, because a WM_NCHITTEST handler may create or destroy children during the loop.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {  // first created is on top
    WindowRecord* child = Find(c);
    if (child == nullptr || !child->Visible()) continue;
    if (!PtInRect(&child->rect, p)) continue;
    if (!child->Enabled()) continue;  // the point goes to the parent
    if (SendMessageW(c, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) ==
        HTTRANSPARENT) {
      continue;
    }
    if ((child = Find(c)) == nullptr) continue;
    // The screen point is passed down unchanged, since each level subtracts its own client origin.
    return HitChild(child, screen);
  }
  return w->self;
}

}  // namespace

BOOL GetWindowRect(HWND window, LPRECT rect) {
  WindowRecord* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = ScreenRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  WindowRecord* w = Find(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = ClientRectOf(w);
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  WindowRecord* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT o = ClientOriginOnScreen(w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  WindowRecord* w = Find(window);
  if (w == nullptr || point == nullptr) return FALSE;
  const POINT o = ClientOriginOnScreen(w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

// Shifts points from one client area to another, with null or the desktop standing for the
// screen's origin. An unknown handle gives 0, which is also the answer when both origins are the
// same.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from != nullptr && from != GetDesktopWindow()) {
    WindowRecord* w = Find(from);
    if (w == nullptr) return 0;
    a = ClientOriginOnScreen(w);
  }
  if (to != nullptr && to != GetDesktopWindow()) {
    WindowRecord* w = Find(to);
    if (w == nullptr) return 0;
    b = ClientOriginOnScreen(w);
  }
  // From a client origin of (100, 50) to one of (30, 20) the shift is (70, 30), so the point (5,
  // 5) becomes (75, 35).
  const int dx = a.x - b.x, dy = a.y - b.y;
  // Without points the loop is skipped, yet the shift is still returned, x in the low word and y
  // in the high one.
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  RECT in = FrameInsets(style, exStyle);
  // A child has no menu bar, so the extra row is added only for other windows.
  if (menu && (style & WS_CHILD) == 0) in.top += GetSystemMetrics(SM_CYMENU);
  // Insets are thicknesses, so the rectangle grows outwards: {0, 0, 200, 100} with insets of 3,
  // 25, 3 and 3 becomes {-3, -25, 203, 103}.
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->stock) return FALSE;
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
  // Under SWP_NOMOVE and SWP_NOSIZE the caller's numbers are replaced by the present ones. The
  // WM_WINDOWPOSCHANGING handler then sees real values, and the comparison below finds no change
  // unless the handler made one.
  if ((flags & SWP_NOMOVE) != 0) {
    pos.x = w->rect.left;
    pos.y = w->rect.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    pos.cx = w->rect.right - w->rect.left;
    pos.cy = w->rect.bottom - w->rect.top;
  }
  if ((flags & SWP_NOSENDCHANGING) == 0 && !SendsPosChange(window, pos)) return FALSE;
  // The handler has run, so the record is fetched again before its rectangle is read.
  if ((w = Find(window)) == nullptr) return FALSE;

  // Built from pos and not from the arguments, to take in what the handler changed. A negative
  // size becomes 0.
  const RECT next{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
  const bool moved = next.left != w->rect.left || next.top != w->rect.top;
  const bool sized = (next.right - next.left) != (w->rect.right - w->rect.left) ||
                     (next.bottom - next.top) != (w->rect.bottom - w->rect.top);
  const bool redraw = (flags & SWP_NOREDRAW) == 0;
  if (moved || sized) {
    // This has to come before the new rectangle is stored: the call gets only the record, and the
    // area to repaint is the one the child is leaving.
    if (w->IsChild() && w->Visible() && redraw) InvalidateParentArea(w);
    w->rect = next;
    if (!w->IsChild()) {
      if (sized) ResizeRaster(w);
      Backend().MoveSurface(w->surface, qs::backend::Rect{next.left, next.top, next.right, next.bottom});
    }
    // A top-level window that only moves keeps its pixels; anything else repaints.
    if (redraw && (w->IsChild() || sized)) InvalidateTree(w, nullptr, true, true);
  }
  if ((flags & SWP_FRAMECHANGED) != 0) InvalidateTree(w, nullptr, true, true);
  if ((flags & SWP_NOZORDER) == 0) {
    // Siblings in z-order, top first; for children that is also the tab order.
    WindowRecord* parent = w->IsChild() ? Find(w->parent) : nullptr;
    auto& order = parent != nullptr ? parent->children : TheState().topLevels;
    const auto at = std::find(order.begin(), order.end(), window);
    const auto after = std::find(order.begin(), order.end(), insertAfter);
    // A window cannot be put behind itself, so that request is no sibling case and leaves the
    // order as it is. So does a handle that is not in this list.
    const bool sibling = after != order.end() && insertAfter != window;
    if (at != order.end() && (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
                              insertAfter == HWND_NOTOPMOST || sibling)) {
      order.erase(at);
      if (insertAfter == HWND_BOTTOM) {
        order.push_back(window);
      } else if (sibling) {
        // The sibling is searched for again because the erase made the earlier iterators invalid.
        // Putting A behind C in {A, B, C} first gives {B, C}, then {B, C, A}.
        order.insert(std::find(order.begin(), order.end(), insertAfter) + 1, window);
      } else {
        order.insert(order.begin(), window);
      }
      if (parent == nullptr && insertAfter != HWND_BOTTOM) Backend().RaiseSurface(w->surface);
      if (parent != nullptr && redraw) InvalidateTree(w, nullptr, true, true);
    }
  }
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
  if (!IsWindow(window)) return TRUE;
  // The flags tell the handler what really happened: a call that asked for a move to the present
  // place reports SWP_NOMOVE.
  pos.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter equals HWND_TOP, so SWP_NOZORDER is needed to keep the window at its
  // place in the order.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// The result tells whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND window, int command) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->stock) return FALSE;
  const BOOL wasVisible = w->Visible() ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  // WM_SHOWWINDOW and the repainting come only with a real change. Showing a window that is
  // already visible still goes on to the activation below.
  if (show != (wasVisible != FALSE)) {
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((w = Find(window)) == nullptr) return wasVisible;
    if (show) {
      w->style |= WS_VISIBLE;
      if (!w->IsChild()) {
        // A top-level window that becomes visible moves to the front of the order, and its surface
        // is raised to match.
        auto& t = TheState().topLevels;
        t.erase(std::remove(t.begin(), t.end(), window), t.end());
        t.insert(t.begin(), window);
        Backend().ShowSurface(w->surface, true);
        Backend().RaiseSurface(w->surface);
      }
      InvalidateTree(w, nullptr, true, true);
    } else {
      if (w->IsChild()) InvalidateParentArea(w);
      w->style &= ~WS_VISIBLE;
      if (!w->IsChild()) Backend().ShowSurface(w->surface, false);
      WindowGoing(w);
    }
  }
  // Children, the no-activate commands, WS_EX_NOACTIVATE and disabled windows are all kept from
  // taking the activation.
  const bool activate = show && !w->IsChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                        command != SW_SHOWMINNOACTIVE && (w->exStyle & WS_EX_NOACTIVATE) == 0 && w->Enabled();
  if (activate && TheState().active != window) ActivateTopLevel(window, WA_ACTIVE);
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  WindowRecord* w = Find(window);
  return w != nullptr && IsShown(w) ? TRUE : FALSE;
}

// The result is the state before the call, TRUE if the window was disabled. Asking for the state
// it already has sends nothing.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->stock) return FALSE;
  const BOOL wasDisabled = w->Enabled() ? FALSE : TRUE;
  if ((enable != FALSE) == w->Enabled()) return wasDisabled;
  if (!enable) {
    // Sent while the window is still enabled, so that it can end a drag or another mode before
    // input is taken away. The handler may destroy it, hence the new lookup.
    SendMessageW(window, WM_CANCELMODE, 0, 0);
    if ((w = Find(window)) == nullptr) return wasDisabled;
    w->style |= WS_DISABLED;
    State& s = TheState();
    // Focus is dropped from a descendant too, since disabling a window also cuts off the controls
    // inside it.
    if (s.focus == window || IsChild(window, s.focus)) SetFocus(nullptr);
    if (s.capture == window) ReleaseCapture();
  } else {
    w->style &= ~WS_DISABLED;
  }
  if (IsWindow(window)) SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  WindowRecord* w = Find(window);
  return w != nullptr && w->Enabled() ? TRUE : FALSE;
}

namespace qs::ui {

HWND WindowFromPointIn(WindowRecord* top, POINT screen) {
  // A top-level rectangle is kept in screen coordinates, so the point can be tested without
  // conversion.
  if (top == nullptr || !top->Visible() || !PtInRect(&top->rect, screen)) return nullptr;
  // A disabled top-level window (the owner of a modal dialog) still covers
  // what lies below it; it just takes no input.
  return top->Enabled() ? HitChild(top, screen) : top->self;
}

}  // namespace qs::ui

HWND WindowFromPoint(POINT point) {
  // A copy, because the hit test sends messages that may reorder or destroy windows. A handle that
  // has gone meanwhile gives a null record, which WindowFromPointIn answers with null.
  const std::vector<HWND> tops = TheState().topLevels;
  for (HWND t : tops) {
    if (HWND hit = qs::ui::WindowFromPointIn(Find(t), point)) return hit;
  }
  return nullptr;
}

// The point is in the parent's client coordinates, and only direct children are looked at. Hidden
// and disabled ones count as well, and no message is sent. A point on no child gives the parent,
// and one outside the client area gives null.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  WindowRecord* w = Find(parent);
  if (w == nullptr) return nullptr;
  const RECT client = ClientRectOf(w);
  if (!PtInRect(&client, point)) return nullptr;
  for (HWND c : w->children) {
    WindowRecord* child = Find(c);
    if (child != nullptr && PtInRect(&child->rect, point)) return c;
  }
  return parent;
}
