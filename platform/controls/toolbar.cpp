// The "ToolbarWindow32" window class and CToolBarCtrl.
#include <platform/controls/toolbar.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <platform/draw/dc.h>
#include <platform/ui/parts.h>

#include <algorithm>
#include <vector>

namespace {

using namespace qs::controls;

// Horizontal room of a separator, whatever the button size is. ItemRect advances by it and Paint
// centres the flat look's groove in it.
constexpr int kSeparatorWidth = 8;
constexpr int kLeftMargin = 4;
constexpr int kTopMargin = 2;  // the divider's two lines

// A strip of equally wide pictures, side by side. The handle is only borrowed: nothing here
// deletes it, so it has to outlive the toolbar's painting.
struct Bitmap {
  HBITMAP bitmap;
  int pictures;
};

// One toolbar's state, created at WM_NCCREATE and reached through DataOf. `pressed` and `hot` are
// indexes into `buttons`, with -1 for none, so a change to the vector can make them point at
// another button.
struct ToolbarData : qs::ui::ControlData {
  SIZE bitmapSize{16, 15};
  SIZE buttonSize{0, 0};  // 0: the bitmap's plus 7 by 6
  std::vector<Bitmap> bitmaps;
  std::vector<TBBUTTON> buttons;
  int pressed = -1;     // the index the left button went down on
  bool pressedIn = false;  // and whether the pointer is still over it
  // The enabled button under the pointer; the flat look raises just this one.
  int hot = -1;
  // The tooltip window, created only for TBSTYLE_TOOLTIPS; null otherwise, which SyncTools and
  // Relay take as nothing to do.
  HWND tips = nullptr;
};

ToolbarData* DataOf(HWND bar) { return qs::ui::ControlDataAs<ToolbarData>(bar); }

// Only the width decides whether an explicit size is set. Without one, pictures of 16 by 16 give
// buttons of 16 + 7 = 23 by 16 + 6 = 22.
SIZE ButtonSize(const ToolbarData* d) {
  if (d->buttonSize.cx > 0) return d->buttonSize;
  return SIZE{d->bitmapSize.cx + 7, d->bitmapSize.cy + 6};
}

bool IsSeparator(const TBBUTTON& b) { return (b.fsStyle & BTNS_SEP) != 0; }
bool IsEnabled(const TBBUTTON& b) { return (b.fsState & TBSTATE_ENABLED) != 0; }

// The buttons' boxes, left to right after the margin.
RECT ItemRect(const ToolbarData* d, size_t index) {
  // Positions aren't stored but summed from the start at each call, so they follow changes to
  // sizes, styles and hidden states at once. The index must be below the button count. With 23
  // wide buttons, a button, a separator and a button lie at 4-27, 27-35 and 35-58.
  const SIZE size = ButtonSize(d);
  int x = kLeftMargin;
  for (size_t i = 0; i < index; ++i) {
    // A hidden button takes no room, so those after it close up.
    if ((d->buttons[i].fsState & TBSTATE_HIDDEN) != 0) continue;
    x += IsSeparator(d->buttons[i]) ? kSeparatorWidth : size.cx;
  }
  const int width = IsSeparator(d->buttons[index]) ? kSeparatorWidth : size.cx;
  // The top is 2 + 1 = 3, one pixel clear of the divider's two lines.
  return RECT{x, kTopMargin + 1, x + width, kTopMargin + 1 + size.cy};
}

// Disabled buttons are found too, so callers test IsEnabled themselves. PtInRect leaves out the
// right and bottom edges, so neighbours sharing an edge never both match: x = 27 is outside a
// button at 4-27.
int ButtonAt(const ToolbarData* d, POINT p) {
  for (size_t i = 0; i < d->buttons.size(); ++i) {
    const TBBUTTON& b = d->buttons[i];
    if (IsSeparator(b) || (b.fsState & TBSTATE_HIDDEN) != 0) continue;
    const RECT r = ItemRect(d, i);
    if (PtInRect(&r, p)) return static_cast<int>(i);
  }
  return -1;
}

// When several buttons share a command id, the first one is found.
int IndexOf(const ToolbarData* d, WPARAM command) {
  for (size_t i = 0; i < d->buttons.size(); ++i) {
    if (d->buttons[i].idCommand == static_cast<int>(command)) return static_cast<int>(i);
  }
  return -1;
}

// Puts the bar at the parent's top left, as wide as its client area. For 22 high buttons the
// height is 22 + 2 + 4 = 28, which leaves 3 pixels under the button's bottom at 25. Setting the
// bitmap or button size doesn't call this; TB_AUTOSIZE has to follow.
void AutoSize(HWND bar, ToolbarData* d) {
  HWND parent = GetParent(bar);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(bar, GWL_STYLE));
  // The parent places and sizes the bar itself when it asked for either style.
  if (parent == nullptr || (style & (CCS_NORESIZE | CCS_NOPARENTALIGN)) != 0) return;
  RECT client;
  GetClientRect(parent, &client);
  MoveWindow(bar, 0, 0, client.right, ButtonSize(d).cy + kTopMargin + 4, TRUE);
}

