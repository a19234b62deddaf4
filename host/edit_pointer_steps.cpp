/*
 * Turns parsed pointer and menu steps into closures to be run later. Windows, points and the bar
 * item are checked and converted to screen positions up front; a step that fails there returns an
 * empty function and puts its reason in why. The item of a pop-up is looked up only after its menu
 * has been clicked open, too late for why, so that failure is reported through
 * context.lateFailure.
 */
#include "host/edit_pointer_steps.h"

#include <platform/automation/automation.h>

namespace automation = qs::automation;

namespace {

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The position of the item of `menu` shown as `label`, -1 for none.
int FindItem(HMENU menu, const std::string& label) {
  // A failed count is -1, which skips the loop and reports the item as not found.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {0};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
    if (MenuLabel(CString(text)) == label) return i;
  }
  return -1;
}

}  // namespace

std::string MenuLabel(const CString& text) {
  std::string label;
  const std::string utf8 = text.ToUtf8();
  for (size_t i = 0; i < utf8.size() && utf8[i] != '\t'; ++i) {
    // A single "&" only marks the access key and is dropped, while one at the very end is kept:
    // "&Save" gives "Save", "R&&D" gives "R&D".
    if (utf8[i] == '&' && i + 1 < utf8.size()) ++i;  // "&&" stands for one "&"
    label += utf8[i];
  }
  return label;
}

std::function<void()> PointerStep(const EditStep& step, HWND front, const StepContext& context, std::string& why) {
  const bool onPage = front == context.workspace && context.pointerArea != nullptr;
  HWND area = onPage ? context.pointerArea : front;
  std::vector<POINT> points = step.points;
  // This comes before the conversion to screen positions below, which must see the view as
  // scrolled.
  if (onPage && context.showPoints) {
    // The page's points: its view scrolls so that they show.
    if (!context.showPoints(points, why)) return nullptr;
  } else {
    RECT client{};
    GetClientRect(area, &client);
    for (const POINT& p : points) {
      // A client area starts at 0,0, so right and bottom are its size and the first positions
      // outside: in 200 x 100, 199,99 passes and 200,99 does not. ParsePoint lets no negative
      // number through, so upper bounds are enough.
      if (p.x >= client.right || p.y >= client.bottom) {
        why = std::to_string(p.x) + "," + std::to_string(p.y) + " is outside " + DescribeWindow(front) + " (" +
              std::to_string(client.right) + " x " + std::to_string(client.bottom) + ")";
        return nullptr;
      }
    }
  }
  std::vector<POINT> screen;
  for (const POINT& p : points) screen.push_back(automation::ScreenPoint(area, p));
  if (step.doubleClick) return [at = screen[0]] { automation::DoubleClick(at); };
  // A person's next press comes later than a double click's second one: a
  // press at the place of the step before is a press of its own.
  const auto pause = [] { automation::Advance(GetDoubleClickTime() + 1); };
  if (step.kind == EditStep::kDrag) {
    return [screen, pause] {
      pause();
      automation::Drag(screen[0], screen[1]);
    };
  }
  return [at = screen[0], pause] {
    pause();
    automation::Click(at);
  };
}

std::function<void()> MenuStep(const EditStep& step, HWND front, const StepContext& context, std::string& why) {
  HMENU bar = GetMenu(front);
  if (bar == nullptr) {
    why = DescribeWindow(front) + " has no menu bar";
    return nullptr;
  }
  // The parser guarantees exactly two entries in menuPath, which the indexes here and below rely
  // on.
  const int top = FindItem(bar, step.menuPath[0]);
  if (top < 0) {
    why = "no menu '" + step.menuPath[0] + "' on the menu bar";
    return nullptr;
  }
  RECT r{};
  GetMenuItemRect(front, bar, static_cast<UINT>(top), &r);
  const POINT opener = Centre(r);
  const std::string menuName = step.menuPath[0], itemName = step.menuPath[1];
  // The closure keeps this raw pointer, so the string must live until the idle callback has run.
  std::string* late = context.lateFailure;
  return [opener, menuName, itemName, late] {
    // Once the pop-up shows, its item is chosen as a pointer does.
    automation::WhenIdle([menuName, itemName, late] {
      HMENU open = QsOpenMenu();
      const int item = open != nullptr ? FindItem(open, itemName) : -1;
      const UINT state = item >= 0 ? GetMenuState(open, static_cast<UINT>(item), MF_BYPOSITION) : 0;
      RECT r{};
      // The null window makes GetMenuItemRect treat the menu as a pop-up rather than a window's
      // bar.
      if (item < 0 || (state & (MF_GRAYED | MF_DISABLED)) != 0 ||
          !GetMenuItemRect(nullptr, open, static_cast<UINT>(item), &r)) {
        if (late != nullptr) {
          *late = item < 0 ? "no item '" + itemName + "' in the menu '" + menuName + "'"
                           : "'" + itemName + "' in the menu '" + menuName + "' is grayed";
        }
        EndMenu();
        return;
      }
      automation::Click(Centre(r));
    });
    automation::Click(opener);
  };
}
