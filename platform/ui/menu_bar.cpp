// A window's menu bar: one row in the frame between the caption and the
// client area, its items side by side, drawn in the classic look.
#include "platform/ui/menu_internal.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>

#include <algorithm>
#include <cwctype>

namespace qs::ui {
namespace {

// The bar item whose pop-up is open, for drawing it pressed.
struct OpenBarItem {
  HWND window = nullptr;
  int item = -1;
};
// One state for the whole process: SetOpenBarItem writes it and PaintMenuBar reads it.
OpenBarItem& TheOpenBarItem() {
  static OpenBarItem open;
  return open;
}

// The thickness of the edge around the client area. The bar lies outside that edge, so MenuBarRect
// takes it off the frame's insets.
int ClientEdge(const WindowRecord* w) {
  int e = 0;
  if ((w->exStyle & WS_EX_CLIENTEDGE) != 0) e += GetSystemMetrics(SM_CXEDGE);
  if ((w->exStyle & WS_EX_STATICEDGE) != 0) e += GetSystemMetrics(SM_CXBORDER);
  return e;
}

// Blanks on either side of an item's text, growing with the resolution.
int ItemPadding() { return MulDiv(6, GetDeviceCaps(nullptr, LOGPIXELSX), 96); }

}  // namespace

HFONT CreateMenuFont() {
  NONCLIENTMETRICSW metrics{};
  // The size must be filled in before the call, which uses it to tell which layout of the
  // structure it is given.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return CreateFontIndirectW(&metrics.lfMenuFont);
}

void SetOpenBarItem(HWND window, int item) {
  OpenBarItem& open = TheOpenBarItem();
  const HWND before = open.window;
  // The state changes before the redraws are asked for, so both bars paint from the new one.
  // Moving within one window needs a single redraw, which releases the old item and presses the
  // new.
  open = OpenBarItem{window, item};
  if (before != nullptr && before != window) DrawMenuBar(before);
  if (window != nullptr) DrawMenuBar(window);
}

int MenuBarHeight(const WindowRecord* w) {
  // A handle whose menu is gone counts as no bar, so the frame keeps no empty row for it.
  if (w == nullptr || w->menu == nullptr || w->IsChild() || FindMenu(w->menu) == nullptr) return 0;
  return GetSystemMetrics(SM_CYMENU);
}

RECT MenuBarRect(const WindowRecord* w) {
  // FrameInsets gets only the styles, so the bar's height is not in it. With insets of 5 at the
  // sides and 24 at the top, an edge of 2 and a window 300 wide, the bar runs from 3 to 297 and
  // starts at 22.
  const RECT in = FrameInsets(w->style, w->exStyle);
  const int edge = ClientEdge(w);
  const int width = w->rect.right - w->rect.left;
  const int top = in.top - edge;
  return RECT{in.left - edge, top, width - (in.right - edge), top + MenuBarHeight(w)};
}

std::vector<RECT> MenuBarItemRects(const WindowRecord* w) {
  std::vector<RECT> rects;
  const MenuRecord* m = FindMenu(w->menu);
  if (m == nullptr) return rects;
  const RECT bar = MenuBarRect(w);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateMenuFont();
  HGDIOBJ old = SelectObject(dc, font);
  int x = bar.left;
  for (const MenuItem& item : m->items) {
    RECT text{0, 0, 0, 0};
    const CString label = ItemLabel(item);
    // No DT_NOPREFIX, so the ampersand of a mnemonic adds no width, just as when the label is
    // painted.
    DrawTextW(dc, label.GetString(), label.GetLength(), &text, DT_CALCRECT | DT_SINGLELINE);
    const int width = text.right - text.left + 2 * ItemPadding();
    // Each item gets a rectangle, so indexes match the menu's items. In a bar ending at 297, an
    // item at 280 that is 40 wide is cut to 297; the next starts at 320 with its right at 297, and
    // PtInRect cannot hit it.
    rects.push_back(RECT{x, bar.top, std::min<LONG>(x + width, bar.right), bar.bottom});
    x += width;
  }
  // A font must not be deleted while a device context has it selected, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return rects;
}

int MenuBarItemAt(const WindowRecord* w, POINT p) {
  // Measured anew on each call, so the hit test follows the current texts and window width.
  const std::vector<RECT> rects = MenuBarItemRects(w);
  for (size_t i = 0; i < rects.size(); ++i) {
    if (PtInRect(&rects[i], p)) return static_cast<int>(i);
  }
  return -1;
}

int MenuBarItemForMnemonic(const WindowRecord* w, WCHAR character) {
  const MenuRecord* m = FindMenu(w->menu);
  // Zero is turned away because ItemMnemonic gives 0 for items without a mnemonic, and the first
  // of those would match. Disabled items do match; OpenBarItem decides what becomes of them.
  if (m == nullptr || character == 0) return -1;
  const WCHAR wanted = static_cast<WCHAR>(std::towlower(character));
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (ItemMnemonic(m->items[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

void PaintMenuBar(WindowRecord* w, HDC dc) {
  const MenuRecord* m = FindMenu(w->menu);
  if (m == nullptr) return;
  // The rectangles are in window coordinates, so `dc` must be one for the whole window, not its
  // client area.
  const RECT bar = MenuBarRect(w);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  const std::vector<RECT> rects = MenuBarItemRects(w);
  HFONT font = CreateMenuFont();
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const OpenBarItem& open = TheOpenBarItem();
  for (size_t i = 0; i < rects.size(); ++i) {
    const MenuItem& item = m->items[i];
    RECT r = rects[i];
    const bool pressed = open.window == w->self && open.item == static_cast<int>(i);
    if (pressed) {
      RECT edge = r;
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
      // The label moves a pixel right and down with the sunken edge, so the item looks pushed in.
      OffsetRect(&r, 1, 1);
    }
    const CString label = ItemLabel(item);
    if (!item.Usable()) {
      // A disabled label is drawn twice: first in the highlight colour one pixel down and right,
      // then in gray on top. The order matters, as the gray must cover the light copy.
      RECT shadow = r;
      OffsetRect(&shadow, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawTextW(dc, label.GetString(), label.GetLength(), &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else {
      SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    }
    DrawTextW(dc, label.GetString(), label.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace qs::ui

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  qs::ui::WindowRecord* w = qs::ui::Find(window);
  // The window's own bar is answered from the frame. A different menu can only be the pop-up
  // showing now, as others have no place on the screen.
  if (w != nullptr && w->menu == menu) {
    const std::vector<RECT> rects = qs::ui::MenuBarItemRects(w);
    if (position >= rects.size()) return FALSE;
    const RECT screen = qs::ui::ScreenRect(w);
    *rect = rects[position];
    // From window to screen coordinates: an item at 3, 22 in a window at 100, 60 ends up at 103,
    // 82.
    OffsetRect(rect, screen.left, screen.top);
    return TRUE;
  }
  return qs::ui::PopupItemScreenRect(menu, position, rect) ? TRUE : FALSE;
}
