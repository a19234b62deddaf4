// The "ComboBox" window class, drop-down list kind: the items, the field
// with its button, opening and closing the list, the keyboard; and CComboBox.
#include "platform/controls/combo_internal.h"
#include "platform/controls/control_kit.h"

#include <platform/core/crt.h>
#include <platform/draw/geometry.h>

#include <algorithm>
#include <cstring>

namespace qs::controls::combo {

// Null when the window has no data. Code that notifies the parent or moves the focus calls it
// again afterwards, because a handler may have destroyed the box and its data meanwhile.
ComboData* DataOf(HWND combo) { return ui::ControlDataAs<ComboData>(combo); }

int VisibleRows(const ComboData* d) {
  // The 2 is the list's one-pixel border above and below. A made height of 120 with a field of 21
  // and rows of 13 leaves 97 / 13 = 7 rows.
  const int room = (d->droppedHeight - d->fieldHeight - 2) / std::max(1, d->itemHeight);
  return std::max(1, std::min(room, d->Count()));
}

bool HasScrollBar(const ComboData* d) {
  // Without WS_VSCROLL a long list shows no bar, but the keyboard still scrolls it through
  // MoveHot.
  return d->Count() > VisibleRows(d) && (GetWindowLongW(d->self, GWL_STYLE) & WS_VSCROLL) != 0;
}

// Moves `top` as little as possible: with 5 rows and top 0, index 7 gives top 3. A negative index
// skips that step and only brings `top` back into range, which callers use after the items or
// `top` changed.
void ScrollIntoView(ComboData* d, int index) {
  const int rows = VisibleRows(d);
  if (index >= 0) {
    if (index < d->top) d->top = index;
    if (index >= d->top + rows) d->top = index - rows + 1;
  }
  d->top = std::clamp(d->top, 0, std::max(0, d->Count() - rows));
}

namespace {

// An empty prefix matches any item.
bool StartsWith(const std::u16string& item, const std::u16string& prefix) {
  if (prefix.size() > item.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (QsToLower(item[i]) != QsToLower(prefix[i])) return false;
  }
  return true;
}

}  // namespace

int Find(const ComboData* d, int startAfter, const std::u16string& text, bool exact) {
  const int n = d->Count();
  // An index out of range counts as "before the first", so the search then begins at item 0.
  const int start = (startAfter < 0 || startAfter >= n) ? -1 : startAfter;
  // k runs up to n itself, so the item at startAfter is tried last: with 4 items and startAfter 2
  // the order is 3, 0, 1, 2. With no items the loop does not run, and the modulo by zero is not
  // reached.
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    const std::u16string& item = d->items[static_cast<size_t>(i)].text;
    if (exact ? lstrcmpiW(item.c_str(), text.c_str()) == 0 : StartsWith(item, text)) return i;
  }
  return CB_ERR;
}

}  // namespace qs::controls::combo

namespace {

using namespace qs::controls;
using namespace qs::controls::combo;

// A null text counts as an empty one. The result is a copy, so the sender's buffer is not needed
// afterwards.
std::u16string TextOf(LPARAM lParam) {
  const auto* text = reinterpret_cast<LPCWSTR>(lParam);
  return text != nullptr ? std::u16string(text) : std::u16string();
}

// Paints before returning, so the field already shows the new selection when the parent is
// notified right after it.
void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// A closed list needs nothing: OpenList repaints it when it is shown.
void RepaintList(ComboData* d) {
  if (d->dropped && IsWindow(d->list)) Repaint(d->list);
}

// The heights follow the font: a list row is a line of it, the field a row
// with the 3-D edge and a pixel of room above and below.
void MeasureFont(HWND window, ComboData* d) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  // At least 1, because the height is used as a divisor when rows are counted.
  d->itemHeight = std::max(1, LineHeight(dc));
  // The old font goes back before the context is released, so that the context does not keep hold
  // of the box's font.
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  // For a line of 13 and an edge of 2 this gives 13 + 4 + 4 = 21.
  d->fieldHeight = d->itemHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 4;
}

