// The automation interface: synthetic input into the headless backend's
// queue, pumping until idle, scripts run when a modal loop is idle.
#include <platform/automation/automation.h>

#include <platform/core/crt.h>
#include <platform/draw/geometry.h>
#include <platform/handles/wrappers.h>
#include <platform/ui/app.h>
#include <platform/ui/cwnd.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include "platform/backends/headless/headless_backend.h"
#include "platform/ui/modal_pretranslate.h"
#include "platform/ui/loop_access.h"

#include <cstdio>
#include <deque>
#include <functional>

namespace qs::automation {
namespace {

using backend::Event;
using backend::EventType;

// The script queue shared by WhenIdle, RunNextScript and Reset. Scripts are added at the back and
// taken from the front, so they run in the order given.
struct Scripts {
  std::deque<std::function<void()>> queue;
  // Set when a modal loop goes idle with no script left, and kept until Reset clears it.
  bool starved = false;
};

Scripts& TheScripts() {
  static auto* s = new Scripts;
  return *s;
}

// Stops the program on another backend instead of returning null, so callers use the reference
// unchecked.
backend::HeadlessBackend& Headless() {
  backend::HeadlessBackend* h = backend::CurrentHeadless();
  if (h == nullptr) {
    std::fprintf(stderr, "automation: the backend is not the headless one\n");
    std::abort();
  }
  return *h;
}

// A modal loop's idle turn: the next script, if any. On a display a person
// gives the input; scripts act on the headless screen only.
bool RunNextScript() {
  if (backend::CurrentHeadless() == nullptr) return false;
  Scripts& s = TheScripts();
  if (s.queue.empty()) {
    // An empty queue matters only inside a modal loop, where nothing else will come to close the
    // dialog. At depth 0 it just means there is nothing to run.
    if (ui::ModalDepth() > 0) {
      s.starved = true;
      HWND top = ActiveTopLevel();
      std::fprintf(stderr, "automation: a modal loop (\"%s\") waits for input nobody gives; it ends\n",
                   top != nullptr ? WindowText(top).ToUtf8().c_str() : "");
    }
    return false;
  }
  // Taken off the queue before it runs, because a script may call Reset, or open a further modal
  // loop whose idle turn would otherwise run the same script again.
  auto script = std::move(s.queue.front());
  s.queue.pop_front();
  script();
  return true;
}

// Constructed with the program's statics, so no caller has to install the hook. This happens
// whatever the backend, hence the check in RunNextScript.
const struct InstallIdleHook {
  InstallIdleHook() { ui::SetIdleHook(RunNextScript); }
} g_installIdleHook;

void Inject(Event e) {
  Headless().Inject(e);
}

void Pointer(EventType type, POINT p) {
  Event e;
  e.type = type;
  e.x = p.x;
  e.y = p.y;
  Inject(e);
}

void Key(EventType type, unsigned vk, char16_t ch = 0) {
  Event e;
  e.type = type;
  e.key = vk;
  e.character = ch;
  Inject(e);
}

void HoldModifiers(unsigned modifiers, bool down) {
  const EventType t = down ? EventType::KeyDown : EventType::KeyUp;
  if ((modifiers & kShift) != 0) Key(t, VK_SHIFT);
  if ((modifiers & kControl) != 0) Key(t, VK_CONTROL);
  if ((modifiers & kAlt) != 0) Key(t, VK_MENU);
}

// The high bit of GetKeyState means held down. The state follows the messages already taken from
// the queue, not those still waiting, so PressKey pumps before asking.
bool ShiftNow() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool ControlNow() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// The character a key types with the modifiers held now.
char16_t CharacterOf(unsigned vk) {
  const bool shift = ShiftNow(), control = ControlNow();
  if (vk >= 'A' && vk <= 'Z') {
    // Control with a letter gives its control character: C is 67 - 65 + 1 = 3.
    if (control) return static_cast<char16_t>(vk - 'A' + 1);
    return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
  }
  if (control) return 0;
  if (vk >= '0' && vk <= '9' && !shift) return static_cast<char16_t>(vk);
  switch (vk) {
    case VK_RETURN: return u'\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_SPACE: return u' ';
    default: return 0;
  }
}

// How a character is typed on a plain keyboard: its key and whether Shift
// is needed; VK_PACKET for anything else.
struct Stroke {
  unsigned vk;
  bool shift;
};

// Symbols that need Shift, such as '!' or '_', also go as VK_PACKET without Shift; the character
// then travels in the event alone.
Stroke StrokeFor(char16_t c) {
  if (c >= u'a' && c <= u'z') return {static_cast<unsigned>(c - u'a' + 'A'), false};
  if (c >= u'A' && c <= u'Z') return {static_cast<unsigned>(c), true};
  if (c >= u'0' && c <= u'9') return {static_cast<unsigned>(c), false};
  switch (c) {
    case u' ': return {VK_SPACE, false};
    case u'\r':
    case u'\n': return {VK_RETURN, false};
    case u'\t': return {VK_TAB, false};
    case u'.': return {VK_OEM_PERIOD, false};
    case u',': return {VK_OEM_COMMA, false};
    case u'-': return {VK_OEM_MINUS, false};
    case u'\\': return {VK_OEM_5, false};
    case u'/': return {VK_OEM_2, false};
    default: return {VK_PACKET, false};
  }
}

// A caller may give the caption as held or as read: "&Images" is matched by "&Images" and by
// "Images". Case counts.
bool MatchesShown(const CString& text, LPCWSTR wanted) {
  return text.Compare(wanted) == 0 || ShownText(text).Compare(wanted) == 0;
}

// Goes depth first in z-order, testing a child before its own children; `parent` itself is not
// tested. With `shownOnly`, a hidden child is skipped together with everything in it.
HWND FindIn(HWND parent, const std::function<bool(HWND)>& match, bool shownOnly = false) {
  for (HWND c = GetWindow(parent, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (shownOnly && !IsWindowVisible(c)) continue;
    if (match(c)) return c;
    if (HWND deeper = FindIn(c, match, shownOnly)) return deeper;
  }
  return nullptr;
}

bool IsClass(HWND window, LPCWSTR className) {
  WCHAR name[64];
  GetClassNameW(window, name, 64);
  return lstrcmpiW(name, className) == 0;
}

}  // namespace

HWND FindTopLevel(LPCWSTR caption) {
  for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
    if (IsWindowVisible(t) && MatchesShown(WindowText(t), caption)) return t;
  }
  return nullptr;
}

// Takes the topmost window that could receive input. A modal dialog disables its owner, so the
// dialog is chosen and not the window behind it.
HWND ActiveTopLevel() {
  for (HWND t = GetTopWindow(nullptr); t != nullptr; t = GetWindow(t, GW_HWNDNEXT)) {
    // A tip or an open list floats above without ever taking the activation.
    const bool floating = (GetWindowLongW(t, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
    if (IsWindowVisible(t) && IsWindowEnabled(t) && !floating) return t;
  }
  return nullptr;
}

HWND FindControl(HWND parent, LPCWSTR text) {
  return FindIn(parent, [&](HWND h) { return MatchesShown(WindowText(h), text); });
}

HWND FindControlById(HWND parent, int id) {
  return FindIn(parent, [&](HWND h) { return GetDlgCtrlID(h) == id; });
}

// `index` counts from 0 in search order. The && raises `seen` only for windows of the class: with
// index 1 the first gives 0 == 1, the second 1 == 1.
HWND FindControlByClass(HWND parent, LPCWSTR className, int index) {
  int seen = 0;
  return FindIn(parent, [&](HWND h) { return IsClass(h, className) && seen++ == index; });
}

HWND FindShownControl(HWND parent, LPCWSTR text) {
  return FindIn(parent, [&](HWND h) { return MatchesShown(WindowText(h), text); }, true);
}

HWND FindShownControlById(HWND parent, int id) {
  return FindIn(parent, [&](HWND h) { return GetDlgCtrlID(h) == id; }, true);
}

HWND FindShownControlByClass(HWND parent, LPCWSTR className, int index) {
  int seen = 0;
  return FindIn(parent, [&](HWND h) { return IsClass(h, className) && seen++ == index; }, true);
}

// Does not block or move the clock: after one pump the window is there or the result is null.
HWND WaitForWindow(LPCWSTR caption) {
  PumpUntilIdle();
  return FindTopLevel(caption);
}

POINT ScreenPoint(HWND window) {
  RECT r{0, 0, 0, 0};
  GetClientRect(window, &r);
  return ScreenPoint(window, POINT{r.right / 2, r.bottom / 2});
}

POINT ScreenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

void MoveTo(POINT screen) {
  Pointer(EventType::PointerMove, screen);
  PumpUntilIdle();
}

void MoveTo(HWND window) { MoveTo(ScreenPoint(window)); }

// Leaves the button and modifiers down; end it with Release and the same modifiers.
void Press(POINT screen, unsigned modifiers) {
  HoldModifiers(modifiers, true);
  Pointer(EventType::PointerMove, screen);
  Pointer(EventType::ButtonDown, screen);
  PumpUntilIdle();
}

void Release(POINT screen, unsigned modifiers) {
  Pointer(EventType::PointerMove, screen);
  Pointer(EventType::ButtonUp, screen);
  // Let go after the button, so the button-up is still handled with them held.
  HoldModifiers(modifiers, false);
  PumpUntilIdle();
}

// The whole click is queued before this pumps. If handling it opens a modal dialog, the pump
// returns only once that dialog has closed, so scripts for it must be given to WhenIdle
// beforehand.
void Click(POINT screen, unsigned modifiers) {
  HoldModifiers(modifiers, true);
  Pointer(EventType::PointerMove, screen);
  Pointer(EventType::ButtonDown, screen);
  Pointer(EventType::ButtonUp, screen);
  HoldModifiers(modifiers, false);
  PumpUntilIdle();
}

void Click(HWND window, unsigned modifiers) { Click(ScreenPoint(window), modifiers); }
void Click(HWND window, POINT client, unsigned modifiers) { Click(ScreenPoint(window, client), modifiers); }

void DoubleClick(POINT screen, unsigned modifiers) {
  HoldModifiers(modifiers, true);
  Pointer(EventType::PointerMove, screen);
  for (int i = 0; i < 2; ++i) {
    Pointer(EventType::ButtonDown, screen);
    Pointer(EventType::ButtonUp, screen);
  }
  HoldModifiers(modifiers, false);
  PumpUntilIdle();
}

void DoubleClick(HWND window, unsigned modifiers) { DoubleClick(ScreenPoint(window), modifiers); }

void Drag(POINT from, POINT to, unsigned modifiers) {
  HoldModifiers(modifiers, true);
  Pointer(EventType::PointerMove, from);
  Pointer(EventType::ButtonDown, from);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    // Multiplying before dividing keeps short drags moving: 3 pixels give offsets 0, 1, 2, 3. The
    // last step lands exactly on `to`.
    Pointer(EventType::PointerMove,
            POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
  }
  Pointer(EventType::ButtonUp, to);
  HoldModifiers(modifiers, false);
  PumpUntilIdle();
}

void RightClick(POINT screen) {
  Pointer(EventType::PointerMove, screen);
  Event e;
  e.x = screen.x;
  e.y = screen.y;
  e.button = backend::Button::Right;
  e.type = EventType::ButtonDown;
  Inject(e);
  e.type = EventType::ButtonUp;
  Inject(e);
  PumpUntilIdle();
}

void Wheel(POINT screen, int delta) {
  Pointer(EventType::PointerMove, screen);
  Event e;
  e.type = EventType::Wheel;
  e.x = screen.x;
  e.y = screen.y;
  e.wheel = delta;
  Inject(e);
  PumpUntilIdle();
}

void KeyDown(unsigned virtualKey) {
  Key(EventType::KeyDown, virtualKey);
  PumpUntilIdle();
}

void KeyUp(unsigned virtualKey) {
  Key(EventType::KeyUp, virtualKey);
  PumpUntilIdle();
}

void PressKey(unsigned virtualKey, unsigned modifiers) {
  HoldModifiers(modifiers, true);
  // The character depends on the modifiers, which are down only once the
  // events before are handled.
  PumpUntilIdle();
  Key(EventType::KeyDown, virtualKey, CharacterOf(virtualKey));
  Key(EventType::KeyUp, virtualKey);
  HoldModifiers(modifiers, false);
  PumpUntilIdle();
}

void PressAlt(WCHAR letter) {
  const WCHAR upper = (letter >= u'a' && letter <= u'z') ? static_cast<WCHAR>(letter - u'a' + u'A') : letter;
  Key(EventType::KeyDown, VK_MENU);
  // The key code is the capital and the character the small letter, as without Shift: 'f' or 'F'
  // gives key 'F' and character 'f'.
  Key(EventType::KeyDown, upper, static_cast<char16_t>(letter >= u'A' && letter <= u'Z' ? letter - u'A' + u'a' : letter));
  Key(EventType::KeyUp, upper);
  Key(EventType::KeyUp, VK_MENU);
  PumpUntilIdle();
}

void Type(LPCWSTR text) {
  for (; text != nullptr && *text != 0; ++text) {
    const Stroke s = StrokeFor(*text);
    if (s.shift) Key(EventType::KeyDown, VK_SHIFT);
    Key(EventType::KeyDown, s.vk, *text == u'\n' ? u'\r' : *text);
    Key(EventType::KeyUp, s.vk);
    if (s.shift) Key(EventType::KeyUp, VK_SHIFT);
    // Pumped per character, so what one does, such as moving the focus, is done before the next is
    // sent.
    PumpUntilIdle();
  }
}

void SwitchToOtherApplication() {
  Event e;
  e.type = EventType::DeactivateApp;
  Inject(e);
  PumpUntilIdle();
}

void ReturnToApplication() {
  Event e;
  e.type = EventType::ActivateApp;
  Inject(e);
  PumpUntilIdle();
}

void Advance(UINT milliseconds) {
  backend::HeadlessBackend& h = Headless();
  const std::uint64_t end = h.Now() + milliseconds;
  PumpUntilIdle();
  // Timer by timer, so each fires at its own time and may set the next.
  std::uint64_t due = 0;
  // From 1000, Advance(100) with a repeating 30 ms timer due at 1030 stops at 1030, 1060 and 1090,
  // then goes on to 1100. A timer due exactly at the end still fires.
  while (ui::NextTimerDue(&due) && due <= end) {
    // An overdue timer needs a pump only; the subtraction is unsigned and would wrap.
    if (due > h.Now()) h.Advance(due - h.Now());
    PumpUntilIdle();
  }
  if (end > h.Now()) h.Advance(end - h.Now());
  PumpUntilIdle();
}

void PumpUntilIdle() {
  // Called for its check alone.
  Headless();
  MSG msg;
  for (;;) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) {
      // The quit a starved modal loop left for the loops outside it; there
      // is no loop outside here.
      if (ui::ModalDepth() == 0) continue;
      // Put back for the modal loop this pump runs inside. Without the break the next peek would
      // take the same quit again, endlessly.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // As the running modal loop (or else the class library's loop) does:
    // windows may take a message first.
    if (!ui::PreTranslateForModalLoops(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  ui::PresentDamage();
  // While a modal loop runs, code further up the stack may still hold a pointer to a temporary
  // wrapper.
  if (ui::ModalDepth() == 0) QsFreeTemporaryWrappers();
}

// Queue the script before the call that opens the modal loop. One script runs per idle turn.
void WhenIdle(std::function<void()> script) { TheScripts().queue.push_back(std::move(script)); }
int PendingScripts() { return static_cast<int>(TheScripts().queue.size()); }

// Returns whether a modal loop starved since the last Reset. Waiting messages are dropped without
// being dispatched.
bool Reset() {
  Scripts& s = TheScripts();
  const bool starved = s.starved;
  s.queue.clear();
  s.starved = false;
  // Input nobody handled and a stale quit go too.
  // A window waiting to be painted stays so until it is validated.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Peeking does not take WM_PAINT away, so without this the loop would meet it again and again.
    if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
  }
  ui::ForgetQuit();
  return starved;
}

bool Starved() { return TheScripts().starved; }

CString WindowText(HWND window) {
  const int n = GetWindowTextLengthW(window);
  CString text;
  LPWSTR p = text.GetBuffer(n + 1);
  GetWindowTextW(window, p, n + 1);
  // Takes the length from the terminator, since the text may be shorter than GetWindowTextLengthW
  // announced.
  text.ReleaseBuffer(-1);
  return text;
}

bool SaveScreenshot(HWND window, const char* nativePath) { return QsSaveWindowPng(window, nativePath) != FALSE; }

}  // namespace qs::automation
