// The "SysTabControl32" window class: tabs over a raised frame, selection by
// pointer and keys with the parent's say (TCN_SELCHANGING); and CTabCtrl.
#include <platform/controls/tab_control.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <platform/draw/geometry.h>
#include <platform/ui/parts.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qs::controls;

// One tab as the item messages set it. An image of -1 means none was given.
struct Tab {
  std::u16string text;
  LPARAM param = 0;
  int image = -1;
  DWORD state = 0;
};

// The state of one tab control. The indices selected and focusItem are -1 or below Count(), and
// painting and hit testing index the tabs with selected unchecked, so whatever adds or removes
// tabs must correct both.
struct TabData : qs::ui::ControlData {
  std::vector<Tab> tabs;
  int selected = -1;
  int focusItem = -1;
  HFONT font = nullptr;
  bool focused = false;
  int padding = 6;     // left and right of a tab's text
  int minWidth = -1;   // -1: the default minimum
  int fixedWidth = 0;  // TCS_FIXEDWIDTH tabs
  int fixedHeight = 0; // 0: from the font

  int Count() const { return static_cast<int>(tabs.size()); }
};

TabData* DataOf(HWND window) { return qs::ui::ControlDataAs<TabData>(window); }

// The selected tab stands this much above, beside and below the others.
constexpr int kRaise = 2;
// Where the row of tabs begins, from the control's left and top.
constexpr int kIndent = 2;
// The display area lies this far inside the frame.
constexpr int kMargin = 2;

// The layout is computed afresh at each use and never stored, so a change of text, font or padding
// needs only a repaint.
struct Metrics {
  int tabHeight = 0;
  std::vector<RECT> tabs;  // each tab's rectangle, unselected
};