// Asks for exactly fieldHeight, which WM_WINDOWPOSCHANGING lets through without taking it for a
// new open height. fieldHeight must therefore be up to date before this is called.
void FitHeight(HWND window, ComboData* d) {
  RECT r;
  GetWindowRect(window, &r);
  if (r.bottom - r.top == d->fieldHeight) return;
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, d->fieldHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int AddString(HWND window, ComboData* d, std::u16string text) {
  size_t at = d->items.size();
  if ((GetWindowLongW(window, GWL_STYLE) & CBS_SORT) != 0) {
    // After the items it does not sort before, so equal texts keep the order they came in.
    at = 0;
    while (at < d->items.size() && lstrcmpiW(d->items[at].text.c_str(), text.c_str()) <= 0) ++at;
  }
  d->items.insert(d->items.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(text), 0});
  const int index = static_cast<int>(at);
  // Both indexes must go on naming the same item: with item 2 selected, an insertion at 1 makes it
  // 3. A value of -1 is below any index and stays.
  if (d->selected >= index) ++d->selected;
  if (d->hot >= index) ++d->hot;
  return index;
}

// Ignores CBS_SORT: the caller's position counts. -1 appends, and an index equal to the count does
// the same.
int InsertString(ComboData* d, int index, std::u16string text) {
  if (index < -1 || index > d->Count()) return CB_ERR;
  const int at = index == -1 ? d->Count() : index;
  d->items.insert(d->items.begin() + at, Item{std::move(text), 0});
  if (d->selected >= at) ++d->selected;
  if (d->hot >= at) ++d->hot;
  return at;
}

