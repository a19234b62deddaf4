// "msctls_updown32": two arrows stepping a position, beside a buddy window.
#include <platform/controls/spinbuttonctrl.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace qs::controls {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Milliseconds: a held arrow waits 500 before its first repeat, then steps every 100.
constexpr UINT kFirstRepeat = 500;
constexpr UINT kRepeat = 100;

enum class Arrow { None, Up, Down };

// One control's state, attached at WM_NCCREATE. Either end of the range may be the larger. A press
// is described by held, byKey and over together: byKey tells a key hold, which has neither capture
// nor timer, from a mouse hold, which has both.
struct UpDownData : ui::ControlData {
  // A new control counts from 100 down to 0.
  int minimum = 100;
  int maximum = 0;
  int pos = 0;
  HWND buddy = nullptr;
  // Pairs of seconds held and step size: from two seconds on, steps of 5.
  std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
  Arrow held = Arrow::None;
  bool over = false;      // the pointer is over the held arrow
  bool byKey = false;     // held through the buddy's arrow keys
  DWORD heldSince = 0;
};

// Null when the window has no data. Code that sends messages to other windows must fetch the
// pointer again afterwards, since their handlers may destroy the control.
UpDownData* Data(HWND h) { return ui::ControlDataAs<UpDownData>(h); }
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// --- Numbers in the buddy's text ---

