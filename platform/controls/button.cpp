// The "Button" window class: push buttons, default push buttons, group
// boxes and owner-drawn buttons in the classic look, and CButton.
#include <platform/controls/button.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <platform/draw/geometry.h>

namespace {

using namespace qs::controls;

// The state of one button window, attached at WM_NCCREATE. `pushed` is just the look: dragging off
// the button clears it while `tracking` stays set, and BM_SETSTATE sets it with no press going on.
struct ButtonData : qs::ui::ControlData {
  HFONT font = nullptr;
  bool pushed = false;      // drawn pressed (BST_PUSHED)
  bool focused = false;
  bool tracking = false;    // the left button went down here and is held
  bool spaceHeld = false;   // the space bar went down here and is held
  UINT check = BST_UNCHECKED;
  UINT action = ODA_DRAWENTIRE;  // what changed since the last paint (owner draw)
};

// Null until WM_NCCREATE has attached the data, so callers must allow for that.
ButtonData* DataOf(HWND window) { return qs::ui::ControlDataAs<ButtonData>(window); }

// Read from the window each time, since BM_SETSTYLE can change the type of a living button.
UINT TypeOf(HWND window) { return static_cast<UINT>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK; }

// Repaints now, so a press shows while the button is held.
void Repaint(HWND window, ButtonData* d, UINT action) {
  // Added to what is there, so changes made before a paint gather into one; Paint sets it back
  // afterwards.
  d->action |= action;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

// Does nothing when the look stays the same, so a drag within the button, which calls this on each
// move, does not repaint it.
void SetPushed(HWND window, ButtonData* d, bool pushed) {
  if (d->pushed == pushed) return;
  d->pushed = pushed;
  Repaint(window, d, ODA_SELECT);
}

// BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together.
// Both bits set and neither set therefore end in `default`, which centres.
UINT TextFormat(DWORD style) {
  UINT format = 0;
  switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_CENTER; break;
  }
  // DrawText honours DT_VCENTER and DT_BOTTOM for single lines only, so a multi-line caption
  // returns without them and DrawCaption moves its rectangle instead.
  if ((style & BS_MULTILINE) != 0) return format | DT_WORDBREAK;
  switch (style & BS_VCENTER) {
    case BS_TOP: format |= DT_TOP; break;
    case BS_BOTTOM: format |= DT_BOTTOM; break;
    default: format |= DT_VCENTER; break;
  }
  return format | DT_SINGLELINE;
}

// The caption within r, as the styles place it; several lines are centred
// as a block unless the style puts them at the top or bottom.
void DrawCaption(HDC dc, HWND window, RECT r, DWORD style, bool disabled) {
  const CString text = [&] {
    CString t;
    const int n = GetWindowTextLengthW(window);
    // The extra character is for the closing zero; ReleaseBuffer(-1) then takes the length from
    // where that zero stands.
    GetWindowTextW(window, t.GetBuffer(n + 1), n + 1);
    t.ReleaseBuffer(-1);
    return t;
  }();
  const UINT format = TextFormat(style);
  if ((format & DT_WORDBREAK) != 0 && (style & BS_VCENTER) != BS_TOP) {
    // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured and r keeps its
    // size.
    RECT measure = r;
    DrawTextW(dc, text.GetString(), text.GetLength(), &measure, format | DT_CALCRECT);
    const int height = measure.bottom - measure.top;
    const int room = r.bottom - r.top;
    // With 40 pixels of room and 26 of text, the top moves down 14 for BS_BOTTOM and 7 when
    // centred.
    r.top += (style & BS_VCENTER) == BS_BOTTOM ? room - height : (room - height) / 2;
  }
  DrawControlText(dc, text.GetString(), text.GetLength(), r, format, disabled);
}

// Paints from the outside in: background, black frame, bevel, caption, focus mark. `face` is what
// the frame leaves over, and the later steps are placed by it, except the focus mark.
void PaintPushButton(HWND window, HDC dc, ButtonData* d, DWORD style) {
  RECT r;
  GetClientRect(window, &r);
  const bool disabled = (style & WS_DISABLED) != 0;
  const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  Fill(dc, r, COLOR_BTNFACE);
  RECT face = r;
  if (isDefault || d->pushed) {
    // The default button, and a pressed one, have a black frame around the bevel.
    FrameRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&face, -1, -1);
  }
  if (d->pushed) {
    FrameRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    Ring(dc, face, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    RECT inner = face;
    InflateRect(&inner, -1, -1);
    Ring(dc, inner, COLOR_3DLIGHT, COLOR_BTNSHADOW);
  }
  HGDIOBJ oldFont = SelectObject(dc, FontOf(d->font));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text = face;
  // Past the two rings of the bevel, each one pixel wide.
  InflateRect(&text, -2, -2);
  // The caption moves with the press, one pixel right and down.
  if (d->pushed) OffsetRect(&text, 1, 1);
  DrawCaption(dc, window, text, style, disabled);
  SelectObject(dc, oldFont);
  if (d->focused) {
    RECT focus = r;
    // Measured from the whole client area, so the mark stays put when a press adds a frame. It
    // lies one pixel inside the bevel: 2 + 1 for a plain button, and one more for the default
    // button's frame.
    InflateRect(&focus, isDefault ? -4 : -3, isDefault ? -4 : -3);
    DrawFocusRect(dc, &focus);
  }
}

void PaintGroupBox(HWND window, HDC dc, ButtonData* d, DWORD style) {
  RECT r;
  GetClientRect(window, &r);
  // The box's inside belongs to the controls in it: only the frame and the
  // caption are drawn.
  HBRUSH background = AskParentForColors(window, dc, WM_CTLCOLORSTATIC);
  HGDIOBJ oldFont = SelectObject(dc, FontOf(d->font));
  const int lineHeight = LineHeight(dc);
  // The top edge runs through the middle of the caption line: with a line height of 16 it is 8
  // pixels down.
  RECT frame{r.left, r.top + lineHeight / 2, r.right, r.bottom};
  RECT outer{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
  RECT inner{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
  // Etched: a shadow line with a highlight line one pixel down and right.
  Ring(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
  // Drawn second, so the shadow wins where the two rings cross.
  Ring(dc, outer, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
  const int n = GetWindowTextLengthW(window);
  // Without a caption the frame stays unbroken.
  if (n > 0) {
    CString text;
    GetWindowTextW(window, text.GetBuffer(n + 1), n + 1);
    text.ReleaseBuffer(-1);
    RECT measure{0, 0, 0, 0};
    DrawTextW(dc, text.GetString(), text.GetLength(), &measure, DT_SINGLELINE | DT_CALCRECT);
    const int left = r.left + 8;
    // A gap in the top edge, 2 pixels wider than the text on both sides. Text 50 wide gives 6 to
    // 60; a longer caption stops 2 pixels short of the right edge, and the caption rectangle ends
    // there too.
    RECT back{left - 2, r.top, std::min<LONG>(left + measure.right + 2, r.right - 2), r.top + lineHeight};
    // Must follow the rings, as it wipes the piece of frame behind the caption.
    FillRect(dc, &back, background);
    RECT caption{left, r.top, back.right, r.top + lineHeight};
    DrawControlText(dc, text.GetString(), text.GetLength(), caption, DT_LEFT | DT_SINGLELINE | DT_TOP,
                    (style & WS_DISABLED) != 0);
  }
  SelectObject(dc, oldFont);
}

void PaintOwnerDraw(HWND window, HDC dc, ButtonData* d, DWORD style) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  // Still holds ODA_DRAWENTIRE after a press or focus change, which fits the fill below: it wipes
  // the old picture, so the parent has to draw the whole button again.
  item.itemAction = d->action;
  item.itemState = (d->pushed ? ODS_SELECTED : 0u) | (d->focused ? ODS_FOCUS : 0u) |
                   ((style & WS_DISABLED) != 0 ? ODS_DISABLED : 0u);
  item.hwndItem = window;
  item.hDC = dc;
  GetClientRect(window, &item.rcItem);
  FillRect(dc, &item.rcItem, AskParentForColors(window, dc, WM_CTLCOLORBTN));
  HGDIOBJ oldFont = SelectObject(dc, FontOf(d->font));
  // SendMessageW returns after the parent has drawn, so `item` can live on the stack and the font
  // is put back afterwards.
  if (HWND parent = GetParent(window)) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  SelectObject(dc, oldFont);
}

void Paint(HWND window, ButtonData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  // A parent drawing the button may change colours, modes or the clip region; RestoreDC undoes
  // that before EndPaint.
  const int saved = SaveDC(dc);
  switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX: PaintGroupBox(window, dc, d, style); break;
    case BS_OWNERDRAW: PaintOwnerDraw(window, dc, d, style); break;
    default: PaintPushButton(window, dc, d, style); break;
  }
  RestoreDC(dc, saved);
  // The next paint may come from the system, with no Repaint to name a reason, and then counts as
  // a full one.
  d->action = ODA_DRAWENTIRE;
  EndPaint(window, &ps);
}

// Tells the dialog manager how to treat the button. DLGC_UNDEFPUSHBUTTON marks one that can become
// the default when it gets the focus, and DLGC_STATIC keeps a group box from being taken for a
// button.
UINT DialogCode(UINT type) {
  switch (type) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default: return DLGC_BUTTON;  // owner draw and check boxes never become the default
  }
}

// A press of this button ended; a release on it is a click. The capture
// goes before the parent hears of the click, so what the click opens may
// take the pointer.
void EndPress(HWND window, ButtonData* d, bool click) {
  // Kept because SetPushed clears it before the click is decided. `tracking` is cleared ahead of
  // ReleaseCapture, which sends WM_CAPTURECHANGED: with it still set, that handler would end the
  // press a second time. The parent is told last, and `d` is not used after that.
  const bool wasPushed = d->pushed;
  d->tracking = false;
  d->spaceHeld = false;
  if (GetCapture() == window) ReleaseCapture();
  SetPushed(window, d, false);
  if (click && wasPushed) NotifyParent(window, BN_CLICKED);
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonData* d = DataOf(window);
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  if (LRESULT r = 0; d != nullptr && FontMessage(window, message, wParam, lParam, d->font, &r)) return r;
  switch (message) {
    case WM_NCCREATE:
      qs::ui::SetControlData(window, std::make_unique<ButtonData>());
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: Paint(window, d); return 0;
    case WM_ERASEBKGND: return 1;  // painting covers it; a group box leaves its inside alone
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling comes first, so the new caption is stored by the time the button is
      // painted again.
      const LRESULT r = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return r;
    }
    case WM_GETDLGCODE: return DialogCode(TypeOf(window));
    case WM_NCHITTEST:
      // Lets the mouse through to the controls lying inside the box.
      if (TypeOf(window) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      // With CS_DBLCLKS the second of two quick presses arrives as this message. It falls through
      // to be a press as well, so two quick clicks give two BN_CLICKED.
      if (TypeOf(window) == BS_OWNERDRAW || (GetWindowLongW(window, GWL_STYLE) & BS_NOTIFY) != 0) {
        NotifyParent(window, BN_DOUBLECLICKED);
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (TypeOf(window) == BS_GROUPBOX) return 0;
      if (GetFocus() != window) SetFocus(window);
      // SetFocus runs handlers of the parent and of the window losing the focus, and one of them
      // may destroy this button. The data is therefore looked up again before use.
      if ((d = DataOf(window)) == nullptr) return 0;
      d->tracking = true;
      // With the capture, moves and the release arrive here even when the pointer has left the
      // button.
      SetCapture(window);
      SetPushed(window, d, true);
      return 0;
    case WM_MOUSEMOVE:
      if (d->tracking) {
        RECT r;
        GetClientRect(window, &r);
        // Dragging off lets the button up and dragging back presses it again, while `tracking`
        // stays set.
        SetPushed(window, d, PtInRect(&r, PointOf(lParam)) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      // A release whose press began elsewhere is no click.
      if (d->tracking) {
        RECT r;
        GetClientRect(window, &r);
        d->pushed = d->pushed && PtInRect(&r, PointOf(lParam));
        EndPress(window, d, true);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the press ends without a click.
      if (d->tracking && reinterpret_cast<HWND>(lParam) != window) EndPress(window, d, false);
      return 0;
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN, and `spaceHeld` lets just the first one count. `tracking`
      // keeps the key from mixing with a mouse press.
      if (wParam == VK_SPACE && !d->tracking && !d->spaceHeld && TypeOf(window) != BS_GROUPBOX) {
        d->spaceHeld = true;
        SetPushed(window, d, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && d->spaceHeld) EndPress(window, d, true);
      return 0;
    case WM_SETFOCUS:
      d->focused = true;
      Repaint(window, d, ODA_FOCUS);
      if ((GetWindowLongW(window, GWL_STYLE) & BS_NOTIFY) != 0) NotifyParent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->focused = false;
      // The key-up will go to the window that now has the focus, so a press still held is dropped
      // here without a click.
      if (d->tracking || d->spaceHeld) EndPress(window, d, false);
      Repaint(window, d, ODA_FOCUS);
      if ((GetWindowLongW(window, GWL_STYLE) & BS_NOTIFY) != 0) NotifyParent(window, BN_KILLFOCUS);
      return 0;
    case BM_GETSTATE:
      // The parts use separate bits: BST_CHECKED is 1 and BST_FOCUS 8, so a checked button with
      // the focus gives 9.
      return static_cast<LRESULT>((d->pushed ? BST_PUSHED : 0u) | (d->focused ? BST_FOCUS : 0u) | d->check);
    case BM_SETSTATE:
      // Changes the look alone; with `tracking` unset, a later mouse-up does not turn it into a
      // click.
      SetPushed(window, d, wParam != 0);
      return 0;
    case BM_GETCHECK: return d->check;
    case BM_SETCHECK:
      d->check = static_cast<UINT>(wParam) & (BST_CHECKED | BST_INDETERMINATE);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
      // Button styles fill the low 16 bits and window styles the high ones, so WS_VISIBLE,
      // WS_DISABLED and the like survive the change.
      SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | LOWORD(static_cast<DWORD>(wParam))));
      if (lParam != 0) Repaint(window, d, ODA_DRAWENTIRE);
      return 0;
    }
    case BM_CLICK:
      // As a user's click: through the window's own procedure, so a
      // subclass sees it too.
      if (!IsWindowEnabled(window) || TypeOf(window) == BS_GROUPBOX) return 0;
      // The zero position is the top left corner of the client area, which lies inside it, so the
      // release counts as on the button.
      SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      SendMessageW(window, WM_LBUTTONUP, 0, 0);
      return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

// CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at all.
const qs::ui::BuiltInClass kButtonClass{u"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, 0};

}  // namespace

// --- CButton ---
IMPLEMENT_DYNAMIC(CButton, CWnd)

CButton::~CButton() = default;

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"Button", caption, style, rect, parent, id);
}

UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
// Takes the low byte, which is wider than the type: flags such as BS_LEFTTEXT come along with it.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  SendMessage(BM_SETSTYLE, style, static_cast<LPARAM>(redraw));
}

// Draws nothing itself; a class for owner-drawn buttons overrides it and is reached through
// OnChildNotify.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// WM_DRAWITEM goes to the parent window, which offers it back to the button here. Returning TRUE
// says it has been dealt with; other messages take the CWnd way.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult != nullptr) *pResult = TRUE;
  return TRUE;
}
