// "SysHeader32": column titles in a row, with dividers a user drags.
#include <platform/controls/headerctrl.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/parts.h>

#include "platform/controls/control_font.h"
#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <vector>

namespace qs::controls {
namespace {

// How far either side of a divider the pointer grips it.
constexpr int kGrip = 4;
// Space between an item's edges and its text.
constexpr int kTextMargin = 6;
// Above and below the text.
constexpr int kTextPadding = 3;

// Holds no position: an item's left is the sum of the widths before it. Apply is where caller
// values come in, and it keeps the width at 0 or more, so the sums never run backwards.
struct HeaderItem {
  int width = 0;
  CString text;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
};

// At most one gesture runs at a time, and the mouse is captured while it does. Track drags a
// divider; Press holds an item down and needs HDS_BUTTONS.
enum class Gesture { None, Track, Press };

// The state of one header window, made at WM_NCCREATE. The fields after the gesture mean something
// only while it is not None.
struct HeaderData : ui::ControlData {
  std::vector<HeaderItem> items;
  HFONT font = nullptr;
  Gesture gesture = Gesture::None;
  int item = -1;         // the item tracked or pressed
  int startX = 0;        // where the track began
  int startWidth = 0;    // the width it began with
  bool pressedIn = false;  // the pointer is over the pressed item
};

// Null when the window has no state. Code that has notified the parent fetches this again before
// using it, because the parent may have destroyed the window or changed the items meanwhile.
HeaderData* Data(HWND h) { return ui::ControlDataAs<HeaderData>(h); }

// A font 13 high gives 13 + 2 * 3 + 1 = 20.
int Height(const HeaderData& d) { return FontHeight(d.font) + 2 * kTextPadding + 1; }

// Adds up the widths before the item, so the index must be valid. With widths 50, 30 and 20, item
// 2 runs from 80 to 100.
RECT ItemRect(HWND h, const HeaderData& d, int index) {
  RECT client;
  GetClientRect(h, &client);
  int left = 0;
  for (int i = 0; i < index; ++i) left += d.items[static_cast<size_t>(i)].width;
  return RECT{left, 0, left + d.items[static_cast<size_t>(index)].width, client.bottom};
}

// What lies under a point of the client area. Items that share a divider
// (those of width 0 after it) are reached through HHT_ONDIVOPEN on its right.
void HitTest(HWND h, const HeaderData& d, HDHITTESTINFO& info) {
  // Points outside set one flag for each side passed, so a point above and to the left has two,
  // and no item is looked for.
  RECT client;
  GetClientRect(h, &client);
  info.flags = 0;
  info.iItem = -1;
  const POINT p = info.pt;
  if (p.y < 0) info.flags |= HHT_ABOVE;
  if (p.y >= client.bottom) info.flags |= HHT_BELOW;
  if (p.x < 0) info.flags |= HHT_TOLEFT;
  if (p.x >= client.right) info.flags |= HHT_TORIGHT;
  if (info.flags != 0) return;

  const int n = static_cast<int>(d.items.size());
  int left = 0;
  // Dividers are tried before item bodies, since their grips lie over the items. The first match
  // wins, so where narrow items make grips overlap the divider further left gets the point. With
  // widths 50, 0 and 30, x from 46 to 49 grips item 0 and x from 50 to 53 opens item 1.
  for (int i = 0; i < n;) {
    // The run of items i..last ending at one divider: item i, then those of width 0.
    const int edge = left + d.items[static_cast<size_t>(i)].width;
    int last = i;
    while (last + 1 < n && d.items[static_cast<size_t>(last + 1)].width == 0) ++last;
    // False only for a run at the very start of the row whose first item has width 0: later zero
    // widths are taken into the run before them. Such a run has its edge at 0 and is opened
    // through its first item.
    const bool owned = d.items[static_cast<size_t>(i)].width > 0;
    if (p.x >= edge - kGrip && p.x < edge && owned) {
      info.flags = HHT_ONDIVIDER;
      info.iItem = i;
      return;
    }
    if (p.x >= edge && p.x < edge + kGrip) {
      if (last > i || !owned) {
        info.flags = HHT_ONDIVOPEN;
        info.iItem = owned ? i + 1 : i;
        return;
      }
      info.flags = HHT_ONDIVIDER;
      info.iItem = i;
      return;
    }
    left = edge;
    i = last + 1;
  }
  // No grip was hit, so the item whose span holds the point is taken. An item of width 0 has an
  // empty span and cannot match; a point past the last item ends as HHT_NOWHERE.
  left = 0;
  for (int i = 0; i < n; ++i) {
    const int right = left + d.items[static_cast<size_t>(i)].width;
    if (p.x >= left && p.x < right) {
      info.flags = HHT_ONHEADER;
      info.iItem = i;
      return;
    }
    left = right;
  }
  info.flags = HHT_NOWHERE;
}

// Returns the parent's answer; callers that ask permission read anything but 0 as a refusal. The
// item passed along lives on the caller's stack, so it is good only during the call.
LRESULT Notify(HWND h, UINT code, int item, HDITEMW* pitem, int button = 0) {
  NMHEADERW note{};
  note.iItem = item;
  note.iButton = button;
  note.pitem = pitem;
  return NotifyParent(h, code, &note.hdr);
}

// The item as an HDITEMW of the fields asked for.
void Fill(const HeaderItem& item, HDITEMW& out) {
  if ((out.mask & HDI_WIDTH) != 0) out.cxy = item.width;
  if ((out.mask & HDI_FORMAT) != 0) out.fmt = item.fmt;
  if ((out.mask & HDI_LPARAM) != 0) out.lParam = item.param;
  if ((out.mask & HDI_TEXT) != 0) CopyText(item.text.Str(), out.pszText, out.cchTextMax);
}

// Takes only the fields the mask names and leaves the rest, so a new item keeps its defaults. A
// negative width becomes 0 and a null text becomes an empty one.
void Apply(const HDITEMW& in, HeaderItem& item) {
  if ((in.mask & HDI_WIDTH) != 0) item.width = std::max(in.cxy, 0);
  if ((in.mask & HDI_FORMAT) != 0) item.fmt = in.fmt;
  if ((in.mask & HDI_LPARAM) != 0) item.param = in.lParam;
  if ((in.mask & HDI_TEXT) != 0) item.text = in.pszText != nullptr ? CString(in.pszText) : CString();
}

// Changes an item as HDM_SETITEMW does: the parent may refuse, and hears of it.
BOOL SetItem(HWND h, int index, const HDITEMW& change) {
  HeaderData* d = Data(h);
  if (d == nullptr || index < 0 || index >= static_cast<int>(d->items.size())) return FALSE;
  HDITEMW asked = change;
  // The parent gets a copy. What it writes there has no effect, since the original change is what
  // is applied below.
  if (Notify(h, HDN_ITEMCHANGINGW, index, &asked) != 0) return FALSE;
  // The parent may have deleted items or the window while it was asked, so both the state and the
  // index are checked again.
  if ((d = Data(h)) == nullptr || index >= static_cast<int>(d->items.size())) return FALSE;
  Apply(change, d->items[static_cast<size_t>(index)]);
  InvalidateRect(h, nullptr, TRUE);
  HDITEMW done = change;
  Notify(h, HDN_ITEMCHANGEDW, index, &done);
  return TRUE;
}

// Goes through SetItem, so a drag asks and tells the parent just as HDM_SETITEMW does.
void SetWidth(HWND h, int index, int width) {
  HDITEMW change{};
  change.mask = HDI_WIDTH;
  change.cxy = width;
  SetItem(h, index, change);
}

// Answers 0 when the window's state is gone or the index no longer fits, so it can be called after
// a notification without checking first.
int CurrentWidth(HWND h, int index) {
  HeaderData* d = Data(h);
  if (d == nullptr || index < 0 || index >= static_cast<int>(d->items.size())) return 0;
  return d->items[static_cast<size_t>(index)].width;
}

// Called both when the button is released and when the capture is lost; the test on the gesture
// makes the second call do nothing.
void EndTrack(HWND h) {
  HeaderData* d = Data(h);
  if (d == nullptr || d->gesture != Gesture::Track) return;
  // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once and so comes back here.
  // With the gesture still set, the parent would hear of the end twice.
  d->gesture = Gesture::None;
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = CurrentWidth(h, d->item);
  // Copied while the state is known to exist, because releasing the capture runs other handlers
  // before the notification.
  const int index = d->item;
  if (GetCapture() == h) ReleaseCapture();
  Notify(h, HDN_ENDTRACKW, index, &item);
}

void OnButtonDown(HWND h, POINT p, bool doubleClick) {
  HeaderData* d = Data(h);
  HDHITTESTINFO hit{};
  hit.pt = p;
  HitTest(h, *d, hit);
  if ((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0) {
    // A double click on a divider is only reported and starts no track. On an item it goes on
    // below as an ordinary press.
    if (doubleClick) {
      Notify(h, HDN_DIVIDERDBLCLICKW, hit.iItem, nullptr);
      return;
    }
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = CurrentWidth(h, hit.iItem);
    // The parent can refuse the drag here, before any state or the capture has changed.
    if (Notify(h, HDN_BEGINTRACKW, hit.iItem, &item) != 0) return;
    if ((d = Data(h)) == nullptr) return;
    d->gesture = Gesture::Track;
    d->item = hit.iItem;
    d->startX = p.x;
    // Read again after the notification, in which the parent may have changed the width.
    d->startWidth = CurrentWidth(h, hit.iItem);
    SetCapture(h);
    return;
  }
  if ((hit.flags & HHT_ONHEADER) != 0 && (GetWindowLongW(h, GWL_STYLE) & HDS_BUTTONS) != 0) {
    d->gesture = Gesture::Press;
    d->item = hit.iItem;
    d->pressedIn = true;
    SetCapture(h);
    InvalidateRect(h, nullptr, TRUE);
  }
}

void OnMouseMove(HWND h, POINT p) {
  HeaderData* d = Data(h);
  if (d->gesture == Gesture::Track) {
    // Counted from where the drag began, not from the last move, so the divider meets the pointer
    // again after being stopped at 0. Starting at x 100 with width 50, the pointer at 30 gives
    // -20, held at 0, and at 120 gives 70.
    const int width = std::max(0, d->startWidth + (p.x - d->startX));
    if (width == CurrentWidth(h, d->item)) return;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    // A refusal skips this width only; the track goes on and the next move asks again.
    if (Notify(h, HDN_TRACKW, d->item, &item) != 0) return;
    if ((d = Data(h)) == nullptr || d->gesture != Gesture::Track) return;
    SetWidth(h, d->item, width);
  } else if (d->gesture == Gesture::Press) {
    RECT r = ItemRect(h, *d, d->item);
    const bool in = PtInRect(&r, p) != FALSE;
    // Repaints only when the pointer crosses the item's border. Leaving lifts the item but keeps
    // the press, so coming back pushes it down again.
    if (in != d->pressedIn) {
      d->pressedIn = in;
      InvalidateRect(h, nullptr, TRUE);
    }
  }
}

void OnButtonUp(HWND h, POINT p) {
  HeaderData* d = Data(h);
  if (d->gesture == Gesture::Track) {
    // Applies the release point first, so the width reported at the end includes the last bit of
    // movement.
    OnMouseMove(h, p);
    EndTrack(h);
  } else if (d->gesture == Gesture::Press) {
    // Both are copied and the gesture cleared before the capture goes, because WM_CAPTURECHANGED
    // comes in during ReleaseCapture. An item released with the pointer off it sends no click.
    const int item = d->item;
    const bool in = d->pressedIn;
    d->gesture = Gesture::None;
    if (GetCapture() == h) ReleaseCapture();
    InvalidateRect(h, nullptr, TRUE);
    if (in) Notify(h, HDN_ITEMCLICKW, item, nullptr);
  }
}

// Draws what the window shows; the font goes back before the context does.
void Draw(HWND h, HDC dc) {
  HeaderData* d = Data(h);
  RECT client;
  GetClientRect(h, &client);
  SelectedFont font(dc, d->font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  int left = 0;
  for (size_t i = 0; i < d->items.size(); ++i) {
    const HeaderItem& item = d->items[i];
    // Hidden items take no room, so left stays where it is.
    if (item.width <= 0) continue;
    RECT r{left, 0, left + item.width, client.bottom};
    left = r.right;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const bool pressed = d->gesture == Gesture::Press && d->pressedIn && d->item == static_cast<int>(i);
    RECT edge = r;
    if (pressed) {
      FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    RECT text{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
    // The text moves a pixel down and right with the flat frame, which makes the item look pushed
    // in.
    if (pressed) OffsetRect(&text, 1, 1);
    UINT align = DT_LEFT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) align = DT_RIGHT;
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) align = DT_CENTER;
    // The margins take 6 on each side, so an item 12 wide or less shows no text.
    if (text.right > text.left) {
      DrawTextW(dc, item.text.GetString(), item.text.GetLength(), &text,
                align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  // Beyond the last item the bar goes on, empty.
  if (left < client.right) {
    RECT rest{left, 0, client.right, client.bottom};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
  }
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  Draw(h, dc);
  EndPaint(h, &ps);
}

// An index past the end appends: with 3 items, 10 becomes 3, and that is what is returned. A
// negative index or a null item gives -1.
LRESULT InsertItem(HWND h, int index, const HDITEMW* in) {
  HeaderData* d = Data(h);
  if (in == nullptr || index < 0) return -1;
  HeaderItem item;
  Apply(*in, item);
  index = std::min(index, static_cast<int>(d->items.size()));
  d->items.insert(d->items.begin() + index, item);
  InvalidateRect(h, nullptr, TRUE);
  return index;
}

// Moves nothing itself. It fills in where the header should go and cuts that strip off the
// caller's rectangle. A rectangle from 0 to 100 down with a height of 20 places the header at 0
// and leaves 20 to 100.
LRESULT Layout(HWND h, HDLAYOUT* layout) {
  HeaderData* d = Data(h);
  if (layout == nullptr || layout->prc == nullptr || layout->pwpos == nullptr) return FALSE;
  RECT& r = *layout->prc;
  const int height = (GetWindowLongW(h, GWL_STYLE) & HDS_HIDDEN) != 0 ? 0 : Height(*d);
  *layout->pwpos = WINDOWPOS{h, nullptr, r.left, r.top, r.right - r.left, height, SWP_NOZORDER | SWP_NOACTIVATE};
  // Has to follow the filling of pwpos, which takes the old top as the header's y. A hidden header
  // has height 0 and leaves the rectangle whole.
  r.top += height;
  return TRUE;
}

LRESULT CALLBACK HeaderProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  // Made on this message so that the state is there for those that follow. Messages that find no
  // state go to the default handling.
  if (message == WM_NCCREATE) SetControlData(h, std::make_unique<HeaderData>());
  HeaderData* d = Data(h);
  if (d == nullptr) return DefWindowProcW(h, message, wParam, lParam);
  // Worked out for every message but meaningful only for the mouse ones, whose lParam holds a
  // point.
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const int count = static_cast<int>(d->items.size());
  // The cast turns an index passed as -1 back into a negative number, so it is refused along with
  // those past the end.
  const auto valid = [&](WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count; };
  switch (message) {
    case HDM_GETITEMCOUNT: return count;
    case HDM_INSERTITEMW: return InsertItem(h, static_cast<int>(wParam), reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
      if (!valid(wParam)) return FALSE;
      d->items.erase(d->items.begin() + static_cast<int>(wParam));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMW:
      if (!valid(wParam) || lParam == 0) return FALSE;
      Fill(d->items[wParam], *reinterpret_cast<HDITEMW*>(lParam));
      return TRUE;
    case HDM_SETITEMW:
      if (!valid(wParam) || lParam == 0) return FALSE;
      return SetItem(h, static_cast<int>(wParam), *reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_GETITEMRECT:
      if (!valid(wParam) || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(h, *d, static_cast<int>(wParam));
      return TRUE;
    case WM_QS_GETPARTS: {
      auto* query = reinterpret_cast<QsPartQuery*>(lParam);
      if (query == nullptr) return FALSE;
      RECT client;
      GetClientRect(h, &client);
      for (int i = 0; i < count; ++i) {
        if (query->Wants(QS_PART_COLUMN, i)) query->Add(QS_PART_COLUMN, d->items[static_cast<size_t>(i)].text, i, ItemRect(h, *d, i), client);
      }
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      HitTest(h, *d, *info);
      // The item is -1 when the point is on none; the flags tell why.
      return info->iItem;
    }
    case HDM_LAYOUT: return Layout(h, reinterpret_cast<HDLAYOUT*>(lParam));
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case WM_LBUTTONDOWN: OnButtonDown(h, p, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(h, p, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(h, p); return 0;
    case WM_LBUTTONUP: OnButtonUp(h, p); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture in mid gesture. A track ends with its usual notification
      // and keeps the width reached; a press is dropped without a click.
      if (reinterpret_cast<HWND>(lParam) != h) {
        if (d->gesture == Gesture::Track) EndTrack(h);
        if (d->gesture == Gesture::Press) {
          d->gesture = Gesture::None;
          InvalidateRect(h, nullptr, TRUE);
        }
      }
      return 0;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, message, wParam, lParam);
  }
}

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and so could not report double
// clicks on dividers.
const ui::BuiltInClass kHeaderClass{WC_HEADERW, HeaderProc, CS_DBLCLKS, COLOR_BTNFACE + 1};

}  // namespace
}  // namespace qs::controls
