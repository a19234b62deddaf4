// Timers on the backend's clock: WM_TIMER when nothing else is waiting.
#include "platform/ui/window_record.h"

#include <platform/ui/input.h>

#include <algorithm>

namespace qs::ui {

bool TakeDueTimer(HWND filter, MSG* msg, bool remove) {
  State& s = TheState();
  const std::uint64_t now = Now();
  TimerRecord* best = nullptr;
  for (TimerRecord& t : s.timers) {
    if (t.due > now) continue;
    if (filter != nullptr && t.window != filter && !IsChild(filter, t.window)) continue;
    if (best == nullptr || t.due < best->due) best = &t;
  }
  if (best == nullptr) return false;
  *msg = MSG{};
  msg->hwnd = best->window;
  msg->message = WM_TIMER;
  msg->wParam = best->id;
  msg->lParam = reinterpret_cast<LPARAM>(best->proc);
  msg->time = static_cast<DWORD>(now);
  msg->pt = s.cursor;
  // One WM_TIMER however long it was since: the next comes a full period on.
  if (remove) best->due = now + std::max<UINT>(best->elapse, 1);
  return true;
}

bool NextTimerDue(std::uint64_t* due) {
  const auto& timers = TheState().timers;
  if (timers.empty()) return false;
  std::uint64_t first = timers.front().due;
  for (const TimerRecord& t : timers) first = std::min(first, t.due);
  *due = first;
  return true;
}

void KillTimersOf(HWND window) {
  auto& t = TheState().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [window](const TimerRecord& r) { return r.window == window; }), t.end());
}

}  // namespace qs::ui

using namespace qs::ui;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  State& s = TheState();
  if (window != nullptr && Find(window) == nullptr) return 0;
  if (window == nullptr) {
    // A thread timer gets an id of its own.
    static UINT_PTR next = 0x7000;
    id = ++next;
  }
  if (elapse < 10) elapse = 10;  // as the system's minimum
  const std::uint64_t due = Now() + elapse;
  for (TimerRecord& t : s.timers) {
    if (t.window == window && t.id == id) {
      t = TimerRecord{window, id, elapse, due, proc};
      return window != nullptr ? (id != 0 ? id : 1) : id;
    }
  }
  s.timers.push_back(TimerRecord{window, id, elapse, due, proc});
  return window != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& t = TheState().timers;
  const auto before = t.size();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerRecord& r) { return r.window == window && r.id == id; }),
          t.end());
  // A WM_TIMER already taken but not yet handled stays; one waiting in the
  // queue cannot exist, since timers are never queued.
  return t.size() != before ? TRUE : FALSE;
}
