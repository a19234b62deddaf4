// Painting into the top-level rasters: invalidation, the order of WM_PAINT,
// paint and window contexts, presenting, and pictures of windows.
#include "platform/ui/window_record.h"

#include "platform/draw/dc_state.h"

#include <platform/draw/geometry.h>
#include <platform/draw/png.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/paint.h>

#include <algorithm>

namespace qs::ui {
namespace {

RECT Offset(RECT r, POINT by) {
  OffsetRect(&r, by.x, by.y);
  return r;
}

// Adds to the window's pending paint, kept as one bounding box: {0, 0, 10, 10} and then {90, 90,
// 100, 100} give {0, 0, 100, 100}. What lies outside the client area is cut off, and if nothing
// remains neither the box nor the erase flag changes. An erase request stays until the window is
// painted or validated.
void AddUpdate(WindowRecord* w, const RECT& clientRect, bool erase) {
  RECT r = clientRect;
  const RECT client = ClientRectOf(w);
  IntersectRect(&r, &r, &client);
  if (IsRectEmpty(&r)) return;
  if (w->hasUpdate) {
    UnionRect(&w->update, &w->update, &r);
  } else {
    w->update = r;
    w->hasUpdate = true;
  }
  w->erase = w->erase || erase;
}

// The frame goes first: WM_NCPAINT, whose default draws it.
void PaintFrameOf(HWND window) {
  WindowRecord* w = Find(window);
  if (w == nullptr || !w->frameDirty) return;
  // Cleared before the message goes out, so that a frame requested by the handler is not lost. The
  // handler may also destroy the window, so callers look it up again.
  w->frameDirty = false;
  const RECT in = FrameInsets(w);
  if (in.left != 0 || in.top != 0 || in.right != 0 || in.bottom != 0) SendMessageW(window, WM_NCPAINT, 1, 0);
}

// The window (in tree order, parents first, siblings from the bottom) that
// needs painting; frames are drawn on the way.
HWND FirstToPaint(HWND window) {
  WindowRecord* w = Find(window);
  // A hidden window ends the search for its whole subtree.
  if (w == nullptr || !w->Visible()) return nullptr;
  PaintFrameOf(window);
  if ((w = Find(window)) == nullptr) return nullptr;
  if (w->hasUpdate) return window;
  // A copy, because the WM_NCPAINT handlers that run during the walk may change the list. The
  // topmost child comes first in it, hence the reverse walk.
  const std::vector<HWND> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (HWND h = FirstToPaint(*it)) return h;
  }
  return nullptr;
}

// A single pixel shared by the contexts of the desktop; drawing on them reaches no window. It is
// not freed, so it outlasts contexts still held at exit.
std::shared_ptr<gdi::Raster> ScreenRaster() {
  static auto* raster = new std::shared_ptr<gdi::Raster>(std::make_shared<gdi::Raster>(1, 1));
  return *raster;
}

// The screen as a person would see it: the desktop, then the top-level
// windows from the bottom up.
std::unique_ptr<gdi::Raster> ComposeScreen() {
  const int width = std::max(GetSystemMetrics(SM_CXSCREEN), 1), height = std::max(GetSystemMetrics(SM_CYSCREEN), 1);
  auto screen = std::make_unique<gdi::Raster>(width, height, gdi::PixelFromColor(GetSysColor(COLOR_DESKTOP)));
  // The topmost window comes first in the list, so going backwards lets higher windows overwrite
  // lower ones.
  const auto& tops = TheState().topLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRecord* w = Find(*it);
    if (w == nullptr || !w->Visible() || !w->raster) continue;
    const gdi::Raster& r = *w->raster;
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x) screen->Set(w->rect.left + x, w->rect.top + y, r.Get(x, y));
    }
  }
  return screen;
}

}  // namespace