// The tooltip's tools follow the buttons: one a button, by its command id.
void SyncTools(HWND bar, ToolbarData* d) {
  if (d->tips == nullptr) return;
  for (size_t i = 0; i < d->buttons.size(); ++i) {
    const TBBUTTON& b = d->buttons[i];
    if (IsSeparator(b)) continue;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = bar;
    tool.uId = static_cast<UINT_PTR>(b.idCommand);
    tool.rect = ItemRect(d, i);
    // No text is stored: the tooltip asks the bar with TTN_GETDISPINFOW when it needs one, and
    // WM_NOTIFY below passes the question on to the parent.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    // Deleting first keeps a second call from adding the same tool twice; for an id the tooltip
    // doesn't have yet, the delete does nothing.
    SendMessageW(d->tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(d->tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// A button's name is what its tooltip says, as the parent gives it.
CString ButtonName(HWND bar, const TBBUTTON& b) {
  // The same question the tooltip would ask, but sent straight from the bar, so names are
  // available without a tooltip window. SendMessageW returns after the parent has answered, so the
  // structure can live on the stack.
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = bar;
  info.hdr.idFrom = static_cast<UINT_PTR>(b.idCommand);
  info.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(GetParent(bar), WM_NOTIFY, static_cast<WPARAM>(b.idCommand), reinterpret_cast<LPARAM>(&info));
  // The parent may answer by pointing lpszText at its own string or by filling szText. lpszText
  // starts null, so null here means szText holds the answer, empty if nobody gave one.
  if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW) return CString(info.lpszText);
  return CString(info.szText);
}

// The one place that moves `hot` with the pointer. An unchanged index returns early, so the parent
// hears one notification per change and not one per mouse move.
void SetHot(HWND bar, ToolbarData* d, int index) {
  if (index == d->hot) return;
  NMTBHOTITEM info{};
  // Id 0 stands for no button, on either side of the change.
  info.idOld = d->hot >= 0 ? d->buttons[static_cast<size_t>(d->hot)].idCommand : 0;
  info.idNew = index >= 0 ? d->buttons[static_cast<size_t>(index)].idCommand : 0;
  info.dwFlags = HICF_MOUSE | (index >= 0 ? HICF_ENTERING : HICF_LEAVING);
  // Stored before the parent is told, so a handler that sends TB_GETHOTITEM gets the new index.
  d->hot = index;
  InvalidateRect(bar, nullptr, TRUE);
  NotifyParent(bar, TBN_HOTITEMCHANGE, &info.hdr);
}

// The picture at `index` across the bitmaps, drawn at x, y; grey and
// embossed when disabled, as the classic look shows a button that does nothing.
void DrawPicture(HDC dc, const ToolbarData* d, int index, int x, int y, bool enabled) {
  // `first` is the number of the current bitmap's first picture. With bitmaps of 3 and 2 pictures,
  // each 16 wide, index 4 passes the first (4 >= 3) and is found in the second at sx = (4 - 3) *
  // 16 = 16. An index past the last picture draws nothing.
  int first = 0;
  for (const Bitmap& b : d->bitmaps) {
    if (index < first + b.pictures) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, b.bitmap);
      const int sx = (index - first) * d->bitmapSize.cx;
      if (enabled) {
        BitBlt(dc, x, y, d->bitmapSize.cx, d->bitmapSize.cy, source, sx, 0, SRCCOPY);
      } else {
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        // The highlight copy goes down first, one pixel right and down, and the shadow copy then
        // covers most of it, leaving a light rim at the lower right.
        for (int pass = 0; pass < 2; ++pass) {
          for (int row = 0; row < d->bitmapSize.cy; ++row) {
            for (int col = 0; col < d->bitmapSize.cx; ++col) {
              const COLORREF c = GetPixel(source, sx + col, row);
              // Weighted brightness from 0 to 255. Only pixels below 128 are drawn: black gives 0
              // and is embossed, while a grey of 128 gives 12800 / 100 = 128 and lets the button
              // face show through. A read outside the bitmap returns CLR_INVALID, whose colour
              // bytes are all 255, so it is skipped as well.
              const int light = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
              if (light >= 128) continue;
              if (pass == 0) SetPixel(dc, x + col + 1, y + row + 1, highlight);
              else SetPixel(dc, x + col, y + row, shadow);
            }
          }
        }
      }
      // The bitmap must leave this DC before the DC goes, since GDI lets a bitmap be selected into
      // only one DC at a time.
      SelectObject(source, old);
      DeleteDC(source);
      return;
    }
    first += b.pictures;
  }
}

void Paint(HWND bar, ToolbarData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(bar, &client);
  // The whole client area is filled here because WM_ERASEBKGND reports the background as done
  // without drawing it.
  Fill(dc, client, COLOR_BTNFACE);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(bar, GWL_STYLE));
  if ((style & CCS_NODIVIDER) == 0) {
    Fill(dc, RECT{0, 0, client.right, 1}, COLOR_BTNSHADOW);
    Fill(dc, RECT{0, 1, client.right, 2}, COLOR_BTNHIGHLIGHT);
  }
  const bool flat = (style & TBSTYLE_FLAT) != 0;
  for (size_t i = 0; i < d->buttons.size(); ++i) {
    const TBBUTTON& b = d->buttons[i];
    if ((b.fsState & TBSTATE_HIDDEN) != 0) continue;
    RECT r = ItemRect(d, i);
    if (IsSeparator(b)) {
      if (flat) {
        // Two lines about the middle: for a separator at 27-35 the shadow is at x = 27 + 4 - 1 =
        // 30 and the highlight at 31.
        const int x = r.left + kSeparatorWidth / 2 - 1;
        Fill(dc, RECT{x, r.top, x + 1, r.bottom}, COLOR_BTNSHADOW);
        Fill(dc, RECT{x + 1, r.top, x + 2, r.bottom}, COLOR_BTNHIGHLIGHT);
      }
      continue;
    }
    const bool enabled = IsEnabled(b);
    // A button looks down when its state says so or while the mouse holds it. Dragging off clears
    // pressedIn, so it comes up again although the press is still being tracked.
    const bool down = (b.fsState & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0 ||
                      (static_cast<int>(i) == d->pressed && d->pressedIn);
    if (down) {
      RECT edge = r;
      DrawEdge(dc, &edge, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    } else if (!flat || (enabled && static_cast<int>(i) == d->hot)) {
      RECT edge = r;
      DrawEdge(dc, &edge, flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    }
    // Centred, and moved one pixel right and down while the button is down. A 16 wide picture on a
    // button at 4-27 starts at 4 + (23 - 16) / 2 = 7, or at 8 when pressed.
    const int x = r.left + (r.right - r.left - d->bitmapSize.cx) / 2 + (down ? 1 : 0);
    const int y = r.top + (r.bottom - r.top - d->bitmapSize.cy) / 2 + (down ? 1 : 0);
    DrawPicture(dc, d, b.iBitmap, x, y, enabled);
  }
  EndPaint(bar, &ps);
}

// The tooltip gets no mouse messages of the bar's own, so each one is wrapped in a MSG. The
// coordinates stay relative to the bar, and the tooltip converts them by msg.hwnd.
void Relay(ToolbarData* d, HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (d->tips == nullptr) return;
  MSG msg{};
  msg.hwnd = bar;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendMessageW(d->tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

// Changes the check state first and sends WM_COMMAND last, so the parent's handler reads the new
// state. Nothing in `d` is used after the send, as the handler may change the buttons or destroy
// the bar.
void Click(HWND bar, ToolbarData* d, size_t index) {
  TBBUTTON& b = d->buttons[index];
  // BTNS_CHECKGROUP is made of more than one bit, BTNS_CHECK among them, so it is compared whole
  // and tested before the plain check style.
  if ((b.fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP) {
    // Its group: the check group buttons next to it, up to a separator or another kind.
    size_t first = index;
    while (first > 0 && (d->buttons[first - 1].fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP) --first;
    // The whole run is cleared and then the clicked button set, so one that was already checked
    // stays checked.
    for (size_t i = first; i < d->buttons.size() && (d->buttons[i].fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP;
         ++i) {
      d->buttons[i].fsState = static_cast<BYTE>(d->buttons[i].fsState & ~TBSTATE_CHECKED);
    }
    b.fsState |= TBSTATE_CHECKED;
  } else if ((b.fsStyle & BTNS_CHECK) != 0) {
    b.fsState ^= TBSTATE_CHECKED;
  }
  InvalidateRect(bar, nullptr, TRUE);
  SendMessageW(GetParent(bar), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.idCommand), BN_CLICKED),
               reinterpret_cast<LPARAM>(bar));
}

LRESULT Mouse(HWND bar, ToolbarData* d, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the toolbar acts, so a button press takes the tip away before any command runs.
  Relay(d, bar, message, wParam, lParam);
  const POINT p = PointOf(lParam);
  const int at = ButtonAt(d, p);
  switch (message) {
    case WM_MOUSEMOVE: {
      const bool usable = at >= 0 && IsEnabled(d->buttons[static_cast<size_t>(at)]);
      // While a button is held, the pointer only moves that button in and out; the hot button
      // stays as it was.
      if (d->pressed >= 0) {
        const bool in = at == d->pressed;
        if (in != d->pressedIn) {
          d->pressedIn = in;
          InvalidateRect(bar, nullptr, TRUE);
        }
      } else {
        SetHot(bar, d, usable ? at : -1);
        if (usable) {
          // TME_LEAVE is used up by one WM_MOUSELEAVE, so each move over a usable button asks for
          // it again. Without that message the button would stay hot after the pointer left the
          // bar.
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, bar, 0};
          TrackMouseEvent(&track);
        }
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click; treating it as a
    // press keeps fast clicking from losing every other click.
    case WM_LBUTTONDBLCLK:
      if (at >= 0 && IsEnabled(d->buttons[static_cast<size_t>(at)])) {
        d->pressed = at;
        d->pressedIn = true;
        // Captured so that the release reaches the bar even when it happens elsewhere.
        SetCapture(bar);
        InvalidateRect(bar, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP: {
      // Taken and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
      // handler then finds no press to cancel.
      const int pressed = d->pressed;
      const bool in = d->pressedIn && at == pressed;
      d->pressed = -1;
      d->pressedIn = false;
      if (GetCapture() == bar) ReleaseCapture();
      InvalidateRect(bar, nullptr, TRUE);
      if (pressed >= 0 && in) Click(bar, d, static_cast<size_t>(pressed));
      return 0;
    }
    default: return 0;
  }
}

LRESULT CALLBACK ToolbarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolbarData* d = DataOf(bar);
  // Some messages arrive before WM_NCCREATE has attached the data, and everything below relies on
  // it.
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(bar, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE:
      qs::ui::SetControlData(bar, std::make_unique<ToolbarData>());
      return DefWindowProcW(bar, message, wParam, lParam);
    case WM_CREATE:
      if ((GetWindowLongW(bar, GWL_STYLE) & TBSTYLE_TOOLTIPS) != 0) {
        // The owner is the top level window, since a popup can't be owned by a child.
        d->tips = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"tooltips_class32", nullptr,
                                  WS_POPUP, 0, 0, 0, 0, GetAncestor(bar, GA_ROOT), nullptr, nullptr, nullptr);
      }
      AutoSize(bar, d);
      return 0;
    case WM_DESTROY:
      if (d->tips != nullptr) DestroyWindow(d->tips);
      d->tips = nullptr;
      return 0;
    case WM_PAINT: Paint(bar, d); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return Mouse(bar, d, message, wParam, lParam);
    case WM_MOUSELEAVE: SetHot(bar, d, -1); return 0;
    // Something else took the capture, so the press is dropped without a command.
    case WM_CAPTURECHANGED:
      if (d->pressed >= 0) {
        d->pressed = -1;
        d->pressedIn = false;
        InvalidateRect(bar, nullptr, TRUE);
      }
      return 0;
    // The tooltip asks the tool's window for its text; the parent knows it.
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header != nullptr && header->hwndFrom == d->tips) {
        // The same structure goes on to the parent, so its answer lands where the tooltip reads
        // it.
        return SendMessageW(GetParent(bar), WM_NOTIFY, wParam, lParam);
      }
      return 0;
    }
    // The buttons as parts, named by their tooltips' texts.
    case WM_QS_GETPARTS: {
      auto* query = reinterpret_cast<QsPartQuery*>(lParam);
      if (query == nullptr) return FALSE;
      RECT client{};
      GetClientRect(bar, &client);
      // Counts only the buttons that become parts, wanted or not, so a part's number doesn't
      // depend on the query. With a separator second, button 2 is part 1.
      int index = 0;
      for (size_t i = 0; i < d->buttons.size(); ++i) {
        const TBBUTTON& b = d->buttons[i];
        if (IsSeparator(b) || (b.fsState & TBSTATE_HIDDEN) != 0) continue;
        if (query->Wants(QS_PART_BUTTON, index)) {
          query->Add(QS_PART_BUTTON, ButtonName(bar, b), index, ItemRect(d, i), client);
        }
        ++index;
      }
      return TRUE;
    }
    case TB_BUTTONSTRUCTSIZE: return 0;
    case TB_SETBITMAPSIZE:
      d->bitmapSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
      return TRUE;
    case TB_SETBUTTONSIZE:
      d->buttonSize = SIZE{LOWORD(lParam), HIWORD(lParam)};
      SyncTools(bar, d);
      return TRUE;
    case TB_GETBUTTONSIZE: {
      const SIZE size = ButtonSize(d);
      return MAKELONG(size.cx, size.cy);
    }
    case TB_ADDBITMAP: {
      const TBADDBITMAP* add = reinterpret_cast<const TBADDBITMAP*>(lParam);
      // Takes only a bitmap handle in nID, not a resource of a module, and at least one picture.
      if (add == nullptr || add->hInst != nullptr || add->nID == 0 || wParam == 0) return -1;
      // The answer is the number of pictures before this bitmap, which is what its first picture
      // has as iBitmap: 0 for the first bitmap added.
      int first = 0;
      for (const Bitmap& b : d->bitmaps) first += b.pictures;
      d->bitmaps.push_back(Bitmap{reinterpret_cast<HBITMAP>(add->nID), static_cast<int>(wParam)});
      return first;
    }
    case TB_ADDBUTTONSW: {
      const TBBUTTON* add = reinterpret_cast<const TBBUTTON*>(lParam);
      if (add == nullptr) return FALSE;
      d->buttons.insert(d->buttons.end(), add, add + wParam);
      SyncTools(bar, d);
      InvalidateRect(bar, nullptr, TRUE);
      return TRUE;
    }
    case TB_DELETEBUTTON:
      if (wParam >= d->buttons.size()) return FALSE;
      d->buttons.erase(d->buttons.begin() + static_cast<long>(wParam));
      // The indexes after the erased one shift, so the old hot index may mean another button.
      d->hot = -1;
      SyncTools(bar, d);
      InvalidateRect(bar, nullptr, TRUE);
      return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(d->buttons.size());
    case TB_COMMANDTOINDEX: return IndexOf(d, wParam);
    case TB_GETHOTITEM: return d->hot;
    case TB_GETITEMRECT:
      if (wParam >= d->buttons.size() || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(d, wParam);
      return TRUE;
    case TB_CHECKBUTTON:
    case TB_ENABLEBUTTON:
    case TB_PRESSBUTTON: {
      const int i = IndexOf(d, wParam);
      if (i < 0) return FALSE;
      BYTE& state = d->buttons[static_cast<size_t>(i)].fsState;
      const BYTE flag = message == TB_CHECKBUTTON ? TBSTATE_CHECKED
                        : message == TB_ENABLEBUTTON ? TBSTATE_ENABLED : TBSTATE_PRESSED;
      // Only the low word counts, and just the one state bit is changed; no WM_COMMAND is sent,
      // unlike after a click.
      state = static_cast<BYTE>(LOWORD(lParam) != 0 ? (state | flag) : (state & ~flag));
      InvalidateRect(bar, nullptr, TRUE);
      return TRUE;
    }
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONENABLED: {
      const int i = IndexOf(d, wParam);
      if (i < 0) return 0;
      const BYTE flag = message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED : TBSTATE_ENABLED;
      return (d->buttons[static_cast<size_t>(i)].fsState & flag) != 0 ? TRUE : FALSE;
    }
    case TB_GETTOOLTIPS: return reinterpret_cast<LRESULT>(d->tips);
    case TB_AUTOSIZE: AutoSize(bar, d); return 0;
    default: return DefWindowProcW(bar, message, wParam, lParam);
  }
}

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK reach the procedure.
const qs::ui::BuiltInClass kToolbarClass{TOOLBARCLASSNAMEW, ToolbarProc, CS_DBLCLKS, COLOR_BTNFACE + 1};

}  // namespace

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

CToolBarCtrl::~CToolBarCtrl() = default;

BOOL CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TOOLBARCLASSNAMEW, nullptr, style | WS_CHILD, rect, parent, id);
}

void CToolBarCtrl::SetButtonStructSize(int size) { SendMessage(TB_BUTTONSTRUCTSIZE, static_cast<WPARAM>(size), 0); }

BOOL CToolBarCtrl::SetBitmapSize(SIZE size) {
  return static_cast<BOOL>(SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
}

int CToolBarCtrl::AddBitmap(int pictures, CBitmap* bitmap) {
  // A null hInst marks nID as a bitmap handle. A null bitmap gives nID 0, which the window answers
  // with -1. The handle stays in use after the call, so the CBitmap must be kept.
  TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap != nullptr ? bitmap->GetSafeHandle() : nullptr)};
  return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(pictures), reinterpret_cast<LPARAM>(&add)));
}

