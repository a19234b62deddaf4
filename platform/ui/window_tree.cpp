// The window tree: parents, owners, children, ids, texts and the per-window
// values of Get/SetWindowLongPtrW.
#include "platform/ui/window_record.h"

#include <platform/core/crt.h>
#include <platform/ui/paint.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace qs::ui;

namespace {

// Every descendant, parents before children, in creation order.
bool Walk(WindowRecord* w, const std::function<bool(WindowRecord*)>& visit) {
  // The list is copied because visit can run a program's callback, which may create or destroy
  // siblings during the loop. Handles are looked up one by one, so a window gone before its turn
  // is skipped.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    WindowRecord* child = Find(c);
    if (child == nullptr) continue;
    // A false from visit ends the whole walk, since each level passes it up to the one above.
    if (!visit(child)) return false;
    if (!Walk(child, visit)) return false;
  }
  return true;
}

// Only the window's own WS_DISABLED is tested here, while IsShown covers the ancestors. Controls
// has already left out the contents of a disabled page.
bool Tabbable(const WindowRecord* w) { return IsShown(w) && w->Enabled() && (w->style & WS_TABSTOP) != 0; }

// The controls of a dialog in tab order: its children, entering those with
// WS_EX_CONTROLPARENT (a property page inside a sheet).
void Controls(WindowRecord* dialog, std::vector<WindowRecord*>& out) {
  for (HWND c : dialog->children) {
    WindowRecord* w = Find(c);
    if (w == nullptr) continue;
    // A control parent is replaced by its contents and is not in the list itself; when hidden or
    // disabled, it is left out with everything inside. Hidden or disabled plain controls do stay
    // in the list, so a search can start from one, and the callers test each candidate.
    if ((w->exStyle & WS_EX_CONTROLPARENT) != 0) {
      if (IsShown(w) && w->Enabled()) Controls(w, out);
    } else {
      out.push_back(w);
    }
  }
}

}  // namespace

// The size counts the terminating null but the result does not: "edit" with size 3 stores "ed" and
// a null and returns 2. With no buffer or no room even for the null, nothing is written.
int qs::ui::CopyText(std::u16string_view text, LPWSTR buffer, std::ptrdiff_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return static_cast<int>(n);
}

// An owned window without WS_POPUP gets null here, although GW_OWNER still reports its owner.
HWND GetParent(HWND window) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return nullptr;
  if (w->IsChild()) return w->parent;
  return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

// Moves the handle from one sibling list to another. Under a new parent it goes to the end, last
// in tab order and lowest in z-order; as a top-level window it goes to the front, topmost. The
// result is the former parent, or the desktop window for a top-level one, so null means that
// nothing was moved.
HWND SetParent(HWND window, HWND parent) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->stock) return nullptr;
  if (parent == GetDesktopWindow()) parent = nullptr;
  WindowRecord* p = Find(parent);
  // Tested before either list is touched, so a stale parent handle leaves the tree as it was.
  if (parent != nullptr && p == nullptr) return nullptr;
  const HWND old = w->IsChild() ? w->parent : GetDesktopWindow();
  if (w->IsChild()) {
    if (WindowRecord* op = Find(w->parent)) {
      // This must come before w->parent changes: the area to repaint is found through the old
      // parent.
      if (w->Visible()) InvalidateParentArea(w);
      auto& c = op->children;
      c.erase(std::remove(c.begin(), c.end(), window), c.end());
    }
  } else {
    auto& t = TheState().topLevels;
    t.erase(std::remove(t.begin(), t.end(), window), t.end());
  }
  if (p != nullptr) {
    w->parent = parent;
    p->children.push_back(window);
  } else {
    w->parent = nullptr;
    TheState().topLevels.insert(TheState().topLevels.begin(), window);
    // A child paints into its top-level window's raster, so one that becomes top-level needs a
    // raster of its own before it is invalidated below.
    if (!w->raster) ResizeRaster(w);
  }
  if (w->Visible()) InvalidateTree(w, nullptr, true, true);
  return old;
}

