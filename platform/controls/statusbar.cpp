// The "msctls_statusbar32" window class and CStatusBarCtrl.
#include <platform/controls/statusbar.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <vector>

namespace {

using namespace qs::controls;

// SB_SETPARTS refuses a larger count. The text messages carry a part's index in one byte, see
// PartOf.
constexpr int kMaxParts = 256;

// One box of the bar. The right edge is a client x coordinate, or -1 to reach the bar's end, and
// type holds the SBT_ bits unshifted, as SB_SETTEXTW sends them in bits 8 to 15.
struct Part {
  int right = -1;
  CString text;
  int type = 0;
};

// The state of one bar, attached to its window in WM_NCCREATE. The font set by WM_SETFONT stays
// the sender's, while ownFont is created here and deleted with this object.
struct StatusData : qs::ui::ControlData {
  HFONT font = nullptr;
  HFONT ownFont = nullptr;
  // A new bar has one part with right edge -1, so it shows a single box over its whole width
  // before SB_SETPARTS arrives.
  std::vector<Part> parts = std::vector<Part>(1);
  // Kept apart from the parts, so that switching simple mode on and off loses neither text.
  Part simple;
  bool isSimple = false;
  int minHeight = 0;
  ~StatusData() override {
    if (ownFont != nullptr) DeleteObject(ownFont);
  }
};

StatusData* DataOf(HWND bar) { return qs::ui::ControlDataAs<StatusData>(bar); }

// A font set by WM_SETFONT wins. Otherwise the bar's own status font is used, which may be null if
// it could not be created, hence FontOf.
HFONT BarFont(const StatusData* d) { return d->font != nullptr ? d->font : FontOf(d->ownFont); }

// With a text line of 13 and a border of 1 this gives 13 + 2 + 4 + 2 = 21, unless minHeight is
// larger. The minimum applies to the whole bar, not to the text line.
int BarHeight(HWND bar, const StatusData* d) {
  HDC dc = GetDC(bar);
  // A fresh DC holds the system font, so the bar's font must be selected before measuring, and the
  // old one put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, BarFont(d));
  const int line = LineHeight(dc);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  // A line of text, a pixel above and below it, the box's edges and the bar's own border.
  return std::max(line + 2 * GetSystemMetrics(SM_CYBORDER) + 4 + 2, d->minHeight);
}

// Places the bar along its parent's bottom (or top) edge, its whole width.
void Align(HWND bar, StatusData* d) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(bar, GWL_STYLE));
  // Either style leaves size and place to the owner, so nothing is moved.
  if ((style & (CCS_NORESIZE | CCS_NOPARENTALIGN)) != 0) return;
  HWND parent = GetParent(bar);
  if (parent == nullptr) return;
  RECT client;
  GetClientRect(parent, &client);
  const int height = BarHeight(bar, d);
  // CCS_BOTTOM contains the bit of CCS_TOP, so the whole mask is compared. Testing CCS_TOP alone
  // would take a bottom bar for a top one. With neither style set the bar goes to the bottom.
  const bool top = (style & CCS_BOTTOM) == CCS_TOP;
  MoveWindow(bar, 0, top ? 0 : client.bottom - height, client.right, height, TRUE);
}

// The boxes of the parts in client coordinates; a right edge of -1, or one
// past the bar, reaches the bar's end.
RECT PartRect(HWND bar, const StatusData* d, size_t index) {
  // In simple mode the index is ignored, otherwise it must be below parts.size(), which the
  // callers ensure. Edges 100 and -1 in a bar 300 wide give the boxes 0 to 100 and 102 to 300.
  RECT client;
  GetClientRect(bar, &client);
  const int top = 2;
  const int bottom = client.bottom - 1;
  if (d->isSimple) return RECT{0, top, client.right, bottom};
  const int left = index == 0 ? 0 : d->parts[index - 1].right + 2;
  int right = d->parts[index].right;
  if (right < 0 || right > client.right) right = client.right;
  // A part that starts past the bar's end becomes empty instead of inverted: in a bar 80 wide, a
  // left of 102 gives a right of 102, not 80.
  return RECT{left, top, std::max(left, right), bottom};
}

