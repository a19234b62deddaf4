// Where the windows appear: on the headless screen (tests, scripts, no
// display; the default) or on the X display a person sits at. The choice is
// made here and nowhere else, once, before the first window:
//
//   headless requested, or DISPLAY unset or empty  ->  the headless screen
//   otherwise                                        ->  the X display
//
// A display that cannot be opened is an error the caller reports (in one
// line: "cannot open display ':7'") before it touches anything; the headless
// screen then stays in place. On the X display the system facts take the
// screen's size and DPI from the X screen.
#pragma once

#include <platform/core/cstring.h>

// REQUIRES: no window exists yet. FALSE with *error set when the display
// cannot be opened (and a later call may try again); once a screen is
// chosen, later calls keep it.
QS_API BOOL QsChooseDisplay(BOOL headless, CString* error);
// "headless" or "x11".
QS_API const char* QsDisplayKind();
