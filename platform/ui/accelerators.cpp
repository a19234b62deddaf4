// Accelerator tables: key combinations that stand for commands.
#include "platform/ui/menu_internal.h"

#include <platform/ui/input.h>

#include <cwctype>
#include <map>
#include <memory>
#include <vector>

namespace {

// Keeps accelerator tables in one process-wide map, each a heap vector whose own address, cast to
// HACCEL, is its key. Creating a table copies the caller's array, destroying it erases the entry,
// and translating looks the handle up, tests the message against the entries in order and stops at
// the first match. The map is never deleted, so it can still be used while other statics are
// destroyed at exit.
std::map<HACCEL, std::unique_ptr<std::vector<ACCEL>>>& Tables() {
  static auto* tables = new std::map<HACCEL, std::unique_ptr<std::vector<ACCEL>>>;
  return *tables;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool Matches(const ACCEL& a, const MSG& msg) {
  const bool shift = Held(VK_SHIFT), control = Held(VK_CONTROL), alt = Held(VK_MENU);
  if ((a.fVirt & FVIRTKEY) != 0) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    // Modifiers must agree both ways: an entry with only FCONTROL does not match when Shift is
    // held too.
    return msg.wParam == a.key && shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) &&
           alt == ((a.fVirt & FALT) != 0);
  }
  // A character accelerator matches the character typed, whatever the Shift key.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return msg.wParam == a.key && alt == ((a.fVirt & FALT) != 0);
}

}  // namespace

HACCEL CreateAcceleratorTableW(LPACCEL accelerators, int count) {
  if (accelerators == nullptr || count <= 0) return nullptr;
  auto table = std::make_unique<std::vector<ACCEL>>(accelerators, accelerators + count);
  HACCEL handle = reinterpret_cast<HACCEL>(table.get());
  Tables()[handle] = std::move(table);
  return handle;
}

BOOL DestroyAcceleratorTable(HACCEL table) { return Tables().erase(table) != 0 ? TRUE : FALSE; }

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg) {
  auto it = Tables().find(table);
  if (it == Tables().end() || msg == nullptr || !IsWindow(window)) return 0;
  for (const ACCEL& a : *it->second) {
    if (!Matches(a, *msg)) continue;
    // A command whose menu item is grayed is not there to be given.
    if (HMENU menu = GetMenu(window)) {
      // An id missing from the menu gives -1, which has the grayed bit set as well, so it is ruled
      // out first.
      const UINT state = GetMenuState(menu, a.cmd, MF_BYCOMMAND);
      if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) return 1;
    }
    // The 1 in the high word marks the command as coming from an accelerator.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
