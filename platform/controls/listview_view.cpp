// The list view's view: where the header, the rows and the scroll bars go,
// which row a point hits, and the picture in the classic look.
#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/paint.h>

#include "platform/controls/control_font.h"
#include "platform/controls/listview_data.h"

#include <algorithm>

namespace qs::controls {
namespace {

DWORD Style(HWND list) { return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)); }

RECT Client(HWND list) {
  RECT r;
  GetClientRect(list, &r);
  return r;
}

// Rows above d.top get a y smaller than headerHeight, possibly a negative one; nothing is clipped
// here. With headerHeight 20, rowHeight 16 and top 5, item 7 starts at 20 + 2 * 16 = 52 and item 4
// at 4, behind the header.
int RowTop(const ListData& d, int item) { return d.headerHeight + (item - d.top) * d.rowHeight; }

bool FullRow(const ListData& d) { return (d.exStyle & LVS_EX_FULLROWSELECT) != 0; }

int TotalWidth(const std::vector<int>& widths) {
  int total = 0;
  for (int w : widths) total += w;
  return total;
}

// Where a column starts and ends on the client area, scrolled as it is; a
// list without columns has one as wide as its rows.
RECT ColumnSpan(HWND list, const ListData& d, const std::vector<int>& widths, int column, int top) {
  if (widths.empty()) return RECT{-d.left, top, RowsArea(list, d).right - d.left, top + d.rowHeight};
  int left = -d.left;
  for (int i = 0; i < column; ++i) left += widths[static_cast<size_t>(i)];
  return RECT{left, top, left + widths[static_cast<size_t>(column)], top + d.rowHeight};
}

// With columns a row ends where the last column does, short of the client's edge or past it;
// without columns it spans the visible width.
RECT RowSpan(HWND list, const ListData& d, const std::vector<int>& widths, int top) {
  const int right = widths.empty() ? RowsArea(list, d).right : TotalWidth(widths);
  return RECT{-d.left, top, right - d.left, top + d.rowHeight};
}

// The first column's label: its text and the margins, within the column.
RECT LabelRect(HWND list, const ListData& d, int item) {
  // The label is as wide as its text but stops at the column's edge, so a long text in a narrow
  // column gets the column's width. An item without texts still gets both margins.
  RECT r = ColumnSpan(list, d, ColumnWidths(d), 0, RowTop(d, item));
  const ListItem& it = d.items[static_cast<size_t>(item)];
  const int wanted = TextWidth(d.font, it.texts.empty() ? CString() : it.texts[0]) + 2 * kTextMargin;
  r.right = std::min(r.right, r.left + wanted);
  return r;
}

// Where the item shows its selection and its focus rectangle.
RECT SelectionRect(HWND list, const ListData& d, int item) {
  if (!FullRow(d)) return LabelRect(list, d, item);
  return RowSpan(list, d, ColumnWidths(d), RowTop(d, item));
}

}  // namespace

