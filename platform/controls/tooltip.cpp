// The "tooltips_class32" window class: tools, the pointer learnt from
// relayed mouse messages, the tip shown after the initial delay and hidden
// again, in the classic look; and CToolTipCtrl.
#include <platform/controls/tooltip.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <platform/draw/geometry.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qs::controls;

constexpr UINT_PTR kShowTimer = 1;    // the pointer rested long enough
constexpr UINT_PTR kPopTimer = 2;     // the tip has been up long enough
constexpr UINT_PTR kWatchTimer = 3;   // the pointer may have left the tool's window
constexpr UINT kWatchInterval = 100;
constexpr int kPadding = 3;           // around the text, inside the frame

// A registered area and its text. The pair of hwnd and id is the key by which every later message
// finds it. `rect` is in client coordinates of hwnd and unused with TTF_IDISHWND, where id is
// itself a window handle.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE instance = nullptr;
  bool callback = false;
  std::u16string text;
  LPARAM param = 0;

  bool Is(HWND w, UINT_PTR i) const { return hwnd == w && id == i; }
};

// One tooltip's state. `current` indexes `tools`, so removing a tool has to adjust it. The tip
// goes from waiting (kShowTimer) to shown (kPopTimer and kWatchTimer) and back through Hide.
struct TipData : qs::ui::ControlData {
  ~TipData() override {
    // Only the font made at WM_NCCREATE is deleted; one given by WM_SETFONT is the sender's.
    if (ownFont != nullptr) DeleteObject(ownFont);
  }
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;           // the tool under the pointer
  bool shown = false;
  bool suppressed = false;    // a button went down on this tool: no tip until the pointer leaves it
  POINT pointer{-1, -1};      // on the screen, as last relayed
  DWORD hiddenAt = 0;         // when a tip last went, for the reshow delay
  // Keeps the initial hiddenAt of 0 from counting as a tip that has just gone.
  bool everShown = false;
  int initial = -1, autopop = -1, reshow = -1;  // -1: from the double-click time
  HFONT ownFont = nullptr;
  HFONT font = nullptr;
  COLORREF background = GetSysColor(COLOR_INFOBK);
  COLORREF foreground = GetSysColor(COLOR_INFOTEXT);
  int maxWidth = -1;
  // The text as last fetched, so painting needn't ask the tool's window again.
  std::u16string shownText;

  // A negative setting means the default. With a double-click time of 500 ms, the tip waits 500
  // ms, stays 5000 ms and comes back after 100 ms.
  UINT Initial() const { return initial >= 0 ? static_cast<UINT>(initial) : GetDoubleClickTime(); }
  UINT Autopop() const { return autopop >= 0 ? static_cast<UINT>(autopop) : 10 * GetDoubleClickTime(); }
  UINT Reshow() const { return reshow >= 0 ? static_cast<UINT>(reshow) : GetDoubleClickTime() / 5; }
};

TipData* DataOf(HWND window) { return qs::ui::ControlDataAs<TipData>(window); }

// The tool whose area holds the screen point; -1 for none.
int ToolAt(const TipData* d, POINT screen) {
  // Tools are tried in the order they were added, so the first wins where areas overlap.
  for (size_t i = 0; i < d->tools.size(); ++i) {
    const Tool& t = d->tools[i];
    if ((t.flags & TTF_IDISHWND) != 0) {
      const HWND w = reinterpret_cast<HWND>(t.id);
      RECT r;
      // The window may have been destroyed or hidden since the tool was added; such a tool is
      // passed over.
      if (!IsWindow(w) || !IsWindowVisible(w) || !GetClientRect(w, &r)) continue;
      POINT p = screen;
      ScreenToClient(w, &p);
      if (PtInRect(&r, p)) return static_cast<int>(i);
    } else {
      if (!IsWindow(t.hwnd) || !IsWindowVisible(t.hwnd)) continue;
      POINT p = screen;
      ScreenToClient(t.hwnd, &p);
      if (PtInRect(&t.rect, p)) return static_cast<int>(i);
    }
  }
  return -1;
}

