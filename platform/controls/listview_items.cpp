// The list view's items: inserting, deleting, texts of items and sub-items,
// searching, and states with the one focused item and LVS_SINGLESEL kept.
#include "platform/controls/control_kit.h"
#include "platform/controls/listview_data.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace qs::controls {
namespace {

DWORD Style(HWND list) { return static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE)); }

// The lParam is read from the row as it stands now, so the call must come while the row still
// exists; for an index that is not valid it stays 0.
void NotifyItem(HWND list, UINT code, int item, UINT oldState = 0, UINT newState = 0, UINT changed = 0) {
  ListData* d = ListDataOf(list);
  NMLISTVIEW note{};
  note.iItem = item;
  note.uOldState = oldState;
  note.uNewState = newState;
  note.uChanged = changed;
  if (d != nullptr && d->Valid(item)) note.lParam = d->items[static_cast<size_t>(item)].param;
  NotifyParent(list, code, &note.hdr);
}

// A list without columns still takes text for sub-item 0.
bool SubItemAllowed(const ListData& d, int subItem) { return subItem >= 0 && subItem < std::max(1, ColumnCount(d)); }

void SetText(ListItem& item, int subItem, LPCWSTR text) {
  // Texts grow only when needed: a row made before the columns has one text, and setting sub-item
  // 3 makes it four, the ones between empty.
  if (static_cast<int>(item.texts.size()) <= subItem) item.texts.resize(static_cast<size_t>(subItem) + 1);
  item.texts[static_cast<size_t>(subItem)] = text != nullptr ? CString(text) : CString();
}

// Stores an item's state and keeps the selected set and the focused item with it.
void StoreState(ListData& d, int item, UINT state) {
  if ((state & LVIS_SELECTED) != 0) {
    d.selected.insert(item);
  } else {
    d.selected.erase(item);
  }
  if ((state & LVIS_FOCUSED) != 0) {
    d.focus = item;
  } else if (d.focus == item) {
    d.focus = -1;
  }
  d.items[static_cast<size_t>(item)].state = state;
}

// Items from `from` on move by `by` places (an item went in or out before them).
void MoveIndices(ListData& d, int from, int by) {
  const auto first = d.selected.lower_bound(from);
  const std::vector<int> moved(first, d.selected.end());
  d.selected.erase(first, d.selected.end());
  for (int i : moved) d.selected.insert(d.selected.end(), i + by);
  if (d.focus >= from) d.focus += by;
}

bool Matches(const ListItem& item, UINT flags) {
  // The states asked for must all be set together; with no state flags, wanted stays 0 and any row
  // matches, as LVNI_ALL expects.
  UINT wanted = 0;
  if ((flags & LVNI_FOCUSED) != 0) wanted |= LVIS_FOCUSED;
  if ((flags & LVNI_SELECTED) != 0) wanted |= LVIS_SELECTED;
  if ((flags & LVNI_CUT) != 0) wanted |= LVIS_CUT;
  if ((flags & LVNI_DROPHILITED) != 0) wanted |= LVIS_DROPHILITED;
  return (item.state & wanted) == wanted;
}

}  // namespace

int ColumnCount(const ListData& d) { return static_cast<int>(d.columns.size()); }

const CString& TextOf(const ListItem& item, int subItem) {
  static const CString empty;
  if (subItem < 0 || subItem >= static_cast<int>(item.texts.size())) return empty;
  return item.texts[static_cast<size_t>(subItem)];
}

LRESULT InsertItem(HWND list, const LVITEMW* in) {
  ListData* d = ListDataOf(list);
  if (in == nullptr || in->iItem < 0 || in->iSubItem != 0) return -1;
  const int index = std::min(in->iItem, d->Count());
  ListItem item;
  item.texts.resize(static_cast<size_t>(std::max(1, ColumnCount(*d))));
  if ((in->mask & LVIF_TEXT) != 0) SetText(item, 0, in->pszText);
  if ((in->mask & LVIF_PARAM) != 0) item.param = in->lParam;
  d->items.insert(d->items.begin() + index, std::move(item));
  MoveIndices(*d, index, 1);
  if (d->mark >= index) ++d->mark;
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
  NotifyItem(list, LVN_INSERTITEM, index);
  if ((in->mask & LVIF_STATE) != 0 && (in->state & in->stateMask) != 0) {
    SetItemState(list, index, in->state, in->stateMask);
  }
  return index;
}