CString Format(int value, bool thousands) {
  CString digits;
  digits.Format(u"%d", value);
  if (!thousands) return digits;
  const bool negative = value < 0;
  // The sign is set aside while grouping; otherwise -123 would come out as "-,123".
  const CString bare = negative ? digits.Mid(1) : digits;
  CString grouped;
  for (int i = 0; i < bare.GetLength(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets them before indexes 1
    // and 4, giving 1,234,567.
    if (i > 0 && (bare.GetLength() - i) % 3 == 0) grouped += u',';
    grouped += bare.GetAt(i);
  }
  return negative ? CString(u"-") + grouped : grouped;
}

// A whole number, with or without thousands separators; false for anything else.
bool Parse(const CString& text, bool thousands, int* out) {
  CString t = text;
  t.Trim();
  int i = 0;
  bool negative = false;
  if (i < t.GetLength() && (t.GetAt(i) == u'-' || t.GetAt(i) == u'+')) negative = t.GetAt(i++) == u'-';
  long long value = 0;
  int digits = 0;
  for (; i < t.GetLength(); ++i) {
    const WCHAR c = t.GetAt(i);
    // After the first digit a comma is skipped wherever it stands, so "1,2,3" reads as 123, while
    // ",5" is refused.
    if (c == u',' && thousands && digits > 0) continue;
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
    // Checked at each digit so that a long string cannot overflow the sum. The extra one lets
    // 2147483648 through as the magnitude of INT_MIN; without a minus sign the range check below
    // refuses it.
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
    ++digits;
  }
  if (digits == 0) return false;
  value = negative ? -value : value;
  if (value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

// Low and High order the range by value, as the minimum may be the larger number; a new control's
// is.
int Low(const UpDownData& d) { return std::min(d.minimum, d.maximum); }
int High(const UpDownData& d) { return std::max(d.minimum, d.maximum); }

// Takes the number the buddy shows, when it is one of the range (UDS_SETBUDDYINT).
bool ReadBuddy(HWND h, UpDownData& d) {
  if ((Style(h) & UDS_SETBUDDYINT) == 0 || d.buddy == nullptr) return true;
  const int n = GetWindowTextLengthW(d.buddy);
  CString text;
  GetWindowTextW(d.buddy, text.GetBuffer(n + 1), n + 1);
  text.ReleaseBuffer(-1);
  int value = 0;
  if (!Parse(text, (Style(h) & UDS_NOTHOUSANDS) == 0, &value) || value < Low(d) || value > High(d)) return false;
  d.pos = value;
  return true;
}

void WriteBuddy(HWND h, const UpDownData& d) {
  if ((Style(h) & UDS_SETBUDDYINT) == 0 || d.buddy == nullptr) return;
  SetWindowTextW(d.buddy, Format(d.pos, (Style(h) & UDS_NOTHOUSANDS) == 0).GetString());
}

// --- Stepping ---

int Increment(const UpDownData& d) {
  // Unsigned subtraction stays right when the tick count wraps round to zero.
  const DWORD held = (GetTickCount() - d.heldSince) / 1000;
  UINT inc = 1;
  for (const UDACCEL& a : d.accel) {
    // The last entry that qualifies wins, so the table must be in rising order of seconds. After 3
    // seconds the default table gives 5: the entries for 0 and 2 qualify, the one for 5 does not.
    if (a.nSec <= held) inc = a.nInc;
  }
  return static_cast<int>(inc);
}

// One step towards the maximum (up) or the minimum (down), if the parent agrees.
void Step(HWND h, Arrow arrow) {
  UpDownData* d = Data(h);
  // Steps start from what the user typed into the buddy; if that is no valid number, from the last
  // position.
  ReadBuddy(h, *d);
  // Up means towards the maximum, not towards larger numbers: with the default range of 100 down
  // to 0, up takes 10 to 9.
  const int towardsMaximum = d->maximum >= d->minimum ? 1 : -1;
  const int delta = Increment(*d) * (arrow == Arrow::Up ? towardsMaximum : -towardsMaximum);
  NMUPDOWN note{};
  note.iPos = d->pos;
  note.iDelta = delta;
  if (NotifyParent(h, UDN_DELTAPOS, &note.hdr) != 0) return;
  // The parent's handler may have destroyed the control during the notification.
  if ((d = Data(h)) == nullptr) return;
  // Added in 64 bits, since a position near INT_MAX plus the step could overflow an int.
  const long long wanted = static_cast<long long>(d->pos) + delta;
  int next;
  if (wanted > High(*d)) {
    // Wrapping jumps to the other end without carrying the excess: in 0 to 100, 98 plus 5 becomes
    // 0, or 100 without UDS_WRAP.
    next = (Style(h) & UDS_WRAP) != 0 ? Low(*d) : High(*d);
  } else if (wanted < Low(*d)) {
    next = (Style(h) & UDS_WRAP) != 0 ? High(*d) : Low(*d);
  } else {
    next = static_cast<int>(wanted);
  }
  if (next == d->pos) return;
  d->pos = next;
  WriteBuddy(h, *d);
  const UINT scroll = (Style(h) & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL;
  if (HWND parent = GetParent(h)) {
    // The message has room for only 16 bits of the position; with a wider range the parent has to
    // ask with UDM_GETPOS32.
    SendMessageW(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(h));
  }
}

// Ends a mouse or key hold once. Clearing held first makes a nested or second call return at once,
// so the parent gets a single SB_ENDSCROLL for each hold.
void EndHold(HWND h) {
  UpDownData* d = Data(h);
  if (d == nullptr || d->held == Arrow::None) return;
  d->held = Arrow::None;
  d->byKey = false;
  KillTimer(h, kRepeatTimer);
  InvalidateRect(h, nullptr, TRUE);
  const UINT scroll = (Style(h) & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL;
  if (HWND parent = GetParent(h)) SendMessageW(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(d->pos)), reinterpret_cast<LPARAM>(h));
}

// --- The buddy: placed beside, and its arrow keys ---

struct BuddyHook {
  HWND upDown;
  WNDPROC previous;
};

std::map<HWND, BuddyHook>& Hooks() {
  // Never deleted, so buddies that outlive static destruction can still look themselves up.
  static auto* hooks = new std::map<HWND, BuddyHook>;
  return *hooks;
}

LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = Hooks().find(buddy);
  if (it == Hooks().end()) return DefWindowProcW(buddy, message, wParam, lParam);
  // A copy, because the calls below can lead to the map entry being erased, and previous is still
  // needed after that.
  const BuddyHook hook = it->second;
  UpDownData* d = hook.upDown != nullptr ? Data(hook.upDown) : nullptr;
  const bool keys = d != nullptr && d->buddy == buddy && (Style(hook.upDown) & UDS_ARROWKEYS) != 0 &&
                    IsWindowEnabled(hook.upDown);
  const bool arrowKey = wParam == VK_UP || wParam == VK_DOWN;
  switch (message) {
    case WM_GETDLGCODE:
      // Tells a dialog to leave the arrow keys to the buddy instead of moving the focus with them.
      return CallWindowProcW(hook.previous, buddy, message, wParam, lParam) | (keys ? DLGC_WANTARROWS : 0);
    case WM_KEYDOWN:
      if (!keys || !arrowKey) break;
      // Auto-repeat sends more WM_KEYDOWN messages; they find held already set and keep heldSince,
      // so the steps grow while the key stays down.
      if (d->held == Arrow::None) {
        d->heldSince = GetTickCount();
        d->byKey = true;
        d->over = true;
      }
      // During a mouse hold the key is swallowed without a step.
      if (d->byKey) {
        d->held = wParam == VK_UP ? Arrow::Up : Arrow::Down;
        InvalidateRect(hook.upDown, nullptr, TRUE);
        Step(hook.upDown, d->held);
      }
      return 0;
    case WM_KEYUP:
      if (!keys || !arrowKey || !d->byKey) break;
      EndHold(hook.upDown);
      return 0;
    case WM_NCDESTROY: {
      // Erased on the buddy's last message, as the system may give the same handle to a new window
      // later.
      Hooks().erase(buddy);
      if (d != nullptr && d->buddy == buddy) d->buddy = nullptr;
      return CallWindowProcW(hook.previous, buddy, message, wParam, lParam);
    }
    default: break;
  }
  return CallWindowProcW(hook.previous, buddy, message, wParam, lParam);
}

void Unhook(HWND buddy) {
  const auto it = Hooks().find(buddy);
  if (it == Hooks().end()) return;
  // Someone subclassed the buddy after us: the hook stays in their chain,
  // passing everything on.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)) == BuddyProc) {
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    Hooks().erase(it);
  } else {
    it->second.upDown = nullptr;
  }
}

void Hook(HWND upDown, HWND buddy) {
  const auto it = Hooks().find(buddy);
  // The hook is still in the chain, so it is only pointed at the new control. Installing it again
  // could store a later subclass as previous, and the two would call each other without end.
  if (it != Hooks().end()) {
    it->second.upDown = upDown;
    return;
  }
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC));
  // Stored before the procedure is swapped, so that the first message to reach BuddyProc finds its
  // entry.
  Hooks()[buddy] = BuddyHook{upDown, previous};
  SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
}