void PaintPart(HDC dc, RECT box, const Part& part) {
  if ((part.type & SBT_NOBORDERS) == 0) {
    // BF_ADJUST shrinks box by the edge just drawn, so the text below stays inside it. A part
    // without borders keeps the full box.
    DrawEdge(dc, &box, (part.type & SBT_POPOUT) != 0 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  }
  RECT text = box;
  InflateRect(&text, -2, 0);
  DrawControlText(dc, part.text.GetString(), part.text.GetLength(), text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, false);
}

void Paint(HWND bar, StatusData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  if (dc == nullptr) return;
  // The saved state brings back the DC's font, colours and background mode before EndPaint.
  const int saved = SaveDC(dc);
  RECT client;
  GetClientRect(bar, &client);
  Fill(dc, client, COLOR_BTNFACE);
  SelectObject(dc, BarFont(d));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  if (d->isSimple) {
    PaintPart(dc, PartRect(bar, d, 0), d->simple);
  } else {
    for (size_t i = 0; i < d->parts.size(); ++i) PaintPart(dc, PartRect(bar, d, i), d->parts[i]);
  }
  RestoreDC(dc, saved);
  EndPaint(bar, &ps);
}

// Finds the part named by the low byte of wParam, or null if there is none. The pointer goes into
// the vector, so it must not be kept across SB_SETPARTS, which may move the parts.
Part* PartOf(StatusData* d, WPARAM wParam) {
  const int index = static_cast<int>(wParam & 0xFF);
  if (index == SB_SIMPLEID) return &d->simple;
  return static_cast<size_t>(index) < d->parts.size() ? &d->parts[static_cast<size_t>(index)] : nullptr;
}

LRESULT CALLBACK StatusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  StatusData* d = DataOf(bar);
  // Some messages reach a window before WM_NCCREATE, when no data is attached yet.
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(bar, message, wParam, lParam);
  if (LRESULT r = 0; d != nullptr && FontMessage(bar, message, wParam, lParam, d->font, &r)) {
    // A new font changes the text line and with it the bar's height.
    if (message == WM_SETFONT) Align(bar, d);
    return r;
  }
  switch (message) {
    case WM_NCCREATE: {
      auto data = std::make_unique<StatusData>();
      NONCLIENTMETRICSW metrics{};
      metrics.cbSize = sizeof metrics;
      if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        data->ownFont = CreateFontIndirectW(&metrics.lfStatusFont);
      }
      qs::ui::SetControlData(bar, std::move(data));
      return DefWindowProcW(bar, message, wParam, lParam);
    }
    case WM_CREATE: Align(bar, d); return 0;
    // The parent passes its WM_SIZE on, as it does to a toolbar.
    case WM_SIZE:
      // Only a WM_SIZE with a zero lParam places the bar. The one that MoveWindow causes in Align
      // carries the new size, so it just repaints and Align does not call itself again.
      if (GetParent(bar) != nullptr && lParam == 0) Align(bar, d);
      InvalidateRect(bar, nullptr, TRUE);
      return 0;
    case WM_PAINT: Paint(bar, d); return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTCLIENT;
    // A click on the bar leaves the active window as it is, but the mouse message still arrives.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case SB_SETTEXTW: {
      Part* part = PartOf(d, wParam);
      if (part == nullptr) return FALSE;
      part->text = lParam != 0 ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
      part->type = static_cast<int>(wParam & 0xFF00);
      InvalidateRect(bar, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXTW:
    case SB_GETTEXTLENGTHW: {
      const Part* part = PartOf(d, wParam);
      if (part == nullptr) return 0;
      if (message == SB_GETTEXTW && lParam != 0) {
        const CString& t = part->text;
        // The message carries no buffer size: the caller must have room for the length and the
        // closing null, as GetText does by asking for the length first.
        std::copy(t.GetString(), t.GetString() + t.GetLength() + 1, reinterpret_cast<LPWSTR>(lParam));
      }
      // Length in the low word, type in the high word: "768 px" with SBT_NOBORDERS gives 6 and
      // 0x0100.
      return MAKELONG(part->text.GetLength(), part->type);
    }
    case SB_SETPARTS: {
      const int count = static_cast<int>(wParam);
      if (count <= 0 || count > kMaxParts || lParam == 0) return FALSE;
      const int* edges = reinterpret_cast<const int*>(lParam);
      // Parts that remain keep their text and type, those past the new count are dropped, and
      // added ones start empty.
      d->parts.resize(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) d->parts[static_cast<size_t>(i)].right = edges[i];
      InvalidateRect(bar, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      int* edges = reinterpret_cast<int*>(lParam);
      const int count = static_cast<int>(d->parts.size());
      for (int i = 0; edges != nullptr && i < std::min(count, static_cast<int>(wParam)); ++i) {
        edges[i] = d->parts[static_cast<size_t>(i)].right;
      }
      // The full count comes back however few edges were asked for, so a null pointer can be
      // passed to learn the number of parts.
      return count;
    }
    case SB_GETRECT: {
      if (wParam >= d->parts.size() || lParam == 0) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = PartRect(bar, d, wParam);
      return TRUE;
    }
    // Nothing is moved here; the new minimum counts the next time Align runs.
    case SB_SETMINHEIGHT: d->minHeight = static_cast<int>(wParam); return 0;
    case SB_SIMPLE:
      d->isSimple = wParam != 0;
      InvalidateRect(bar, nullptr, TRUE);
      return 0;
    case SB_ISSIMPLE: return d->isSimple ? TRUE : FALSE;
    // Left and right border, top border, and the gap between parts. These must agree with the
    // offsets in PartRect.
    case SB_GETBORDERS: {
      int* borders = reinterpret_cast<int*>(lParam);
      if (borders == nullptr) return FALSE;
      borders[0] = 0;
      borders[1] = 2;
      borders[2] = 2;
      return TRUE;
    }
    default: return DefWindowProcW(bar, message, wParam, lParam);
  }
}

const qs::ui::BuiltInClass kStatusBarClass{STATUSCLASSNAMEW, StatusBarProc, CS_DBLCLKS, COLOR_BTNFACE + 1};

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

CStatusBarCtrl::~CStatusBarCtrl() = default;

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(STATUSCLASSNAMEW, nullptr, style | WS_CHILD, rect, parent, id);
}

