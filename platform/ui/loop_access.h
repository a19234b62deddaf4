// What a driver of the window layer from the floor above (the automation
// interface) needs beyond the public API: the loops' idle turn, how deep
// the modal loops are nested, when the next timer is due, presenting what
// was painted, and dropping a quit left for loops that are gone. The
// layer's records stay private to ui/.
#pragma once

#include <cstdint>

namespace qs::ui {

// What the message loop does when it has nothing (the automation
// interface acts here); TRUE when it did something.
using IdleHook = bool (*)();
void SetIdleHook(IdleHook hook);
bool RunIdleHook();

// Modal loops running now, the innermost counted too.
int ModalDepth();

// The due time of the timer that comes first, if any (timers.cpp).
bool NextTimerDue(std::uint64_t* due);

// Hands what was painted since the last time to the backend (paint.cpp).
void PresentDamage();

// Forgets a WM_QUIT posted and not yet taken.
void ForgetQuit();

}  // namespace qs::ui