// Marks an area of the window, in its client coordinates, and the visible children under it for
// painting. A null rectangle means the whole client area. The children are marked with erase set,
// whatever the caller asked for the window itself.
void InvalidateTree(WindowRecord* w, const RECT* clientRect, bool erase, bool frame) {
  if (w == nullptr) return;
  if (frame) w->frameDirty = true;
  const RECT client = ClientRectOf(w);
  const RECT r = clientRect != nullptr ? *clientRect : client;
  AddUpdate(w, r, erase);
  // A parent paints over its children: what it repaints of them, they
  // repaint after it.
  for (HWND c : w->children) {
    WindowRecord* child = Find(c);
    if (child == nullptr || !child->Visible()) continue;
    RECT overlap;
    if (!IntersectRect(&overlap, &r, &child->rect)) continue;
    const RECT in = FrameInsets(child);
    const POINT toChildClient{-(child->rect.left + in.left), -(child->rect.top + in.top)};
    const RECT childClient = Offset(overlap, toChildClient);
    const RECT cc = ClientRectOf(child);
    RECT inside;
    // The child's frame needs drawing too when the area reaches beyond its client area. For a
    // child at {50, 40, 150, 90} with insets of 2 and an area {0, 0, 60, 60}, the overlap {50, 40,
    // 60, 60} becomes {-2, -2, 8, 18} in the child; clipping gives {0, 0, 8, 18}, which differs,
    // so the frame is marked.
    const bool coversFrame = !IntersectRect(&inside, &childClient, &cc) || !EqualRect(&inside, &childClient);
    InvalidateTree(child, &childClient, true, coversFrame);
  }
}

// The window's rectangle is already in the client coordinates of its parent, so it can be passed
// on unchanged. A window without a parent marks nothing.
void InvalidateParentArea(WindowRecord* w) {
  WindowRecord* parent = Find(w->parent);
  if (parent == nullptr) return;
  InvalidateTree(parent, &w->rect, true, false);
}

HWND NextWindowToPaint(HWND filter) {
  // A copy, since the search sends WM_NCPAINT and handlers may open or close windows.
  const std::vector<HWND> tops = TheState().topLevels;
  for (HWND t : tops) {
    HWND h = FirstToPaint(t);
    if (h == nullptr) continue;
    if (filter == nullptr || h == filter || IsChild(filter, h)) return h;
  }
  return nullptr;
}

// Damage is what has changed in the raster but is not yet on the display, in root coordinates and
// as one bounding box. PresentDamage takes it.
void AddDamage(WindowRecord* root, const RECT& area) {
  if (root == nullptr || IsRectEmpty(&area)) return;
  if (root->hasDamage) {
    UnionRect(&root->damage, &root->damage, &area);
  } else {
    root->damage = area;
    root->hasDamage = true;
  }
}

void PresentDamage() {
  for (HWND t : TheState().topLevels) {
    WindowRecord* w = Find(t);
    if (w == nullptr || !w->hasDamage || !w->raster) continue;
    // Cleared ahead of the visibility test, so the damage of a hidden window is dropped and not
    // kept for later.
    w->hasDamage = false;
    if (!w->Visible()) continue;
    const gdi::Raster& r = *w->raster;
    backend::PixelView view{r.Row(0), r.Width(), r.Height(), r.Width()};
    Backend().Present(w->surface, view, backend::Rect{w->damage.left, w->damage.top, w->damage.right, w->damage.bottom});
  }
  WriteWindowList();
}

// Gives the top-level window a raster of its present size, at least 1 by 1. The part common to
// both sizes is copied and new area starts in the window colour, so old content stays until the
// next paint.
void ResizeRaster(WindowRecord* root) {
  const int width = std::max<int>(root->rect.right - root->rect.left, 1);
  const int height = std::max<int>(root->rect.bottom - root->rect.top, 1);
  if (root->raster && root->raster->Width() == width && root->raster->Height() == height) return;
  auto next = std::make_shared<gdi::Raster>(width, height, gdi::PixelFromColor(GetSysColor(COLOR_WINDOW)));
  if (root->raster) {
    for (int y = 0; y < std::min(height, root->raster->Height()); ++y) {
      for (int x = 0; x < std::min(width, root->raster->Width()); ++x) next->Set(x, y, root->raster->Get(x, y));
    }
  }
  // Contexts handed out earlier keep the raster they were made on.
  root->raster = std::move(next);
}