BOOL CStatusBarCtrl::SetText(LPCWSTR text, int part, int type) {
  // The part fills the low byte and the type the next one, so they join without overlap: part 1
  // with SBT_NOBORDERS is 0x0101, which the window procedure splits again.
  return static_cast<BOOL>(SendMessage(SB_SETTEXTW, static_cast<WPARAM>(part | type), reinterpret_cast<LPARAM>(text)));
}

CString CStatusBarCtrl::GetText(int part, int* type) const {
  // For a part that does not exist the reply is 0, so the length and type are 0 and the result is
  // an empty string.
  const LRESULT info = SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
  CString text;
  const int length = LOWORD(info);
  SendMessage(SB_GETTEXTW, static_cast<WPARAM>(part),
                                                 reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer(length);
  if (type != nullptr) *type = HIWORD(info);
  return text;
}

BOOL CStatusBarCtrl::SetParts(int count, const int* rightEdges) {
  return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
}

int CStatusBarCtrl::GetParts(int count, int* rightEdges) const {
  return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(count),
                                                                         reinterpret_cast<LPARAM>(rightEdges)));
}

BOOL CStatusBarCtrl::GetRect(int part, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(part),
                                                                          reinterpret_cast<LPARAM>(rect)));
}

void CStatusBarCtrl::SetSimple(BOOL simple) { SendMessage(SB_SIMPLE, static_cast<WPARAM>(simple), 0); }

BOOL CStatusBarCtrl::IsSimple() const {
  return static_cast<BOOL>(SendMessage(SB_ISSIMPLE, 0, 0));
}