// Lays the tabs side by side in one row. With padding 6 and no minimum set, a text 30 wide gives a
// tab of 42, while one 5 wide would give 17 and is raised to the default minimum of 20.
Metrics Measure(HWND window, const TabData* d) {
  Metrics m;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  m.tabHeight = d->fixedHeight > 0 ? d->fixedHeight : LineHeight(dc) + 6;
  const int minWidth = d->minWidth >= 0 ? d->minWidth : 2 * d->padding + 8;
  // Both are needed: the style, and a width from TCM_SETITEMSIZE. Otherwise the widths come from
  // the texts.
  const bool fixed = (GetWindowLongW(window, GWL_STYLE) & TCS_FIXEDWIDTH) != 0 && d->fixedWidth > 0;
  int x = kIndent;
  for (const Tab& t : d->tabs) {
    RECT text{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only sets the rectangle to the text's size.
    DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    const int width = fixed ? d->fixedWidth : std::max(minWidth, static_cast<int>(text.right) + 2 * d->padding);
    m.tabs.push_back(RECT{x, kRaise, x + width, kRaise + m.tabHeight});
    x += width;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return m;
}

// The first row of the frame, which is also the bottom edge of the unselected tabs, as RECT leaves
// its bottom row out.
int BodyTop(const Metrics& m) { return kRaise + m.tabHeight; }

// The extra row at the bottom covers the frame's top line, so the selected tab joins the body. A
// tab at {2, 2, 44, 21} becomes {0, 0, 46, 22}, which is why the row needs kIndent and kRaise of
// free space.
RECT SelectedRect(RECT r) { return RECT{r.left - kRaise, r.top - kRaise, r.right + kRaise, r.bottom + 1}; }

// Takes a client point and returns the tab's index, or -1. PtInRect leaves out the right and
// bottom edges, so a point on the line between two unselected tabs belongs to one of them.
int TabAt(HWND window, const TabData* d, POINT p) {
  const Metrics m = Measure(window, d);
  // The selected tab first: it covers its neighbours' edges.
  if (d->selected >= 0) {
    const RECT s = SelectedRect(m.tabs[static_cast<size_t>(d->selected)]);
    if (PtInRect(&s, p)) return d->selected;
  }
  for (int i = 0; i < d->Count(); ++i) {
    if (PtInRect(&m.tabs[static_cast<size_t>(i)], p)) return i;
  }
  return -1;
}

// Paints at once instead of waiting for the next WM_PAINT, so a new selection is visible before
// the parent is told of it.
void Repaint(HWND window) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// A user's choice of tab: the parent may refuse it.
void ChooseByUser(HWND window, TabData* d, int index) {
  // Choosing the selected tab again ends here, so the parent hears nothing of it.
  if (index < 0 || index >= d->Count() || index == d->selected) return;
  NMHDR h{};
  // Any answer but zero refuses the change, and nothing has been altered yet.
  if (NotifyParent(window, TCN_SELCHANGING, &h) != 0) return;
  // While answering, the parent may have destroyed the control or deleted tabs, so the data is
  // fetched and the index checked again.
  if ((d = DataOf(window)) == nullptr || index >= d->Count()) return;
  d->selected = d->focusItem = index;
  Repaint(window);
  // The parent may destroy the control here too, so d must not be used after this call.
  NotifyParent(window, TCN_SELCHANGE, &h);
}

void PaintTab(HDC dc, RECT r, bool selected) {
  if (selected) r = SelectedRect(r);
  // An unselected tab ends just above the frame and leaves its top line whole. The selected one
  // reaches a row further, and this fill wipes the line out below it.
  Fill(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom}, COLOR_BTNFACE);
  // Rounded corners of one pixel: highlight left and top, shadows right.
  Fill(dc, RECT{r.left, r.top + 2, r.left + 1, r.bottom}, COLOR_BTNHIGHLIGHT);
  Fill(dc, RECT{r.left + 1, r.top + 1, r.left + 2, r.top + 2}, COLOR_BTNHIGHLIGHT);
  Fill(dc, RECT{r.left + 2, r.top, r.right - 2, r.top + 1}, COLOR_BTNHIGHLIGHT);
  Fill(dc, RECT{r.right - 2, r.top + 1, r.right - 1, r.top + 2}, COLOR_3DDKSHADOW);
  Fill(dc, RECT{r.right - 1, r.top + 2, r.right, r.bottom}, COLOR_3DDKSHADOW);
  Fill(dc, RECT{r.right - 2, r.top + 2, r.right - 1, r.bottom}, COLOR_BTNSHADOW);
}

void Paint(HWND window, TabData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const int saved = SaveDC(dc);
  const Metrics m = Measure(window, d);
  RECT client;
  GetClientRect(window, &client);
  const int bodyTop = BodyTop(m);
  // The strip of tabs, then the frame; the inside is left alone.
  Fill(dc, RECT{0, 0, client.right, bodyTop}, COLOR_BTNFACE);
  const RECT body{0, bodyTop, client.right, client.bottom};
  // Two rings, one inside the other, make the raised frame two pixels wide. AdjustRect counts on
  // that width.
  Ring(dc, body, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  Ring(dc, RECT{body.left + 1, body.top + 1, body.right - 1, body.bottom - 1}, COLOR_3DLIGHT, COLOR_BTNSHADOW);
  // Measure selected the font into a DC of its own, so this one still needs it.
  SelectObject(dc, FontOf(d->font));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const bool disabled = (GetWindowLongW(window, GWL_STYLE) & WS_DISABLED) != 0;
  auto draw = [&](int i) {
    const bool selected = i == d->selected;
    RECT r = m.tabs[static_cast<size_t>(i)];
    PaintTab(dc, r, selected);
    if (selected) r = SelectedRect(r);
    // The selected tab's extra bottom row is left out, as it lies on the frame.
    RECT text{r.left + 2, r.top + 1, r.right - 2, r.bottom - (selected ? 1 : 0)};
    const Tab& t = d->tabs[static_cast<size_t>(i)];
    DrawControlText(dc, t.text.c_str(), static_cast<int>(t.text.size()), text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE, disabled);
    if (selected && d->focused) {
      RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 2};
      DrawFocusRect(dc, &focus);
    }
  };
  for (int i = 0; i < d->Count(); ++i) {
    if (i != d->selected) draw(i);
  }
  // Drawn last because it overlaps its neighbours by kRaise on both sides; drawn in turn, the next
  // tab would cover its right edge.
  if (d->selected >= 0) draw(d->selected);
  RestoreDC(dc, saved);
  EndPaint(window, &ps);
}

// The mask says which fields the caller wants, and the others are left untouched. Text needs a
// buffer size above zero, which limits the copy.
bool GetTab(const TabData* d, int index, TCITEMW* out) {
  if (index < 0 || index >= d->Count() || out == nullptr) return false;
  const Tab& t = d->tabs[static_cast<size_t>(index)];
  if ((out->mask & TCIF_TEXT) != 0 && out->cchTextMax > 0) {
    CopyText(t.text, out->pszText, static_cast<size_t>(out->cchTextMax));
  }
  if ((out->mask & TCIF_PARAM) != 0) out->lParam = t.param;
  if ((out->mask & TCIF_IMAGE) != 0) out->iImage = t.image;
  if ((out->mask & TCIF_STATE) != 0) out->dwState = t.state & out->dwStateMask;
  return true;
}

// Fields not in the mask keep their values, so this serves both a new tab and a partial change. A
// null text with TCIF_TEXT set clears it.
void SetTab(Tab& t, const TCITEMW* in) {
  if ((in->mask & TCIF_TEXT) != 0) t.text = in->pszText != nullptr ? std::u16string(in->pszText) : std::u16string();
  if ((in->mask & TCIF_PARAM) != 0) t.param = in->lParam;
  if ((in->mask & TCIF_IMAGE) != 0) t.image = in->iImage;
  // Only the bits in dwStateMask change: state 1 with mask 2 and new value 3 becomes 1 | 2 = 3.
  if ((in->mask & TCIF_STATE) != 0) t.state = (t.state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

// Turns a display area into the control's rectangle if larger is set, and the reverse if not. Both
// ways use the same amounts, so one undoes the other. With tabs 19 high, {0, 0, 350, 240} shrinks
// to {4, 23, 346, 236}.
void AdjustRect(HWND window, const TabData* d, BOOL larger, RECT* r) {
  const int top = BodyTop(Measure(window, d)) + kMargin;
  const int side = 2 + kMargin;  // the frame and the margin
  if (larger) {
    r->left -= side;
    r->top -= top;
    r->right += side;
    r->bottom += side;
  } else {
    r->left += side;
    r->top += top;
    r->right -= side;
    r->bottom -= side;
  }
}

LRESULT CALLBACK TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TabData* d = DataOf(window);
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  // A new font needs no layout work here, since Measure reads it at the next use.
  if (LRESULT r = 0; d != nullptr && FontMessage(window, message, wParam, lParam, d->font, &r)) return r;
  switch (message) {
    case WM_NCCREATE:
      qs::ui::SetControlData(window, std::make_unique<TabData>());
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: Paint(window, d); return 0;
    // Erasing would paint over the page lying in the display area, which Paint leaves alone as
    // well.
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(window, nullptr, TRUE); return 0;
    // Without DLGC_WANTARROWS a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      d->focused = message == WM_SETFOCUS;
      Repaint(window);
      return 0;
    // The class has CS_DBLCLKS, so the second of two quick presses comes as a double click and
    // must choose a tab like any other press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int at = TabAt(window, d, PointOf(lParam));
      if (at < 0) return 0;
      if ((GetWindowLongW(window, GWL_STYLE) & TCS_FOCUSNEVER) == 0 && GetFocus() != window) SetFocus(window);
      // Moving the focus sends messages whose handlers may destroy this window, so d is fetched
      // again.
      if ((d = DataOf(window)) != nullptr) ChooseByUser(window, d, at);
      return 0;
    }
    case WM_LBUTTONUP:
      // The click is reported on release, hence after any selection notices, and also when the tab
      // was already selected or the parent refused it.
      if (TabAt(window, d, PointOf(lParam)) >= 0) {
        NMHDR h{};
        NotifyParent(window, NM_CLICK, &h);
      }
      return 0;
    case WM_KEYDOWN: {
      const bool control = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
      const int n = d->Count();
      // Without tabs the remainder below would divide by zero.
      if (n == 0) return 0;
      int next = -1;
      if ((wParam == VK_TAB && control) || (control && (wParam == VK_NEXT || wParam == VK_PRIOR))) {
        // Round the tabs, both ways.
        const bool back = wParam == VK_PRIOR || (wParam == VK_TAB && shift);
        // Going back adds n - 1 rather than subtracting 1, which keeps the value from turning
        // negative: with three tabs, 0 goes to (0 + 2) % 3 = 2, and forward from 2 gives 0. No
        // selection counts as tab 0.
        next = ((d->selected < 0 ? 0 : d->selected) + (back ? n - 1 : 1)) % n;
      } else if (wParam == VK_LEFT) {
        // At either end the arrows yield the index already selected, which ChooseByUser drops
        // without a notice.
        next = std::max(0, d->selected - 1);
      } else if (wParam == VK_RIGHT) {
        next = std::min(n - 1, d->selected + 1);
      } else if (wParam == VK_HOME) {
        next = 0;
      } else if (wParam == VK_END) {
        next = n - 1;
      }
      if (next >= 0) ChooseByUser(window, d, next);
      return 0;
    }
    case TCM_GETITEMCOUNT: return d->Count();
    case TCM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (in == nullptr || static_cast<int>(wParam) < 0) return -1;
      // An index past the end appends: 9 with two tabs present becomes 2, and that real index is
      // returned.
      const int at = std::min(static_cast<int>(wParam), d->Count());
      Tab t;
      SetTab(t, in);
      d->tabs.insert(d->tabs.begin() + at, std::move(t));
      // Inserting at or before the selected tab pushes it one to the right, so its index follows
      // it. The same holds for the focus.
      if (d->selected >= at) ++d->selected;
      if (d->focusItem >= at) ++d->focusItem;
      if (d->selected < 0) d->selected = d->focusItem = 0;  // the first tab comes selected
      InvalidateRect(window, nullptr, TRUE);
      return at;
    }
    case TCM_GETITEMW: return GetTab(d, static_cast<int>(wParam), reinterpret_cast<TCITEMW*>(lParam)) ? TRUE : FALSE;
    case TCM_SETITEMW: {
      const int index = static_cast<int>(wParam);
      const auto* in = reinterpret_cast<const TCITEMW*>(lParam);
      if (index < 0 || index >= d->Count() || in == nullptr) return FALSE;
      SetTab(d->tabs[static_cast<size_t>(index)], in);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEITEM: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return FALSE;
      d->tabs.erase(d->tabs.begin() + index);
      // A deleted tab takes its selection or focus with it and no neighbour inherits it. Indices
      // behind it move down: with tab 2 selected, deleting tab 0 leaves 1.
      for (int* i : {&d->selected, &d->focusItem}) {
        if (*i == index) *i = -1;
        else if (*i > index) --*i;
      }
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case TCM_DELETEALLITEMS:
      d->tabs.clear();
      d->selected = d->focusItem = -1;
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL: return d->selected;
    // A program's choice changes the selection without asking or telling the parent. The reply is
    // the previous index, or -1 if the new one is out of range.
    case TCM_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= d->Count()) return -1;
      const int old = d->selected;
      d->selected = d->focusItem = index;
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case TCM_GETCURFOCUS: return d->focusItem;
    // Unlike TCM_SETCURSEL this takes the user's path, so the parent is notified and can refuse.
    case TCM_SETCURFOCUS: ChooseByUser(window, d, static_cast<int>(wParam)); return 0;
    // Gives the unselected rectangle even for the selected tab, without the amount by which that
    // one stands out.
    case TCM_GETITEMRECT: {
      const int index = static_cast<int>(wParam);
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (index < 0 || index >= d->Count() || out == nullptr) return FALSE;
      *out = Measure(window, d).tabs[static_cast<size_t>(index)];
      return TRUE;
    }
    // Adds one entry per tab with its text, index and unselected rectangle, along with the client
    // area.
    case WM_QS_GETPARTS: {
      auto* query = reinterpret_cast<QsPartQuery*>(lParam);
      if (query == nullptr) return FALSE;
      const Metrics m = Measure(window, d);
      RECT client{};
      GetClientRect(window, &client);
      for (int i = 0; i < d->Count(); ++i) {
        const Tab& t = d->tabs[static_cast<size_t>(i)];
        query->Add(QS_PART_TAB, CString(std::u16string_view(t.text)), i, m.tabs[static_cast<size_t>(i)], client);
      }
      return TRUE;
    }
    case TCM_ADJUSTRECT:
      if (lParam != 0) AdjustRect(window, d, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
      return 0;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      const int at = TabAt(window, d, info->pt);
      info->flags = at >= 0 ? TCHT_ONITEMLABEL : TCHT_NOWHERE;
      return at;
    }
    case TCM_GETROWCOUNT: return 1;
    case TCM_GETTOOLTIPS: return 0;
    case TCM_SETITEMEXTRA: return TRUE;
    case TCM_SETITEMSIZE: {
      // Measured before the new size is stored, because the reply is the old size: the first tab's
      // width in the low word, or 0 without tabs, and the height in the high word.
      const Metrics m = Measure(window, d);
      const int oldWidth = d->Count() > 0 ? m.tabs[0].right - m.tabs[0].left : 0;
      const LRESULT old = MAKELRESULT(static_cast<WORD>(oldWidth), static_cast<WORD>(m.tabHeight));
      // A zero in either half returns that dimension to the one computed from text and font.
      d->fixedWidth = LOWORD(static_cast<DWORD>(lParam));
      d->fixedHeight = HIWORD(static_cast<DWORD>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case TCM_SETPADDING:
      d->padding = LOWORD(static_cast<DWORD>(lParam));
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case TCM_SETMINTABWIDTH: {
      // The reply is the minimum in force, so with padding 6 and none set it is 20, not -1. A
      // negative value brings the default back.
      const int old = d->minWidth >= 0 ? d->minWidth : 2 * d->padding + 8;
      d->minWidth = static_cast<int>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

const qs::ui::BuiltInClass kTabClass{u"SysTabControl32", TabProc, CS_DBLCLKS | CS_PARENTDC, 0};

}  // namespace

// --- CTabCtrl ---
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"SysTabControl32", nullptr, style, rect, parent, id);
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int item, TCITEMW* tab) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab)));
}
BOOL CTabCtrl::SetItem(int item, TCITEMW* tab) {
  return static_cast<BOOL>(SendMessage(TCM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab)));
}
LONG CTabCtrl::InsertItem(int item, TCITEMW* tab) {
  return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(tab)));
}
LONG CTabCtrl::InsertItem(int item, LPCWSTR text) {
  TCITEMW tab{};
  // With only this bit set the new tab keeps its defaults, param 0 and image -1.
  tab.mask = TCIF_TEXT;
  // The structure wants a writable pointer, but inserting only reads the text.
  tab.pszText = const_cast<LPWSTR>(text);
  return InsertItem(item, &tab);
}
LONG CTabCtrl::InsertItem(int item, LPCWSTR text, int image) {
  TCITEMW tab{};
  tab.mask = TCIF_TEXT | TCIF_IMAGE;
  tab.pszText = const_cast<LPWSTR>(text);
  tab.iImage = image;
  return InsertItem(item, &tab);
}
BOOL CTabCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
// May leave the selection as it was if the parent refuses, and there is no return value to tell;
// GetCurSel shows the outcome.
void CTabCtrl::SetCurFocus(int item) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(item)); }
BOOL CTabCtrl::GetItemRect(int item, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) {
  SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(rect));
}
int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
  return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
int CTabCtrl::GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