HWND GetAncestor(HWND window, UINT flags) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return nullptr;
  switch (flags) {
    // Unlike GetParent, this gives the desktop window for a top-level window and never an owner.
    case GA_PARENT: return w->IsChild() ? w->parent : GetDesktopWindow();
    case GA_ROOT: return Root(w) != nullptr ? Root(w)->self : nullptr;
    // Climbs from the top-level window through its owners and stops at the last one that still
    // exists. For a popup owned by a dialog, GA_ROOT gives the popup and GA_ROOTOWNER goes on to
    // the dialog.
    case GA_ROOTOWNER: {
      WindowRecord* r = Root(w);
      while (r != nullptr && r->owner != nullptr && Find(r->owner) != nullptr) r = Find(r->owner);
      return r != nullptr ? r->self : nullptr;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND window, UINT command) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return nullptr;
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (command == GW_OWNER) return w->IsChild() ? nullptr : w->owner;
  // The list runs from the topmost window down, so the highest visible and enabled window owned by
  // this one wins.
  if (command == GW_ENABLEDPOPUP) {
    for (HWND t : TheState().topLevels) {
      WindowRecord* o = Find(t);
      if (o != nullptr && o->owner == window && o->Visible() && o->Enabled()) return t;
    }
    return nullptr;
  }
  const std::vector<HWND>* siblings = &TheState().topLevels;
  if (w->IsChild()) {
    WindowRecord* p = Find(w->parent);
    if (p == nullptr) return nullptr;
    siblings = &p->children;
  }
  auto it = std::find(siblings->begin(), siblings->end(), window);
  // Past this test the list holds at least this window, so front() and back() below are valid.
  if (it == siblings->end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // Both sibling lists start with the topmost window, so the next one lies below and the
    // previous one above.
    case GW_HWNDNEXT: return it + 1 != siblings->end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != siblings->begin() ? *(it - 1) : nullptr;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND window) {
  if (window == nullptr || window == GetDesktopWindow()) {
    return TheState().topLevels.empty() ? nullptr : TheState().topLevels.front();
  }
  return GetWindow(window, GW_CHILD);
}

// Climbs parent links only, so an owned popup is not a child of its owner, and a window is not a
// child of itself.
BOOL IsChild(HWND parent, HWND window) {
  WindowRecord* w = Find(window);
  while (w != nullptr && w->IsChild()) {
    if (w->parent == parent) return TRUE;
    w = Find(w->parent);
  }
  return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* d = Find(dialog);
  if (d == nullptr) return nullptr;
  for (HWND c : d->children) {
    WindowRecord* w = Find(c);
    // Ids are compared as int, so an id of -1 matches whether or not it was sign-extended when
    // stored. Among duplicates the child created first wins.
    if (w != nullptr && static_cast<int>(w->id) == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowRecord* w = Find(window);
  return w != nullptr && w->IsChild() ? static_cast<int>(w->id) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  WindowRecord* d = Find(dialog);
  if (d == nullptr) return nullptr;
  std::vector<WindowRecord*> all;
  Controls(d, all);
  if (all.empty()) return nullptr;
  const int n = static_cast<int>(all.size());
  // A control that is not in the list, null included, leaves start at -1. It is then put one step
  // outside the wanted end: forward from n - 1 wraps to 0, and back from 0 wraps to n - 1.
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i]->self == control) start = i;
  }
  // From no control, Tab goes to the first and Shift+Tab to the last.
  if (start < 0) start = previous ? 0 : n - 1;
  // The last step comes back to the starting control, which is therefore returned when it is the
  // only one that can take the focus.
  for (int step = 1; step <= n; ++step) {
    // In C++ the remainder of a negative number is negative, hence the added n: back from 0 with n
    // = 7, -1 % 7 is -1, plus 7 gives 6, the last control.
    const int i = ((previous ? start - step : start + step) % n + n) % n;
    if (Tabbable(all[i])) return all[i]->self;
  }
  return nullptr;
}