int FindTool(const TipData* d, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < d->tools.size(); ++i) {
    if (d->tools[i].Is(hwnd, id)) return static_cast<int>(i);
  }
  return -1;
}

// Accepts the shorter first layout of the structure too, which ends before lParam. Code that
// touches lParam checks for the second size itself.
const TOOLINFOW* Info(LPARAM lParam) {
  const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
  return info != nullptr && info->cbSize >= TTTOOLINFOW_V1_SIZE ? info : nullptr;
}

void SetText(Tool& t, const TOOLINFOW* info) {
  // Must be tested before the text is read, as the callback marker isn't a pointer to characters.
  t.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
  t.instance = info->hinst;
  // A callback, null or resource id leaves the text empty; otherwise the string is copied, so the
  // caller's buffer may go.
  if (t.callback || info->lpszText == nullptr || IS_INTRESOURCE(info->lpszText)) {
    t.text.clear();
  } else {
    t.text = info->lpszText;
  }
}

Tool ToolFrom(const TOOLINFOW* info) {
  Tool t;
  t.flags = info->uFlags;
  t.hwnd = info->hwnd;
  t.id = info->uId;
  t.rect = info->rect;
  SetText(t, info);
  if (info->cbSize >= TTTOOLINFOW_V2_SIZE) t.param = info->lParam;
  return t;
}

// lpszText works both ways: on entry it is the caller's buffer, or null if no text is wanted, and
// for a callback tool it is replaced by the marker.
void FillInfo(const Tool& t, TOOLINFOW* out) {
  out->uFlags = t.flags;
  out->hwnd = t.hwnd;
  out->uId = t.id;
  out->rect = t.rect;
  out->hinst = t.instance;
  if (t.callback) {
    out->lpszText = LPSTR_TEXTCALLBACKW;
  } else if (out->lpszText != nullptr && out->lpszText != LPSTR_TEXTCALLBACKW) {
    CopyText(t.text, out->lpszText, 80);  // the caller's buffer; the system's is 80 units
  }
  if (out->cbSize >= TTTOOLINFOW_V2_SIZE) out->lParam = t.param;
}

// The tool's text now: its own, or what its window answers.
std::u16string TextOf(HWND tip, const Tool& t) {
  if (!t.callback) return t.text;
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = tip;
  info.hdr.idFrom = t.id;
  info.hdr.code = TTN_GETDISPINFOW;
  info.uFlags = t.flags;
  info.lParam = t.param;
  // Points at the built-in buffer first, so the window may fill szText or set lpszText to its own
  // string, and both are read the same way.
  info.lpszText = info.szText;
  if (IsWindow(t.hwnd)) SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&info));
  if (info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(info.lpszText)) return {};
  // Copied at once, since the string belongs to the answering window.
  return std::u16string(info.lpszText);
}

void Notify(HWND tip, const Tool& t, UINT code) {
  NMHDR h{tip, t.id, code};
  if (IsWindow(t.hwnd)) SendMessageW(t.hwnd, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&h));
}

void Hide(HWND tip, TipData* d) {
  // Also done when no tip is up, which cancels one that is still waiting for its delay.
  KillTimer(tip, kShowTimer);
  if (!d->shown) return;
  d->shown = false;
  // The reshow delay counts from here.
  d->hiddenAt = GetTickCount();
  KillTimer(tip, kPopTimer);
  KillTimer(tip, kWatchTimer);
  ShowWindow(tip, SW_HIDE);
  // TTN_POP goes to the tool in `current`; PointerAt and RemoveTool therefore hide before they
  // change it.
  if (d->current >= 0 && d->current < static_cast<int>(d->tools.size())) {
    Notify(tip, d->tools[static_cast<size_t>(d->current)], TTN_POP);
  }
}

