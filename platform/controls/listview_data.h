// What a list view keeps per window, shared by its files: the window
// procedure (listview.cpp), the items and their states (listview_items.cpp),
// the columns (listview_columns.cpp), the view with its layout and picture
// (listview_view.cpp), and what the pointer and keys do (listview_input.cpp).
#pragma once

#include <platform/controls/listctrl.h>
#include <platform/ui/parts.h>

#include <platform/controls/scroll_bar_part.h>
#include "platform/ui/builtin_class.h"

#include <set>
#include <vector>

namespace qs::controls {

struct ListItem {
  std::vector<CString> texts;  // by sub-item (column) index
  UINT state = 0;
  LPARAM param = 0;
};

struct ListColumn {
  int fmt = LVCFMT_LEFT;
  int subItem = 0;
};

// What the left button is doing since it went down.
enum class ListGesture { None, Click, Scroll, Thumb };

struct ListData : ui::ControlData {
  HWND header = nullptr;
  std::vector<ListColumn> columns;  // widths and texts are the header's
  std::vector<ListItem> items;
  DWORD exStyle = 0;
  HFONT font = nullptr;
  int top = 0;    // the first row shown
  int left = 0;   // how far the columns are scrolled to the left, in pixels
  int mark = -1;  // the selection mark: where Shift ranges start
  bool focused = false;
  // The items holding LVIS_SELECTED, and the one holding LVIS_FOCUSED (-1:
  // none), kept with the states (StoreState) so that selecting costs what it
  // changes, not what the list holds.
  std::set<int> selected;
  int focus = -1;

  // The layout, from Layout().
  int headerHeight = 0;
  int rowHeight = 1;
  bool scrollBar = false;   // upright, at the right
  bool hScrollBar = false;  // lying, at the bottom

  ListGesture gesture = ListGesture::None;
  ScrollPart scrollPart = ScrollPart::None;  // held, while over it
  ScrollPart scrollHeld = ScrollPart::None;  // held
  bool heldHorizontal = false;               // on the lying bar
  int thumbGrab = 0;                         // pointer's offset into the thumb
  int clickItem = -1;
  int clickSubItem = 0;
  POINT clickPoint{0, 0};
  UINT clickKeys = 0;

  int Count() const { return static_cast<int>(items.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }
};

ListData* ListDataOf(HWND list);

// Space between a cell's edges and its text, as in the header's titles.
constexpr int kTextMargin = 6;

// --- Items (listview_items.cpp); the messages' handlers, with their results ---
LRESULT InsertItem(HWND list, const LVITEMW* item);
LRESULT DeleteItem(HWND list, int item);
LRESULT DeleteAllItems(HWND list);
LRESULT GetItem(HWND list, LVITEMW* item);
LRESULT SetItem(HWND list, const LVITEMW* item);
LRESULT GetItemText(HWND list, int item, LVITEMW* text);
LRESULT SetItemText(HWND list, int item, const LVITEMW* text);
// After `start` (-1: from the first) in list order, or up and down from it
// with LVNI_ABOVE/LVNI_BELOW; in report view nothing lies beside an item.
LRESULT GetNextItem(HWND list, int start, UINT flags);
// Sets the states under mask on one item (or all, -1) as LVM_SETITEMSTATE
// does, keeping one focused item and, with LVS_SINGLESEL, one selected;
// sends LVN_ITEMCHANGED for each item that changed, in item order. Only the
// items that can change are visited: the item, the one focused before and,
// selecting in a single-selection list, the ones selected before.
BOOL SetItemState(HWND list, int item, UINT state, UINT mask);
// The first item holding LVIS_SELECTED from `from` on; -1 when none.
int NextSelected(const ListData& d, int from);
int FocusedItem(const ListData& d);
// An item's text of a sub-item; empty where it has none.
const CString& TextOf(const ListItem& item, int subItem);
int ColumnCount(const ListData& d);

// --- Columns (listview_columns.cpp) ---
LRESULT InsertColumn(HWND list, int column, const LVCOLUMNW* in);
LRESULT DeleteColumn(HWND list, int column);
LRESULT GetColumn(HWND list, int column, LVCOLUMNW* out);
LRESULT SetColumn(HWND list, int column, const LVCOLUMNW* in);
// LVSCW_AUTOSIZE fits the texts, LVSCW_AUTOSIZE_USEHEADER the title too
// (the last column also fills the list's width).
LRESULT SetColumnWidth(HWND list, int column, int width);
LRESULT SetExtendedStyle(HWND list, DWORD mask, DWORD style);
// Column widths, left to right, from the header.
std::vector<int> ColumnWidths(const ListData& d);

// --- View (listview_view.cpp) ---
// Places the header and decides the row height and the scroll bar.
void Layout(HWND list);
RECT RowsArea(HWND list, const ListData& d);
// The bars, upright and lying; empty when not shown.
RECT ScrollBarArea(HWND list, const ListData& d);
RECT HScrollBarArea(HWND list, const ListData& d);
ScrollLines Lines(HWND list, const ListData& d);
ScrollLines Columns(HWND list, const ListData& d);  // in pixels
// The bar's parts as they stand now.
ScrollGeometry BarGeometry(HWND list, const ListData& d, bool horizontal);
int RowsPerPage(HWND list, const ListData& d);
// Scrolls so the first row shown is `top` (clamped); TRUE when it moved.
bool ScrollTo(HWND list, int top);
// Scrolls the columns so that `left` pixels are out of view to the left (clamped).
bool ScrollToX(HWND list, int left);
bool EnsureVisible(HWND list, int item, bool partial);
BOOL ItemRect(HWND list, const ListData& d, int item, int code, RECT* out);
BOOL SubItemRect(HWND list, const ListData& d, int item, int subItem, int code, RECT* out);
// LVM_HITTEST and LVM_SUBITEMHITTEST; returns the item or -1.
int HitTest(HWND list, const ListData& d, LVHITTESTINFO& info, bool subItems);
void InvalidateItem(HWND list, int item);
void Paint(HWND list);
// The rows as named parts (WM_QS_GETPARTS): each named by its first
// column's text, where a click selects it.
void AddRowParts(HWND list, const ListData& d, QsPartQuery& query);

// --- Input (listview_input.cpp) ---
LRESULT OnButtonDown(HWND list, WPARAM keys, POINT p, bool doubleClick);
LRESULT OnMouseMove(HWND list, POINT p);
LRESULT OnButtonUp(HWND list, POINT p);
LRESULT OnScrollTimer(HWND list);
LRESULT OnKeyDown(HWND list, WPARAM key);
LRESULT OnScroll(HWND list, bool horizontal, int code, int pos);
constexpr UINT_PTR kScrollTimer = 1;
// How far an arrow of the lying bar (or Left and Right) scrolls the columns, in pixels.
constexpr int kColumnLine = 8;

}  // namespace qs::controls
