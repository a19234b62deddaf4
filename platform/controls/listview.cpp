// "SysListView32": the window procedure, its header child, focus.
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>
#include <platform/ui/scroll.h>

#include "platform/controls/control_kit.h"
#include "platform/controls/listview_data.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>

namespace qs::controls {

// The list's state hangs on its window. Null before WM_NCCREATE has stored it and once it is gone,
// which is how code that has called out to a parent finds out whether the list still exists.
ListData* ListDataOf(HWND list) { return ui::ControlDataAs<ListData>(list); }

namespace {

DWORD Style(HWND list) { return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)); }

// Creates the header child with styles derived from the list's own: buttons unless
// LVS_NOSORTHEADER is set, visible unless LVS_NOCOLUMNHEADER is set. A hidden header still exists,
// because it holds the columns' widths and titles.
LRESULT OnCreate(HWND list) {
  ListData* d = ListDataOf(list);
  const DWORD style = Style(list);
  DWORD headerStyle = WS_CHILD | HDS_HORZ | HDS_FULLDRAG;
  if ((style & LVS_NOSORTHEADER) == 0) headerStyle |= HDS_BUTTONS;
  if ((style & LVS_NOCOLUMNHEADER) == 0) headerStyle |= WS_VISIBLE;
  // Created with no size; the Layout call below gives it its place.
  d->header = CreateWindowExW(0, WC_HEADERW, u"", headerStyle, 0, 0, 0, 0, list, nullptr,
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(list, GWLP_HINSTANCE)), nullptr);
  // -1 from WM_CREATE makes the creation of the list itself fail, so a list that was created has
  // had a header.
  if (d->header == nullptr) return -1;
  Layout(list);
  return 0;
}

// Carries a later change of the two header styles over to the header, by the same rules as
// OnCreate, then lays out again because showing or hiding the header changes the room for the
// rows.
void OnStyleChanged(HWND list, const STYLESTRUCT* change) {
  ListData* d = ListDataOf(list);
  if (change == nullptr || d->header == nullptr) return;
  LONG headerStyle = GetWindowLongW(d->header, GWL_STYLE);
  headerStyle = (change->styleNew & LVS_NOSORTHEADER) != 0 ? (headerStyle & ~HDS_BUTTONS) : (headerStyle | HDS_BUTTONS);
  SetWindowLongW(d->header, GWL_STYLE, headerStyle);
  // SW_SHOWNA shows the header without activating it.
  ShowWindow(d->header, (change->styleNew & LVS_NOCOLUMNHEADER) != 0 ? SW_HIDE : SW_SHOWNA);
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
}

// What the header says goes to the list's parent as well; a click on a
// title is a column click of the list.
LRESULT OnHeaderNotify(HWND list, WPARAM wParam, NMHDR* note) {
  ListData* d = ListDataOf(list);
  // Notifications from any window other than the list's own header are ignored.
  if (note == nullptr || note->hwndFrom != d->header) return 0;
  const auto* header = reinterpret_cast<const NMHEADERW*>(note);
  HWND parent = GetParent(list);
  // The parent hears the header first, and its answer goes back to the header at the end. This is
  // how a parent refuses HDN_ITEMCHANGING for a column of the list.
  const LRESULT answer = parent != nullptr ? SendMessageW(parent, WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(note)) : 0;
  // The parent may have destroyed the list while it handled the message, so the data is looked up
  // again before anything is touched.
  if ((d = ListDataOf(list)) == nullptr) return answer;
  switch (note->code) {
    case HDN_ITEMCHANGEDW:
      // Wider or narrower columns may bring or take the lying bar.
      Layout(list);
      InvalidateRect(list, nullptr, TRUE);
      break;
    // Setting the width makes the header send its change notifications, so this function is
    // entered again before it returns and lays out in that inner call.
    case HDN_DIVIDERDBLCLICKW: SetColumnWidth(list, header->iItem, LVSCW_AUTOSIZE); break;
    case HDN_ITEMCLICKW:
      if ((Style(list) & LVS_NOSORTHEADER) == 0) {
        NMLISTVIEW click{};
        // No row is involved, so the item is -1; the column clicked goes in the sub-item field.
        click.iItem = -1;
        click.iSubItem = header->iItem;
        NotifyParent(list, LVN_COLUMNCLICK, &click.hdr);
      }
      break;
    default: break;
  }
  return answer;
}

// The flag is stored before the repaint is asked for and the parent is told. The notification
// comes last: the parent may do anything in it, and the data is not used afterwards.
void OnFocus(HWND list, bool gained) {
  ListData* d = ListDataOf(list);
  d->focused = gained;
  InvalidateRect(list, nullptr, TRUE);
  NMHDR note{};
  NotifyParent(list, gained ? NM_SETFOCUS : NM_KILLFOCUS, &note);
}

