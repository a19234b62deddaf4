// Window classes: those the program registers, the built-in controls', and
// the ones AfxRegisterWndClass makes on demand.
#include "platform/ui/builtin_class.h"
#include "platform/ui/window_record.h"

#include <platform/core/crt.h>
#include <platform/core/fileops.h>
#include <platform/ui/cwnd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qs::ui {
namespace {

// Consulted by IsReservedClassName alone; RegisterClassW doesn't refuse these names.
constexpr const char16_t* kReserved[] = {
    u"Button",          u"Edit",            u"Static",          u"ComboBox", u"ComboLBox", u"SysListView32",
    u"SysHeader32",     u"msctls_updown32", u"SysTabControl32", u"tooltips_class32", u"#32770",
    u"ToolbarWindow32", u"msctls_statusbar32", u"#32768",
};

// Classes are held by shared pointer, so one can leave the table while windows still use it, and
// growing a list doesn't move the class itself.
struct ClassTable {
  std::vector<std::shared_ptr<WindowClass>> registered;
  std::vector<std::shared_ptr<WindowClass>> builtIn;
  // Both lists draw from this counter, so an atom found in one isn't also in the other. The first
  // class made gets 0xC000, the start of the range Windows uses for string atoms.
  WORD nextAtom = 0xC000;
};

ClassTable& Classes() {
  static auto* t = new ClassTable;  // never destroyed: windows destroyed at exit use it
  return *t;
}

bool SameName(const CString& a, LPCWSTR b) { return lstrcmpiW(a.GetString(), b) == 0; }

// The argument is either a name or an atom carried in the pointer's low 16 bits. IS_INTRESOURCE
// has to decide first, because an atom must not be read as a string. Names compare without regard
// to case.
std::shared_ptr<WindowClass> Lookup(const std::vector<std::shared_ptr<WindowClass>>& list, LPCWSTR nameOrAtom) {
  for (const auto& c : list) {
    if (IS_INTRESOURCE(nameOrAtom) ? c->atom == static_cast<WORD>(reinterpret_cast<UINT_PTR>(nameOrAtom))
                                   : SameName(c->name, nameOrAtom)) {
      return c;
    }
  }
  return nullptr;
}

std::shared_ptr<WindowClass> MakeClass(const WNDCLASSW& wc, bool builtIn) {
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->wc = wc;
  // Points at the class's own copy of the name, so the caller's buffer may go away after
  // registration.
  c->wc.lpszClassName = c->name.GetString();
  c->wc.lpszMenuName = nullptr;
  c->atom = Classes().nextAtom++;
  c->builtIn = builtIn;
  return c;
}

}  // namespace

bool IsReservedClassName(LPCWSTR name) {
  if (name == nullptr || IS_INTRESOURCE(name)) return false;
  for (const char16_t* r : kReserved) {
    if (lstrcmpiW(r, name) == 0) return true;
  }
  return false;
}

// Constructing one adds the class to the built-in list. The background is stored as given, with
// nothing added, so a system colour must already be index plus one, and 0 means no brush.
BuiltInClass::BuiltInClass(LPCWSTR name, WNDPROC proc, UINT style, int background, int windowExtra, LPCWSTR cursor) {
  WNDCLASSW wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = windowExtra;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(background));
  wc.hCursor = cursor != nullptr ? LoadCursorW(nullptr, cursor) : nullptr;
  wc.lpszClassName = name;
  Classes().builtIn.push_back(MakeClass(wc, true));
}

// The program's classes are searched first, so one registered as "edit" is what a lookup of "Edit"
// finds, ahead of the built-in control.
std::shared_ptr<WindowClass> FindClass(LPCWSTR nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  if (auto c = Lookup(Classes().registered, nameOrAtom)) return c;
  return Lookup(Classes().builtIn, nameOrAtom);
}

// Takes ownership: earlier data of the window is freed, and if the window isn't found the new data
// is freed on return.
void SetControlData(HWND window, std::unique_ptr<ControlData> data) {
  if (WindowRecord* w = Find(window)) w->control = std::move(data);
}

// Null means either no such window or no data set. The record keeps ownership, so the pointer is
// good until the data is replaced or the window's record goes.
ControlData* GetControlData(HWND window) {
  WindowRecord* w = Find(window);
  return w != nullptr ? w->control.get() : nullptr;
}

bool IsActivatingForFocus() { return TheState().activatingForFocus; }

}  // namespace qs::ui

using namespace qs::ui;

WORD RegisterClassW(const WNDCLASSW* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == 0 ||
      windowClass->cbWndExtra < 0) {
    SetLastError(87);  // ERROR_INVALID_PARAMETER
    return 0;
  }
  // A program's own class may take a built-in control's name: its windows
  // are then the program's.
  if (Lookup(Classes().registered, windowClass->lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = MakeClass(*windowClass, false);
  Classes().registered.push_back(c);
  return c->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& list = Classes().registered;
  for (auto it = list.begin(); it != list.end(); ++it) {
    // A list of one lets Lookup apply its name and atom rules to this entry. Built-in classes
    // aren't searched, so they can't be unregistered.
    if (Lookup({*it}, className) != nullptr) {
      list.erase(it);  // windows of the class keep their share of it
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* windowClass) {
  auto c = FindClass(className);
  if (c == nullptr || windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  *windowClass = c->wc;
  return TRUE;
}

// Settings are told apart by handle value, not by what the handles show. Style 3 with brush value
// 6 and no cursor or icon is named "Afx:3:0:6:0".
LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  // One class per combination of settings, named after them, as the class
  // library does, so asking twice gives the same class.
  static auto* names = new std::map<std::u16string, CString>;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "Afx:%x:%llx:%llx:%llx", classStyle,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(cursor)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(background)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon)));
  const CString name(buffer);
  auto it = names->find(std::u16string(name.GetString()));
  if (it != names->end()) return it->second.GetString();
  WNDCLASSW wc{};
  wc.style = classStyle;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name.GetString();
  // Nothing is remembered on failure, so the next call with these settings tries again.
  if (RegisterClassW(&wc) == 0) return nullptr;
  auto [pos, added] = names->emplace(std::u16string(name.GetString()), name);
  // The map is never freed and its entries don't move when others are added, so callers may keep
  // this pointer.
  return pos->second.GetString();
}
