// The "ComboLBox" window class: the open list of a combo box, a top-level
// popup that holds the pointer while it is open. It shows the combo box's
// items with the highlighted one, a scroll bar when they do not fit, and
// turns the pointer into the box's choices: a release on an item takes it,
// a press outside closes the list and changes nothing.
#include "platform/controls/combo_internal.h"
#include "platform/controls/control_kit.h"

#include <platform/draw/geometry.h>
#include <platform/ui/parts.h>

#include <algorithm>

namespace {

using namespace qs::controls;
using namespace qs::controls::combo;

// What the list window keeps for itself: which box it serves and what the held pointer is doing.
// Items, highlight and first shown row are in the box's ComboData, reached through `combo`.
struct ListData : qs::ui::ControlData {
  HWND combo = nullptr;
  bool pressed = false;  // a press in the item area is held
  // Dragging the scroll box: where it was taken, from its top.
  bool dragging = false;
  // Kept so that the thumb does not jump when taken: DragThumb subtracts it from the pointer's y
  // to get the thumb's top edge.
  int grab = 0;
  int pushedArrow = 0;   // -1 up, +1 down, while held
};

ListData* ListOf(HWND list) { return qs::ui::ControlDataAs<ListData>(list); }

// The parts of the scroll bar, in the list's client coordinates.
struct ScrollBar {
  // While false, the rectangles below stay empty; callers test it before they use them.
  bool shown = false;
  RECT bar{}, up{}, down{}, track{}, thumb{};
};

// Worked out afresh from `top` on each call, so there is no stored thumb position to keep in step.
// With 20 items, 5 rows and a track of 100 pixels the thumb is 100 * 5 / 20 = 25 high; at top 3 it
// sits 75 * 3 / 15 = 15 below the start of the track. HasScrollBar being true also means that the
// count is above zero, which the division needs.
ScrollBar ScrollBarOf(HWND list, const ComboData* d) {
  ScrollBar s;
  if (!HasScrollBar(d)) return s;
  s.shown = true;
  RECT c;
  GetClientRect(list, &c);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  // At most half the height, so that the two arrows of a very short list do not overlap.
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (c.bottom - c.top) / 2);
  s.bar = RECT{c.right - width, c.top, c.right, c.bottom};
  s.up = RECT{s.bar.left, c.top, c.right, c.top + arrow};
  s.down = RECT{s.bar.left, c.bottom - arrow, c.right, c.bottom};
  s.track = RECT{s.bar.left, s.up.bottom, c.right, s.down.top};
  const int rows = VisibleRows(d), count = d->Count();
  const int trackHeight = s.track.bottom - s.track.top;
  // At least 8 pixels so that it can still be grabbed in a long list, but no taller than the
  // track.
  const int thumbHeight = std::min(trackHeight, std::max(8, trackHeight * rows / count));
  const int range = count - rows;
  const int offset = range > 0 ? (trackHeight - thumbHeight) * d->top / range : 0;
  s.thumb = RECT{s.bar.left, s.track.top + offset, c.right, s.track.top + offset + thumbHeight};
  return s;
}

RECT ItemArea(HWND list, const ComboData* d) {
  RECT c;
  GetClientRect(list, &c);
  const ScrollBar s = ScrollBarOf(list, d);
  if (s.shown) c.right = s.bar.left;
  return c;
}

// The item under a client point of the item area; -1 for none.
int ItemAt(HWND list, const ComboData* d, POINT p) {
  const RECT area = ItemArea(list, d);
  if (!PtInRect(&area, p)) return -1;
  // With top 3 and rows of 13 pixels, y = 30 is row 2 and so item 5.
  const int i = d->top + (p.y - area.top) / std::max(1, d->itemHeight);
  // The area can reach below the last item, so the index needs its own check.
  return i < d->Count() ? i : -1;
}

// The items as named parts, each where it lies in the item area (scrolled
// away: above or below it).
void AddItemParts(HWND list, const ComboData* d, QsPartQuery& query) {
  const RECT area = ItemArea(list, d);
  const int height = std::max(1, d->itemHeight);
  for (int i = 0; i < d->Count(); ++i) {
    if (!query.Wants(QS_PART_ITEM, i)) continue;
    // Goes negative for items scrolled off the top: item 1 with top 3 and rows of 13 lies at -26.
    const int top = area.top + (i - d->top) * height;
    query.Add(QS_PART_ITEM, CString(std::u16string_view(d->items[static_cast<size_t>(i)].text)), i,
              RECT{area.left, top, area.right, top + height}, area);
  }
}