// Makes a context on the raster of the top-level window, with its origin at the client area or at
// the window's corner. Drawing is limited to the visible area and, for painting, to clipClient.
// The result is null when there is no raster.
HDC MakeContext(WindowRecord* w, bool clientOnly, qs::gdi::DcKind kind, const RECT* clipClient) {
  WindowRecord* root = Root(w);
  if (root == nullptr || !root->raster) return nullptr;
  const POINT origin = clientOnly ? ClientOriginInRoot(w) : WindowOriginInRoot(w);
  RECT area = VisibleAreaInRoot(w, clientOnly);
  if (clipClient != nullptr) {
    const RECT clip = Offset(*clipClient, origin);
    IntersectRect(&area, &area, &clip);
  }
  // A hidden window still gets a valid context, but with an empty area.
  if (!IsShown(w)) area = RECT{0, 0, 0, 0};
  return gdi::CreateSurfaceDC(root->raster, origin, area, kind, w->self);
}

}  // namespace qs::ui

using namespace qs::ui;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (window == nullptr) {
    for (HWND t : TheState().topLevels) InvalidateTree(Find(t), nullptr, erase != FALSE, true);
    return TRUE;
  }
  WindowRecord* w = Find(window);
  if (w == nullptr) return FALSE;
  InvalidateTree(w, rect, erase != FALSE, false);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return FALSE;
  if (rect == nullptr || !w->hasUpdate) {
    w->hasUpdate = false;
    w->erase = false;
    return TRUE;
  }
  // One box: validating part of it keeps the box unless all of it goes.
  RECT inter;
  // With a box of {0, 0, 100, 100}, validating {0, 0, 100, 50} changes nothing, while {0, 0, 100,
  // 100} or more clears it.
  IntersectRect(&inter, &w->update, rect);
  if (EqualRect(&inter, &w->update)) {
    w->hasUpdate = false;
    w->erase = false;
  }
  return TRUE;
}

// Reports the pending box without validating it. The erase argument is ignored, so no background
// is erased here.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return FALSE;
  // An ancestor still waiting to paint would cover what the window paints
  // now (a control repainting as a new dialog gives it the focus): the
  // painting starts at the outermost such ancestor.
  HWND from = window;
  for (WindowRecord* a = w; a->IsChild() && (a = Find(a->parent)) != nullptr;) {
    if (a->hasUpdate || a->frameDirty) from = a->self;
  }
  // The window first, then what it covers, until nothing inside it needs
  // painting; a handler that does not validate is validated for.
  for (;;) {
    // Searched anew from the start in each round, because a paint handler may invalidate, create
    // or destroy windows.
    const HWND h = FirstToPaint(from);
    if (h == nullptr) break;
    SendMessageW(h, WM_PAINT, 0, 0);
    if (WindowRecord* p = Find(h); p != nullptr && p->hasUpdate) ValidateRect(h, nullptr);
  }
  PresentDamage();
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  // Regions are not supported; the call fails before anything is marked.
  if (region != nullptr) return FALSE;
  WindowRecord* w = window != nullptr ? Find(window) : nullptr;
  if (window != nullptr && w == nullptr) return FALSE;
  if ((flags & RDW_INVALIDATE) != 0) {
    if (w == nullptr) {
      InvalidateRect(nullptr, nullptr, (flags & RDW_ERASE) != 0);
    } else {
      InvalidateTree(w, rect, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
    }
  }
  if ((flags & RDW_VALIDATE) != 0 && w != nullptr) ValidateRect(window, rect);
  // Erasing at once is treated like updating at once: the windows are painted in full.
  if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0) {
    if (w != nullptr) {
      UpdateWindow(window);
    } else {
      // Walks a copy, as paint handlers may change the list of top-level windows.
      for (HWND t : std::vector<HWND>(TheState().topLevels)) UpdateWindow(t);
    }
  }
  return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  if (Find(window) == nullptr || paint == nullptr) return nullptr;
  PaintFrameOf(window);
  // Looked up after the frame is painted, since its handler may have destroyed the window.
  WindowRecord* w = Find(window);
  if (w == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  const RECT update = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  const bool erase = w->hasUpdate && w->erase;
  // Cleared before any handler runs, so that what is invalidated during erasing or painting asks
  // for another WM_PAINT. With nothing pending the update is empty and the context draws nothing.
  w->hasUpdate = false;
  w->erase = false;
  HDC dc = MakeContext(w, true, qs::gdi::DcKind::Paint, &update);
  if (dc == nullptr) return nullptr;
  paint->hdc = dc;
  paint->rcPaint = update;
  paint->fErase = erase ? TRUE : FALSE;
  if (erase) {
    // A window that erases its own background says so with a non-zero answer.
    if (SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0) paint->fErase = FALSE;
  }
  return dc;
}

