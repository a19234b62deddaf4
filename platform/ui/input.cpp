// Input: backend events become messages for the window under the pointer,
// the capture window or the focus window; capture, focus and activation.
#include "platform/ui/window_record.h"

#include "platform/draw/dc_state.h"

#include <platform/core/fileops.h>
#include <platform/draw/geometry.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include <cstdlib>

namespace qs::ui {
namespace {

// In the key table bit 0x80 means held and bit 0x01 toggled. The index is masked to 0xFF, so an
// odd key code cannot reach past the 256 entries.
bool Down(int vk) { return (TheState().keys[static_cast<size_t>(vk) & 0xFF] & 0x80) != 0; }

// Records a press or release in the key table. The toggle bit flips just when the key was up, so
// auto-repeat does not disturb it. From 0x00, a press gives 0x81, the release 0x01, the next press
// 0x80 and its release 0x00.
void SetKey(unsigned vk, bool down) {
  auto& keys = TheState().keys;
  auto set = [&](unsigned k) {
    BYTE& b = keys[k & 0xFF];
    if (down && (b & 0x80) == 0) b ^= 0x01;  // toggled on each press
    b = static_cast<BYTE>(down ? (b | 0x80) : (b & ~0x80));
  };
  set(vk);
  // The sided keys and the generic one move together.
  switch (vk) {
    // A generic code without a side counts as the left-hand key.
    case VK_SHIFT: set(VK_LSHIFT); break;
    case VK_CONTROL: set(VK_LCONTROL); break;
    case VK_MENU: set(VK_LMENU); break;
    case VK_LSHIFT: case VK_RSHIFT: set(VK_SHIFT); break;
    case VK_LCONTROL: case VK_RCONTROL: set(VK_CONTROL); break;
    case VK_LMENU: case VK_RMENU: set(VK_MENU); break;
    default: break;
  }
}

// Reads the key table as it stands, so SetKey has to run first: a button-down message then
// includes its own button and a button-up message does not.
WPARAM MouseKeys() {
  WPARAM k = 0;
  if (Down(VK_LBUTTON)) k |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) k |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) k |= MK_MBUTTON;
  if (Down(VK_SHIFT)) k |= MK_SHIFT;
  if (Down(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

// The casts keep the low 16 bits, so a negative coordinate survives: -3 travels as 0xFFFD, and
// GET_X_LPARAM extends the sign again.
LPARAM Pack(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

UINT ButtonMessage(backend::Button b, bool down) {
  switch (b) {
    case backend::Button::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case backend::Button::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  }
}

// Falls back to the left button just as ButtonMessage does, so the key table and the message name
// the same button.
int ButtonKey(backend::Button b) {
  switch (b) {
    case backend::Button::Right: return VK_RBUTTON;
    case backend::Button::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
  }
}

// A press that follows the last one closely enough in time and place, in
// the same window, is the second click of a double click.
bool IsDoubleClick(HWND window, UINT message, POINT screen, std::uint64_t time) {
  auto& last = TheState().lastPress;
  WindowRecord* w = Find(window);
  // A class without CS_DBLCLKS gets two plain presses; the second is then recorded as a new first
  // press.
  const bool wants = w != nullptr && w->cls && (w->cls->wc.style & CS_DBLCLKS) != 0;
  // Both limits are inclusive: 500 ms still counts and 501 does not. The metric is the width of
  // the whole box, so half of it is allowed to either side. `message` must be the plain down
  // message, since that is what was stored.
  const bool second = last.valid && last.window == window && last.message == message &&
                      time - last.time <= GetDoubleClickTime() &&
                      std::abs(screen.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(screen.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (second && wants) {
    last.valid = false;  // a third press starts again
    return true;
  }
  last = {true, window, message, screen, time};
  return false;
}

// Clicking into a window of an inactive top-level window activates it,
// unless the window says otherwise; TRUE when the click is to be dropped.
bool ActivateOnClick(HWND target, LRESULT hit, UINT message) {
  WindowRecord* root = Root(Find(target));
  // Nothing to ask when the window's top-level window is already active or is disabled; the click
  // then goes on as usual.
  if (root == nullptr || root->self == TheState().active || !root->Enabled()) return false;
  // wParam names the top-level window, lParam packs the hit code and the button message. The
  // default procedure passes the question up through the parents.
  const LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->self),
                                      MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
    if (IsWindow(root->self)) ActivateTopLevel(root->self, WA_CLICKACTIVE);
  }
  // Dropping the click is separate from activating: MA_NOACTIVATEANDEAT drops it and leaves the
  // active window as it was.
  return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// The window under the pointer. A display that says on which of our
// surfaces the event happened says what the person sees there, whatever a
// desktop did to the stacking, so that top-level window decides; elsewhere
// (no surface, or the point outside it, as while a button is held) the
// layer's own order does.
HWND WindowUnder(const backend::Event& e) {
  const POINT screen{e.x, e.y};
  if (e.surface != 0) {
    for (HWND t : TheState().topLevels) {
      WindowRecord* w = Find(t);
      if (w == nullptr || w->surface != e.surface) continue;
      if (HWND hit = WindowFromPointIn(w, screen)) return hit;
      break;
    }
  }
  return WindowFromPoint(screen);
}

void Pointer(const backend::Event& e) {
  State& s = TheState();
  const POINT screen{e.x, e.y};
  s.cursor = screen;
  const bool press = e.type == backend::EventType::ButtonDown;
  const bool release = e.type == backend::EventType::ButtonUp;
  if (press || release) SetKey(static_cast<unsigned>(ButtonKey(e.button)), press);

  HWND target = s.capture;
  LRESULT hit = HTCLIENT;
  if (target == nullptr) {
    target = WindowUnder(e);
    WindowRecord* w = Find(target);
    if (w == nullptr) return;
    // A disabled top-level window (the owner of a modal dialog) takes no input.
    if (!w->Enabled()) return;
    hit = SendMessageW(target, WM_NCHITTEST, 0, Pack(screen));
    if (!IsWindow(target)) return;
  }
  if (press && s.capture == nullptr && ActivateOnClick(target, hit, ButtonMessage(e.button, true))) return;
  if (!IsWindow(target)) return;

  UINT message = WM_MOUSEMOVE;
  if (press || release) message = ButtonMessage(e.button, press);
  if (s.leaveTracked != nullptr && (s.leaveTracked != target || hit != HTCLIENT)) {
    Post(s.leaveTracked, WM_MOUSELEAVE, 0, 0);
    s.leaveTracked = nullptr;
  }
  if (hit == HTCLIENT) {
    if (press && IsDoubleClick(target, message, screen, e.time)) message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    POINT client = screen;
    ScreenToClient(target, &client);
    Post(target, message, MouseKeys(), Pack(client));
  } else {
    if (press && IsDoubleClick(target, message, screen, e.time)) message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    Post(target, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), Pack(screen));
  }
}

// The wheel turns what is under the pointer (what holds the capture, while
// one does); a disabled window passes it to the focus window.
void Wheel(const backend::Event& e) {
  State& s = TheState();
  const POINT screen{e.x, e.y};
  s.cursor = screen;
  HWND target = s.capture;
  if (target == nullptr) {
    target = WindowUnder(e);
    WindowRecord* w = Find(target);
    if (w == nullptr || !w->Enabled() || !Root(w)->Enabled()) target = s.focus;
  }
  if (target == nullptr) return;
  Post(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<short>(e.wheel))),
       Pack(screen));
}

// A display says which keys and buttons are held; what went down or up
// while another application had the input is taken over without messages.
void SyncModifiers(unsigned held) {
  auto& keys = TheState().keys;
  auto hold = [&](unsigned vk, unsigned sided, bool down) {
    // When the generic key already agrees, nothing is touched, so a held right-hand key is not
    // also marked as the left one. When it differs, only the held bit changes and the toggle bit
    // stays.
    if (Down(static_cast<int>(vk)) == down) return;
    for (unsigned k : {vk, sided}) keys[k] = static_cast<BYTE>(down ? (keys[k] | 0x80) : (keys[k] & ~0x80));
  };
  hold(VK_SHIFT, VK_LSHIFT, (held & backend::kModShift) != 0);
  hold(VK_CONTROL, VK_LCONTROL, (held & backend::kModControl) != 0);
  hold(VK_MENU, VK_LMENU, (held & backend::kModAlt) != 0);
  // Buttons have no sided code, so the same one is given twice.
  hold(VK_LBUTTON, VK_LBUTTON, (held & backend::kModLeftButton) != 0);
  hold(VK_RBUTTON, VK_RBUTTON, (held & backend::kModRightButton) != 0);
  hold(VK_MBUTTON, VK_MBUTTON, (held & backend::kModMiddleButton) != 0);
  BYTE& caps = keys[VK_CAPITAL];
  // Caps Lock is reported as on or off, not as held, so this sets the toggle bit alone.
  caps = static_cast<BYTE>((held & backend::kModCapsLock) != 0 ? (caps | 0x01) : (caps & ~0x01));
}

// The desktop moved a window (its user dragged it there): the window
// follows, framed as a move by the user is, so it stays where it was put.
void SurfaceMoved(const backend::Event& e) {
  for (HWND t : TheState().topLevels) {
    WindowRecord* w = Find(t);
    if (w == nullptr || w->surface != e.surface) continue;
    if (w->rect.left != e.x || w->rect.top != e.y) {
      SendMessageW(t, WM_ENTERSIZEMOVE, 0, 0);
      if (IsWindow(t)) SetWindowPos(t, nullptr, e.x, e.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (IsWindow(t)) SendMessageW(t, WM_EXITSIZEMOVE, 0, 0);
    }
    return;
  }
}

void Key(const backend::Event& e) {
  State& s = TheState();
  const bool down = e.type == backend::EventType::KeyDown;
  // Read before SetKey overwrites it; this becomes the "was already down" bit of the message.
  const bool wasDown = Down(static_cast<int>(e.key));
  SetKey(e.key, down);
  HWND target = s.focus != nullptr ? s.focus : s.active;
  if (target == nullptr || !IsWindow(target)) return;
  const bool alt = Down(VK_MENU);
  // Alt makes a system key unless Control is held as well, since Ctrl+Alt combinations type
  // characters on some keyboards. Alt itself is named because its own release has already cleared
  // the held state.
  const bool sys = (alt && !Down(VK_CONTROL)) || e.key == VK_F10 || e.key == VK_MENU;
  // Repeat count 1, then bit 29 for Alt held, bit 30 for already down and bit 31 for a release.
  // Without Alt, a first press gives 0x00000001, an auto-repeat 0x40000001 and a release
  // 0xC0000001.
  LPARAM lp = 1;
  if (alt) lp |= 1 << 29;
  if (down ? wasDown : true) lp |= 1 << 30;
  if (!down) lp |= static_cast<LPARAM>(1u << 31);
  const UINT message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // The character goes along with the press alone, so a release brings none. The cast through
  // DWORD keeps the upper half of a 64-bit LPARAM zero.
  Post(target, message, e.key, static_cast<LPARAM>(static_cast<DWORD>(lp)), down ? e.character : 0);
}

void ApplicationActivation(bool active) {
  State& s = TheState();
  if (active == s.appActive) return;
  if (!active) {
    // Remembered before the active window is cleared, so that coming back can activate the same
    // one. The order on leaving is focus, then activation, then WM_ACTIVATEAPP.
    s.lastActive = s.active;
    if (s.focus != nullptr) SetFocus(nullptr);
    if (HWND old = s.active) {
      s.active = nullptr;
      SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
      SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, 0);
    }
  }
  // Must be set before ActivateTopLevel runs below, which would otherwise send WM_ACTIVATEAPP a
  // second time.
  s.appActive = active;
  // A copy, because the handlers may create or destroy windows and so change the list during the
  // walk.
  const std::vector<HWND> tops = s.topLevels;
  for (HWND t : tops) SendMessageW(t, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
  if (active && s.lastActive != nullptr && IsWindow(s.lastActive)) ActivateTopLevel(s.lastActive, WA_ACTIVE);
}

// A window realized a palette of its own: every top-level window hears of
// it, so those that draw with palettes can realize theirs again.
void PaletteRealized(HWND window) {
  const std::vector<HWND> tops = TheState().topLevels;
  for (HWND t : tops) SendMessageW(t, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(window), 0);
}

// Its constructor registers the hook during static initialization, so the drawing layer can report
// a realized palette through a plain function pointer.
const struct InstallPaletteHook {
  InstallPaletteHook() { gdi::SetPaletteRealizedHook(PaletteRealized); }
} g_installPaletteHook;

}  // namespace

void HandleEvent(const backend::Event& event) {
  // The held state comes first and the event's own press or release is applied on top of it.
  if (event.hasModifiers) SyncModifiers(event.modifiers);
  switch (event.type) {
    case backend::EventType::PointerMove:
    case backend::EventType::ButtonDown:
    case backend::EventType::ButtonUp: Pointer(event); break;
    case backend::EventType::KeyDown:
    case backend::EventType::KeyUp: Key(event); break;
    case backend::EventType::Wheel: Wheel(event); break;
    case backend::EventType::SurfaceMoved: SurfaceMoved(event); break;
    case backend::EventType::ActivateApp: ApplicationActivation(true); break;
    case backend::EventType::DeactivateApp: ApplicationActivation(false); break;
    case backend::EventType::CloseRequest:
      for (HWND t : TheState().topLevels) {
        WindowRecord* w = Find(t);
        // Posted, not sent: no window is destroyed while the list is being walked, and the close
        // runs later from the message loop.
        if (w != nullptr && w->surface == event.surface) Post(t, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      break;
  }
}

// Makes `root` the active window: the old one hears that it is inactive before the new one hears
// that it is active. A child, a disabled window or an unknown handle changes nothing. The focus is
// not set here; the default handling of WM_ACTIVATE does that.
void ActivateTopLevel(HWND root, UINT how) {
  State& s = TheState();
  WindowRecord* w = Find(root);
  if (w == nullptr || w->IsChild() || !w->Enabled()) return;
  if (!s.appActive) {
    // The application becomes the active one with its first window.
    s.appActive = true;
    const std::vector<HWND> tops = s.topLevels;
    for (HWND t : tops) SendMessageW(t, WM_ACTIVATEAPP, TRUE, 0);
  }
  // Read after the broadcast above, whose handlers may have activated a window themselves.
  const HWND old = s.active;
  if (old == root) return;
  // Set before any message goes out, so a handler that asks for the active window already gets the
  // new one.
  s.active = root;
  if (old != nullptr && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
  }
  // A handler of the old window may have destroyed `root` or activated another window; that nested
  // call has then sent its own messages, and going on would contradict it.
  if (!IsWindow(root) || s.active != root) return;
  // The newly active window and its owned windows come to the top.
  SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  SendMessageW(root, WM_QUERYNEWPALETTE, 0, 0);
  SendMessageW(root, WM_NCACTIVATE, TRUE, 0);
  SendMessageW(root, WM_ACTIVATE, how, reinterpret_cast<LPARAM>(old));
}

void WindowGoing(WindowRecord* w) {
  State& s = TheState();
  const HWND h = w->self;
  if (s.capture == h || IsChild(h, s.capture)) ReleaseCapture();
  if (s.focus == h || IsChild(h, s.focus)) {
    // The focus leaves; a child's parent does not take it over.
    const HWND old = s.focus;
    s.focus = nullptr;
    Backend().SetFocus(0);
    SendMessageW(old, WM_KILLFOCUS, 0, 0);
  }
  if (s.lastPress.window == h) s.lastPress.valid = false;
  if (s.leaveTracked == h || IsChild(h, s.leaveTracked)) s.leaveTracked = nullptr;
  if (!w->IsChild() && s.active == h) {
    s.active = nullptr;
    SendMessageW(h, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(h, WM_ACTIVATE, WA_INACTIVE, 0);
    // Activation passes to the owner, else to the next window a user could use.
    HWND next = nullptr;
    WindowRecord* owner = Find(w->owner);
    if (owner != nullptr && IsShown(owner) && owner->Enabled() && !owner->destroying) {
      next = owner->self;
    } else {
      for (HWND t : s.topLevels) {
        WindowRecord* o = Find(t);
        if (t != h && o != nullptr && o->Visible() && o->Enabled() && !o->destroying) {
          next = t;
          break;
        }
      }
    }
    if (next != nullptr) ActivateTopLevel(next, WA_ACTIVE);
  }
  if (s.lastActive == h) s.lastActive = nullptr;
}

}  // namespace qs::ui

using namespace qs::ui;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  State& s = TheState();
  if ((track->dwFlags & TME_QUERY) != 0) {
    *track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), s.leaveTracked != nullptr ? DWORD{TME_LEAVE} : 0,
                             s.leaveTracked, 0};
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if ((track->dwFlags & TME_LEAVE) == 0) return TRUE;
  if ((track->dwFlags & TME_CANCEL) != 0) {
    if (s.leaveTracked == track->hwndTrack) s.leaveTracked = nullptr;
    return TRUE;
  }
  // Asked by a window the pointer is not over: it has left already.
  const HWND under = WindowFromPoint(s.cursor);
  if (under != track->hwndTrack) {
    Post(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  s.leaveTracked = track->hwndTrack;
  return TRUE;
}

HWND SetCapture(HWND window) {
  State& s = TheState();
  WindowRecord* w = Find(window);
  const HWND old = s.capture;
  if (w == nullptr) return old;
  if (old == window) return old;
  s.capture = window;
  WindowRecord* root = Root(w);
  // The display knows surfaces, not child windows, so a child's capture is held through its
  // top-level window's surface.
  Backend().SetCapture(root != nullptr ? root->surface : 0);
  if (old != nullptr && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

BOOL ReleaseCapture() {
  State& s = TheState();
  const HWND old = s.capture;
  if (old == nullptr) return TRUE;
  // Cleared before the message goes out: a WM_CAPTURECHANGED handler that calls ReleaseCapture
  // again finds nothing to release, so the two do not recurse.
  s.capture = nullptr;
  Backend().SetCapture(0);
  if (IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return TheState().capture; }

// Returns the window that had the focus before the call. Null can mean a refusal but also that no
// window had it, so a caller who must know should ask GetFocus.
HWND SetFocus(HWND window) {
  State& s = TheState();
  const HWND old = s.focus;
  if (window == nullptr) {
    if (old == nullptr) return nullptr;
    s.focus = nullptr;
    Backend().SetFocus(0);
    if (IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  WindowRecord* w = Find(window);
  if (w == nullptr || w->destroying || !IsShown(w) || !w->Enabled()) return nullptr;
  if (old == window) return old;
  WindowRecord* root = Root(w);
  if (root != nullptr && root->self != s.active) {
    // Activating gives the focus to the top-level window; it goes on to
    // `window` at once, so the top-level window is left out.
    s.activatingForFocus = true;
    ActivateTopLevel(root->self, WA_ACTIVE);
    s.activatingForFocus = false;
    // Activation ran handlers that may have destroyed, hidden or disabled the window, so it is
    // looked up and tested again.
    if ((w = Find(window)) == nullptr || !IsShown(w) || !w->Enabled()) return nullptr;
  }
  // May differ from `old`: a handler can have moved the focus during activation. The messages name
  // this window, while the return value stays the focus from before the call.
  const HWND previous = s.focus;
  s.focus = window;
  Backend().SetFocus(root != nullptr ? root->surface : 0);
  if (previous != nullptr && previous != window && IsWindow(previous)) {
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  // If the WM_KILLFOCUS handler moved the focus elsewhere, `window` no longer has it and must not
  // be told that it does.
  if (s.focus == window && IsWindow(window)) {
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return old;
}

HWND GetFocus() { return TheState().focus; }

HWND SetActiveWindow(HWND window) {
  State& s = TheState();
  const HWND old = s.active;
  WindowRecord* w = Root(Find(window));
  if (w == nullptr) return nullptr;
  ActivateTopLevel(w->self, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return TheState().active; }
// SetActiveWindow also returns null when no window was active before, so the second test
// recognises success in that case.
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || GetActiveWindow() == window; }
HWND GetForegroundWindow() { return TheState().appActive ? TheState().active : nullptr; }

// The held bit becomes the sign: 0x81 gives 0xFF81, a negative SHORT, while 0x01, toggled but up,
// gives 1.
SHORT GetKeyState(int virtualKey) {
  const BYTE b = TheState().keys[static_cast<size_t>(virtualKey) & 0xFF];
  return static_cast<SHORT>(((b & 0x80) != 0 ? 0xFF80 : 0) | (b & 0x01));
}
// Reads the same table as GetKeyState and drops the toggle bit, so it reflects the events handled
// so far, not the keyboard at this instant.
SHORT GetAsyncKeyState(int virtualKey) { return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000); }

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = TheState().cursor;
  return TRUE;
}

// Changes the stored position alone; no mouse message follows, and the next pointer event
// overwrites it.
BOOL SetCursorPos(int x, int y) {
  TheState().cursor = POINT{x, y};
  return TRUE;
}

UINT GetDoubleClickTime() { return 500; }
// Keeps the low 32 bits, so it wraps after about 49.7 days; GetTickCount64 does not.
DWORD GetTickCount() { return static_cast<DWORD>(Now()); }
ULONGLONG GetTickCount64() { return Now(); }

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // A cursor is its resource number; nothing shows it.
  return reinterpret_cast<HCURSOR>(const_cast<LPWSTR>(name));
}
HCURSOR SetCursor(HCURSOR cursor) {
  static HCURSOR current = nullptr;
  const HCURSOR old = current;
  current = cursor;
  return old;
}
BOOL MessageBeep(UINT) { return TRUE; }