// The other functions measure from what this sets: rowHeight, headerHeight, the two bar flags and
// the clamped left and top. The order matters, since RowsArea reads the header height and the
// flags, and the scroll limits need the final area. The rows are not invalidated here; ScrollToX
// does that itself after the call.
void Layout(HWND list) {
  ListData* d = ListDataOf(list);
  if (d == nullptr) return;
  // At least 1, because the passes below divide by it.
  d->rowHeight = std::max(FontHeight(d->font) + 2, 1);
  const RECT client = Client(list);
  const bool headerShown = d->header != nullptr && (Style(list) & LVS_NOCOLUMNHEADER) == 0;
  d->headerHeight = 0;
  if (headerShown) {
    RECT rest = client;
    WINDOWPOS pos{};
    HDLAYOUT layout{&rest, &pos};
    // The header answers with the place it would take in rest. Only the height is kept, since its
    // horizontal place depends on d->left, which is clamped further down.
    SendMessageW(d->header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    d->headerHeight = pos.cy;
  }
  // The bars come when the rows or the columns do not fit; each takes room
  // the other may then need.
  const bool scrolls = (Style(list) & LVS_NOSCROLL) == 0;
  const int total = TotalWidth(ColumnWidths(*d));
  // Both flags start off so that a bar no longer needed goes away; RowsArea then measures the full
  // client in the first pass.
  d->scrollBar = d->hScrollBar = false;
  // Example with bars 16 thick, no header, a 100 x 100 client, ten rows of 10 and columns 110
  // wide: pass one finds the rows fit but the columns do not; pass two has 84 pixels left, room
  // for 8 rows, so the vertical bar comes too; pass three changes nothing. Room only shrinks as
  // bars come, so three passes are enough.
  for (int pass = 0; pass < 3; ++pass) {
    const RECT rows = RowsArea(list, *d);
    const bool v = scrolls && d->Count() > (rows.bottom - rows.top) / d->rowHeight;
    const bool h = scrolls && total > rows.right;
    if (v == d->scrollBar && h == d->hScrollBar) break;
    d->scrollBar = v;
    d->hScrollBar = h;
  }
  const RECT rows = RowsArea(list, *d);
  // Pulls the view back when the content shrank or the window grew: columns 300 wide in 200
  // visible pixels allow a left of at most 100. The inner max gives 0 for content that fits.
  d->left = std::clamp(d->left, 0, std::max(0, total - static_cast<int>(rows.right)));
  d->top = std::clamp(d->top, 0, std::max(0, d->Count() - RowsPerPage(list, *d)));
  // The header moves with the columns.
  if (headerShown) MoveWindow(d->header, -d->left, 0, rows.right + d->left, d->headerHeight, TRUE);
}

void AddRowParts(HWND list, const ListData& d, QsPartQuery& query) {
  if (!query.Wants(QS_PART_ROW, query.index)) return;
  // A row is clicked on its first column's label, as on the selection of a
  // list without full-row select.
  const RECT rows = RowsArea(list, d);
  int first = 0, last = d.Count() - 1;
  // A given index wins over shownOnly; a negative one means all rows. The loop's own bounds drop
  // an index past the end.
  if (query.index >= 0) {
    first = last = query.index;
  } else if (query.shownOnly) {
    first = d.top;
    // One row past the whole ones, so a row cut by the bottom edge is included: top 5 with 4 rows
    // a page gives 5 to 9.
    last = std::min(last, d.top + RowsPerPage(list, d));
  }
  for (int i = std::max(first, 0); i <= last && i < d.Count(); ++i) {
    query.Add(QS_PART_ROW, TextOf(d.items[static_cast<size_t>(i)], 0), i, LabelRect(list, d, i), rows);
  }
}

// The rows' area is the client without the header and whichever bars are flagged, so it is right
// only after Layout. In a tiny window the limits make it empty rather than inverted.
RECT RowsArea(HWND list, const ListData& d) {
  const RECT client = Client(list);
  const int right = std::max(0, static_cast<int>(client.right) - (d.scrollBar ? ScrollBarWidth() : 0));
  const int bottom = std::max(0, static_cast<int>(client.bottom) - (d.hScrollBar ? ScrollBarHeight() : 0));
  return RECT{0, std::min(d.headerHeight, bottom), right, bottom};
}

// The bar starts at the client's top, beside the header, and stops where the horizontal bar
// begins. Without a bar the rectangle is empty, so no point can hit it.
RECT ScrollBarArea(HWND list, const ListData& d) {
  const RECT client = Client(list);
  const RECT rows = RowsArea(list, d);
  if (!d.scrollBar) return RECT{client.right, 0, client.right, 0};
  return RECT{rows.right, 0, client.right, rows.bottom};
}

RECT HScrollBarArea(HWND list, const ListData& d) {
  const RECT client = Client(list);
  const RECT rows = RowsArea(list, d);
  if (!d.hScrollBar) return RECT{0, client.bottom, 0, client.bottom};
  return RECT{0, rows.bottom, rows.right, client.bottom};
}

// Counts whole rows only, 84 pixels with rows of 10 giving 8. Never less than 1, so a window
// shorter than a row can still scroll through them.
int RowsPerPage(HWND list, const ListData& d) {
  const RECT rows = RowsArea(list, d);
  return std::max(1, static_cast<int>(rows.bottom - rows.top) / std::max(d.rowHeight, 1));
}

// The vertical bar counts in rows, while the horizontal one below counts in pixels; d.top and
// d.left keep the same units.
ScrollLines Lines(HWND list, const ListData& d) { return ScrollLines{d.top, RowsPerPage(list, d), d.Count()}; }

ScrollLines Columns(HWND list, const ListData& d) {
  return ScrollLines{d.left, static_cast<int>(RowsArea(list, d).right), TotalWidth(ColumnWidths(d))};
}

ScrollGeometry BarGeometry(HWND list, const ListData& d, bool horizontal) {
  return horizontal ? MeasureScrollBar(HScrollBarArea(list, d), Columns(list, d), true)
                    : MeasureScrollBar(ScrollBarArea(list, d), Lines(list, d), false);
}

// Returns true only when the view moved. A request past the end is clamped: 50 rows with 8 on a
// page stop at top 42, which leaves the last page full.
bool ScrollTo(HWND list, int top) {
  ListData* d = ListDataOf(list);
  if (d == nullptr) return false;
  top = std::clamp(top, 0, std::max(0, d->Count() - RowsPerPage(list, *d)));
  if (top == d->top) return false;
  d->top = top;
  InvalidateRect(list, nullptr, TRUE);
  return true;
}

bool ScrollToX(HWND list, int left) {
  ListData* d = ListDataOf(list);
  if (d == nullptr) return false;
  const ScrollLines columns = Columns(list, *d);
  left = std::clamp(left, 0, columns.MaxPos());
  if (left == d->left) return false;
  d->left = left;
  // Layout moves the header window along with the columns; without it the headings would stay
  // behind.
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
  return true;
}

// Scrolls as little as needed, and returns true even when the item was already in view; false
// means there is no such item.
bool EnsureVisible(HWND list, int item, bool partial) {
  ListData* d = ListDataOf(list);
  if (d == nullptr || !d->Valid(item)) return false;
  const int page = RowsPerPage(list, *d);
  const RECT rows = RowsArea(list, *d);
  // A row cut by the bottom edge is shown enough when partial is allowed.
  if (partial && item == d->top + page && RowTop(*d, item) < rows.bottom) return true;
  if (item < d->top) {
    ScrollTo(list, item);
  } else if (item >= d->top + page) {
    // Makes the item the last whole row: with 8 rows a page, item 20 gives top 13, showing 13 to
    // 20.
    ScrollTo(list, item - page + 1);
  }
  return true;
}

// On FALSE, out is left untouched. The rectangles are not clipped, so an item scrolled out of view
// gets one outside the rows' area.
BOOL ItemRect(HWND list, const ListData& d, int item, int code, RECT* out) {
  if (!d.Valid(item)) return FALSE;
  const std::vector<int> widths = ColumnWidths(d);
  const int top = RowTop(d, item);
  switch (code) {
    case LVIR_BOUNDS: *out = RowSpan(list, d, widths, top); break;
    case LVIR_ICON: {
      // There is no picture beside the text, so the icon's rectangle has no width and sits at the
      // first column's left edge.
      const RECT first = ColumnSpan(list, d, widths, 0, top);
      *out = RECT{first.left, top, first.left, top + d.rowHeight};
      break;
    }
    case LVIR_LABEL: *out = ColumnSpan(list, d, widths, 0, top); break;
    case LVIR_SELECTBOUNDS: *out = SelectionRect(list, d, item); break;
    default: return FALSE;
  }
  return TRUE;
}

// Column 0 is accepted even in a list without columns and answers as the item itself; any later
// one must exist and gets its whole cell.
BOOL SubItemRect(HWND list, const ListData& d, int item, int subItem, int code, RECT* out) {
  const std::vector<int> widths = ColumnWidths(d);
  if (!d.Valid(item) || subItem < 0 || (subItem > 0 && subItem >= static_cast<int>(widths.size()))) return FALSE;
  if (subItem == 0) return ItemRect(list, d, item, code, out);
  *out = ColumnSpan(list, d, widths, subItem, RowTop(d, item));
  return TRUE;
}

// Reads info.pt and fills in the rest. The results are reset first, so every miss leaves iItem at
// -1. A point on the header counts as above the rows.
int HitTest(HWND list, const ListData& d, LVHITTESTINFO& info, bool subItems) {
  info.flags = 0;
  info.iItem = -1;
  info.iSubItem = 0;
  const RECT client = Client(list);
  const RECT rows = RowsArea(list, d);
  const POINT p = info.pt;
  if (p.y < rows.top) info.flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (p.x < 0) info.flags |= LVHT_TOLEFT;
  if (p.x >= client.right) info.flags |= LVHT_TORIGHT;
  // A point inside the client but on a scroll bar or the corner has no direction flag yet and
  // becomes LVHT_NOWHERE.
  if (info.flags != 0 || p.x >= rows.right || p.y >= rows.bottom) {
    if (info.flags == 0) info.flags = LVHT_NOWHERE;
    return -1;
  }
  // With the rows starting at 20, rowHeight 16 and top 5, y 55 gives 5 + 35 / 16 = 7.
  const int item = d.top + (p.y - rows.top) / std::max(d.rowHeight, 1);
  if (!d.Valid(item)) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  // Which column the point is in.
  const std::vector<int> widths = ColumnWidths(d);
  // Without columns the whole width belongs to the item. Otherwise -1 stands until a span matches,
  // which means right of the last column.
  int column = widths.empty() ? 0 : -1;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Only left and right are compared, so the top passed is 0. The right edge is excluded: a
    // shared border belongs to the next column, and a column of no width is never hit.
    const RECT span = ColumnSpan(list, d, widths, static_cast<int>(i), 0);
    if (p.x >= span.left && p.x < span.right) {
      column = static_cast<int>(i);
      break;
    }
  }
  // Only the first column is the item itself, unless the whole row is.
  if (column < 0 || (column > 0 && !(FullRow(d) || subItems))) {
    info.flags = LVHT_NOWHERE;
    return -1;
  }
  info.flags = LVHT_ONITEMLABEL;
  info.iItem = item;
  info.iSubItem = subItems ? column : 0;
  return item;
}

