// Menu records behind HMENU, their items, SetMenu, and CMenu.
#include "platform/ui/menu_internal.h"

#include <platform/core/fileops.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/paint.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>

namespace qs::ui {
namespace {

// The map owns every record, and NewMenu and DestroyMenu are what add to it and take from it. It
// is allocated once and not freed at exit, so a CMenu with static storage can still call
// DestroyMenu while the program shuts down.
std::map<HMENU, std::unique_ptr<MenuRecord>>& Menus() {
  static auto* menus = new std::map<HMENU, std::unique_ptr<MenuRecord>>;
  return *menus;
}

HMENU NewMenu(bool isBar) {
  auto record = std::make_unique<MenuRecord>();
  record->isBar = isBar;
  // The handle is the record's own address. The unique_ptr keeps the record in place while the map
  // changes, so a MenuRecord* stays good until DestroyMenu erases it.
  HMENU handle = reinterpret_cast<HMENU>(record.get());
  Menus()[handle] = std::move(record);
  return handle;
}

// The item an id or position names; a command id is also looked for in the
// pop-ups of the menu's items, as the system does.
MenuItem* ItemOf(HMENU menu, UINT item, UINT flags, MenuRecord** owner = nullptr) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return nullptr;
  // A position counts in this menu alone and does not reach into pop-ups. Without MF_BYPOSITION
  // the number is a command id.
  if ((flags & MF_BYPOSITION) != 0) {
    if (item >= m->items.size()) return nullptr;
    if (owner != nullptr) *owner = m;
    return &m->items[item];
  }
  // The menu's own commands come before those in its pop-ups, so on a duplicate id the shallower
  // item wins. Pop-up items are passed over because their id holds a handle, separators because
  // theirs is 0.
  for (MenuItem& i : m->items) {
    if ((i.flags & MF_POPUP) == 0 && (i.flags & MF_SEPARATOR) == 0 && i.id == item) {
      if (owner != nullptr) *owner = m;
      return &i;
    }
  }
  for (MenuItem& i : m->items) {
    if (HMENU popup = i.Popup()) {
      // `owner` receives the record that really holds the item, which may be a nested pop-up.
      // DeleteMenu needs that record to erase from the right vector.
      if (MenuItem* found = ItemOf(popup, item, flags, owner)) return found;
    }
  }
  return nullptr;
}

// SetMenu fills in `window`, so a change to a menu that is no window's bar redraws nothing.
void RedrawBarOf(const MenuRecord* m) {
  if (m != nullptr && m->window != nullptr) DrawMenuBar(m->window);
}

}  // namespace

// The handle is only compared as a key, not dereferenced, so a null or unknown one gives nullptr.
// The HMENU functions rely on this for their checks.
MenuRecord* FindMenu(HMENU menu) {
  auto it = Menus().find(menu);
  return it != Menus().end() ? it->second.get() : nullptr;
}

CString ItemLabel(const MenuItem& item) {
  const int tab = item.text.Find(u'\t');
  return tab < 0 ? item.text : item.text.Left(tab);
}

// For "&Save\tCtrl+S" the tab is at 5, so the shortcut starts at 6: "Ctrl+S". Without a tab the
// result is empty.
CString ItemShortcut(const MenuItem& item) {
  const int tab = item.text.Find(u'\t');
  return tab < 0 ? CString() : item.text.Mid(tab + 1);
}

// A doubled ampersand is a literal one and is skipped as a pair: "R&&D &Mode" passes over
// positions 1 and 2 and gives 'm'. The bound i + 1 keeps a trailing ampersand from reading past
// the end.
WCHAR ItemMnemonic(const MenuItem& item) {
  const CString label = ItemLabel(item);
  for (int i = 0; i + 1 < label.GetLength(); ++i) {
    if (label.GetAt(i) != u'&') continue;
    if (label.GetAt(i + 1) == u'&') {
      ++i;
      continue;
    }
    return static_cast<WCHAR>(std::towlower(label.GetAt(i + 1)));
  }
  return 0;
}

}  // namespace qs::ui

using qs::ui::FindMenu;
using qs::ui::MenuItem;
using qs::ui::MenuRecord;