// Returns how many items are left. After deleting item 2, an index of 4 becomes 3, 1 stays, and 2
// itself becomes -1, so deleting the selected item clears the selection without a notification.
// `top` is not corrected here; the message handler does that with ScrollIntoView.
int DeleteString(ComboData* d, int index) {
  if (index < 0 || index >= d->Count()) return CB_ERR;
  d->items.erase(d->items.begin() + index);
  auto shift = [&](int& i) {
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  shift(d->selected);
  shift(d->hot);
  return d->Count();
}

// A user's choice: the parent hears of it when the selection changes.
void ChooseByUser(HWND window, ComboData* d, int index) {
  if (d->Count() == 0) return;
  // Lets the key handling pass positions beyond either end. At the last item, Down clamps to the
  // same index and so the parent hears nothing.
  index = std::clamp(index, 0, d->Count() - 1);
  if (index == d->selected) return;
  d->selected = index;
  Repaint(window);
  // Last on purpose: the parent's handler can already read the new selection, and `d` is not used
  // after it in case the handler destroys the box.
  NotifyParent(window, CBN_SELCHANGE);
}

void OpenList(HWND window, ComboData* d) {
  if (d->dropped || !IsWindow(d->list)) return;
  // Sent before anything is measured, so that a parent may fill the items in its handler and the
  // size below takes them into account.
  NotifyParent(window, CBN_DROPDOWN);
  if ((d = DataOf(window)) == nullptr || !IsWindow(d->list)) return;
  d->hot = d->selected;
  // Tries to put the selected item in the first row; the clamp then pulls it back near the end.
  // With 20 items, 5 rows and 17 selected, top becomes 15.
  d->top = d->selected >= 0 ? d->selected : 0;
  ScrollIntoView(d, d->hot);
  RECT box;
  GetWindowRect(window, &box);
  const int width = std::max<int>(d->droppedWidth, box.right - box.left);
  // The made height is only a limit: 3 items with rows of 13 give a list of 41 pixels, border
  // included.
  const int height = VisibleRows(d) * d->itemHeight + 2;
  // If the list fits neither below nor above, it stays below and runs off the screen.
  int y = box.bottom;
  // Below the box, or above it when the screen ends first.
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && box.top - height >= 0) y = box.top - height;
  // Set before the window is shown and takes the capture, because ListProc ignores the pointer and
  // RepaintList does nothing while this is false.
  d->dropped = true;
  SetWindowPos(d->list, HWND_TOP, box.left, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // With the capture the list also hears presses outside itself, which is how it knows when to
  // close.
  SetCapture(d->list);
  Repaint(window);
  RepaintList(d);
}

// Moves the highlight alone. The selection stays and the parent hears nothing until CloseList
// accepts it, so Escape can still drop the change.
void MoveHot(ComboData* d, int index) {
  if (d->Count() == 0) return;
  d->hot = std::clamp(index, 0, d->Count() - 1);
  ScrollIntoView(d, d->hot);
  RepaintList(d);
}

// First letters: each letter typed within a second of the one before makes
// the text to look for longer; a single letter goes on to the next item
// that starts with it.
void TypeLetter(HWND window, ComboData* d, char16_t c) {
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps round to zero.
  if (d->typed.empty() || now - d->typedAt > 1000) d->typed.clear();
  d->typed += c;
  d->typedAt = now;
  const int current = d->dropped ? d->hot : d->selected;
  // A single letter searches after the current item, so repeating it steps on. A longer text
  // starts at the current item itself: with "Bar" and "Baz" and "Bar" current, "b" moves to "Baz",
  // and "ba" then stays there.
  int found = Find(d, d->typed.size() == 1 ? current : current - 1, d->typed, false);
  // Nothing starts with the longer text, so the new letter begins a search of its own. Typing "bb"
  // quickly thus walks through the items under b.
  if (found == CB_ERR && d->typed.size() > 1) {
    d->typed.assign(1, c);
    found = Find(d, current, d->typed, false);
  }
  if (found == CB_ERR) return;
  if (d->dropped) {
    MoveHot(d, found);
  } else {
    ChooseByUser(window, d, found);
  }
}

// The same keys act on two different things: on the highlight while the list is open, and directly
// on the selection, with its notification, while it is closed. Positions may run past the ends, as
// MoveHot and ChooseByUser clamp them.
void KeyDown(HWND window, ComboData* d, WPARAM key) {
  const int page = std::max(1, VisibleRows(d) - 1);
  if (d->dropped) {
    switch (key) {
      case VK_UP:
      case VK_LEFT: MoveHot(d, d->hot < 0 ? 0 : d->hot - 1); return;
      case VK_DOWN:
      case VK_RIGHT: MoveHot(d, d->hot + 1); return;
      case VK_PRIOR: MoveHot(d, d->hot - page); return;
      case VK_NEXT: MoveHot(d, d->hot < 0 ? page : d->hot + page); return;
      case VK_HOME: MoveHot(d, 0); return;
      case VK_END: MoveHot(d, d->Count() - 1); return;
      case VK_RETURN:
      case VK_F4: CloseList(window, true); return;
      case VK_ESCAPE: CloseList(window, false); return;
      // Returning here keeps unknown keys of an open list away from the second switch, which would
      // change the selection.
      default: return;
    }
  }
  switch (key) {
    case VK_UP:
    case VK_LEFT: ChooseByUser(window, d, d->selected < 0 ? 0 : d->selected - 1); return;
    case VK_DOWN:
    case VK_RIGHT: ChooseByUser(window, d, d->selected + 1); return;
    case VK_PRIOR: ChooseByUser(window, d, d->selected - page); return;
    case VK_NEXT: ChooseByUser(window, d, d->selected < 0 ? page : d->selected + page); return;
    case VK_HOME: ChooseByUser(window, d, 0); return;
    case VK_END: ChooseByUser(window, d, d->Count() - 1); return;
    case VK_F4: OpenList(window, d); return;
    default: return;
  }
}

void Paint(HWND window, ComboData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const int saved = SaveDC(dc);
  const bool disabled = (GetWindowLongW(window, GWL_STYLE) & WS_DISABLED) != 0;
  RECT r;
  GetClientRect(window, &r);
  HBRUSH field = AskParentForColors(window, dc, disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT inside = r;
  // BF_ADJUST shrinks `inside` to what the edge leaves free; the button and the text are laid out
  // in that.
  DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &inside, field);
  RECT button{inside.right - GetSystemMetrics(SM_CXVSCROLL), inside.top, inside.right, inside.bottom};
  // In a box narrower than the button, the button is cut at the inner left edge.
  button.left = std::max(button.left, inside.left);
  // Drawn pushed only while the press that opened the list is held, so a list opened from the
  // keyboard leaves the button up.
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (d->dropped && d->openingPress ? DFCS_PUSHED | DFCS_FLAT : 0u) |
                       (disabled ? DFCS_INACTIVE : 0u));
  RECT text{inside.left + 1, inside.top + 1, button.left - 1, inside.bottom - 1};
  SelectObject(dc, FontOf(d->font));
  SetBkMode(dc, TRANSPARENT);
  if (d->focused) {
    FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (disabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  // With nothing selected the field stays blank; -1 must not reach the item vector.
  if (d->selected >= 0) {
    const std::u16string& s = d->items[static_cast<size_t>(d->selected)].text;
    RECT t{text.left + 2, text.top, text.right - 1, text.bottom};
    DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (d->focused) DrawFocusRect(dc, &text);
  RestoreDC(dc, saved);
  EndPaint(window, &ps);
}

LRESULT CALLBACK ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboData* d = DataOf(window);
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      auto data = std::make_unique<ComboData>();
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      data->self = window;
      // The height given at creation describes the field together with the open list, so it is
      // kept here before FitHeight reduces the window to the field.
      if (cs != nullptr) data->droppedHeight = cs->cy;
      qs::ui::SetControlData(window, std::move(data));
      return TRUE;  // the box has no text of its own: it shows its selection
    }
    case WM_CREATE:
      // The order matters: the list is made first, and the data is read again since that call
      // sends messages. Then the font gives the field height that FitHeight applies. -1 makes the
      // creation fail.
      d->list = CreateList(window);
      if ((d = DataOf(window)) == nullptr) return -1;
      MeasureFont(window, d);
      FitHeight(window, d);
      return 0;
    case WM_DESTROY:
      // The list is owned by the top-level window rather than by the box, so it would outlive a
      // box destroyed on its own. IsWindow covers a list that has already gone.
      if (IsWindow(d->list)) DestroyWindow(d->list);
      if ((d = DataOf(window)) != nullptr) d->list = nullptr;
      return 0;
    case WM_WINDOWPOSCHANGING: {
      // The height asked for is the open list's; the box keeps the field's.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // A request for 120 becomes the open height and the window gets, say, 21. A request for
      // exactly the field height leaves the stored open height as it was.
      if (pos != nullptr && (pos->flags & SWP_NOSIZE) == 0 && pos->cy != d->fieldHeight) {
        d->droppedHeight = pos->cy;
        pos->cy = d->fieldHeight;
      }
      return 0;
    }
    case WM_PAINT: Paint(window, d); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      MeasureFont(window, d);
      FitHeight(window, d);
      if (LOWORD(static_cast<DWORD>(lParam)) != 0) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case WM_SETTEXT: {
      // A list-only box shows an item or nothing: the text selects the item it names.
      const int found = Find(d, -1, TextOf(lParam), true);
      if (found == CB_ERR) return CB_ERR;
      d->selected = found;
      Repaint(window);
      return TRUE;
    }
    case WM_GETTEXT:
      if (d->selected < 0) return CopyText(u"", reinterpret_cast<LPWSTR>(lParam), wParam);
      return CopyText(d->items[static_cast<size_t>(d->selected)].text, reinterpret_cast<LPWSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
      return d->selected < 0 ? 0 : static_cast<LRESULT>(d->items[static_cast<size_t>(d->selected)].text.size());
    case WM_ENABLE:
      // An open list would keep the capture for a box that can no longer be used, so it is
      // cancelled.
      if (wParam == 0 && d->dropped) CloseList(window, false);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      // While open, Return and Escape close the list rather than the dialog.
      if (d->dropped) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS:
      d->focused = true;
      Repaint(window);
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Cleared before CloseList, whose repaint then already shows the field without its
      // highlight.
      d->focused = false;
      if (d->dropped) CloseList(window, false);
      // CloseList notifies the parent, which may have destroyed the box.
      if ((d = DataOf(window)) == nullptr) return 0;
      Repaint(window);
      NotifyParent(window, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // SetFocus runs the parent's CBN_SETFOCUS handler, so the data is read again. If the focus
      // did not end up here, the press is dropped.
      if (GetFocus() != window) SetFocus(window);
      if ((d = DataOf(window)) == nullptr || GetFocus() != window) return 0;
      if (d->dropped) {
        CloseList(window, false);
      } else {
        // Set before OpenList, because its repaint draws the button pushed by this flag. The
        // release then goes to the list, which holds the capture, and ButtonUp there clears it.
        d->openingPress = true;
        OpenList(window, d);
      }
      return 0;
    case WM_KEYDOWN: KeyDown(window, d, wParam); return 0;
    case WM_SYSKEYDOWN:
      // Alt with an arrow toggles the list; closing this way accepts the highlighted item, unlike
      // Escape.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        if (d->dropped) {
          CloseList(window, true);
        } else {
          OpenList(window, d);
        }
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_CHAR:
      // Leaves out control characters and 0x7F. The space, 0x20, counts as a letter, so texts with
      // several words can be typed.
      if (wParam >= 0x20 && wParam != 0x7F) TypeLetter(window, d, static_cast<char16_t>(wParam));
      return 0;
    case CB_ADDSTRING: {
      const int index = AddString(window, d, TextOf(lParam));
      RepaintList(d);
      Repaint(window);
      return index;
    }
    case CB_INSERTSTRING: {
      const int index = InsertString(d, static_cast<int>(wParam), TextOf(lParam));
      RepaintList(d);
      Repaint(window);
      return index;
    }
    case CB_DELETESTRING: {
      const int left = DeleteString(d, static_cast<int>(wParam));
      // With fewer items the old first row may lie too far down, so it is clamped before the list
      // is painted.
      ScrollIntoView(d, -1);
      RepaintList(d);
      Repaint(window);
      return left;
    }
    case CB_RESETCONTENT:
      d->items.clear();
      d->selected = d->hot = -1;
      d->top = 0;
      RepaintList(d);
      Repaint(window);
      return CB_OKAY;
    case CB_GETCOUNT: return d->Count();
    case CB_GETCURSEL: return d->selected;
    // An index out of range clears the selection, and the answer is then CB_ERR, also for a
    // deliberate -1. The parent is not notified: CBN_SELCHANGE is kept for the user's choices.
    case CB_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      d->selected = (index >= 0 && index < d->Count()) ? index : -1;
      Repaint(window);
      return d->selected >= 0 ? d->selected : CB_ERR;
    }
    case CB_GETLBTEXT: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return CB_ERR;
      const std::u16string& s = d->items[static_cast<size_t>(index)].text;
      if (lParam == 0) return CB_ERR;
      // Copies the terminator as well, so the caller's buffer needs CB_GETLBTEXTLEN + 1
      // characters; no size is passed that could be checked.
      std::memcpy(reinterpret_cast<LPWSTR>(lParam), s.c_str(), (s.size() + 1) * sizeof(WCHAR));
      return static_cast<LRESULT>(s.size());
    }
    case CB_GETLBTEXTLEN: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return CB_ERR;
      return static_cast<LRESULT>(d->items[static_cast<size_t>(index)].text.size());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Find(d, static_cast<int>(wParam), TextOf(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      // Matches by prefix, not by the whole text as WM_SETTEXT does, and keeps the old selection
      // when nothing fits.
      const int found = Find(d, static_cast<int>(wParam), TextOf(lParam), false);
      if (found == CB_ERR) return CB_ERR;
      d->selected = found;
      Repaint(window);
      return found;
    }
    case CB_GETITEMDATA: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return CB_ERR;
      return static_cast<LRESULT>(d->items[static_cast<size_t>(index)].data);
    }
    case CB_SETITEMDATA: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return CB_ERR;
      d->items[static_cast<size_t>(index)].data = static_cast<DWORD_PTR>(lParam);
      return CB_OKAY;
    }
    case CB_SHOWDROPDOWN:
      if (wParam != 0) {
        OpenList(window, d);
      } else if (d->dropped) {
        CloseList(window, false);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE: return d->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (out == nullptr) return CB_ERR;
      GetWindowRect(window, out);
      // The closed box extended downwards to the made height: a box at 100 made 120 high answers
      // 220, whether or not the list is open.
      out->bottom = out->top + d->droppedHeight;
      return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? d->fieldHeight : d->itemHeight;
    case CB_SETITEMHEIGHT:
      // Only the low word counts. Zero is refused, since a row must have some height.
      if (LOWORD(static_cast<DWORD>(lParam)) == 0) return CB_ERR;
      if (static_cast<int>(wParam) == -1) {
        d->fieldHeight = LOWORD(static_cast<DWORD>(lParam));
        FitHeight(window, d);
      } else {
        d->itemHeight = LOWORD(static_cast<DWORD>(lParam));
      }
      return CB_OKAY;
    case CB_GETTOPINDEX: return d->top;
    case CB_SETTOPINDEX:
      if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= d->Count()) return CB_ERR;
      d->top = static_cast<int>(wParam);
      // Clamps to the last full page: with 20 items and 5 rows, asking for 18 gives 15.
      ScrollIntoView(d, -1);
      RepaintList(d);
      return CB_OKAY;
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(window, &r);
      return std::max<int>(d->droppedWidth, r.right - r.left);
    }
    case CB_SETDROPPEDWIDTH:
      // Only a minimum: OpenList and CB_GETDROPPEDWIDTH use the box's own width when that is
      // larger. An open list keeps its width until it is opened again.
      d->droppedWidth = static_cast<int>(wParam);
      return std::max<int>(d->droppedWidth, 0);
    case CB_SETEXTENDEDUI: d->extendedUi = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return d->extendedUi ? TRUE : FALSE;
    case CB_LIMITTEXT: return TRUE;
    case CB_GETEDITSEL:
    case CB_SETEDITSEL: return CB_ERR;  // no edit field
    case CB_INITSTORAGE: d->items.reserve(d->items.size() + wParam); return d->Count();
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

