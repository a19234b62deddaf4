// Scroll codes: what WM_VSCROLL and WM_HSCROLL say in their low word (the
// position of SB_THUMBPOSITION and SB_THUMBTRACK in the high word), and the
// wheel's unit. Scroll bars are parts of the controls that show them.
#pragma once

#include <platform/core/types.h>

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2

#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// One notch of the wheel (WM_MOUSEWHEEL's high word of wParam, signed).
#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(wParam) (static_cast<short>(HIWORD(static_cast<std::uintptr_t>(wParam))))