// Turns the painted rectangle into damage of the top-level window; the display gets it at the next
// present. The context is deleted even if the window went during painting.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint == nullptr || paint->hdc == nullptr) return FALSE;
  WindowRecord* w = Find(window);
  if (w != nullptr) {
    RECT area = VisibleAreaInRoot(w, true);
    const RECT painted = Offset(paint->rcPaint, ClientOriginInRoot(w));
    IntersectRect(&area, &area, &painted);
    AddDamage(Root(w), area);
  }
  return DeleteDC(paint->hdc);
}

HDC GetDC(HWND window) {
  // The desktop has no raster of its own size: the context covers one pixel and belongs to no
  // window.
  if (window == nullptr || window == GetDesktopWindow()) {
    return qs::gdi::CreateSurfaceDC(ScreenRaster(), POINT{0, 0}, RECT{0, 0, 1, 1}, qs::gdi::DcKind::Window, nullptr);
  }
  WindowRecord* w = Find(window);
  return w != nullptr ? MakeContext(w, true, qs::gdi::DcKind::Window, nullptr) : nullptr;
}

HDC GetWindowDC(HWND window) {
  if (window == nullptr || window == GetDesktopWindow()) return GetDC(nullptr);
  WindowRecord* w = Find(window);
  return w != nullptr ? MakeContext(w, false, qs::gdi::DcKind::Window, nullptr) : nullptr;
}

// Returns 0 and leaves the context alone if it is unknown, a memory context or that of another
// window. What was drawn is not tracked, so its whole area counts as damage.
int ReleaseDC(HWND window, HDC dc) {
  qs::gdi::DcObject* d = qs::gdi::FindDc(dc);
  if (d == nullptr || d->IsMemory()) return 0;
  if (d->window != window) return 0;
  // What was drawn on it shows at the next present.
  if (WindowRecord* w = Find(window)) AddDamage(Root(w), d->area);
  return DeleteDC(dc);
}

HWND WindowFromDC(HDC dc) {
  qs::gdi::DcObject* d = qs::gdi::FindDc(dc);
  return d != nullptr ? d->window : nullptr;
}

// Copies a window, or the composed screen for null, into a new bitmap that the caller must delete.
// A window is cut from the raster of its top-level window, so its children are in the picture but
// other top-level windows lying over it are not.
HBITMAP QsCopyWindowBitmap(HWND window) {
  std::unique_ptr<qs::gdi::Raster> screen;
  const qs::gdi::Raster* source = nullptr;
  RECT part{0, 0, 0, 0};
  if (window == nullptr) {
    screen = ComposeScreen();
    source = screen.get();
    part = source->Bounds();
  } else {
    WindowRecord* w = Find(window);
    WindowRecord* root = Root(w);
    if (w == nullptr || root == nullptr || !root->raster) return nullptr;
    source = root->raster.get();
    const POINT o = WindowOriginInRoot(w);
    part = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  }
  const int width = part.right - part.left, height = part.bottom - part.top;
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
  if (bitmap == nullptr) return nullptr;
  auto* b = qs::gdi::FindAs<qs::gdi::BitmapObject>(bitmap, qs::gdi::Kind::Bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = part.left + x, sy = part.top + y;
      // A child may reach beyond its top-level window; pixels there have no source and are left as
      // the bitmap was created.
      if (source->Contains(sx, sy)) b->raster->Set(x, y, source->Get(sx, sy));
    }
  }
  return bitmap;
}

// Deletes the copied bitmap whether or not saving succeeds, and returns the result of saving.
BOOL QsSaveWindowPng(HWND window, const char* nativePath) {
  HBITMAP bitmap = QsCopyWindowBitmap(window);
  if (bitmap == nullptr) return FALSE;
  const BOOL ok = QsSaveBitmapPng(bitmap, nativePath);
  DeleteObject(bitmap);
  return ok;
}
