// What the combo box ("ComboBox") and its open list ("ComboLBox") share: the
// items and the state of the list live in the combo box's data; the list
// window only shows them and takes the pointer while it is open.
#pragma once

#include <platform/controls/combobox.h>

#include "platform/ui/builtin_class.h"

#include <string>
#include <vector>

namespace qs::controls::combo {

struct Item {
  std::u16string text;
  DWORD_PTR data = 0;
};

struct ComboData : ui::ControlData {
  HWND self = nullptr;
  std::vector<Item> items;
  int selected = -1;
  HFONT font = nullptr;
  int itemHeight = 13;     // one row of the list: the font's height
  int fieldHeight = 21;    // the closed box
  int droppedHeight = 0;   // the height the box was made with: the field and the open list
  int droppedWidth = 0;    // 0: as wide as the box
  bool focused = false;
  bool extendedUi = false;
  // The list: a top-level window, hidden while closed.
  HWND list = nullptr;
  bool dropped = false;
  int hot = -1;            // the highlighted item of the open list
  int top = 0;             // the first item it shows
  bool openingPress = false;  // the press that opened the list is still held
  // Typing the first letters of an item.
  std::u16string typed;
  DWORD typedAt = 0;

  int Count() const { return static_cast<int>(items.size()); }
};

ComboData* DataOf(HWND combo);

// Rows the open list shows: as many as the made height leaves room for, no
// more than there are items, at least one.
int VisibleRows(const ComboData* d);
// When the items do not all fit and the box has WS_VSCROLL.
bool HasScrollBar(const ComboData* d);
// Keeps `index` among the rows shown.
void ScrollIntoView(ComboData* d, int index);

// The first item from the one after `startAfter` on, wrapping to the first,
// that starts with (or, exact, is) the text, ignoring case; CB_ERR for none.
int Find(const ComboData* d, int startAfter, const std::u16string& text, bool exact);

// The list window (made hidden, owned by the box's top-level window).
HWND CreateList(HWND combo);
// Closes the open list; accept takes its highlighted item as the selection.
// The parent hears CBN_SELENDOK or CBN_SELENDCANCEL, CBN_CLOSEUP and, when
// the selection changed, CBN_SELCHANGE.
void CloseList(HWND combo, bool accept);

}  // namespace qs::controls::combo
