// The up-down control ("msctls_updown32"): two arrows that step a position
// within a range, usually beside a buddy window (an edit box) that shows it.
//
// What it promises:
// - The range runs from a minimum to a maximum, either way round: the up
//   arrow steps towards the maximum. The position stays inside the range
//   (UDS_WRAP: stepping past one end goes to the other). A new control's
//   range is 100 to 0 (so the up arrow counts down) and its position 0.
// - UDS_AUTOBUDDY takes the window created just before it (the previous
//   sibling) as its buddy; UDS_ALIGNRIGHT/UDS_ALIGNLEFT then move the
//   control to the buddy's right (left) edge at the buddy's height and make
//   the buddy narrower by the control's width. UDS_SETBUDDYINT writes the
//   position into the buddy's text (with thousands separators unless
//   UDS_NOTHOUSANDS) and reads the buddy's text before each step, so a
//   typed number counts. UDS_ARROWKEYS makes Up and Down in the buddy step
//   as the arrows do (the buddy's procedure is subclassed for it).
// - Pressing an arrow steps once; held, it repeats on the clock (after
//   500 ms, then every 100 ms, with the steps the UDM_SETACCEL table gives
//   for how long it has been held), pausing while the pointer is off that
//   arrow.
// - Each step asks the parent first with UDN_DELTAPOS (WM_NOTIFY, NMUPDOWN;
//   a non-zero answer refuses the step), then moves, updates the buddy and
//   sends WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and
//   the position; releasing the arrow or the key sends SB_ENDSCROLL.
#pragma once

#include <platform/ui/cwnd.h>
#include <platform/ui/scroll.h>

#define UPDOWN_CLASSW u"msctls_updown32"

// Styles.
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

// Messages.
#define UDM_SETRANGE (WM_USER + 101)  // lParam MAKELONG(maximum, minimum)
#define UDM_GETRANGE (WM_USER + 102)  // returns MAKELONG(maximum, minimum)
#define UDM_SETPOS (WM_USER + 103)    // lParam MAKELONG(position, 0); returns the previous one
#define UDM_GETPOS (WM_USER + 104)    // low word the position, high word non-zero on error
#define UDM_SETBUDDY (WM_USER + 105)  // wParam the buddy; returns the previous one
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)  // wParam count, lParam UDACCEL*
#define UDM_GETACCEL (WM_USER + 108)  // wParam count, lParam UDACCEL*; returns the count
#define UDM_SETRANGE32 (WM_USER + 111)  // wParam minimum, lParam maximum
#define UDM_GETRANGE32 (WM_USER + 112)  // wParam int* minimum, lParam int* maximum
#define UDM_SETPOS32 (WM_USER + 113)    // lParam position; returns the previous one
#define UDM_GETPOS32 (WM_USER + 114)    // lParam BOOL* error

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

// Notifications.
#define UDN_FIRST (0u - 721u)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// One step of acceleration: from nSec seconds of holding on, steps of nInc.
struct UDACCEL {
  UINT nSec;
  UINT nInc;
};
using LPUDACCEL = UDACCEL*;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;    // the position before the step
  int iDelta;  // the proposed step
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

class QS_API CSpinButtonCtrl : public CWnd {
 public:
  DECLARE_DYNAMIC(CSpinButtonCtrl)
  CSpinButtonCtrl() = default;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Ranges of 16 bits (SetRange) and 32 bits (SetRange32).
  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  DWORD GetRange() const;  // MAKELONG(upper, lower)
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const;
  // Return the previous position.
  int SetPos(int pos);
  int SetPos32(int pos);
  // The position in the low word, non-zero in the high word when the
  // buddy's text is no number of the range.
  int GetPos() const;
  int GetPos32(BOOL* error = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  BOOL SetAccel(int count, UDACCEL* accel);
  UINT GetAccel(int count, UDACCEL* accel) const;
};