// Used for both measuring and drawing, so that lines break in the same places and the text fits
// the window made for it.
UINT TextFormat(HWND tip, const TipData* d) {
  UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS;
  if ((GetWindowLongW(tip, GWL_STYLE) & TTS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  if (d->maxWidth > 0) format |= DT_WORDBREAK;
  return format;
}

// Below and a little right of the pointer, kept on the screen (above the
// pointer when there is no room below).
void Show(HWND tip, TipData* d) {
  if (d->current < 0 || !d->active) return;
  // A copy, because asking for the text runs the tool window's code, which may add or remove tools
  // and so move the vector's elements.
  const Tool tool = d->tools[static_cast<size_t>(d->current)];
  std::u16string text = TextOf(tip, tool);
  // That code may even have destroyed the tip, so the data is looked up again. An empty text shows
  // nothing.
  if ((d = DataOf(tip)) == nullptr || text.empty()) return;
  d->shownText = text;
  // The tip's window text is what it shows, as a screen reader would read it.
  DefWindowProcW(tip, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, FontOf(d->font));
  // With a maximum width the text wraps within it; without one the width comes from the text
  // alone.
  RECT measure{0, 0, d->maxWidth > 0 ? d->maxWidth : 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, TextFormat(tip, d) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  // The sides take 2 * (3 + 1) = 8 pixels and top and bottom 2 * (3 - 1) + 2 = 6, frame included,
  // so a text of 60 by 13 gives a window of 68 by 19. Paint's text rectangle uses the same insets
  // and has to change with them.
  const int width = measure.right - measure.left + 2 * (kPadding + 1);
  const int height = measure.bottom - measure.top + 2 * (kPadding - 1) + 2;
  // Two thirds of the cursor's height: 21 for a 32 pixel cursor.
  const int below = GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
  int x = d->pointer.x, y = d->pointer.y + below;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a 1920 wide screen, a 200 wide tip at x = 1800 moves to 1720. The test against 0 comes
  // second, so a tip wider than the screen keeps its beginning visible.
  if (x + width > screenWidth) x = screenWidth - width;
  if (x < 0) x = 0;
  if (y + height > screenHeight) y = d->pointer.y - height - 2;
  if (y < 0) y = 0;
  d->shown = true;
  d->everShown = true;
  SetWindowPos(tip, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  InvalidateRect(tip, nullptr, TRUE);
  // Showing the window sends messages, so the data is fetched once more before it is used.
  if ((d = DataOf(tip)) == nullptr) return;
  // A timer set again under the same id starts over, so refreshing a shown tip gives it the full
  // time again.
  SetTimer(tip, kPopTimer, d->Autopop(), nullptr);
  SetTimer(tip, kWatchTimer, kWatchInterval, nullptr);
  Notify(tip, tool, TTN_SHOW);
}

// The pointer is at `screen` now (a relayed move, or the watch).
void PointerAt(HWND tip, TipData* d, POINT screen) {
  // Compared before the pointer is stored. The watch timer calls here with an unmoved pointer, and
  // that mustn't restart the delay.
  const bool moved = screen.x != d->pointer.x || screen.y != d->pointer.y;
  d->pointer = screen;
  const int at = ToolAt(d, screen);
  // On a change of tool, the old tip goes first so that TTN_POP still names the old tool; then the
  // new one becomes current and any suppression ends.
  if (at != d->current) {
    const bool wasShown = d->shown;
    Hide(tip, d);
    d->current = at;
    d->suppressed = false;
    if (at < 0 || !d->active) return;
    // Going from one tip straight to the next takes only the reshow delay.
    const bool recent = wasShown || (d->everShown && GetTickCount() - d->hiddenAt < d->Reshow());
    SetTimer(tip, kShowTimer, recent ? d->Reshow() : d->Initial(), nullptr);
    return;
  }
  // On the same tool: the tip waits for the pointer to rest.
  if (at >= 0 && !d->shown && !d->suppressed && d->active && moved) SetTimer(tip, kShowTimer, d->Initial(), nullptr);
}

void Relay(HWND tip, TipData* d, const MSG* msg) {
  if (msg == nullptr || msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST || !IsWindow(msg->hwnd)) return;
  // The position is relative to the window that got the message; everything in the tooltip
  // compares screen points.
  POINT screen = PointOf(msg->lParam);
  ClientToScreen(msg->hwnd, &screen);
  switch (msg->message) {
    case WM_MOUSEMOVE: PointerAt(tip, d, screen); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      d->pointer = screen;
      d->current = ToolAt(d, screen);
      Hide(tip, d);
      // Holds until PointerAt sees another tool, or none, under the pointer.
      d->suppressed = true;
      return;
    default: return;
  }
}

void Paint(HWND tip, TipData* d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip, &ps);
  if (dc == nullptr) return;
  // Restored before EndPaint, so the font is no longer selected when the DC is given back.
  const int saved = SaveDC(dc);
  RECT r;
  GetClientRect(tip, &r);
  FillColor(dc, r, d->background);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  SelectObject(dc, FontOf(d->font));
  SetTextColor(dc, d->foreground);
  SetBkMode(dc, TRANSPARENT);
  RECT text{r.left + kPadding + 1, r.top + kPadding - 1 + 1, r.right - kPadding - 1, r.bottom - 1};
  DrawTextW(dc, d->shownText.c_str(), static_cast<int>(d->shownText.size()), &text, TextFormat(tip, d));
  RestoreDC(dc, saved);
  EndPaint(tip, &ps);
}

// Takes FindTool's -1 as nothing to remove. Hiding comes before the erase, while `current` still
// names a tool that can be told.
void RemoveTool(HWND tip, TipData* d, int index) {
  if (index < 0) return;
  if (index == d->current) {
    Hide(tip, d);
    d->current = -1;
  } else if (index < d->current) {
    // The later tools move down by one: with tool 3 current, removing tool 1 makes it 2.
    --d->current;
  }
  d->tools.erase(d->tools.begin() + index);
}

LRESULT CALLBACK TipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
  TipData* d = DataOf(tip);
  if (d == nullptr && message != WM_NCCREATE) return DefWindowProcW(tip, message, wParam, lParam);
  switch (message) {
    case WM_NCCREATE: {
      auto data = std::make_unique<TipData>();
      NONCLIENTMETRICSW metrics{};
      metrics.cbSize = sizeof metrics;
      // Tips use the system's status bar font; if the metrics can't be read, `font` stays null.
      if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        data->ownFont = CreateFontIndirectW(&metrics.lfStatusFont);
        data->font = data->ownFont;
      }
      qs::ui::SetControlData(tip, std::move(data));
      return DefWindowProcW(tip, message, wParam, lParam);
    }
    case WM_PAINT: Paint(tip, d); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: d->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    // Lets the mouse through to the window below, so a tip that covers its tool doesn't cut off
    // the messages it depends on.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The pointer came onto the tip itself.
      Hide(tip, d);
      return 0;
    case WM_TIMER:
      if (wParam == kShowTimer) {
        // Windows timers repeat, and this one is to fire once.
        KillTimer(tip, kShowTimer);
        if (!d->suppressed) Show(tip, d);
      } else if (wParam == kPopTimer) {
        Hide(tip, d);
        d->suppressed = true;  // no second showing while the pointer stays
      } else if (wParam == kWatchTimer) {
        // No mouse message is relayed once the pointer is outside the tool's window, so its
        // position is polled every 100 ms while the tip is up.
        POINT p;
        GetCursorPos(&p);
        PointerAt(tip, d, p);
      }
      return 0;
    case TTM_ACTIVATE:
      d->active = wParam != 0;
      if (!d->active) Hide(tip, d);
      return 0;
    case TTM_RELAYEVENT: Relay(tip, d, reinterpret_cast<const MSG*>(lParam)); return 0;
    case TTM_ADDTOOLW: {
      const TOOLINFOW* info = Info(lParam);
      if (info == nullptr) return FALSE;
      // Duplicates aren't looked for: a second tool with the same key would sit behind the first,
      // and FindTool would return the first. A caller that refreshes a tool deletes it beforehand.
      d->tools.push_back(ToolFrom(info));
      return TRUE;
    }
    case TTM_DELTOOLW:
      if (const TOOLINFOW* info = Info(lParam)) RemoveTool(tip, d, FindTool(d, info->hwnd, info->uId));
      return 0;
    case TTM_NEWTOOLRECTW:
      if (const TOOLINFOW* info = Info(lParam)) {
        const int i = FindTool(d, info->hwnd, info->uId);
        if (i >= 0) d->tools[static_cast<size_t>(i)].rect = info->rect;
      }
      return 0;
    case TTM_UPDATETIPTEXTW:
      if (const TOOLINFOW* info = Info(lParam)) {
        const int i = FindTool(d, info->hwnd, info->uId);
        if (i >= 0) {
          SetText(d->tools[static_cast<size_t>(i)], info);
          // A visible tip is measured and placed anew for its new text.
          if (i == d->current && d->shown) Show(tip, d);
        }
      }
      return 0;
    case TTM_GETTEXTW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      if (info == nullptr || info->lpszText == nullptr) return 0;
      const int i = FindTool(d, info->hwnd, info->uId);
      // The stored text only; a callback tool's window isn't asked, so the result is empty for it.
      const std::u16string text = i >= 0 ? d->tools[static_cast<size_t>(i)].text : std::u16string();
      return CopyText(text, info->lpszText, wParam > 0 ? static_cast<size_t>(wParam) : 80);
    }
    case TTM_GETTOOLINFOW:
    case TTM_SETTOOLINFOW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      if (Info(lParam) == nullptr) return FALSE;
      const int i = FindTool(d, info->hwnd, info->uId);
      if (i < 0) return FALSE;
      if (message == TTM_GETTOOLINFOW) {
        FillInfo(d->tools[static_cast<size_t>(i)], info);
      } else {
        d->tools[static_cast<size_t>(i)] = ToolFrom(info);
      }
      return TRUE;
    }
    case TTM_ENUMTOOLSW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      if (Info(lParam) == nullptr || wParam >= d->tools.size()) return FALSE;
      FillInfo(d->tools[wParam], info);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLW: {
      if (!d->shown || d->current < 0) return FALSE;
      // The structure is optional; without it the caller only learns whether a tip is up.
      if (auto* info = reinterpret_cast<TOOLINFOW*>(lParam); Info(lParam) != nullptr) {
        FillInfo(d->tools[static_cast<size_t>(d->current)], info);
      }
      return TRUE;
    }
    case TTM_HITTESTW: {
      auto* hit = reinterpret_cast<TTHITTESTINFOW*>(lParam);
      if (hit == nullptr || !IsWindow(hit->hwnd)) return FALSE;
      POINT screen = hit->pt;
      ClientToScreen(hit->hwnd, &screen);
      const int i = ToolAt(d, screen);
      if (i < 0) return FALSE;
      if (hit->ti.cbSize >= TTTOOLINFOW_V1_SIZE) FillInfo(d->tools[static_cast<size_t>(i)], &hit->ti);
      return TRUE;
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(d->tools.size());
    case TTM_SETDELAYTIME: {
      // The low word is read as signed, so 0xFFFF becomes -1 and brings back the default. The
      // longest delay is 32767 ms.
      const int ms = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
      switch (wParam) {
        case TTDT_INITIAL: d->initial = ms; break;
        case TTDT_AUTOPOP: d->autopop = ms; break;
        case TTDT_RESHOW: d->reshow = ms; break;
        default:
          // All three from the one given, as the double-click time gives them.
          d->initial = ms;
          // 400 ms gives 4000 ms up and 80 ms between tips. A negative value resets all three.
          d->autopop = ms < 0 ? -1 : 10 * ms;
          d->reshow = ms < 0 ? -1 : ms / 5;
          break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      switch (wParam) {
        case TTDT_AUTOPOP: return d->Autopop();
        case TTDT_RESHOW: return d->Reshow();
        default: return d->Initial();
      }
    case TTM_SETTIPBKCOLOR: d->background = static_cast<COLORREF>(wParam); return 0;
    case TTM_SETTIPTEXTCOLOR: d->foreground = static_cast<COLORREF>(wParam); return 0;
    case TTM_GETTIPBKCOLOR: return d->background;
    case TTM_GETTIPTEXTCOLOR: return d->foreground;
    case TTM_SETMAXTIPWIDTH: {
      const int old = d->maxWidth;
      d->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return d->maxWidth;
    case TTM_POP: Hide(tip, d); return 0;
    case TTM_UPDATE:
      if (d->shown) Show(tip, d);
      return 0;
    default: return DefWindowProcW(tip, message, wParam, lParam);
  }
}

// No background brush is needed, as Paint fills the whole tip.
const qs::ui::BuiltInClass kTipClass{u"tooltips_class32", TipProc, CS_DBLCLKS | CS_SAVEBITS, 0};

}  // namespace

// --- CToolTipCtrl ---
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"tooltips_class32", nullptr,
                  WS_POPUP | style, 0, 0, 0, 0,
                  parent != nullptr ? parent->GetSafeHwnd() : nullptr, nullptr);
}