BOOL CToolBarCtrl::AddButtons(int count, LPCTBBUTTON buttons) {
  return static_cast<BOOL>(SendMessage(TB_ADDBUTTONSW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons)));
}

int CToolBarCtrl::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

BOOL CToolBarCtrl::CheckButton(int command, BOOL check) {
  return static_cast<BOOL>(SendMessage(TB_CHECKBUTTON, static_cast<WPARAM>(command), MAKELPARAM(check, 0)));
}

BOOL CToolBarCtrl::IsButtonChecked(int command) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONCHECKED, static_cast<WPARAM>(command)));
}

BOOL CToolBarCtrl::EnableButton(int command, BOOL enable) {
  return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enable, 0)));
}

BOOL CToolBarCtrl::IsButtonEnabled(int command) const {
  return static_cast<BOOL>(SendMessage(TB_ISBUTTONENABLED, static_cast<WPARAM>(command)));
}

BOOL CToolBarCtrl::GetItemRect(int index, LPRECT rect) const {
  // A negative index becomes a huge WPARAM, fails the range check and returns FALSE.
  return static_cast<BOOL>(SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CToolBarCtrl::CommandToIndex(UINT command) const {
  return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, command));
}

HWND CToolBarCtrl::GetToolTips() const { return reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS)); }

void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }
