// Sending, posting and taking messages.
#include "platform/ui/window_record.h"

#include <platform/handles/wrappers.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include <algorithm>

namespace qs::ui {
namespace {

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  if (filter != nullptr && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

MSG Make(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD character) {
  State& s = TheState();
  MSG m{};
  m.hwnd = window;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = static_cast<DWORD>(Now());
  m.pt = s.cursor;
  m.lPrivate = character;
  return m;
}

// The message being handled, for GetMessagePos and GetMessageTime.
void Taken(const MSG& m) {
  State& s = TheState();
  s.messagePos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)));
  s.messageTime = static_cast<LONG>(m.time);
}

}  // namespace

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD character, bool front) {
  MSG m = Make(window, message, wParam, lParam, character);
  auto& q = TheState().queue;
  if (front) {
    q.push_front(m);
  } else {
    q.push_back(m);
  }
}

void DropMessagesOf(HWND window) {
  auto& q = TheState().queue;
  q.erase(std::remove_if(q.begin(), q.end(), [window](const MSG& m) { return m.hwnd == window; }), q.end());
}

bool NextMessage(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait) {
  State& s = TheState();
  for (;;) {
    // Posted and input messages, oldest first.
    for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
      if (it->hwnd != nullptr && Find(it->hwnd) == nullptr) continue;  // its window went
      if (!Matches(*it, filter, first, last)) continue;
      *msg = *it;
      if (remove) s.queue.erase(it);
      Taken(*msg);
      return true;
    }
    // One input event at a time, so the key state stays that of the
    // message being handled.
    backend::Event event;
    if (Backend().NextEvent(event, 0)) {
      HandleEvent(event);
      continue;
    }
    if (first == 0 || (first <= WM_PAINT && last >= WM_PAINT)) {
      if (HWND h = NextWindowToPaint(filter)) {
        *msg = Make(h, WM_PAINT, 0, 0, 0);
        Taken(*msg);
        return true;
      }
    }
    if ((first == 0 || (first <= WM_TIMER && last >= WM_TIMER)) && TakeDueTimer(filter, msg, remove)) {
      Taken(*msg);
      return true;
    }
    if (s.quitPosted && filter == nullptr) {
      *msg = Make(nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0);
      if (remove) s.quitPosted = false;
      return true;
    }
    if (!wait) return false;
    // Nothing to do: show what was painted, let the automation act, or
    // wait for the display.
    PresentDamage();
    if (RunIdleHook()) {
      // What the automation did may have ended the loop that waits here:
      // it gets a message to look again.
      *msg = Make(nullptr, WM_NULL, 0, 0, 0);
      return true;
    }
    std::uint64_t due = 0;
    const bool timer = NextTimerDue(&due);
    const std::uint64_t now = Now();
    const int timeout = timer ? static_cast<int>(due > now ? std::min<std::uint64_t>(due - now, 0x7FFFFFFF) : 0) : -1;
    if (Backend().NextEvent(event, timeout)) {
      HandleEvent(event);
      continue;
    }
    if (timer && Now() >= due) continue;
    // No display, no script, no timer that can come due: nothing will ever
    // arrive. Ending the loop beats waiting for ever.
    *msg = Make(nullptr, WM_QUIT, 0, 0, 0);
    return true;
  }
}

}  // namespace qs::ui

using namespace qs::ui;

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* w = Find(window);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && Find(window) == nullptr) return FALSE;
  Post(window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  State& s = TheState();
  s.quitPosted = true;
  s.quitCode = exitCode;
}

BOOL GetMessageW(LPMSG msg, HWND window, UINT first, UINT last) {
  if (msg == nullptr) return -1;
  NextMessage(msg, window, first, last, true, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
  if (msg == nullptr) return FALSE;
  return NextMessage(msg, window, first, last, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->lPrivate == 0) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  // The character comes next, before anything queued after the key.
  Post(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, msg->lPrivate, msg->lParam, 0, true);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(Now()));
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  WindowRecord* w = Find(msg->hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  const LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  // A window that does not validate in its paint handler would be asked
  // again at once; the system validates for it.
  if (msg->message == WM_PAINT && (w = Find(msg->hwnd)) != nullptr && w->hasUpdate) ValidateRect(msg->hwnd, nullptr);
  return r;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

DWORD GetMessagePos() { return TheState().messagePos; }
LONG GetMessageTime() { return TheState().messageTime; }
BOOL InSendMessage() { return FALSE; }  // one thread: nothing is sent from another
