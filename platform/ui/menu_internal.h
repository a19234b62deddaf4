// What the window layer keeps of menus: the records behind HMENU, the bar's
// place in a window's frame, and the menu loop that the frame's handlers and
// TrackPopupMenu start. Private to ui/.
#pragma once

#include "platform/ui/window_record.h"

#include <platform/ui/menu.h>

#include <vector>

namespace qs::ui {

struct MenuItem {
  UINT flags = 0;        // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  UINT_PTR id = 0;       // the command id, or the pop-up's HMENU
  CString text;          // "&Save\tCtrl+S"
  HMENU Popup() const { return (flags & MF_POPUP) != 0 ? reinterpret_cast<HMENU>(id) : nullptr; }
  bool Usable() const { return (flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0; }
};

struct MenuRecord {
  bool isBar = false;
  std::vector<MenuItem> items;
  HWND window = nullptr;  // the window that shows it as its bar
};

MenuRecord* FindMenu(HMENU menu);

// The text of an item before and after its tab, and its mnemonic letter
// (lower case, 0 for none).
CString ItemLabel(const MenuItem& item);
CString ItemShortcut(const MenuItem& item);
WCHAR ItemMnemonic(const MenuItem& item);

// The bar's height in the window's frame (0 without a bar), its items'
// rectangles in window coordinates, and drawing it (the open item pressed).
int MenuBarHeight(const WindowRecord* w);
RECT MenuBarRect(const WindowRecord* w);
std::vector<RECT> MenuBarItemRects(const WindowRecord* w);
void PaintMenuBar(WindowRecord* w, HDC windowDC);
// The bar item under a point in window coordinates, -1 for none.
int MenuBarItemAt(const WindowRecord* w, POINT p);

// The menu font (the caller deletes it), and the bar item drawn pressed
// while its pop-up is open (window null: none).
HFONT CreateMenuFont();
void SetOpenBarItem(HWND window, int item);
// An item of the pop-up that shows now, on the screen; false when that menu
// is not showing or has no such item.
bool PopupItemScreenRect(HMENU menu, UINT position, RECT* rect);

// Runs the menu loop on the window's bar from `item`, opened by the pointer
// (a press held) or by the keys (the first usable item highlighted).
void TrackMenuBar(HWND window, int item, bool byKeyboard);
// While a menu loop runs, its pointer and key messages are its own: TRUE
// when the message was one (and was handled), wherever it was pumped.
bool MenuLoopTakes(MSG* msg);
// The bar item whose mnemonic is the character, -1 for none.
int MenuBarItemForMnemonic(const WindowRecord* w, WCHAR character);

}  // namespace qs::ui
