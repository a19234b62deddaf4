// The list view's columns: kept in the header (widths, titles, formats),
// their sub-items moving with them, fitted to their texts; the extended styles.
#include "platform/controls/control_font.h"
#include "platform/controls/control_kit.h"
#include "platform/controls/listview_data.h"

#include <algorithm>

namespace qs::controls {
namespace {

// Titles are kept only in the header, so they are read from there, up to 259 characters and the
// terminator.
CString HeaderText(const ListData& d, int column) {
  WCHAR buffer[260];
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 260;
  // Leaves an empty text to return if the header does not fill the buffer.
  buffer[0] = 0;
  SendMessageW(d.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return CString(buffer);
}

// Translates a column's alignment into the header's format. HDF_STRING is added each time because
// the format is set as a whole and the title must still be drawn as text.
int HeaderFormat(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return HDF_RIGHT | HDF_STRING;
    case LVCFMT_CENTER: return HDF_CENTER | HDF_STRING;
    default: return HDF_LEFT | HDF_STRING;
  }
}

// The width that shows every text of the column (and its title).
int FittingWidth(const ListData& d, int column, bool withHeader) {
  // With no items and no title asked for, the result is just the two margins.
  int widest = 0;
  for (const ListItem& item : d.items) widest = std::max(widest, TextWidth(d.font, TextOf(item, column)));
  if (withHeader) widest = std::max(widest, TextWidth(d.font, HeaderText(d, column)));
  return widest + 2 * kTextMargin;
}

}  // namespace

// Returns the position used, or -1. The header is asked first and the list's own columns and texts
// change only if it accepts, so the two stay the same length and in the same order.
LRESULT InsertColumn(HWND list, int index, const LVCOLUMNW* in) {
  ListData* d = ListDataOf(list);
  if (in == nullptr || index < 0) return -1;
  // A position past the end appends: 9 in a list of two columns becomes 2. The corrected value is
  // used for everything below, the default sub-item included.
  index = std::min(index, ColumnCount(*d));
  ListColumn column;
  // The first column is always left-aligned.
  if ((in->mask & LVCF_FMT) != 0 && index > 0) column.fmt = in->fmt & LVCFMT_JUSTIFYMASK;
  column.subItem = (in->mask & LVCF_SUBITEM) != 0 ? in->iSubItem : index;
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT;
  item.fmt = HeaderFormat(column.fmt);
  // No width given means 0, a hidden column; negative widths are raised to 0.
  item.cxy = (in->mask & LVCF_WIDTH) != 0 ? std::max(in->cx, 0) : 0;
  item.pszText = (in->mask & LVCF_TEXT) != 0 ? in->pszText : nullptr;
  if (SendMessageW(d->header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) < 0) {
    return -1;
  }
  // Must be noted before the insertion, after which the columns are no longer empty.
  const bool first = d->columns.empty();
  d->columns.insert(d->columns.begin() + index, column);
  // Sub-item texts follow their columns; the first column takes over the
  // item texts there were.
  if (!first) {
    for (ListItem& it : d->items) {
      // Inserting at 1 turns the texts a, b into a, empty, b. An item with fewer texts than the
      // position is left alone, since it has nothing that would have to move.
      if (static_cast<int>(it.texts.size()) >= index) it.texts.insert(it.texts.begin() + index, CString());
    }
  }
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
  return index;
}

// Takes the column out of the header, the list's columns and the items' texts; all three must lose
// the same position to stay matched.
LRESULT DeleteColumn(HWND list, int index) {
  ListData* d = ListDataOf(list);
  if (index < 0 || index >= ColumnCount(*d)) return FALSE;
  SendMessageW(d->header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
  d->columns.erase(d->columns.begin() + index);
  for (ListItem& it : d->items) {
    // The last remaining text of an item is kept, so its text is still there when a first column
    // is inserted again. With a, b, deleting column 0 leaves b.
    if (index < static_cast<int>(it.texts.size()) && it.texts.size() > 1) it.texts.erase(it.texts.begin() + index);
  }
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
  return TRUE;
}

// Fills only the fields the caller's mask asks for. Alignment and sub-item come from the list's
// columns, width and title from the header.
LRESULT GetColumn(HWND list, int index, LVCOLUMNW* out) {
  ListData* d = ListDataOf(list);
  if (out == nullptr || index < 0 || index >= ColumnCount(*d)) return FALSE;
  const ListColumn& c = d->columns[static_cast<size_t>(index)];
  if ((out->mask & LVCF_FMT) != 0) out->fmt = c.fmt;
  if ((out->mask & LVCF_WIDTH) != 0) out->cx = ColumnWidths(*d)[static_cast<size_t>(index)];
  if ((out->mask & LVCF_SUBITEM) != 0) out->iSubItem = c.subItem;
  if ((out->mask & LVCF_TEXT) != 0) CopyText(HeaderText(*d, index).Str(), out->pszText, out->cchTextMax);
  return TRUE;
}

// Changes only the fields in the mask. The sub-item is the list's own affair; the rest is gathered
// into a single header message, so the parent is asked once for the whole change.
LRESULT SetColumn(HWND list, int index, const LVCOLUMNW* in) {
  ListData* d = ListDataOf(list);
  if (in == nullptr || index < 0 || index >= ColumnCount(*d)) return FALSE;
  ListColumn& c = d->columns[static_cast<size_t>(index)];
  HDITEMW item{};
  // A format for column 0 is passed over, in keeping with its fixed left alignment.
  if ((in->mask & LVCF_FMT) != 0 && index > 0) {
    c.fmt = in->fmt & LVCFMT_JUSTIFYMASK;
    item.mask |= HDI_FORMAT;
    item.fmt = HeaderFormat(c.fmt);
  }
  if ((in->mask & LVCF_SUBITEM) != 0) c.subItem = in->iSubItem;
  if ((in->mask & LVCF_WIDTH) != 0) {
    item.mask |= HDI_WIDTH;
    item.cxy = std::max(in->cx, 0);
  }
  if ((in->mask & LVCF_TEXT) != 0) {
    item.mask |= HDI_TEXT;
    item.pszText = in->pszText;
  }
  // No message when just the sub-item changed. No layout is called here: the header's change
  // notification comes back to the list, which then lays out.
  if (item.mask != 0) SendMessageW(d->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(list, nullptr, TRUE);
  return TRUE;
}

LRESULT SetExtendedStyle(HWND list, DWORD mask, DWORD style) {
  ListData* d = ListDataOf(list);
  const DWORD old = d->exStyle;
  // Mask 0 replaces the whole set. Otherwise only masked bits change: old 0x21 with mask 0x20 and
  // style 0 gives 0x01.
  d->exStyle = mask == 0 ? style : (old & ~mask) | (style & mask);
  if (d->exStyle != old) InvalidateRect(list, nullptr, TRUE);
  return old;
}

// One width per column, in column order, asked of the header each time because the list keeps no
// copy. A column the header does not answer for counts as 0.
std::vector<int> ColumnWidths(const ListData& d) {
  std::vector<int> widths(d.columns.size(), 0);
  for (size_t i = 0; i < widths.size(); ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (SendMessageW(d.header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)) != 0) widths[i] = item.cxy;
  }
  return widths;
}

// Accepts a width in pixels or one of the two special negative values, which are replaced by a
// measured width before the header is told.
LRESULT SetColumnWidth(HWND list, int column, int width) {
  ListData* d = ListDataOf(list);
  if (d == nullptr || column < 0 || column >= ColumnCount(*d)) return FALSE;
  if (width == LVSCW_AUTOSIZE) {
    // Measures the item texts alone; the title may be cut.
    width = FittingWidth(*d, column, false);
  } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
    width = FittingWidth(*d, column, true);
    // The last column takes what is left of the list's width.
    if (column == ColumnCount(*d) - 1) {
      const std::vector<int> widths = ColumnWidths(*d);
      int left = 0;
      for (int i = 0; i < column; ++i) left += widths[static_cast<size_t>(i)];
      const RECT rows = RowsArea(list, *d);
      // With a right edge of 200 and earlier columns of 60 and 50, left is 110 and the last column
      // gets at least 90, or more if its texts need it.
      width = std::max(width, static_cast<int>(rows.right) - left);
    }
  }
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  // Negative values other than the two special ones end up as 0.
  item.cxy = std::max(width, 0);
  // The header notifies the list of the change, and that is where the layout is redone.
  SendMessageW(d->header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  InvalidateRect(list, nullptr, TRUE);
  return TRUE;
}

}  // namespace qs::controls