LRESULT DeleteItem(HWND list, int index) {
  ListData* d = ListDataOf(list);
  if (!d->Valid(index)) return FALSE;
  NotifyItem(list, LVN_DELETEITEM, index);
  if ((d = ListDataOf(list)) == nullptr || !d->Valid(index)) return FALSE;
  d->items.erase(d->items.begin() + index);
  d->selected.erase(index);
  if (d->focus == index) d->focus = -1;
  MoveIndices(*d, index + 1, -1);
  if (d->mark == index) d->mark = -1;
  if (d->mark > index) --d->mark;
  if (d->clickItem >= d->Count()) d->clickItem = -1;
  Layout(list);
  ScrollTo(list, d->top);
  InvalidateRect(list, nullptr, TRUE);
  return TRUE;
}

LRESULT DeleteAllItems(HWND list) {
  NMLISTVIEW note{};
  note.iItem = -1;
  // A parent that answers TRUE does not want to hear of each item.
  const bool quiet = NotifyParent(list, LVN_DELETEALLITEMS, &note.hdr) != 0;
  ListData* d = ListDataOf(list);
  if (d == nullptr) return FALSE;
  if (!quiet) {
    for (int i = 0; i < d->Count(); ++i) {
      NotifyItem(list, LVN_DELETEITEM, i);
      if ((d = ListDataOf(list)) == nullptr) return FALSE;
    }
  }
  d->items.clear();
  d->selected.clear();
  d->focus = -1;
  d->mark = -1;
  d->top = 0;
  d->clickItem = -1;
  Layout(list);
  InvalidateRect(list, nullptr, TRUE);
  return TRUE;
}

LRESULT GetItem(HWND list, LVITEMW* out) {
  ListData* d = ListDataOf(list);
  if (out == nullptr || !d->Valid(out->iItem)) return FALSE;
  const ListItem& item = d->items[static_cast<size_t>(out->iItem)];
  if ((out->mask & LVIF_TEXT) != 0) CopyText(TextOf(item, out->iSubItem).Str(), out->pszText, out->cchTextMax);
  if ((out->mask & LVIF_STATE) != 0) out->state = item.state & out->stateMask;
  if ((out->mask & LVIF_PARAM) != 0) out->lParam = item.param;
  return TRUE;
}

LRESULT SetItem(HWND list, const LVITEMW* in) {
  ListData* d = ListDataOf(list);
  if (in == nullptr || !d->Valid(in->iItem)) return FALSE;
  if ((in->mask & LVIF_TEXT) != 0) {
    // Refused before anything is changed, so a bad column leaves the param and the state alone
    // too.
    if (!SubItemAllowed(*d, in->iSubItem)) return FALSE;
    SetText(d->items[static_cast<size_t>(in->iItem)], in->iSubItem, in->pszText);
    InvalidateItem(list, in->iItem);
  }
  // The param belongs to the whole row, so it is ignored when another sub-item is named.
  if ((in->mask & LVIF_PARAM) != 0 && in->iSubItem == 0) d->items[static_cast<size_t>(in->iItem)].param = in->lParam;
  if ((in->mask & LVIF_STATE) != 0) SetItemState(list, in->iItem, in->state, in->stateMask);
  return TRUE;
}

LRESULT GetItemText(HWND list, int index, LVITEMW* out) {
  ListData* d = ListDataOf(list);
  if (out == nullptr) return 0;
  if (!d->Valid(index)) return CopyText(u"", out->pszText, out->cchTextMax);
  return CopyText(TextOf(d->items[static_cast<size_t>(index)], out->iSubItem).Str(), out->pszText, out->cchTextMax);
}

LRESULT SetItemText(HWND list, int index, const LVITEMW* in) {
  ListData* d = ListDataOf(list);
  if (in == nullptr || !d->Valid(index) || !SubItemAllowed(*d, in->iSubItem)) return FALSE;
  SetText(d->items[static_cast<size_t>(index)], in->iSubItem, in->pszText);
  InvalidateItem(list, index);
  return TRUE;
}