// Moves within one group and wraps at its ends. WS_TABSTOP plays no part, so members that Tab
// skips are still reached.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  WindowRecord* d = Find(dialog);
  WindowRecord* c = Find(control);
  if (d == nullptr) return nullptr;
  std::vector<WindowRecord*> all;
  Controls(d, all);
  const int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (all[i] == c) at = i;
  }
  // Also covers an empty list and a control whose handle finds no window.
  if (at < 0) return nullptr;
  // The group: back to its WS_GROUP control, forward to before the next one.
  int first = at;
  while (first > 0 && (all[first]->style & WS_GROUP) == 0) --first;
  int last = at;
  while (last + 1 < n && (all[last + 1]->style & WS_GROUP) == 0) ++last;
  const int size = last - first + 1;
  for (int step = 1; step <= size; ++step) {
    // Positions are counted from the group's first control. For a group at 4 and 5, back from 4
    // gives (-1 % 2 + 2) % 2 = 1, which is control 5.
    const int i = first + (((at - first) + (previous ? -step : step)) % size + size) % size;
    if (IsShown(all[i]) && all[i]->Enabled()) return all[i]->self;
  }
  return control;
}

// The result tells only whether the walk could start; it is TRUE even when the callback ends it
// early.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  WindowRecord* p = Find(parent);
  if (p == nullptr || proc == nullptr) return FALSE;
  Walk(p, [&](WindowRecord* w) { return proc(w->self, param) != FALSE; });
  return TRUE;
}

// Searches top-level windows from the topmost down; a null argument matches anything. The class
// name is compared without regard to case, the title exactly. The title comes from the record, so
// no window procedure runs during the loop.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  for (HWND t : TheState().topLevels) {
    WindowRecord* w = Find(t);
    if (w == nullptr) continue;
    if (className != nullptr && lstrcmpiW(w->cls->name.GetString(), className) != 0) continue;
    if (windowName != nullptr && w->text.Compare(windowName) != 0) continue;
    return t;
  }
  return nullptr;
}

int GetClassNameW(HWND window, LPWSTR buffer, int size) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  // A window without a class answers with the system's class name for the desktop window.
  return CopyText(w->cls ? w->cls->name.Str() : std::u16string_view(u"#32769"), buffer, size);
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
  if (buffer == nullptr || size <= 0 || Find(window) == nullptr) return 0;
  // Emptied first, so the caller has a valid string even if the window procedure writes nothing.
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
  return Find(window) != nullptr ? static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  if (Find(window) == nullptr) return FALSE;
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) {
    // A missing item reads as empty text instead of leaving old contents in the buffer.
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

// Negative indexes name fields of the record; the others are byte offsets into the window's extra
// bytes.
LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent : w->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // The cast through LONG sign-extends the 32-bit style, so a WS_POPUP window, which has the top
    // bit set, gives a negative value.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: break;
  }
  // The whole value must fit: with 8-byte values and 12 extra bytes, 4 is the last valid offset.
  // Negative indexes are refused first because the unsigned sum would wrap: -1 plus 8 gives 7 and
  // could pass.
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
  LONG_PTR v = 0;
  // Copied bytewise because the offset need not be aligned for a LONG_PTR.
  std::memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  const LONG_PTR old = GetWindowLongPtrW(window, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      // Only a top-level window's owner changes here; for a child the call just reports its
      // parent.
      if (!w->IsChild()) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      // The window procedure may edit ss.styleNew through the pointer, and what it leaves there is
      // stored below.
      SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      // The handler may have destroyed the window, so the record is looked up again before it is
      // written.
      if ((w = Find(window)) == nullptr) return old;
      if (index == GWL_STYLE) {
        // Visibility changes only through ShowWindow.
        w->style = (ss.styleNew & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
      } else {
        w->exStyle = ss.styleNew;
      }
      // Sent after the store, so a handler that reads the style gets the new one.
      SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    case GWLP_USERDATA: w->userData = value; return old;
    default: break;
  }
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

LONG GetWindowLongW(HWND window, int index) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  if (index >= 0) {
    // Only four bytes are needed here, so with 12 extra bytes offset 8 is valid, though
    // GetWindowLongPtrW refuses it where a LONG_PTR has eight.
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
    LONG v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrW(window, index));
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
  WindowRecord* w = Find(window);
  if (w == nullptr) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(LONG) > w->extra.size()) return 0;
    const LONG old = GetWindowLongW(window, index);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  // The value is sign-extended on the way in and the old one cut to 32 bits on the way out, so a
  // 64-bit pointer does not survive this call.
  return static_cast<LONG>(SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(value)));
}
