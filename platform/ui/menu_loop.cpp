// The menu loop: a pop-up menu window ("#32768") shown over everything,
// holding the pointer, and a loop that takes the pointer and keys for it
// until an item is chosen or the menu closes. Menus from the bar and from
// TrackPopupMenu run the same loop.
#include "platform/ui/menu_internal.h"

#include "platform/ui/builtin_class.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include <algorithm>
#include <cwctype>

namespace qs::ui {
namespace {

constexpr int kBorder = 3;  // the raised edge and a line of the face colour
constexpr UINT kLastNonClientMouse = 0x00A9;  // WM_NCMBUTTONDBLCLK

// Pixels are given for 96 dots per inch and grow with the resolution: Scaled(6) is 6 at 96 and 9
// at 144.
int Scaled(int pixels) { return MulDiv(pixels, GetDeviceCaps(nullptr, LOGPIXELSY), 96); }

// The measured form of a pop-up. `items` has an entry for each menu item, separators included, so
// an index is good in both. It is not cached: painting, hit testing and opening each measure again
// and so agree with the menu as it is then.
struct Layout {
  std::vector<RECT> items;  // client coordinates
  SIZE size{0, 0};          // the window's
  int labelLeft = 0;
  int shortcutRight = 0;
};

Layout LayoutOf(HMENU menu) {
  Layout layout;
  const MenuRecord* m = FindMenu(menu);
  if (m == nullptr) return layout;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateMenuFont();
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Tall enough for the font with some air, but not lower than a bar row less one pixel.
  const int itemHeight = std::max<int>(tm.tmHeight + Scaled(6), GetSystemMetrics(SM_CYMENU) - 1);
  const int separatorHeight = Scaled(9);
  int labelWidth = 0, shortcutWidth = 0;
  for (const MenuItem& item : m->items) {
    // Separators have no text and must not widen the columns.
    if ((item.flags & MF_SEPARATOR) != 0) continue;
    // Part 0 is the label and part 1 the shortcut. Each column is as wide as its widest text, so
    // the shortcuts line up.
    for (int part = 0; part < 2; ++part) {
      const CString text = part == 0 ? ItemLabel(item) : ItemShortcut(item);
      if (text.IsEmpty()) continue;
      RECT r{0, 0, 0, 0};
      DrawTextW(dc, text.GetString(), text.GetLength(), &r, DT_CALCRECT | DT_SINGLELINE);
      int& widest = part == 0 ? labelWidth : shortcutWidth;
      widest = std::max<int>(widest, r.right - r.left);
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  // Room for a check mark on the left, as much again on the right, and a gap
  // before the shortcuts.
  const int check = GetSystemMetrics(SM_CXMENUCHECK) + Scaled(4);
  layout.labelLeft = kBorder + check;
  // With a check of 17, labels of 80 and shortcuts of 50 at 96 dots per inch, labelLeft is 3 + 17
  // = 20, the width 20 + 80 + 24 + 50 + 17 + 3 = 194 and shortcutRight 174. The widest shortcut
  // then starts at 124, 24 after the widest label.
  const int width = layout.labelLeft + labelWidth + (shortcutWidth > 0 ? Scaled(24) + shortcutWidth : 0) + check + kBorder;
  layout.shortcutRight = width - kBorder - check;
  int y = kBorder;
  for (const MenuItem& item : m->items) {
    const int h = (item.flags & MF_SEPARATOR) != 0 ? separatorHeight : itemHeight;
    layout.items.push_back(RECT{kBorder, y, width - kBorder, y + h});
    y += h;
  }
  layout.size = SIZE{width, y + kBorder};
  return layout;
}

// What the pop-up window itself keeps. OpenPopup fills in `menu` once the window exists;
// `highlight` is an index into the menu's items, -1 for none.
struct PopupData : ControlData {
  HMENU menu = nullptr;
  int highlight = -1;
};

PopupData* PopupOf(HWND popup) { return ControlDataAs<PopupData>(popup); }

void PaintPopup(HWND popup, PopupData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(popup, &ps);
  if (dc == nullptr) return;
  const MenuRecord* m = FindMenu(d->menu);
  RECT client;
  GetClientRect(popup, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  // The menu can be destroyed while its window is still up. The empty frame is drawn then, and
  // EndPaint is still called, since a BeginPaint must be paired with it.
  if (m == nullptr) {
    EndPaint(popup, &ps);
    return;
  }
  const Layout layout = LayoutOf(d->menu);
  HFONT font = CreateMenuFont();
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < m->items.size() && i < layout.items.size(); ++i) {
    const MenuItem& item = m->items[i];
    const RECT r = layout.items[i];
    if ((item.flags & MF_SEPARATOR) != 0) {
      // A groove two pixels high in the middle: for a row from 22 to 31, y is 26 - 1 = 25 and the
      // line takes 25 and 26.
      const int y = (r.top + r.bottom) / 2 - 1;
      RECT line{r.left + 1, y, r.right - 1, y + 2};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    const bool lit = static_cast<int>(i) == d->highlight;
    if (lit) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Items with a pop-up of their own are drawn gray as well, in step with Choose, which does not
    // accept them.
    const bool usable = item.Usable() && item.Popup() == nullptr;
    RECT label{layout.labelLeft, r.top, layout.shortcutRight, r.bottom};
    // Label and shortcut share one rectangle; the alignment flags put them at opposite ends.
    RECT shortcut{layout.labelLeft, r.top, layout.shortcutRight, r.bottom};
    const CString labelText = ItemLabel(item), shortcutText = ItemShortcut(item);
    // `dx` shifts both ways, right and down. The shortcut is drawn with DT_NOPREFIX so that an
    // ampersand in it shows as itself.
    auto draw = [&](COLORREF colour, int dx) {
      SetTextColor(dc, colour);
      RECT a = label, b = shortcut;
      OffsetRect(&a, dx, dx);
      OffsetRect(&b, dx, dx);
      DrawTextW(dc, labelText.GetString(), labelText.GetLength(), &a, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      DrawTextW(dc, shortcutText.GetString(), shortcutText.GetLength(), &b,
                DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    if (!usable) {
      // The light copy under the gray text is left out on a highlighted row, where it would not
      // look engraved.
      if (!lit) draw(GetSysColor(COLOR_BTNHIGHLIGHT), 1);
      draw(GetSysColor(COLOR_GRAYTEXT), 0);
    } else {
      draw(GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT), 0);
    }
    if ((item.flags & MF_CHECKED) != 0) {
      // A check mark: two strokes, three pixels thick.
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      const int x = kBorder + Scaled(4), y = (r.top + r.bottom) / 2;
      // Each pass draws the same two strokes a pixel lower. With y at 12 the first goes from 11
      // down to 14 and up to 9, and the third from 13 down to 16 and up to 11.
      for (int k = 0; k < 3; ++k) {
        MoveToEx(dc, x, y - 1 + k, nullptr);
        LineTo(dc, x + 3, y + 2 + k);
        LineTo(dc, x + 8, y - 3 + k);
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(popup, &ps);
}

LRESULT CALLBACK PopupMenuProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE has attached the data, so messages that use it must check.
  PopupData* d = PopupOf(popup);
  switch (message) {
    case WM_NCCREATE:
      SetControlData(popup, std::make_unique<PopupData>());
      return DefWindowProcW(popup, message, wParam, lParam);
    case WM_PAINT:
      if (d != nullptr) PaintPopup(popup, d);
      return 0;
    // Says the background is done: PaintPopup fills the whole client area itself, and erasing
    // before it would flicker.
    case WM_ERASEBKGND: return 1;
    // A click in the menu must not take activation from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcW(popup, message, wParam, lParam);
  }
}

// OpenPopup creates its window by this class name, so the two must stay the same.
const BuiltInClass kPopupMenuClass{u"#32768", PopupMenuProc, CS_SAVEBITS | CS_DBLCLKS, COLOR_MENU + 1};

// One run of the menu loop.
struct Loop {
  HWND owner = nullptr;      // told what happens and sent the command
  HWND barWindow = nullptr;  // whose bar is being used; null for TrackPopupMenu
  int barItem = -1;
  HWND popup = nullptr;
  HMENU menu = nullptr;      // the pop-up showing
  // Set to make Run stop. Code that ends the menu sets this and leaves the closing to Run.
  bool ended = false;
  // 0 means nothing was chosen, so an item whose id is 0 closes the menu without a command.
  UINT chosen = 0;
  bool quit = false;
  int quitCode = 0;
};
// The loop running now, null when there is none. It points at a Loop on the stack of whoever
// called Run, so it holds good only until Run puts the outer value back.
Loop* g_loop = nullptr;

int ItemAt(const Loop& loop, POINT screen) {
  if (loop.popup == nullptr) return -1;
  POINT p = screen;
  ScreenToClient(loop.popup, &p);
  const Layout layout = LayoutOf(loop.menu);
  for (size_t i = 0; i < layout.items.size(); ++i) {
    // Separators count as a hit here; Mouse sorts them out.
    if (PtInRect(&layout.items[i], p)) return static_cast<int>(i);
  }
  return -1;
}

// Takes in the border too, where ItemAt gives -1, so a press on the border does not count as one
// outside the menu.
bool InPopup(const Loop& loop, POINT screen) {
  RECT r;
  return loop.popup != nullptr && GetWindowRect(loop.popup, &r) && PtInRect(&r, screen);
}

int BarItemAt(const Loop& loop, POINT screen) {
  WindowRecord* w = Find(loop.barWindow);
  if (w == nullptr) return -1;
  const RECT window = ScreenRect(w);
  return MenuBarItemAt(w, POINT{screen.x - window.left, screen.y - window.top});
}

void Highlight(Loop& loop, int index) {
  PopupData* d = PopupOf(loop.popup);
  // Pointer moves within one item stop here, so the owner gets WM_MENUSELECT only when the
  // highlight really changes.
  if (d == nullptr || d->highlight == index) return;
  d->highlight = index;
  InvalidateRect(loop.popup, nullptr, TRUE);
  const MenuRecord* m = FindMenu(loop.menu);
  // Clearing the highlight with -1 repaints but sends the owner nothing.
  if (m != nullptr && index >= 0) {
    const MenuItem& item = m->items[static_cast<size_t>(index)];
    const UINT flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) | MF_HILITE;
    // WM_MENUSELECT carries the position for an item with a pop-up and the command id for others.
    const UINT id = item.Popup() != nullptr ? static_cast<UINT>(index) : static_cast<UINT>(item.id);
    SendMessageW(loop.owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags)),
                 reinterpret_cast<LPARAM>(loop.menu));
  }
}

// The next usable item after `from` in the direction, wrapping; -1 for none.
int NextUsable(const Loop& loop, int from, int step) {
  const MenuRecord* m = FindMenu(loop.menu);
  if (m == nullptr || m->items.empty()) return -1;
  const int n = static_cast<int>(m->items.size());
  int i = from;
  for (int k = 0; k < n; ++k) {
    // Adding n before the second remainder keeps the index from going negative: from 0 with step
    // -1 in a menu of 5, (-1 + 5) % 5 is 4.
    i = ((i + step) % n + n) % n;
    if (from < 0 && k == 0 && step > 0) i = 0;
    const MenuItem& item = m->items[static_cast<size_t>(i)];
    // Only separators are passed over. A disabled item can be highlighted, and Choose then refuses
    // it. After n steps the search is back at its start, so a lone command finds itself.
    if ((item.flags & MF_SEPARATOR) == 0) return i;
  }
  return -1;
}

void ClosePopup(Loop& loop) {
  if (loop.popup != nullptr) {
    if (GetCapture() == loop.popup) ReleaseCapture();
    const HWND popup = loop.popup;
    // Cleared before DestroyWindow, so code that runs while the window goes already finds no
    // pop-up in the loop. A second call then skips straight to the end, which lets OpenBarItem and
    // Run both call this freely.
    loop.popup = nullptr;
    DestroyWindow(popup);
    // Sent while loop.menu still names the menu, which is why that field is cleared last.
    SendMessageW(loop.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(loop.menu), 0);
  }
  loop.menu = nullptr;
}

// Shows `menu` with its top-left corner at the point, kept on the screen.
void OpenPopup(Loop& loop, HMENU menu, POINT at, int position, UINT align) {
  // The owner may enable, check or add items in answer to this, so it has to come before the
  // layout is measured.
  SendMessageW(loop.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
  const Layout layout = LayoutOf(menu);
  int x = at.x, y = at.y;
  if ((align & TPM_RIGHTALIGN) != 0) x -= layout.size.cx;
  else if ((align & TPM_CENTERALIGN) != 0) x -= layout.size.cx / 2;
  if ((align & TPM_BOTTOMALIGN) != 0) y -= layout.size.cy;
  else if ((align & TPM_VCENTERALIGN) != 0) y -= layout.size.cy / 2;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Keeps the pop-up on the screen: 194 wide at 1900 on a screen of 1920, it moves left to 1726.
  // The outer max makes one larger than the screen start at 0.
  x = std::max(0, std::min(x, screenWidth - static_cast<int>(layout.size.cx)));
  y = std::max(0, std::min(y, screenHeight - static_cast<int>(layout.size.cy)));
  WindowRecord* ownerRecord = Root(Find(loop.owner));
  loop.popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"#32768", nullptr, WS_POPUP, x, y,
                               layout.size.cx, layout.size.cy, ownerRecord != nullptr ? ownerRecord->self : nullptr,
                               nullptr, nullptr, nullptr);
  loop.menu = menu;
  // The window was created without its menu, so this must be set before UpdateWindow paints it.
  if (PopupData* d = PopupOf(loop.popup)) d->menu = menu;
  ShowWindow(loop.popup, SW_SHOWNOACTIVATE);
  UpdateWindow(loop.popup);
  // With the capture the pop-up receives the pointer outside itself as well, which is how a press
  // elsewhere closes the menu. MenuLoopTakes ends the loop when the capture is lost.
  SetCapture(loop.popup);
}

void OpenBarItem(Loop& loop, int item, bool highlightFirst) {
  // The old pop-up closes, and its owner is told, before the next one is announced.
  ClosePopup(loop);
  loop.barItem = item;
  SetOpenBarItem(loop.barWindow, item);
  HMENU bar = GetMenu(loop.barWindow);
  HMENU popup = GetSubMenu(bar, item);
  RECT r{};
  GetMenuItemRect(loop.barWindow, bar, static_cast<UINT>(item), &r);
  if (popup == nullptr) {
    // A bar item without a pop-up is a command of its own.
    const UINT id = GetMenuItemID(bar, item);
    // An enabled command ends the loop at once. When TrackMenuBar opened it, Run has not started
    // yet; it then skips its loop and only cleans up. A disabled one leaves the loop running with
    // no pop-up.
    if ((GetMenuState(bar, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0) {
      loop.chosen = id;
      loop.ended = true;
    }
    return;
  }
  // GetMenuItemRect gives screen coordinates, so the pop-up hangs from the item's lower left
  // corner. An align of 0 means left and top.
  OpenPopup(loop, popup, POINT{r.left, r.bottom}, item, 0);
  if (highlightFirst) Highlight(loop, NextUsable(loop, -1, 1));
}

void Choose(Loop& loop, int index) {
  const MenuRecord* m = FindMenu(loop.menu);
  if (m == nullptr || index < 0) return;
  const MenuItem& item = m->items[static_cast<size_t>(index)];
  // Disabled items, separators and items with a pop-up leave the menu open.
  if (!item.Usable() || item.Popup() != nullptr) return;
  loop.chosen = static_cast<UINT>(item.id);
  loop.ended = true;
}

void Mouse(Loop& loop, const MSG& msg) {
  // Through short, because coordinates can be negative on a screen left of or above the main one:
  // 0xFFF6 is -10, not 65526.
  POINT screen{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
  // Client messages carry coordinates relative to their window, while non-client ones are on the
  // screen already.
  if (msg.message < WM_NCMOUSEMOVE || msg.message > kLastNonClientMouse) ClientToScreen(msg.hwnd, &screen);
  UINT message = msg.message;
  // The two ranges run in the same order, so a shift maps one to the other: WM_NCLBUTTONDOWN,
  // 0xA1, becomes 0x201, WM_LBUTTONDOWN.
  if (message >= WM_NCMOUSEMOVE && message <= kLastNonClientMouse) message = message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                     message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
  // The pop-up is asked first, as it lies over the bar where the two overlap.
  if (InPopup(loop, screen)) {
    const int at = ItemAt(loop, screen);
    const MenuRecord* m = FindMenu(loop.menu);
    const bool item = m != nullptr && at >= 0 && (m->items[static_cast<size_t>(at)].flags & MF_SEPARATOR) == 0;
    Highlight(loop, item ? at : -1);
    // The release chooses, not the press, so both a click and a drag from the bar let go over an
    // item work.
    if (release && item) Choose(loop, at);
    return;
  }
  const int bar = BarItemAt(loop, screen);
  if (bar >= 0) {
    // While one pop-up is open, moving along the bar is enough to open the next. A release on the
    // bar does nothing, so a plain click leaves the menu open.
    if (bar != loop.barItem && (message == WM_MOUSEMOVE || press)) OpenBarItem(loop, bar, false);
    else if (press && bar == loop.barItem) loop.ended = true;  // a second press on the open item closes it
    return;
  }
  Highlight(loop, -1);
  // A press outside closes the menu, and MenuLoopTakes still counts it as taken, so it does not
  // also act on the window under it. A release there changes nothing.
  if (press) loop.ended = true;
}

void Key(Loop& loop, const MSG& msg) {
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (character) {
    const MenuRecord* m = FindMenu(loop.menu);
    const WCHAR c = static_cast<WCHAR>(std::towlower(static_cast<wint_t>(msg.wParam)));
    if (m != nullptr) {
      for (size_t i = 0; i < m->items.size(); ++i) {
        // The first usable item with the letter wins; a disabled one does not block a later item
        // with the same letter.
        if (ItemMnemonic(m->items[i]) == c && m->items[i].Usable()) {
          Highlight(loop, static_cast<int>(i));
          Choose(loop, static_cast<int>(i));
          return;
        }
      }
    }
    // A letter the pop-up does not use is tried on the bar and can switch to another of its items.
    if (WindowRecord* w = Find(loop.barWindow)) {
      const int bar = MenuBarItemForMnemonic(w, c);
      if (bar >= 0) OpenBarItem(loop, bar, true);
    }
    return;
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  PopupData* d = PopupOf(loop.popup);
  const int lit = d != nullptr ? d->highlight : -1;
  const int barCount = loop.barWindow != nullptr ? GetMenuItemCount(GetMenu(loop.barWindow)) : 0;
  switch (msg.wParam) {
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10: loop.ended = true; return;
    // With nothing highlighted the search starts from 0, so Up wraps to the last item that is not
    // a separator.
    case VK_UP: Highlight(loop, NextUsable(loop, lit < 0 ? 0 : lit, -1)); return;
    case VK_DOWN: Highlight(loop, NextUsable(loop, lit, 1)); return;
    case VK_LEFT:
    case VK_RIGHT:
      if (barCount > 1) {
        const int step = msg.wParam == VK_LEFT ? -1 : 1;
        // Wraps at both ends: from item 0 of 4, Left gives (-1 + 4) % 4 = 3.
        OpenBarItem(loop, ((loop.barItem + step) % barCount + barCount) % barCount, true);
      }
      return;
    case VK_RETURN: Choose(loop, lit); return;
    default: TranslateMessage(&msg); return;  // a letter comes back as the character, for the mnemonics
  }
}

// WM_MOUSEWHEEL lies just past the first range, so wheel messages are dispatched as usual.
bool IsMouse(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= kLastNonClientMouse);
}
// Key releases are in the range too. Key ignores them, yet they count as taken and do not reach
// the focused window.
bool IsKey(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// Runs the loop until it ends; the chosen id (0 for none). Its pointer and
// keys are taken wherever messages are pumped (MenuLoopTakes), so a pump
// other than this loop's (the automation's, say) works the menu too.
UINT Run(Loop& loop) {
  Loop* outer = g_loop;
  g_loop = &loop;
  State& s = TheState();
  ++s.modalDepth;
  while (!loop.ended) {
    MSG msg{};
    // Zero means WM_QUIT. It has been taken off the queue by now, so the code is kept and posted
    // again below for the pump outside, which would otherwise run on.
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      loop.quit = true;
      loop.quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!MenuLoopTakes(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  --s.modalDepth;
  ClosePopup(loop);
  SetOpenBarItem(nullptr, -1);
  // Restored before WM_EXITMENULOOP, so the owner's handler may open another menu; both ways in
  // refuse while g_loop is set.
  g_loop = outer;
  // The owner may have been destroyed while the menu was up. wParam is true for a menu from
  // TrackPopupMenu.
  if (IsWindow(loop.owner)) SendMessageW(loop.owner, WM_EXITMENULOOP, loop.barWindow == nullptr, 0);
  if (loop.quit) PostQuitMessage(loop.quitCode);
  return loop.chosen;
}

// Both messages go out before the first WM_INITMENUPOPUP, so the owner can prepare the whole menu
// before a part of it is shown.
void Enter(const Loop& loop, HMENU menu) {
  SendMessageW(loop.owner, WM_ENTERMENULOOP, loop.barWindow == nullptr, 0);
  SendMessageW(loop.owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

}  // namespace

bool MenuLoopTakes(MSG* msg) {
  // Once the loop has ended, input still waiting in the queue goes its normal way and does not
  // work the closing menu.
  if (g_loop == nullptr || g_loop->ended || msg == nullptr) return false;
  Loop& loop = *g_loop;
  if (IsMouse(msg->message)) {
    Mouse(loop, *msg);
  } else if (IsKey(msg->message)) {
    Key(loop, *msg);
  } else {
    return false;
  }
  // The owner went, or the pop-up lost the pointer to someone else.
  if (!IsWindow(loop.owner) || (loop.popup != nullptr && GetCapture() != loop.popup)) loop.ended = true;
  return true;
}

bool PopupItemScreenRect(HMENU menu, UINT position, RECT* rect) {
  // A rectangle exists only while this very menu is on the screen.
  if (g_loop == nullptr || g_loop->menu != menu || g_loop->popup == nullptr) return false;
  const Layout layout = LayoutOf(menu);
  if (position >= layout.items.size()) return false;
  *rect = layout.items[position];
  POINT origin{0, 0};
  ClientToScreen(g_loop->popup, &origin);
  OffsetRect(rect, origin.x, origin.y);
  return true;
}

void TrackMenuBar(HWND window, int item, bool byKeyboard) {
  // One menu loop at a time: a second start does nothing.
  if (g_loop != nullptr || GetMenu(window) == nullptr) return;
  Loop loop;
  loop.owner = window;
  loop.barWindow = window;
  Enter(loop, GetMenu(window));
  OpenBarItem(loop, item, byKeyboard);
  const UINT chosen = Run(loop);
  // Posted rather than sent, so the command is handled after the loop has unwound and not from
  // inside it. The id goes into a WORD, so only its low 16 bits arrive.
  if (chosen != 0 && IsWindow(window)) PostMessageW(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
}

}  // namespace qs::ui

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  using namespace qs::ui;
  if (FindMenu(menu) == nullptr || !IsWindow(owner) || g_loop != nullptr) return FALSE;
  Loop loop;
  loop.owner = owner;
  if ((flags & TPM_NONOTIFY) == 0) Enter(loop, menu);
  // The flags double as the alignment; OpenPopup looks only at the align bits.
  OpenPopup(loop, menu, POINT{x, y}, 0, flags);
  const UINT chosen = Run(loop);
  // The caller asked for the id itself, so no WM_COMMAND is posted; 0 means the menu closed
  // without a choice.
  if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(chosen);
  if (chosen != 0 && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

BOOL EndMenu() {
  if (qs::ui::g_loop == nullptr) return FALSE;
  qs::ui::g_loop->ended = true;
  // Run may be waiting in GetMessageW and looks at `ended` only between messages, so an empty one
  // is posted to wake it.
  PostMessageW(qs::ui::g_loop->owner, WM_NULL, 0, 0);
  return TRUE;
}

// Null when no loop runs, and also while the loop is on a bar item that has no pop-up.
HWND QsOpenMenuWindow() { return qs::ui::g_loop != nullptr ? qs::ui::g_loop->popup : nullptr; }
HMENU QsOpenMenu() { return qs::ui::g_loop != nullptr ? qs::ui::g_loop->menu : nullptr; }