RECT RectInParent(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// UDS_ALIGNRIGHT/LEFT: at the buddy's edge, as high as it, the buddy
// narrower by the control's width.
void Align(HWND h, HWND buddy) {
  const DWORD style = Style(h);
  if ((style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) == 0) return;
  HWND parent = GetParent(h);
  const RECT self = RectInParent(h, parent);
  // The buddy's rectangle is needed twice, as the two windows may have different parents: b places
  // the buddy, inMine the control.
  const RECT b = RectInParent(buddy, GetParent(buddy));
  const RECT inMine = RectInParent(buddy, parent);
  int width = self.right - self.left;
  // A control created without a width gets that of a vertical scroll bar.
  if (width <= 0) width = GetSystemMetrics(SM_CXVSCROLL);
  const int buddyWidth = std::max(0, static_cast<int>(b.right - b.left) - width);
  const int height = b.bottom - b.top;
  if ((style & UDS_ALIGNRIGHT) != 0) {
    // For a buddy from x 10 to 110 and a control 17 wide, the buddy shrinks to 83 and the control
    // starts at 93, so together they fill the old space.
    MoveWindow(buddy, b.left, b.top, buddyWidth, height, TRUE);
    MoveWindow(h, inMine.left + buddyWidth, inMine.top, width, height, TRUE);
  } else {
    MoveWindow(buddy, b.left + width, b.top, buddyWidth, height, TRUE);
    MoveWindow(h, inMine.left, inMine.top, width, height, TRUE);
  }
}

LRESULT SetBuddy(HWND h, HWND buddy) {
  UpDownData* d = Data(h);
  const HWND old = d->buddy;
  if (old != nullptr) Unhook(old);
  // Null or a handle that is no window leaves the control without a buddy; the former one is
  // returned either way.
  d->buddy = IsWindow(buddy) ? buddy : nullptr;
  if (d->buddy != nullptr) {
    Hook(h, d->buddy);
    Align(h, d->buddy);
    WriteBuddy(h, *d);
  }
  return reinterpret_cast<LRESULT>(old);
}

// --- The arrows ---

bool Horizontal(HWND h) { return (Style(h) & UDS_HORZ) != 0; }

// The up arrow (right with UDS_HORZ) and the down arrow (left).
RECT ArrowRect(HWND h, Arrow arrow) {
  RECT c;
  GetClientRect(h, &c);
  if (Horizontal(h)) {
    // With an odd size the second half gets the spare pixel: a width of 17 splits into 8 and 9.
    const int mid = c.right / 2;
    return arrow == Arrow::Up ? RECT{mid, 0, c.right, c.bottom} : RECT{0, 0, mid, c.bottom};
  }
  const int mid = c.bottom / 2;
  return arrow == Arrow::Up ? RECT{0, 0, c.right, mid} : RECT{0, mid, c.right, c.bottom};
}

Arrow ArrowAt(HWND h, POINT p) {
  for (Arrow a : {Arrow::Up, Arrow::Down}) {
    RECT r = ArrowRect(h, a);
    if (PtInRect(&r, p)) return a;
  }
  return Arrow::None;
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  const UpDownData* d = Data(h);
  const UINT inactive = IsWindowEnabled(h) ? 0 : DFCS_INACTIVE;
  for (Arrow a : {Arrow::Up, Arrow::Down}) {
    RECT r = ArrowRect(h, a);
    UINT part = a == Arrow::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN;
    if (Horizontal(h)) part = a == Arrow::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT;
    // Dragging off the held arrow draws it raised, though the hold goes on.
    const bool pushed = d->held == a && d->over;
    DrawFrameControl(dc, &r, DFC_SCROLL, part | inactive | (pushed ? DFCS_PUSHED : 0));
  }
  EndPaint(h, &ps);
}

void OnButtonDown(HWND h, POINT p) {
  UpDownData* d = Data(h);
  const Arrow a = ArrowAt(h, p);
  if (a == Arrow::None || d->held != Arrow::None) return;
  // Moving the focus runs other windows' handlers, so it comes before the hold is recorded and the
  // data is fetched again after it.
  if (d->buddy != nullptr && GetFocus() != d->buddy) SetFocus(d->buddy);
  if ((d = Data(h)) == nullptr) return;
  d->held = a;
  d->over = true;
  d->byKey = false;
  d->heldSince = GetTickCount();
  // With the capture, the button's release is seen even outside the control.
  SetCapture(h);
  InvalidateRect(h, nullptr, TRUE);
  Step(h, a);
  // The first step is immediate and the timer serves only the repeats. If the hold ended inside
  // Step, the first tick finds nothing held and kills the timer.
  SetTimer(h, kRepeatTimer, kFirstRepeat, nullptr);
}

LRESULT CALLBACK UpDownProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  // Must come before the lookup below; messages that arrive ahead of WM_NCCREATE find no data and
  // get default handling.
  if (message == WM_NCCREATE) SetControlData(h, std::make_unique<UpDownData>());
  UpDownData* d = Data(h);
  if (d == nullptr) return DefWindowProcW(h, message, wParam, lParam);
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      // GW_HWNDPREV is the sibling just above in z-order, for a new child normally the one created
      // before it.
      if ((Style(h) & UDS_AUTOBUDDY) != 0) SetBuddy(h, GetWindow(h, GW_HWNDPREV));
      return 0;
    case WM_DESTROY:
      if (d->buddy != nullptr) Unhook(d->buddy);
      d->buddy = nullptr;
      return 0;
    case UDM_SETRANGE:
      // The low word is the maximum and the high word the minimum, both signed: 0 to 100 arrives
      // as MAKELONG(100, 0).
      d->maximum = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      d->minimum = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(d->maximum), static_cast<WORD>(d->minimum));
    case UDM_SETRANGE32:
      d->minimum = static_cast<int>(wParam);
      d->maximum = static_cast<int>(lParam);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = d->minimum;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = d->maximum;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = d->pos;
      const int wanted = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)))
                                               : static_cast<int>(lParam);
      // std::clamp needs its bounds in order, which minimum and maximum may not be.
      d->pos = std::clamp(wanted, Low(*d), High(*d));
      WriteBuddy(h, *d);
      return message == UDM_SETPOS ? MAKELONG(static_cast<WORD>(old), 0) : old;
    }
    case UDM_GETPOS: {
      const bool ok = ReadBuddy(h, *d);
      // A high word of 1 says the buddy's text was no number in the range; the low word is then
      // the last good position.
      return MAKELONG(static_cast<WORD>(d->pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = ReadBuddy(h, *d);
      if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
      return d->pos;
    }
    case UDM_SETBUDDY: return SetBuddy(h, reinterpret_cast<HWND>(wParam));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(d->buddy);
    case UDM_SETACCEL: {
      const auto* table = reinterpret_cast<const UDACCEL*>(lParam);
      if (wParam == 0 || table == nullptr) return FALSE;
      d->accel.assign(table, table + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* table = reinterpret_cast<UDACCEL*>(lParam);
      // Copies no more than the caller has room for but returns the full count, so a call with no
      // table tells the size needed.
      const size_t n = std::min<size_t>(wParam, d->accel.size());
      if (table != nullptr) std::copy_n(d->accel.begin(), n, table);
      return static_cast<LRESULT>(d->accel.size());
    }
    case WM_LBUTTONDOWN:
    // The second of two quick clicks arrives as a double click and has to step like the first.
    case WM_LBUTTONDBLCLK: OnButtonDown(h, p); return 0;
    case WM_MOUSEMOVE:
      if (d->held != Arrow::None && !d->byKey) {
        const bool over = ArrowAt(h, p) == d->held;
        if (over != d->over) {
          d->over = over;
          InvalidateRect(h, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (d->held != Arrow::None && !d->byKey) {
        // Releasing sends WM_CAPTURECHANGED, which already ends the hold; the call below covers a
        // capture that was not ours any more.
        if (GetCapture() == h) ReleaseCapture();
        EndHold(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // A key hold never took the capture, so a change of capture does not end it.
      if (reinterpret_cast<HWND>(lParam) != h && !d->byKey) EndHold(h);
      return 0;
    case WM_TIMER:
      if (wParam != kRepeatTimer) return 0;
      if (d->held == Arrow::None || d->byKey) {
        KillTimer(h, kRepeatTimer);
        return 0;
      }
      // The same timer id replaces the long first interval with the short one. It is set before
      // Step, so that a hold ending there can still kill it.
      SetTimer(h, kRepeatTimer, kRepeat, nullptr);
      // Ticks continue while the pointer is off the arrow, so stepping resumes when it returns,
      // with heldSince unchanged.
      if (d->over) Step(h, d->held);
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, message, wParam, lParam);
  }
}

const ui::BuiltInClass kUpDownClass{UPDOWN_CLASSW, UpDownProc, CS_DBLCLKS, COLOR_BTNFACE + 1};

}  // namespace
}  // namespace qs::controls
