// What the pointer and the keys do in a list view: selecting rows with
// clicks (Ctrl toggles, Shift ranges from the selection mark), moving the
// focus with the keys, the scroll bar, and the clicks the parent hears of.
#include <platform/draw/geometry.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>
#include <platform/ui/scroll.h>

#include "platform/controls/listview_data.h"
#include "platform/controls/control_kit.h"

#include <algorithm>

namespace qs::controls {
namespace {

// Held scroll arrows repeat: first after this long, then at this pace.
constexpr UINT kFirstRepeat = 400;
// OnScrollTimer sets the timer anew with this on each tick, so a held arrow steps at the press,
// after 400 ms, then at 450, 500 and so on.
constexpr UINT kRepeat = 50;

bool SingleSelection(HWND list) { return (GetWindowLongW(list, GWL_STYLE) & LVS_SINGLESEL) != 0; }

UINT KeyFlags() {
  UINT flags = 0;
  if (KeyHeld(VK_MENU)) flags |= LVKF_ALT;
  if (KeyHeld(VK_CONTROL)) flags |= LVKF_CONTROL;
  if (KeyHeld(VK_SHIFT)) flags |= LVKF_SHIFT;
  return flags;
}

// Takes the selection from the selected items from `from` on, in item order,
// up to `to` (-1: to the end), passing over `except`. The set is read afresh
// after each change, which the parent hears of and may answer.
void Deselect(HWND list, int from, int to, int except) {
  for (ListData* d = ListDataOf(list); d != nullptr; d = ListDataOf(list)) {
    int i = NextSelected(*d, from);
    if (i >= 0 && i == except) i = NextSelected(*d, i + 1);
    if (i < 0 || (to >= 0 && i > to)) return;
    SetItemState(list, i, 0, LVIS_SELECTED);
    from = i + 1;
  }
}

// Exactly the items first..last (either order) selected; with `keep`, the
// others keep what they had. Changes go in item order.
void SelectRange(HWND list, int first, int last, bool keep) {
  ListData* d = ListDataOf(list);
  if (d == nullptr) return;
  const int lo = std::max(0, std::min(first, last)), hi = std::min(std::max(first, last), d->Count() - 1);
  if (!keep && lo > 0) Deselect(list, 0, lo - 1, -1);
  for (int i = lo; i <= hi && (d = ListDataOf(list)) != nullptr && i < d->Count(); ++i) {
    SetItemState(list, i, LVIS_SELECTED, LVIS_SELECTED);
  }
  if (!keep) Deselect(list, hi + 1, -1, -1);
}

void SelectOnly(HWND list, int item) {
  Deselect(list, 0, -1, item);
  ListData* d = ListDataOf(list);
  if (d != nullptr && d->Valid(item)) SetItemState(list, item, LVIS_SELECTED, LVIS_SELECTED);
}

void Focus(HWND list, int item) {
  SetItemState(list, item, LVIS_FOCUSED, LVIS_FOCUSED);
  EnsureVisible(list, item, false);
}

// A press on an item, with the keys held then.
void SelectByClick(HWND list, int item, bool shift, bool control) {
  ListData* d = ListDataOf(list);
  if (SingleSelection(list)) shift = control = false;
  if (shift) {
    // The anchor stays put while Shift clicks follow: with the mark at 1, Shift on 4 selects 1..4,
    // and then Shift on 2 selects 1..2. Without a valid mark the clicked row is the anchor. With
    // Ctrl also held, rows outside the range keep their selection.
    const int anchor = d->Valid(d->mark) ? d->mark : item;
    SelectRange(list, anchor, item, control);
    if ((d = ListDataOf(list)) != nullptr) d->mark = anchor;
  } else if (control) {
    const bool selected = (d->items[static_cast<size_t>(item)].state & LVIS_SELECTED) != 0;
    SetItemState(list, item, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    // The mark moves here even when the click deselected the row, so a following Shift range
    // starts from it.
    if ((d = ListDataOf(list)) != nullptr) d->mark = item;
  } else {
    SelectOnly(list, item);
    if ((d = ListDataOf(list)) != nullptr) d->mark = item;
  }
  Focus(list, item);
}

void NotifyClick(HWND list, UINT code, int item, int subItem, POINT p, UINT keys) {
  NMITEMACTIVATE note{};
  note.iItem = item;
  note.iSubItem = subItem;
  note.ptAction = p;
  note.uKeyFlags = keys;
  NotifyParent(list, code, &note.hdr);
}

// One step of a part of a bar: rows on the upright one, pixels of the
// columns on the lying one.
void ScrollStep(HWND list, bool horizontal, ScrollPart part) {
  // Asks for a position without checking its limits, as ScrollTo and ScrollToX clamp it: at top 0
  // LineUp asks for -1 and stays at 0. The thumb and None are no steps and return.
  ListData* d = ListDataOf(list);
  const int line = horizontal ? kColumnLine : 1;
  const int page = horizontal ? Columns(list, *d).page : RowsPerPage(list, *d);
  const int pos = horizontal ? d->left : d->top;
  int next = pos;
  switch (part) {
    case ScrollPart::LineUp: next = pos - line; break;
    case ScrollPart::LineDown: next = pos + line; break;
    case ScrollPart::PageUp: next = pos - page; break;
    case ScrollPart::PageDown: next = pos + page; break;
    default: return;
  }
  if (horizontal) {
    ScrollToX(list, next);
  } else {
    ScrollTo(list, next);
  }
}

// Which part of the held bar the pointer is over now: a page area ends
// where the thumb has come to.
ScrollPart PartUnder(HWND list, const ListData& d, POINT p) {
  return HitScrollBar(BarGeometry(list, d, d.heldHorizontal), p);
}

LRESULT PressScrollBar(HWND list, bool horizontal, POINT p) {
  ListData* d = ListDataOf(list);
  const ScrollGeometry g = BarGeometry(list, *d, horizontal);
  const ScrollPart part = HitScrollBar(g, p);
  if (part == ScrollPart::None) return 0;
  SetCapture(list);
  d->heldHorizontal = horizontal;
  d->scrollHeld = d->scrollPart = part;
  if (part == ScrollPart::Thumb) {
    d->gesture = ListGesture::Thumb;
    // Remembers where the thumb was gripped: pressed at 57 with the thumb starting at 50, the grab
    // is 7, and OnMouseMove subtracts it so the thumb does not jump to the pointer.
    d->thumbGrab = Along(g, p) - ThumbStart(g);
    InvalidateRect(list, nullptr, TRUE);
    return 0;
  }
  d->gesture = ListGesture::Scroll;
  ScrollStep(list, horizontal, part);
  InvalidateRect(list, nullptr, TRUE);
  SetTimer(list, kScrollTimer, kFirstRepeat, nullptr);
  return 0;
}

}  // namespace

LRESULT OnButtonDown(HWND list, WPARAM keys, POINT p, bool doubleClick) {
  // SetFocus sends messages before it returns, and their handlers may destroy the list, so the
  // data is fetched only afterwards.
  if (GetFocus() != list) SetFocus(list);
  ListData* d = ListDataOf(list);
  if (d == nullptr) return 0;
  const RECT bar = ScrollBarArea(list, *d), lying = HScrollBarArea(list, *d);
  // The bars come before the double-click case, so quick repeated clicks on an arrow each scroll
  // and none reaches the rows.
  if (d->scrollBar && PtInRect(&bar, p)) return PressScrollBar(list, false, p);
  if (d->hScrollBar && PtInRect(&lying, p)) return PressScrollBar(list, true, p);

  LVHITTESTINFO hit{};
  hit.pt = p;
  const int item = HitTest(list, *d, hit, true);
  const bool onItem = item >= 0 && (hit.iSubItem == 0 || (d->exStyle & LVS_EX_FULLROWSELECT) != 0);
  const UINT keyFlags = KeyFlags();
  if (doubleClick) {
    // The first click of the two has selected; the second activates, and
    // without Ctrl or Shift selects as a plain click does.
    if ((keys & (MK_SHIFT | MK_CONTROL)) == 0) {
      if (onItem) {
        SelectByClick(list, item, false, false);
      } else {
        SelectOnly(list, -1);
      }
    }
    NotifyClick(list, NM_DBLCLK, onItem ? item : -1, onItem ? hit.iSubItem : 0, p, keyFlags);
    // The parent may have destroyed the list while handling NM_DBLCLK. Returning without starting
    // a gesture keeps the second release from sending another NM_CLICK.
    if (onItem && IsWindow(list)) NotifyClick(list, LVN_ITEMACTIVATE, item, hit.iSubItem, p, keyFlags);
    return 0;
  }
  const bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
  if (onItem) {
    SelectByClick(list, item, shift, control);
  } else if (!control && !shift) {
    // A plain click on no item clears the selection.
    SelectOnly(list, -1);
  }
  // Selecting has notified the parent, so the data may be gone. What was hit is stored now,
  // because NM_CLICK goes out on release but reports the place and keys of the press.
  if ((d = ListDataOf(list)) == nullptr) return 0;
  d->gesture = ListGesture::Click;
  d->clickItem = onItem ? item : -1;
  d->clickSubItem = onItem ? hit.iSubItem : 0;
  d->clickPoint = p;
  d->clickKeys = keyFlags;
  SetCapture(list);
  return 0;
}

LRESULT OnMouseMove(HWND list, POINT p) {
  ListData* d = ListDataOf(list);
  if (d->gesture == ListGesture::Thumb) {
    const bool horizontal = d->heldHorizontal;
    const ScrollGeometry g = BarGeometry(list, *d, horizontal);
    const int pos = PosForThumb(g, horizontal ? Columns(list, *d) : Lines(list, *d), Along(g, p) - d->thumbGrab);
    if (horizontal) {
      ScrollToX(list, pos);
    } else {
      ScrollTo(list, pos);
    }
  } else if (d->gesture == ListGesture::Scroll) {
    // Off the held part the bar shows nothing pressed, but scrollHeld stays, so coming back
    // presses it again.
    const ScrollPart over = PartUnder(list, *d, p) == d->scrollHeld ? d->scrollHeld : ScrollPart::None;
    if (over != d->scrollPart) {
      d->scrollPart = over;
      InvalidateRect(list, nullptr, TRUE);
    }
  }
  return 0;
}

LRESULT OnButtonUp(HWND list, POINT) {
  ListData* d = ListDataOf(list);
  const ListGesture gesture = d->gesture;
  // Cleared before anything is sent, so a nested release finds None and does not report the click
  // twice.
  d->gesture = ListGesture::None;
  if (gesture == ListGesture::None) return 0;
  KillTimer(list, kScrollTimer);
  const bool repaint = d->scrollHeld != ScrollPart::None;
  d->scrollPart = d->scrollHeld = ScrollPart::None;
  if (GetCapture() == list) ReleaseCapture();
  if (repaint) InvalidateRect(list, nullptr, TRUE);
  // ReleaseCapture sends WM_CAPTURECHANGED, hence the new fetch. If rows were deleted since the
  // press, DeleteItem may have set clickItem to -1.
  if (gesture == ListGesture::Click && (d = ListDataOf(list)) != nullptr) {
    NotifyClick(list, NM_CLICK, d->clickItem, d->clickSubItem, d->clickPoint, d->clickKeys);
  }
  return 0;
}

LRESULT OnScrollTimer(HWND list) {
  ListData* d = ListDataOf(list);
  if (d->gesture != ListGesture::Scroll) {
    KillTimer(list, kScrollTimer);
    return 0;
  }
  // Setting the same timer id replaces its interval, turning the long first pause into the short
  // pace.
  SetTimer(list, kScrollTimer, kRepeat, nullptr);
  // Held off the part, it waits; a page area also stops at the thumb.
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(list, &p);
  // After enough page steps the thumb lies under the pointer, and the part is Thumb instead of the
  // held page area. The timer keeps running, so stepping resumes if the pointer returns to the
  // part.
  if (PartUnder(list, *d, p) != d->scrollHeld) {
    if (d->scrollPart != ScrollPart::None) {
      d->scrollPart = ScrollPart::None;
      InvalidateRect(list, nullptr, TRUE);
    }
    return 0;
  }
  d->scrollPart = d->scrollHeld;
  ScrollStep(list, d->heldHorizontal, d->scrollHeld);
  return 0;
}

LRESULT OnScroll(HWND list, bool horizontal, int code, int pos) {
  ListData* d = ListDataOf(list);
  const auto to = [&](int where) { return horizontal ? ScrollToX(list, where) : ScrollTo(list, where); };
  switch (code) {
    case SB_LINEUP: ScrollStep(list, horizontal, ScrollPart::LineUp); break;
    case SB_LINEDOWN: ScrollStep(list, horizontal, ScrollPart::LineDown); break;
    case SB_PAGEUP: ScrollStep(list, horizontal, ScrollPart::PageUp); break;
    case SB_PAGEDOWN: ScrollStep(list, horizontal, ScrollPart::PageDown); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to(pos); break;
    case SB_TOP: to(0); break;
    // The count lies past the last possible position and is clamped: 30 rows with 10 to a page end
    // at top 20.
    case SB_BOTTOM: to(horizontal ? Columns(list, *d).count : d->Count()); break;
    default: break;
  }
  return 0;
}

LRESULT OnKeyDown(HWND list, WPARAM key) {
  {
    // The parent hears of the key first, even in an empty list; its handler may change the rows,
    // so they are read only afterwards.
    NMLVKEYDOWN note{};
    note.wVKey = static_cast<WORD>(key);
    NotifyParent(list, LVN_KEYDOWN, &note.hdr);
  }
  ListData* d = ListDataOf(list);
  if (d == nullptr || d->Count() == 0) return 0;
  const int focus = FocusedItem(*d);
  const int page = RowsPerPage(list, *d);
  int next = focus;
  switch (key) {
    case VK_UP: next = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: next = focus < 0 ? 0 : focus + 1; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = d->Count() - 1; break;
    // A page moves to the last row of the page shown, then a page on.
    case VK_PRIOR: next = focus < 0 ? 0 : (focus == d->top ? focus - page + 1 : d->top); break;
    case VK_NEXT: {
      // With top 0 and 10 rows to a page, focus on 3 goes to 9, and from 9 to 18, so one row of
      // the old page stays in view.
      const int bottom = d->top + page - 1;
      next = focus < 0 ? 0 : (focus == bottom ? focus + page - 1 : bottom);
      break;
    }
    // In report view Left and Right scroll the columns.
    case VK_LEFT: ScrollToX(list, d->left - kColumnLine); return 0;
    case VK_RIGHT: ScrollToX(list, d->left + kColumnLine); return 0;
    case VK_SPACE: {
      if (focus < 0) return 0;
      // Plain Space only selects, and Ctrl+Space toggles. In a single-selection list Ctrl is
      // ignored, and SetItemState clears the other row.
      const bool toggle = KeyHeld(VK_CONTROL) && !SingleSelection(list);
      const bool selected = (d->items[static_cast<size_t>(focus)].state & LVIS_SELECTED) != 0;
      if (toggle) {
        SetItemState(list, focus, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      } else {
        SetItemState(list, focus, LVIS_SELECTED, LVIS_SELECTED);
      }
      if ((d = ListDataOf(list)) != nullptr) d->mark = focus;
      return 0;
    }
    default: return 0;
  }
  // The early return for an empty list guarantees an upper bound of at least 0, which std::clamp
  // needs.
  next = std::clamp(next, 0, d->Count() - 1);
  const bool single = SingleSelection(list);
  const bool shift = KeyHeld(VK_SHIFT) && !single, control = KeyHeld(VK_CONTROL) && !single;
  if (shift) {
    // Without a valid mark the range starts at the row the focus is leaving, or at the target when
    // no row had the focus.
    const int anchor = d->Valid(d->mark) ? d->mark : (focus >= 0 ? focus : next);
    SelectRange(list, anchor, next, control);
    if ((d = ListDataOf(list)) != nullptr) d->mark = anchor;
  } else if (!control) {
    SelectOnly(list, next);
    if ((d = ListDataOf(list)) != nullptr) d->mark = next;
  }
  // With Ctrl alone neither branch above has run, so the selection and the mark stay and only the
  // focus moves.
  Focus(list, next);
  return 0;
}

}  // namespace qs::controls