LRESULT GetNextItem(HWND list, int start, UINT flags) {
  ListData* d = ListDataOf(list);
  if ((flags & (LVNI_TOLEFT | LVNI_TORIGHT)) != 0) return -1;
  const bool above = (flags & LVNI_ABOVE) != 0;
  if (above && start < 0) return -1;
  const auto matches = [&](int i) { return Matches(d->items[static_cast<size_t>(i)], flags); };
  if ((flags & LVNI_SELECTED) != 0) {
    // Among the selected items only.
    if (above) {
      for (auto it = d->selected.lower_bound(start); it != d->selected.begin();) {
        if (matches(*--it)) return *it;
      }
      return -1;
    }
    for (auto it = d->selected.upper_bound(start); it != d->selected.end(); ++it) {
      if (matches(*it)) return *it;
    }
    return -1;
  }
  if ((flags & LVNI_FOCUSED) != 0) {
    const bool beyond = above ? d->focus < start : d->focus > start;
    return d->Valid(d->focus) && beyond && matches(d->focus) ? d->focus : -1;
  }
  const int step = above ? -1 : 1;
  for (int i = start + step; d->Valid(i); i += step) {
    if (matches(i)) return i;
  }
  return -1;
}

int NextSelected(const ListData& d, int from) {
  const auto it = d.selected.lower_bound(from);
  return it != d.selected.end() ? *it : -1;
}

int FocusedItem(const ListData& d) { return d.focus; }

BOOL SetItemState(HWND list, int index, UINT state, UINT mask) {
  ListData* d = ListDataOf(list);
  if (d == nullptr || (index != -1 && !d->Valid(index))) return FALSE;
  const bool single = (Style(list) & LVS_SINGLESEL) != 0;
  // The items that may change, in item order, each with its state to come.
  std::vector<std::pair<int, UINT>> next;
  if (index == -1) {
    // Every item at once cannot be focused, nor all selected in a single-selection list.
    UINT allMask = mask;
    if ((state & LVIS_FOCUSED) != 0) allMask &= ~LVIS_FOCUSED;
    if (single && (state & LVIS_SELECTED) != 0) allMask &= ~LVIS_SELECTED;
    const auto change = [&](int i) {
      const UINT s = d->items[static_cast<size_t>(i)].state;
      next.emplace_back(i, (s & ~allMask) | (state & allMask));
    };
    if ((state & allMask) == 0 && (allMask & ~static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED)) == 0) {
      // Taking the selection or the focus away: only their holders change.
      std::set<int> holders;
      if ((allMask & LVIS_SELECTED) != 0) holders = d->selected;
      if ((allMask & LVIS_FOCUSED) != 0 && d->Valid(d->focus)) holders.insert(d->focus);
      for (int i : holders) change(i);
    } else {
      for (int i = 0; i < d->Count(); ++i) change(i);
    }
  } else {
    const bool focusing = (mask & state & LVIS_FOCUSED) != 0;
    const bool selecting = (mask & state & LVIS_SELECTED) != 0;
    std::set<int> others;
    if (focusing && d->Valid(d->focus)) others.insert(d->focus);
    if (single && selecting) others.insert(d->selected.begin(), d->selected.end());
    others.erase(index);
    others.insert(index);
    for (int i : others) {
      UINT s = d->items[static_cast<size_t>(i)].state;
      if (i == index) {
        s = (s & ~mask) | (state & mask);
      } else {
        if (focusing) s &= ~LVIS_FOCUSED;
        if (single && selecting) s &= ~LVIS_SELECTED;
      }
      next.emplace_back(i, s);
    }
  }
  for (const auto& [i, s] : next) {
    d = ListDataOf(list);
    if (d == nullptr || i >= d->Count()) return FALSE;
    const UINT old = d->items[static_cast<size_t>(i)].state;
    if (old == s) continue;
    StoreState(*d, i, s);
    InvalidateItem(list, i);
    NotifyItem(list, LVN_ITEMCHANGED, i, old, s, LVIF_STATE);
  }
  return TRUE;
}

}  // namespace qs::controls
