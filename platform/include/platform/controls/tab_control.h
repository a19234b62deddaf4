// Tab controls ("SysTabControl32"): one row of tabs along the top of a
// raised frame, in the classic look; the selected tab stands out and joins
// the frame. A click on a tab, Left/Right while the control has the focus,
// or Ctrl+Tab / Ctrl+Shift+Tab (and Ctrl+Page Down/Up) sent to it select
// another tab: the parent gets WM_NOTIFY with TCN_SELCHANGING first (a
// non-zero answer keeps the selection) and TCN_SELCHANGE after. TCM_SETCURSEL
// selects without notifying. TCM_ADJUSTRECT turns the control's rectangle
// into the display area inside the frame (FALSE) and back (TRUE); pages are
// placed there. The control draws its frame and tabs but not the display
// area's inside, which belongs to the windows shown there. Several rows,
// buttons, images and owner-drawn tabs are not supported.
#pragma once

#include <platform/ui/cwnd.h>

// Styles.
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004
#define TCS_FLATBUTTONS 0x0008
#define TCS_FORCEICONLEFT 0x0010
#define TCS_FORCELABELLEFT 0x0020
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000

// Messages.
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_SETPADDING (TCM_FIRST + 43)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
#define TCM_SETMINTABWIDTH (TCM_FIRST + 49)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW

// Notifications (WM_NOTIFY).
#define TCN_FIRST (0u - 550u)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define TCN_FOCUSCHANGE (TCN_FIRST - 4)

// TCITEMW.mask and dwState.
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

// TCHITTESTINFO.flags.
#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

struct TCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using TCITEM = TCITEMW;
using LPTCITEMW = TCITEMW*;

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

class QS_API CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)

 public:
  CTabCtrl() = default;
  ~CTabCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetItemCount() const;
  BOOL GetItem(int item, TCITEMW* tab) const;
  BOOL SetItem(int item, TCITEMW* tab);
  // The new tab's index, -1 on failure; an index past the end appends.
  LONG InsertItem(int item, TCITEMW* tab);
  LONG InsertItem(int item, LPCWSTR text);
  LONG InsertItem(int item, LPCWSTR text, int image);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  // The selected tab, -1 for none.
  int GetCurSel() const;
  // Selects without notifying; returns the previous selection, -1 on failure.
  int SetCurSel(int item);
  int GetCurFocus() const;
  void SetCurFocus(int item);
  BOOL GetItemRect(int item, LPRECT rect) const;
  // larger FALSE: the window rectangle becomes the display area; TRUE: back.
  void AdjustRect(BOOL larger, LPRECT rect);
  int HitTest(TCHITTESTINFO* info) const;
  int GetRowCount() const;
};