// UpdateWindow paints before it returns, so a drag or a held arrow shows at once instead of
// waiting for the message queue.
void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Takes an unchecked row: ScrollIntoView with -1 only clamps. With 20 items and 5 rows, a page
// down from 14 asks for 18 and gets 15. Callers can therefore add or subtract freely.
void SetTop(HWND list, ComboData* d, int top) {
  const int old = d->top;
  d->top = top;
  ScrollIntoView(d, -1);
  if (d->top != old) Repaint(list);
}

void PaintScrollBar(HDC dc, const ScrollBar& s, const ListData* l) {
  RECT up = s.up, down = s.down;
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | (l->pushedArrow < 0 ? DFCS_PUSHED | DFCS_FLAT : 0u));
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | (l->pushedArrow > 0 ? DFCS_PUSHED | DFCS_FLAT : 0u));
  // The classic track: a fine checker of the highlight and face colours.
  const COLORREF a = GetSysColor(COLOR_BTNHIGHLIGHT), b = GetSysColor(COLOR_SCROLLBAR);
  for (int y = s.track.top; y < s.track.bottom; ++y) {
    // The sum's lowest bit flips with each step across or down, which makes the checker.
    for (int x = s.track.left; x < s.track.right; ++x) SetPixel(dc, x, y, ((x + y) & 1) == 0 ? a : b);
  }
  RECT thumb = s.thumb;
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void Paint(HWND list, ListData* l) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (dc == nullptr) return;
  // Null when the box's data is gone. BeginPaint still has to be paired with EndPaint then, so
  // this case skips the drawing rather than returning.
  ComboData* d = DataOf(l->combo);
  if (d != nullptr) {
    const int saved = SaveDC(dc);
    const RECT area = ItemArea(list, d);
    FillRect(dc, &area, AskParentForColors(l->combo, dc, WM_CTLCOLORLISTBOX));
    // Read after the parent was asked, because its handler may set the text colour on this
    // context.
    const COLORREF text = GetTextColor(dc);
    SelectObject(dc, FontOf(d->font));
    SetBkMode(dc, TRANSPARENT);
    const int rows = VisibleRows(d);
    // Both limits are needed: VisibleRows answers at least 1, even for an empty list.
    for (int row = 0; row < rows && d->top + row < d->Count(); ++row) {
      const int i = d->top + row;
      RECT r{area.left, area.top + row * d->itemHeight, area.right, area.top + (row + 1) * d->itemHeight};
      if (i == d->hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
      // Set for each row, since the highlighted row leaves its own colour on the context.
      SetTextColor(dc, i == d->hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
      RECT t{r.left + 2, r.top, r.right - 2, r.bottom};
      const std::u16string& s = d->items[static_cast<size_t>(i)].text;
      DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (i == d->hot) DrawFocusRect(dc, &r);
    }
    const ScrollBar s = ScrollBarOf(list, d);
    if (s.shown) PaintScrollBar(dc, s, l);
    RestoreDC(dc, saved);
  }
  EndPaint(list, &ps);
}

void PressScrollBar(HWND list, ListData* l, ComboData* d, const ScrollBar& s, POINT p) {
  // One row less than a full page, so a row stays in view as a landmark: 5 rows move by 4.
  const int page = std::max(1, VisibleRows(d) - 1);
  if (PtInRect(&s.up, p)) {
    l->pushedArrow = -1;
    SetTop(list, d, d->top - 1);
  } else if (PtInRect(&s.down, p)) {
    l->pushedArrow = 1;
    SetTop(list, d, d->top + 1);
  } else if (PtInRect(&s.thumb, p)) {
    l->dragging = true;
    l->grab = p.y - s.thumb.top;
  } else if (p.y < s.thumb.top) {
    SetTop(list, d, d->top - page);
  } else {
    SetTop(list, d, d->top + page);
  }
  // SetTop skips painting at either end of the list, but a pressed arrow must show its pushed look
  // there too.
  Repaint(list);
}

// The reverse of the thumb sum in ScrollBarOf, rounded to the nearest row. With room 75 and range
// 15, an offset of 33 gives (495 + 37) / 75 = 7. Room or range of zero leaves nothing to drag and
// returns before the division.
void DragThumb(HWND list, ListData* l, ComboData* d, POINT p) {
  const ScrollBar s = ScrollBarOf(list, d);
  const int room = (s.track.bottom - s.track.top) - (s.thumb.bottom - s.thumb.top);
  const int range = d->Count() - VisibleRows(d);
  if (room <= 0 || range <= 0) return;
  const int offset = std::clamp<int>(p.y - l->grab - s.track.top, 0, room);
  SetTop(list, d, (offset * range + room / 2) / room);
}

// The highlight follows the pointer with or without a button held. Off the items it stays where it
// was, and while an arrow is held it does not move.
void MouseMove(HWND list, ListData* l, ComboData* d, POINT p) {
  if (l->dragging) return DragThumb(list, l, d, p);
  if (l->pushedArrow != 0) return;
  const int i = ItemAt(list, d, p);
  if (i >= 0 && i != d->hot) {
    d->hot = i;
    Repaint(list);
  }
}

void ButtonDown(HWND list, ListData* l, ComboData* d, POINT p) {
  RECT client;
  GetClientRect(list, &client);
  // The list has the capture, so presses anywhere on the screen can arrive here with points
  // outside its client area.
  if (!PtInRect(&client, p)) {
    // Anywhere else, the box itself included: the list closes and the
    // press goes no further.
    CloseList(l->combo, false);
    return;
  }
  const ScrollBar s = ScrollBarOf(list, d);
  if (s.shown && PtInRect(&s.bar, p)) return PressScrollBar(list, l, d, s, p);
  l->pressed = true;
  // Highlights the pressed item at once; the choice itself waits for ButtonUp.
  MouseMove(list, l, d, p);
}

void ButtonUp(HWND list, ListData* l, ComboData* d, POINT p) {
  // Read before the flags are cleared below. With openingPress, one gesture can press the box,
  // drag into the list and release on an item. Released elsewhere, the same press leaves the list
  // open for a separate click.
  const bool fromItems = l->pressed || d->openingPress;
  const bool wasScrolling = l->dragging || l->pushedArrow != 0;
  l->pressed = l->dragging = false;
  l->pushedArrow = 0;
  if (d->openingPress) {
    d->openingPress = false;
    Repaint(l->combo);  // the button comes up
  }
  if (wasScrolling) {
    Repaint(list);
    return;
  }
  const int i = ItemAt(list, d, p);
  if (fromItems && i >= 0) {
    // CloseList takes `hot` as the selection, so it must be set first.
    d->hot = i;
    CloseList(l->combo, true);
  }
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  ListData* l = ListOf(list);
  // Messages that come before WM_NCCREATE has attached the data get the default handling.
  if (l == nullptr && message != WM_NCCREATE) return DefWindowProcW(list, message, wParam, lParam);
  ComboData* d = l != nullptr ? DataOf(l->combo) : nullptr;
  switch (message) {
    case WM_NCCREATE: {
      auto data = std::make_unique<ListData>();
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      data->combo = cs != nullptr ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
      qs::ui::SetControlData(list, std::move(data));
      return DefWindowProcW(list, message, wParam, lParam);
    }
    case WM_PAINT: Paint(list, l); return 0;
    case WM_QS_GETPARTS:
      if (d == nullptr || lParam == 0) return FALSE;
      AddItemParts(list, d, *reinterpret_cast<QsPartQuery*>(lParam));
      return TRUE;
    // Paint fills the item area and draws the scroll bar itself, so erasing first would only
    // flicker.
    case WM_ERASEBKGND: return 1;
    // Keeps a click from activating the list. Were the focus to leave the box, its WM_KILLFOCUS
    // would close the list before the release could choose.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      if (d != nullptr && d->dropped) MouseMove(list, l, d, PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (d != nullptr && d->dropped) ButtonDown(list, l, d, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (d != nullptr && d->dropped) ButtonUp(list, l, d, PointOf(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      if (d != nullptr && d->dropped) CloseList(l->combo, false);
      return 0;
    case WM_CAPTURECHANGED:
      // Someone else took the pointer: the list closes as if cancelled.
      if (d != nullptr && d->dropped && reinterpret_cast<HWND>(lParam) != list) CloseList(l->combo, false);
      return 0;
    default: return DefWindowProcW(list, message, wParam, lParam);
  }
}

// CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which ListProc treats
// like a plain press.
const qs::ui::BuiltInClass kListClass{u"ComboLBox", ListProc, CS_DBLCLKS | CS_SAVEBITS, COLOR_WINDOW + 1};

}  // namespace

namespace qs::controls::combo {

// The box travels as the creation parameter and is picked up in WM_NCCREATE. The size of 10 by 10
// does not matter, since OpenList sets the real one, and WS_VSCROLL is copied from the box.
HWND CreateList(HWND combo) {
  HWND root = GetAncestor(combo, GA_ROOT);
  const DWORD scroll = static_cast<DWORD>(GetWindowLongW(combo, GWL_STYLE)) & WS_VSCROLL;
  return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"ComboLBox", u"",
                         WS_POPUP | WS_BORDER | scroll, 0, 0, 10, 10, root, nullptr, nullptr, combo);
}

}  // namespace qs::controls::combo