void InvalidateItem(HWND list, int item) {
  ListData* d = ListDataOf(list);
  if (d == nullptr || !d->Valid(item)) return;
  const RECT rows = RowsArea(list, *d);
  const int top = RowTop(*d, item);
  // Rows wholly out of view need no repaint; one cut by the bottom edge still does.
  if (top + d->rowHeight <= rows.top || top >= rows.bottom) return;
  RECT r{0, top, rows.right, top + d->rowHeight};
  InvalidateRect(list, &r, TRUE);
}

namespace {

// Draws what the window shows; the font goes back before the context does.
void Draw(HWND list, HDC dc) {
  ListData* d = ListDataOf(list);
  const RECT rows = RowsArea(list, *d);
  const bool enabled = IsWindowEnabled(list) != FALSE;
  // Without the focus, the selection shows only if the style asks for it.
  const bool showSelection = d->focused || (Style(list) & LVS_SHOWSELALWAYS) != 0;
  const std::vector<int> widths = ColumnWidths(*d);
  SelectedFont font(dc, d->font);
  SetBkMode(dc, TRANSPARENT);

  // The clip keeps a cut last row and columns scrolled sideways from painting over the header or
  // the bars.
  SaveDC(dc);
  IntersectClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
  // The extra row is the one the bottom edge may cut.
  const int last = std::min(d->Count(), d->top + RowsPerPage(list, *d) + 1);
  for (int i = d->top; i < last; ++i) {
    const ListItem& item = d->items[static_cast<size_t>(i)];
    const bool selected = (item.state & LVIS_SELECTED) != 0 && showSelection;
    RECT selection = SelectionRect(list, *d, i);
    COLORREF textColor = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    COLORREF selectedText = textColor;
    if (selected) {
      // Without the focus the selection is in the face colour, and the text keeps its normal
      // colour.
      FillRect(dc, &selection, GetSysColorBrush(d->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      if (d->focused) selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    const int top = RowTop(*d, i);
    // Runs at least once, so a list without columns still draws each item's first text.
    for (size_t c = 0; c < std::max<size_t>(widths.size(), 1); ++c) {
      RECT cell = ColumnSpan(list, *d, widths, static_cast<int>(c), top);
      InflateRect(&cell, -kTextMargin, 0);
      // Too narrow for both margins, so there is no room for text.
      if (cell.right <= cell.left) continue;
      // An item may have fewer texts than there are columns; the reference keeps the temporary
      // string alive for this turn of the loop.
      const CString& text = c < item.texts.size() ? item.texts[c] : CString();
      // Without full-row selection only the label shows the selection.
      SetTextColor(dc, (c == 0 || FullRow(*d)) ? selectedText : textColor);
      UINT align = DT_LEFT;
      if (c < d->columns.size() && d->columns[c].fmt == LVCFMT_RIGHT) align = DT_RIGHT;
      if (c < d->columns.size() && d->columns[c].fmt == LVCFMT_CENTER) align = DT_CENTER;
      DrawTextW(dc, text.GetString(), text.GetLength(), &cell,
                align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Drawn after the text because it inverts what is already there.
    if (d->focused && (item.state & LVIS_FOCUSED) != 0) DrawFocusRect(dc, &selection);
  }
  // Lifts the clip, as the bars and their corner lie outside the rows' area.
  RestoreDC(dc, -1);

  // One scrollPart serves both bars; heldHorizontal tells whose it is, and the other bar is drawn
  // with nothing pressed.
  if (d->scrollBar) PaintScrollBar(dc, BarGeometry(list, *d, false), d->heldHorizontal ? ScrollPart::None : d->scrollPart);
  if (d->hScrollBar) PaintScrollBar(dc, BarGeometry(list, *d, true), d->heldHorizontal ? d->scrollPart : ScrollPart::None);
  if (d->scrollBar && d->hScrollBar) {
    // The corner where the bars meet.
    const RECT client = Client(list);
    RECT corner{rows.right, rows.bottom, client.right, client.bottom};
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

}  // namespace

// Drawing fills no background behind unselected rows, so it counts on the erase that the
// invalidating calls above ask for with TRUE.
void Paint(HWND list) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (dc == nullptr) return;
  Draw(list, dc);
  EndPaint(list, &ps);
}

}  // namespace qs::controls
