// Creating and destroying windows, in the system's message order.
#include "platform/ui/builtin_class.h"
#include "platform/ui/window_record.h"

#include <platform/ui/menu.h>

#include <platform/core/fileops.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include <algorithm>

namespace qs::ui {
namespace {

HWND g_desktop = nullptr;

qs::backend::Rect ToBackend(const RECT& r) { return qs::backend::Rect{r.left, r.top, r.right, r.bottom}; }

// A pop-up window without a caption (a drop-down list, a colour popup, a
// tooltip) is placed by the program itself; anything with a caption is a
// window the desktop lists and lets the user close.
qs::backend::SurfaceDescription SurfaceFor(const WindowRecord* w) {
  qs::backend::SurfaceDescription description;
  description.bounds = ToBackend(w->rect);
  const bool captioned = (w->style & WS_CAPTION) == WS_CAPTION;
  // WS_CAPTION is made of two bits, so line by line the whole mask has to match: a pop-up with
  // just WS_BORDER has no caption and becomes a Popup, while one with the full caption becomes a
  // Window.
  description.kind = (w->style & WS_POPUP) != 0 && !captioned ? qs::backend::SurfaceKind::Popup
                                                       : qs::backend::SurfaceKind::Window;
  if (const WindowRecord* owner = Find(w->owner)) description.owner = owner->surface;
  return description;
}

// Takes the handle out of the one list that holds it: the parent's children, or the top-level
// order. A parent that is already gone leaves nothing to do, and a handle that is not in the list
// does no harm.
void Unlink(WindowRecord* w) {
  State& s = TheState();
  if (w->IsChild()) {
    if (WindowRecord* parent = Find(w->parent)) {
      auto& c = parent->children;
      c.erase(std::remove(c.begin(), c.end(), w->self), c.end());
    }
  } else {
    auto& t = s.topLevels;
    t.erase(std::remove(t.begin(), t.end(), w->self), t.end());
  }
}

}  // namespace

void SyncSurfaceTitle(WindowRecord* w) {
  // A child has no surface of its own, and 0 means that no surface has been created yet.
  if (w == nullptr || w->IsChild() || w->surface == 0) return;
  Backend().SetSurfaceTitle(w->surface, w->text.Str());
}

}  // namespace qs::ui

using namespace qs::ui;