HMENU CreateMenu() { return qs::ui::NewMenu(true); }
HMENU CreatePopupMenu() { return qs::ui::NewMenu(false); }

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return FALSE;
  if (m->window != nullptr) {
    // The window may have been given another menu since, so its field is cleared only if it still
    // names this one.
    if (qs::ui::WindowRecord* w = qs::ui::Find(m->window); w != nullptr && w->menu == menu) w->menu = nullptr;
  }
  // Erasing the record frees its items, so they are copied first for the walk over the pop-ups.
  // Because the record goes before the recursion, a pop-up reached a second time is no longer
  // found and the call just returns FALSE.
  const std::vector<MenuItem> items = m->items;
  qs::ui::Menus().erase(menu);
  for (const MenuItem& i : items) {
    if (HMENU popup = i.Popup()) DestroyMenu(popup);
  }
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text) {
  MenuRecord* m = FindMenu(menu);
  // For a pop-up item `item` is an HMENU, and it must name a live menu, since it is later turned
  // back into a handle by Popup().
  if (m == nullptr || ((flags & MF_POPUP) != 0 && FindMenu(reinterpret_cast<HMENU>(item)) == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuItem added;
  // Only the state bits are stored. Others, such as MF_BYPOSITION, are dropped, so they do not
  // turn up in GetMenuState.
  added.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  added.id = (flags & MF_SEPARATOR) != 0 ? 0 : item;
  if (text != nullptr && (flags & MF_SEPARATOR) == 0) added.text = text;
  // Growing the vector can move the items, so a MenuItem* from ItemOf must not be kept across an
  // append.
  m->items.push_back(added);
  qs::ui::RedrawBarOf(m);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  MenuRecord* owner = nullptr;
  MenuItem* i = qs::ui::ItemOf(menu, item, flags, &owner);
  if (i == nullptr) return FALSE;
  // The handle is read before the erase, after which `i` no longer points at this item. The pop-up
  // goes with its item, along with the pop-ups below it.
  HMENU popup = i->Popup();
  owner->items.erase(owner->items.begin() + (i - owner->items.data()));
  if (popup != nullptr) DestroyMenu(popup);
  qs::ui::RedrawBarOf(owner);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* m = FindMenu(menu);
  // -1 marks an unknown menu, while an existing menu without items gives 0.
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& i = m->items[static_cast<size_t>(position)];
  // A pop-up has no command id and gives the same -1 as a bad position; a separator gives 0.
  return i.Popup() != nullptr ? static_cast<UINT>(-1) : static_cast<UINT>(i.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* m = FindMenu(menu);
  if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
  // Null also for a plain command, which is how the menu loop recognises a bar item that acts at
  // once.
  return m->items[static_cast<size_t>(position)].Popup();
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
  const MenuItem* i = qs::ui::ItemOf(menu, item, flags);
  if (i == nullptr) return 0;
  // Without a buffer the call asks for the length, not counting the terminator. The text is the
  // raw one, with its ampersand and tab.
  if (buffer == nullptr || size <= 0) return i->text.GetLength();
  // One place is kept for the terminator: "&Save" into a buffer of 5 copies 4 characters, "&Sav",
  // and returns 4.
  const int n = std::min(i->text.GetLength(), size - 1);
  std::copy(i->text.GetString(), i->text.GetString() + n, buffer);
  buffer[n] = 0;
  return n;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuRecord* owner = nullptr;
  MenuItem* i = qs::ui::ItemOf(menu, item, flags, &owner);
  if (i == nullptr) return static_cast<UINT>(-1);
  const UINT before = i->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears them. The masks keep
  // MF_BYPOSITION, meant for the lookup, out of the item.
  i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  if (before != (i->flags & (MF_GRAYED | MF_DISABLED))) qs::ui::RedrawBarOf(owner);
  return before;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* i = qs::ui::ItemOf(menu, item, flags);
  if (i == nullptr) return static_cast<DWORD>(-1);
  const DWORD before = i->flags & MF_CHECKED;
  // No redraw here, as the bar does not draw check marks; a pop-up reads the flag when it paints.
  i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const MenuItem* i = qs::ui::ItemOf(menu, item, flags);
  return i != nullptr ? i->flags : static_cast<UINT>(-1);
}

BOOL SetMenu(HWND window, HMENU menu) {
  qs::ui::WindowRecord* w = qs::ui::Find(window);
  if (w == nullptr || w->IsChild() || (menu != nullptr && FindMenu(menu) == nullptr)) return FALSE;
  // The old menu is only unlinked, not destroyed, and remains the caller's. Unlinking comes before
  // linking, so setting the same menu again still leaves its `window` filled in.
  if (MenuRecord* old = FindMenu(w->menu)) old->window = nullptr;
  w->menu = menu;
  if (MenuRecord* m = FindMenu(menu)) m->window = window;
  // The client area shrinks or grows by the bar; children keep their client coordinates.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  RECT c;
  GetClientRect(window, &c);
  SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
  return TRUE;
}

HMENU GetMenu(HWND window) {
  qs::ui::WindowRecord* w = qs::ui::Find(window);
  return w != nullptr ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND window) {
  qs::ui::WindowRecord* w = qs::ui::Find(window);
  if (w == nullptr || w->menu == nullptr) return FALSE;
  // This only marks the frame for painting. RDW_FRAME is needed because the bar lies outside the
  // client area.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  return TRUE;
}

// The object destroys the menu it still holds. Call Detach first when the menu must outlive it,
// for example once it is a pop-up of another menu, which will destroy it.
CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreateMenu() {
  m_hMenu = ::CreateMenu();
  return m_hMenu != nullptr ? TRUE : FALSE;
}

BOOL CMenu::CreatePopupMenu() {
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  const BOOL done = ::DestroyMenu(m_hMenu);
  // Cleared whatever the result, so a second call, or the destructor after an explicit one, does
  // nothing.
  m_hMenu = nullptr;
  return done;
}

BOOL CMenu::Attach(HMENU menu) {
  // Refused while a menu is held, because overwriting the handle would lose that menu.
  if (m_hMenu != nullptr || menu == nullptr) return FALSE;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, LPCWSTR text) { return ::AppendMenuW(m_hMenu, flags, item, text); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  // A null owner is refused by ::TrackPopupMenu, which needs a live window to notify.
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner != nullptr ? owner->GetSafeHwnd() : nullptr, rect);
}