const qs::ui::BuiltInClass kComboClass{u"ComboBox", ComboProc, CS_DBLCLKS | CS_PARENTDC, 0};

}  // namespace

namespace qs::controls::combo {

// The state is complete before the first notification, so handlers can read the new selection or
// reopen the list. Accepting item 2 with item 0 selected sends CBN_SELENDOK, CBN_CLOSEUP and
// CBN_SELCHANGE; accepting the item already selected leaves out the last.
void CloseList(HWND combo, bool accept) {
  ComboData* d = DataOf(combo);
  if (d == nullptr || !d->dropped) return;
  // Must come before the hiding: losing the capture sends WM_CAPTURECHANGED to the list, which
  // would otherwise call back in here.
  d->dropped = false;
  d->openingPress = false;
  if (IsWindow(d->list)) ShowWindow(d->list, SW_HIDE);  // the capture goes with it
  const int before = d->selected;
  if (accept && d->hot >= 0 && d->hot < d->Count()) d->selected = d->hot;
  const bool changed = d->selected != before;
  Repaint(combo);
  NotifyParent(combo, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  // Any of these handlers may destroy the box, so the window is checked between them and `d` is no
  // longer touched.
  if (!IsWindow(combo)) return;
  NotifyParent(combo, CBN_CLOSEUP);
  if (changed && IsWindow(combo)) NotifyParent(combo, CBN_SELCHANGE);
}

}  // namespace qs::controls::combo

// --- CComboBox ---
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"ComboBox", nullptr, style, rect, parent, id);
}

int CComboBox::AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
// An index of -1 survives the cast to WPARAM and back, so it still appends.
int CComboBox::InsertString(int index, LPCWSTR text) {
  return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
// The buffer must hold the text and its terminator; GetLBTextLen gives the length without it.
int CComboBox::GetLBText(int index, LPWSTR text) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
// Asks for the length first and reserves one more for the terminator; ReleaseBuffer then sets the
// length to n. A bad index leaves the string empty.
void CComboBox::GetLBText(int index, CString& text) const {
  const int n = GetLBTextLen(index);
  if (n == CB_ERR) {
    text.Empty();
    return;
  }
  GetLBText(index, text.GetBuffer(n + 1));
  text.ReleaseBuffer(n);
}
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::FindString(int startAfter, LPCWSTR text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::SelectString(int startAfter, LPCWSTR text) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
// A bad index gives CB_ERR, which cannot be told from a stored value of -1.
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT rect) const {
  SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(rect));
}
int CComboBox::GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
int CComboBox::GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