HWND GetDesktopWindow() {
  if (g_desktop == nullptr) {
    auto rec = std::make_unique<WindowRecord>();
    rec->stock = true;  // the system's: never counted, never destroyed
    rec->style = WS_VISIBLE;
    rec->text = u"";
    // The pointer is taken before the move, which leaves rec empty. The handle exists only after
    // Insert, so self is filled in through this pointer.
    WindowRecord* raw = rec.get();
    g_desktop = static_cast<HWND>(qs::handles::Insert(std::move(rec)));
    raw->self = g_desktop;
    raw->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return g_desktop;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  // The system's quota of windows (a system fact tests may lower).
  if (QsGetWindowQuota() > 0 && QsWindowCount() >= QsGetWindowQuota()) {
    // A quota of 0 or less sets no limit. With a quota of 3, the fourth window is refused here
    // because the count is already 3.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto cls = FindClass(className);
  if (cls == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The desktop as parent counts as no parent: the window becomes an unowned top-level one, and
  // WS_CHILD is then refused below.
  if (parent == g_desktop) parent = nullptr;
  WindowRecord* parentRec = Find(parent);
  // A parent on its way out takes no new windows. DestroyWindow works from a copy of the child
  // list, which would miss a child added later.
  if (parent != nullptr && (parentRec == nullptr || parentRec->destroying)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const bool child = (style & WS_CHILD) != 0;
  if (child && parentRec == nullptr) {
    SetLastError(1406u);  // ERROR_TLW_WITH_WSCHILD
    return nullptr;
  }

  auto rec = std::make_unique<WindowRecord>();
  WindowRecord* w = rec.get();
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->style = style & ~WS_VISIBLE;  // shown after WM_CREATE
  w->exStyle = exStyle;
  w->instance = instance;
  w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
  if (child) {
    w->parent = parent;
    w->id = reinterpret_cast<UINT_PTR>(menuOrId);
  } else if (parentRec != nullptr) {
    // The owner is stored as the root of the given window, so a dialog created over a button
    // belongs to the button's top-level window. DestroyWindow looks for owned windows by that
    // handle.
    w->owner = Root(parentRec)->self;
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  // A default width replaces the height as well, whatever was passed: on a 1920 by 1080 screen the
  // window gets 960 by 540.
  if (width == CW_USEDEFAULT) {
    width = GetSystemMetrics(SM_CXSCREEN) / 2;
    height = GetSystemMetrics(SM_CYSCREEN) / 2;
  }
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};

  HWND h = static_cast<HWND>(qs::handles::Insert(std::move(rec)));
  w->self = h;
  State& s = TheState();
  if (child) {
    // Children are appended and top-level windows go to the front, so the oldest child but the
    // newest top-level window is on top.
    parentRec->children.push_back(h);
  } else {
    s.topLevels.insert(s.topLevels.begin(), h);
    ResizeRaster(w);
    w->surface = Backend().CreateSurface(SurfaceFor(w));
  }

  RunCreateHook(h);
  // The style handed to the handlers still has WS_VISIBLE if the caller asked for it, although the
  // record does not have it yet. Position and size are the ones left after the defaults were
  // filled in.
  CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  w->created = true;
  if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  // A handler may destroy the window while it is being created. The handle is therefore tested
  // after the send, and the record is looked up again before it is used.
  if (!IsWindow(h)) return nullptr;
  SyncSurfaceTitle(Find(h));
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!IsWindow(h)) return nullptr;
  w = Find(h);
  const RECT client = ClientRectOf(w);
  SendMessageW(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  const POINT origin = child ? POINT{w->rect.left + FrameInsets(w).left,
                                     w->rect.top + FrameInsets(w).top}
                             : ClientOriginOnScreen(w);
  SendMessageW(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  // The caller's style is asked, since the visible bit was held back from the record.
  if ((style & WS_VISIBLE) != 0 && IsWindow(h)) ShowWindow(h, SW_SHOW);
  return IsWindow(h) ? h : nullptr;
}

// Takes a window down in a fixed order: owned windows, the screen, WM_DESTROY, the children,
// WM_NCDESTROY, then the record itself. Handlers run in between and may free the record, so w is
// looked up again after the sends.
BOOL DestroyWindow(HWND window) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->stock) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->destroying) return TRUE;  // already on its way
  // Set before anything is sent, so a handler that calls DestroyWindow on the same window returns
  // at once instead of starting a second round.
  w->destroying = true;
  State& s = TheState();

  // Owned windows go first, then this one leaves the screen.
  if (!w->IsChild()) {
    // The handles are collected first because destroying an owned window takes it out of
    // topLevels, which would upset the loop over it.
    std::vector<HWND> owned;
    for (HWND t : s.topLevels) {
      if (WindowRecord* o = Find(t); o != nullptr && o->owner == window) owned.push_back(t);
    }
    for (HWND o : owned) DestroyWindow(o);
  }
  if (Find(window) == nullptr) return TRUE;
  if (w->Visible()) {
    if (w->IsChild()) InvalidateParentArea(w);
    w->style &= ~WS_VISIBLE;
    if (!w->IsChild()) Backend().ShowSurface(w->surface, false);
  }
  WindowGoing(w);

  SendMessageW(window, WM_DESTROY, 0, 0);
  if ((w = Find(window)) == nullptr) return TRUE;
  // A copy, since each child removes itself from w->children as it goes.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) DestroyWindow(c);

  KillTimersOf(window);
  DropMessagesOf(window);
  if ((w = Find(window)) == nullptr) return TRUE;
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  if ((w = Find(window)) == nullptr) return TRUE;
  // The window stays in its list until WM_NCDESTROY has been handled. The surface and the menu are
  // read from the record, so both must be released before Erase ends it.
  Unlink(w);
  if (w->surface != 0) Backend().DestroySurface(w->surface);
  if (w->menu != nullptr) DestroyMenu(w->menu);
  DropMessagesOf(window);  // what WM_NCDESTROY may have posted to itself
  qs::handles::Erase(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  return Find(window) != nullptr ? TRUE : FALSE;
}

int QsWindowCount() { return qs::handles::Count(qs::handles::Kind::Window); }
