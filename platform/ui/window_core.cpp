// The records' geometry and the layer's shared state.
#include "platform/ui/window_record.h"
#include "platform/ui/menu_internal.h"

#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>

namespace qs::ui {

WindowRecord* Find(HWND window) { return handles::FindAs<WindowRecord>(window, handles::Kind::Window); }

// Climbs to the nearest window that isn't a child, which may be the window itself. The result is
// null if a parent's handle no longer finds a record.
WindowRecord* Root(WindowRecord* w) {
  while (w != nullptr && w->IsChild()) w = Find(w->parent);
  return w;
}

// Frame kinds don't add up: a thick frame wins over a dialog frame, and a plain border counts when
// neither gave an edge. Client and static edges are then added on top.
RECT FrameInsets(DWORD style, DWORD exStyle) {
  int edge = 0;
  if ((style & WS_THICKFRAME) != 0) {
    edge = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    edge = GetSystemMetrics(SM_CXDLGFRAME);
  }
  if (edge == 0 && (style & WS_BORDER) != 0) edge = GetSystemMetrics(SM_CXBORDER);
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) edge += GetSystemMetrics(SM_CXEDGE);
  if ((exStyle & WS_EX_STATICEDGE) != 0) edge += GetSystemMetrics(SM_CXBORDER);
  RECT r{edge, edge, edge, edge};
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; testing for nonzero
  // would give a window with a mere border a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    r.top += (exStyle & WS_EX_TOOLWINDOW) != 0 ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  }
  return r;
}

RECT FrameInsets(const WindowRecord* w) {
  RECT r = FrameInsets(w->style, w->exStyle);
  r.top += MenuBarHeight(w);
  return r;
}

// A window smaller than its frame gets a size of 0, not a negative one: 4 wide with edges of 3
// would be -2.
RECT ClientRectOf(const WindowRecord* w) {
  const RECT in = FrameInsets(w);
  const int width = (w->rect.right - w->rect.left) - in.left - in.right;
  const int height = (w->rect.bottom - w->rect.top) - in.top - in.bottom;
  return RECT{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}

// Works with ClientOriginInRoot, the two calling each other up the parents until a window that
// isn't a child gives (0, 0). In frameless windows, a child at (20, 20) holding one at (30, 30)
// puts the latter at (50, 50).
POINT WindowOriginInRoot(const WindowRecord* w) {
  if (!w->IsChild()) return POINT{0, 0};
  const WindowRecord* parent = Find(w->parent);
  if (parent == nullptr) return POINT{0, 0};
  const POINT p = ClientOriginInRoot(parent);
  return POINT{p.x + w->rect.left, p.y + w->rect.top};
}

POINT ClientOriginInRoot(const WindowRecord* w) {
  const POINT o = WindowOriginInRoot(w);
  const RECT in = FrameInsets(w);
  return POINT{o.x + in.left, o.y + in.top};
}

RECT ScreenRect(const WindowRecord* w) {
  const WindowRecord* root = Root(const_cast<WindowRecord*>(w));
  if (root == nullptr) return w->rect;
  const POINT o = WindowOriginInRoot(w);
  // The root's rectangle is in screen coordinates, so adding it once is enough. A root at (10, 10)
  // with the window at (50, 50) inside gives (60, 60).
  const int x = root->rect.left + o.x, y = root->rect.top + o.y;
  return RECT{x, y, x + (w->rect.right - w->rect.left), y + (w->rect.bottom - w->rect.top)};
}

POINT ClientOriginOnScreen(const WindowRecord* w) {
  const RECT r = ScreenRect(w);
  const RECT in = FrameInsets(w);
  return POINT{r.left + in.left, r.top + in.top};
}

// Cuts the area down to the client area of each ancestor in turn, all in root coordinates. A span
// of 50 to 100 inside a parent covering 20 to 60 leaves 50 to 60.
RECT VisibleAreaInRoot(const WindowRecord* w, bool clientOnly) {
  const POINT o = clientOnly ? ClientOriginInRoot(w) : WindowOriginInRoot(w);
  const RECT c = ClientRectOf(w);
  RECT area = clientOnly ? RECT{o.x, o.y, o.x + c.right, o.y + c.bottom}
                         : RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  for (const WindowRecord* p = w->IsChild() ? Find(w->parent) : nullptr; p != nullptr;
       p = p->IsChild() ? Find(p->parent) : nullptr) {
    const POINT po = ClientOriginInRoot(p);
    const RECT pc = ClientRectOf(p);
    const RECT parentArea{po.x, po.y, po.x + pc.right, po.y + pc.bottom};
    // Without overlap the area becomes empty and stays so through the remaining parents.
    IntersectRect(&area, &area, &parentArea);
  }
  return area;
}

// One hidden ancestor is enough to make a window not shown, even if its own visible flag is set.
bool IsShown(const WindowRecord* w) {
  for (; w != nullptr; w = w->IsChild() ? Find(w->parent) : nullptr) {
    if (!w->Visible()) return false;
  }
  return true;
}

State& TheState() {
  static auto* state = new State;  // never destroyed: windows destroyed at exit use it
  return *state;
}

backend::Backend& Backend() { return backend::Current(); }

std::uint64_t Now() { return Backend().Now(); }

namespace {
CreateHook g_createHook = nullptr;
IdleHook g_idleHook = nullptr;
}  // namespace

// There is room for one hook of each kind: setting another replaces it, and null turns it off.
void SetCreateHook(CreateHook hook) { g_createHook = hook; }
void RunCreateHook(HWND window) {
  if (g_createHook != nullptr) g_createHook(window);
}
void SetIdleHook(IdleHook hook) { g_idleHook = hook; }
// Without a hook the answer is false, the same as from a hook that returns false.
bool RunIdleHook() { return g_idleHook != nullptr && g_idleHook(); }

int ModalDepth() { return TheState().modalDepth; }
void ForgetQuit() { TheState().quitPosted = false; }

}  // namespace qs::ui
