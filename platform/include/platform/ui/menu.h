// Menus: a window's menu bar and the pop-up menus that drop from it (or that
// TrackPopupMenu shows anywhere), and keyboard accelerators.
//
// A menu is a list of items, each a text with a command id, a separator, or
// a pop-up menu of its own (MF_POPUP, the id being the HMENU); an item may be
// grayed (MF_GRAYED, MF_DISABLED: drawn grey, never chosen) or checked. In an
// item's text "&" marks the mnemonic letter and a tab separates the
// accelerator's name, drawn at the right ("&Save\tCtrl+S").
//
// SetMenu gives a top-level window its menu bar: one row of SM_CYMENU in the
// frame under the caption, taken from the client area (a bar that does not
// fit on one row is cut at the window's edge). Choosing from it, with the
// pointer or the keys, runs the system's menu loop: WM_ENTERMENULOOP,
// WM_INITMENU, then WM_INITMENUPOPUP before each pop-up shows (the window
// may enable, gray or check items then), WM_MENUSELECT as the highlight
// moves, WM_EXITMENULOOP, and at last WM_COMMAND with the item's id (high
// word 0) posted to the window. A press on the bar opens an item's pop-up,
// moving along the bar opens the others, a release on an item chooses it, a
// press anywhere else closes the menu. Alt with an item's mnemonic on the
// bar (WM_SYSCHAR to DefWindowProc), or F10, opens it from the keyboard:
// Up and Down move in the pop-up, Left and Right along the bar, Return or an
// item's mnemonic chooses, Escape closes. Pop-ups inside pop-ups are shown
// as grayed items: the menus here need none.
//
// Accelerators: a table of key combinations and command ids; in the
// message loop TranslateAcceleratorW turns a matching WM_KEYDOWN or
// WM_SYSKEYDOWN into WM_COMMAND (high word 1), sent to the window, and eats
// the key. An accelerator whose id is a grayed item of the window's menu
// does nothing, as on the system.
#pragma once

#include <platform/ui/cwnd.h>

// Item flags (AppendMenuW, ModifyMenuW, EnableMenuItem, CheckMenuItem).
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_HILITE 0x00000080L
#define MF_OWNERDRAW 0x00000100L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_MOUSESELECT 0x00008000L

// TrackPopupMenu.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

#define WM_INITMENU 0x0116
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_UNINITMENUPOPUP 0x0125

#define HTMENU 5

// Accelerator flags.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

QS_DECLARE_HANDLE(HACCEL);

struct ACCEL {
  BYTE fVirt;  // FVIRTKEY and the modifiers; without FVIRTKEY `key` is a character
  WORD key;
  WORD cmd;
};
using LPACCEL = ACCEL*;

QS_API HMENU CreateMenu();
QS_API HMENU CreatePopupMenu();
// Destroys the menu and the pop-ups of its items. A menu a window shows is
// the window's until SetMenu takes it back, and goes with the window.
QS_API BOOL DestroyMenu(HMENU menu);
QS_API BOOL IsMenu(HMENU menu);
// `item` is the command id, or the pop-up's HMENU with MF_POPUP; `text` may
// be null with MF_SEPARATOR.
QS_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, LPCWSTR text);
QS_API BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
QS_API int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 for a pop-up or no item, 0 for a separator.
QS_API UINT GetMenuItemID(HMENU menu, int position);
QS_API HMENU GetSubMenu(HMENU menu, int position);
QS_API int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags);
// The flags the item had (MF_GRAYED, MF_DISABLED), or -1 when there is none.
QS_API UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
QS_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// MF_ flags of the item (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR), -1 when there is none.
QS_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);

QS_API BOOL SetMenu(HWND window, HMENU menu);
QS_API HMENU GetMenu(HWND window);
QS_API BOOL DrawMenuBar(HWND window);
// A bar item's rectangle on the screen; a pop-up item's while it shows.
QS_API BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, LPRECT rect);

// Shows the pop-up at the screen point and runs the menu loop until an item
// is chosen or the menu closed; with TPM_RETURNCMD returns the chosen id (0
// for none), else TRUE and posts WM_COMMAND to `owner`.
QS_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// Closes the menu a menu loop shows (as Escape does); FALSE when none is open.
QS_API BOOL EndMenu();

QS_API HACCEL CreateAcceleratorTableW(LPACCEL accelerators, int count);
QS_API BOOL DestroyAcceleratorTable(HACCEL table);
QS_API int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);

// --- Extensions of this platform ---
// The pop-up menu a menu loop shows now (the window of class "#32768") and
// its menu; null outside a menu loop. Tests and scripts find items there.
QS_API HWND QsOpenMenuWindow();
QS_API HMENU QsOpenMenu();

// The class library's menu object.
class QS_API CMenu : public CObject {
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL AppendMenu(UINT flags, UINT_PTR item = 0, LPCWSTR text = nullptr);
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
