// The "Static" window class: labels and etched lines in the classic look,
// and CStatic.
#include <platform/controls/static.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

namespace {

using namespace qs::controls;

// Only the font is kept per window; the text and the style are read from the window at each paint.
struct StaticData : qs::ui::ControlData {
  HFONT font = nullptr;
};

StaticData* DataOf(HWND window) { return qs::ui::ControlDataAs<StaticData>(window); }

// Translates the style into DrawTextW flags. SS_CENTER alone gives centred text that wraps;
// SS_RIGHT with SS_CENTERIMAGE gives one line at the right, centred in height.
UINT TextFormat(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_SINGLELINE; break;
    default: break;
  }
  // DrawTextW honours DT_VCENTER only together with DT_SINGLELINE, so centring in height rules out
  // wrapping.
  if ((style & SS_CENTERIMAGE) != 0) {
    format |= DT_SINGLELINE | DT_VCENTER;
  } else if ((format & DT_SINGLELINE) == 0) {
    format |= DT_WORDBREAK;
  }
  if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  return format;
}

bool IsTextType(UINT type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

void PaintShape(HDC dc, RECT r, UINT type) {
  switch (type) {
    case SS_BLACKRECT: Fill(dc, r, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: Fill(dc, r, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: Fill(dc, r, COLOR_BTNHIGHLIGHT); break;
    case SS_BLACKFRAME: Ring(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME: Ring(dc, r, COLOR_BTNSHADOW, COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: Ring(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT); break;
    case SS_ETCHEDHORZ:
      // A shadow line with a highlight line right after it looks like a groove; the two take 2
      // pixels whatever the control's height.
      Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, COLOR_BTNSHADOW);
      Fill(dc, RECT{r.left, r.top + 1, r.right, r.top + 2}, COLOR_BTNHIGHLIGHT);
      break;
    case SS_ETCHEDVERT:
      Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNSHADOW);
      Fill(dc, RECT{r.left + 1, r.top, r.left + 2, r.bottom}, COLOR_BTNHIGHLIGHT);
      break;
    case SS_ETCHEDFRAME: {
      RECT outer{r.left, r.top, r.right - 1, r.bottom - 1};
      RECT inner{r.left + 1, r.top + 1, r.right, r.bottom};
      // The two rings are one pixel apart diagonally. The shadow ring goes last, so it wins where
      // they cross.
      Ring(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
      Ring(dc, outer, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
      break;
    }
    default: break;
  }
}

void Paint(HWND window, StaticData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  // The parent may change the context's colours while it is asked for them, and the font is
  // selected below without keeping the old one; RestoreDC undoes both.
  const int saved = SaveDC(dc);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const UINT type = style & SS_TYPEMASK;
  RECT r;
  GetClientRect(window, &r);
  HBRUSH background = AskParentForColors(window, dc, WM_CTLCOLORSTATIC);
  if (IsTextType(type)) {
    FillRect(dc, &r, background);
    SelectObject(dc, FontOf(d->font));
    const int n = GetWindowTextLengthW(window);
    CString text;
    // The extra place is for the terminating null, by which ReleaseBuffer(-1) then finds the
    // length.
    GetWindowTextW(window, text.GetBuffer(n + 1), n + 1);
    text.ReleaseBuffer(-1);
    DrawControlText(dc, text.GetString(), text.GetLength(), r, TextFormat(style), (style & WS_DISABLED) != 0);
  } else {
    PaintShape(dc, r, type);
  }
  RestoreDC(dc, saved);
  EndPaint(window, &ps);
}

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticData* d = DataOf(window);
  // Some messages come before WM_NCCREATE has attached the data; they get the default handling.
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
  if (LRESULT r = 0; d != nullptr && FontMessage(window, message, wParam, lParam, d->font, &r)) return r;
  switch (message) {
    case WM_NCCREATE:
      qs::ui::SetControlData(window, std::make_unique<StaticData>());
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: Paint(window, d); return 0;
    // Claims the background as erased; for text, Paint fills it with the parent's brush, which
    // avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling stores the new text or state first, so the repaint shows it.
      const LRESULT r = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      if (message == WM_ENABLE && (GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY) != 0) {
        NotifyParent(window, wParam != 0 ? STN_ENABLE : STN_DISABLE);
      }
      return r;
    }
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
      // Lets the mouse through to the window beneath, normally the parent. The click cases below
      // therefore serve labels with SS_NOTIFY.
      if ((GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY) == 0) return HTTRANSPARENT;
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: NotifyParent(window, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK: NotifyParent(window, STN_DBLCLK); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would never be sent.
const qs::ui::BuiltInClass kStaticClass{u"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, 0};

}  // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)

CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"Static", text, style, rect, parent, id);
}