namespace {

// Builds the key that the other methods look a tool up by. Id 0 means the window as a whole, and
// its handle then serves as the id.
TOOLINFOW ToolInfo(CWnd* window, UINT_PTR id) {
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.hwnd = window != nullptr ? window->GetSafeHwnd() : nullptr;
  if (id == 0) {
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(info.hwnd);
  } else {
    info.uId = id;
  }
  return info;
}

}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR id) {
  if (window == nullptr) return FALSE;
  TOOLINFOW info = ToolInfo(window, id);
  if (rect != nullptr || id != 0) {
    // A rectangle of the window's client area, the whole of it when none is given.
    info.uFlags = 0;
    info.uId = id;
    if (rect != nullptr) {
      info.rect = *rect;
    } else {
      // Measured now, so a tool added this way keeps its size until SetToolRect changes it.
      window->GetClientRect(&info.rect);
    }
  }
  // The cast only fits the structure's type; adding a tool reads the text and doesn't write to it.
  info.lpszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  TOOLINFOW info = ToolInfo(window, id);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect) {
  TOOLINFOW info = ToolInfo(window, id);
  if (rect != nullptr) info.rect = *rect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id) {
  TOOLINFOW info = ToolInfo(window, id);
  info.lpszText = const_cast<LPWSTR>(text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
  TOOLINFOW info = ToolInfo(window, id);
  // The room is passed as wParam too, since the window would otherwise assume a buffer of 80
  // units.
  constexpr int kRoom = 1024;
  info.lpszText = text.GetBuffer(kRoom);
  SendMessage(TTM_GETTEXTW, kRoom, reinterpret_cast<LPARAM>(&info));
  // With -1 the string's length is taken from the terminator.
  text.ReleaseBuffer(-1);
}

void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }
void CToolTipCtrl::SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds) {
  // The cut to 16 bits keeps the sign for the receiver: -1 travels as 0xFFFF and is read back as
  // -1.
  SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(milliseconds), 0));
}
int CToolTipCtrl::GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
void CToolTipCtrl::SetMaxTipWidth(int width) { SendMessage(TTM_SETMAXTIPWIDTH, 0, width); }
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
void CToolTipCtrl::Update() { SendMessage(TTM_UPDATE); }
