// The messages of a colour pick, shared by the colour popup, the colour
// picker button and the button's parent. The popup sends TRACK, ACCEPT and
// CANCEL to the button with lParam 0; the button forwards them to its parent
// with its control id in lParam, and adds OPEN (after the popup appeared)
// and CLOSE (just before the accept or cancel). wParam is always a colour:
// TRACK the highlighted one (the opening colour while "More Colors..." is
// highlighted), OPEN and CLOSE the button's, ACCEPT the chosen one, CANCEL
// the one the popup opened with.
#pragma once

#include <platform/platform.h>

#define UWM_PICKER_TRACK (WM_USER + 1001)
#define UWM_PICKER_OPEN (WM_USER + 1002)
#define UWM_PICKER_CLOSE (WM_USER + 1003)
#define UWM_PICKER_ACCEPT (WM_USER + 1004)
#define UWM_PICKER_CANCEL (WM_USER + 1005)