LRESULT CALLBACK ListViewProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetControlData(list, std::make_unique<ListData>());
    // A border is drawn as the sunken client edge.
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    if ((style & WS_BORDER) != 0) {
      SetWindowLongW(list, GWL_STYLE, style & ~WS_BORDER);
      SetWindowLongW(list, GWL_EXSTYLE, GetWindowLongW(list, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    }
  }
  ListData* d = ListDataOf(list);
  if (d == nullptr) return DefWindowProcW(list, message, wParam, lParam);
  const int item = static_cast<int>(wParam);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE: return OnCreate(list);
    case LVM_GETITEMCOUNT: return d->Count();
    case LVM_INSERTITEMW: return InsertItem(list, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(list, item);
    case LVM_DELETEALLITEMS: return DeleteAllItems(list);
    case LVM_GETITEMW: return GetItem(list, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: return SetItem(list, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: return GetItemText(list, item, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: return SetItemText(list, item, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      return in != nullptr ? SetItemState(list, item, in->state, in->stateMask) : FALSE;
    }
    case LVM_GETITEMSTATE:
      return d->Valid(item) ? d->items[static_cast<size_t>(item)].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETNEXTITEM: return GetNextItem(list, item, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT: return static_cast<LRESULT>(d->selected.size());
    case LVM_GETSELECTIONMARK: return d->mark;
    case LVM_SETSELECTIONMARK: {
      const int old = d->mark;
      d->mark = d->Valid(static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case LVM_INSERTCOLUMNW: return InsertColumn(list, item, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(list, item);
    case LVM_GETCOLUMNW: return GetColumn(list, item, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: return SetColumn(list, item, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH: {
      const std::vector<int> widths = ColumnWidths(*d);
      return item >= 0 && item < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(item)] : 0;
    }
    case LVM_SETCOLUMNWIDTH:
      return SetColumnWidth(list, item, static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(d->header);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SetExtendedStyle(list, static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d->exStyle;
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      return r != nullptr ? ItemRect(list, *d, item, r->left, r) : FALSE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      return r != nullptr ? SubItemRect(list, *d, item, r->top, r->left, r) : FALSE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      return info != nullptr ? HitTest(list, *d, *info, message == LVM_SUBITEMHITTEST) : -1;
    }
    case WM_QS_GETPARTS:
      if (lParam == 0) return FALSE;
      AddRowParts(list, *d, *reinterpret_cast<QsPartQuery*>(lParam));
      return TRUE;
    case LVM_ENSUREVISIBLE: return EnsureVisible(list, item, lParam != 0) ? TRUE : FALSE;
    case LVM_GETTOPINDEX: return d->top;
    case LVM_GETCOUNTPERPAGE: return RowsPerPage(list, *d);
    case LVM_SCROLL: {
      const int dy = static_cast<int>(lParam);
      ScrollToX(list, d->left + static_cast<int>(wParam));
      ScrollTo(list, d->top + dy / std::max(d->rowHeight, 1));
      return TRUE;
    }
    case WM_NOTIFY: return OnHeaderNotify(list, wParam, reinterpret_cast<NMHDR*>(lParam));
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      SendMessageW(d->header, WM_SETFONT, wParam, lParam);
      Layout(list);
      if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) InvalidateRect(list, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case WM_SIZE: Layout(list); return 0;
    case WM_STYLECHANGED:
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) OnStyleChanged(list, reinterpret_cast<const STYLESTRUCT*>(lParam));
      return 0;
    case WM_ENABLE: InvalidateRect(list, nullptr, TRUE); return 0;
    case WM_SETFOCUS: OnFocus(list, true); return 0;
    case WM_KILLFOCUS: OnFocus(list, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: return OnButtonDown(list, wParam, p, false);
    case WM_LBUTTONDBLCLK: return OnButtonDown(list, wParam, p, true);
    case WM_MOUSEMOVE: return OnMouseMove(list, p);
    case WM_LBUTTONUP: return OnButtonUp(list, p);
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != list && d->gesture != ListGesture::None) {
        KillTimer(list, kScrollTimer);
        d->gesture = ListGesture::None;
        d->scrollPart = d->scrollHeld = ScrollPart::None;
        InvalidateRect(list, nullptr, TRUE);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kScrollTimer) return OnScrollTimer(list);
      return 0;
    case WM_KEYDOWN: return OnKeyDown(list, wParam);
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(list, message == WM_HSCROLL, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
    case WM_MOUSEWHEEL: {
      const int notches = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(wParam))) / WHEEL_DELTA;
      ScrollTo(list, d->top - 3 * notches);
      return 0;
    }
    case WM_PAINT: Paint(list); return 0;
    default: return DefWindowProcW(list, message, wParam, lParam);
  }
}

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK. A system colour plus one is how a
// window class names a background colour in place of a brush.
const ui::BuiltInClass kListViewClass{WC_LISTVIEWW, ListViewProc, CS_DBLCLKS, COLOR_WINDOW + 1};

}  // namespace
}  // namespace qs::controls
