// Toolbars ("ToolbarWindow32"): a row of buttons, each showing one picture of
// the toolbar's bitmaps, along the top of the parent's client area. A button
// is pressed with the left button and clicked when released over it:
// WM_COMMAND with its command id (and BN_CLICKED) goes to the parent; a
// check button (BTNS_CHECK) toggles TBSTATE_CHECKED first, a check group
// button (BTNS_CHECKGROUP) checks itself and unchecks the rest of its group.
// Separators (BTNS_SEP) are gaps. A disabled button (no TBSTATE_ENABLED) is
// drawn grey and ignores the pointer.
//
// Pictures come from bitmaps added with TB_ADDBITMAP: a bitmap of the
// caller's (hInst null, nID the HBITMAP, which the toolbar does not take over
// and which must outlive it) holds nButtons pictures of TB_SETBITMAPSIZE's
// size (16x15 unless set) side by side; a button names its picture by index
// across all bitmaps added. Buttons are the picture's size plus 7 wide and 6
// high, TB_SETBUTTONSIZE may make them larger.
//
// With TBSTYLE_TOOLTIPS the toolbar makes a tooltip control whose tools are
// the buttons: when one shows, the parent gets TTN_GETDISPINFOW with the
// button's command id as idFrom and fills in the text. The parent also hears
// TBN_HOTITEMCHANGE when the pointer comes onto a button or leaves it (idNew
// 0 and HICF_LEAVING), which is how a status bar says what a button does.
// The toolbar places itself on TB_AUTOSIZE (and at creation): the parent's
// width, as high as a button plus its border. It never takes the focus. Its
// buttons are its named parts (QS_PART_BUTTON), each named as its tooltip.
#pragma once

#include <platform/controls/statusbar.h>
#include <platform/controls/tooltip.h>

#define TOOLBARCLASSNAMEW u"ToolbarWindow32"

#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_ALTDRAG 0x0400
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000

// Button styles.
#define BTNS_BUTTON 0x00
#define BTNS_SEP 0x01
#define BTNS_CHECK 0x02
#define BTNS_GROUP 0x04
#define BTNS_CHECKGROUP (BTNS_GROUP | BTNS_CHECK)
#define BTNS_AUTOSIZE 0x10
#define TBSTYLE_BUTTON BTNS_BUTTON
#define TBSTYLE_SEP BTNS_SEP
#define TBSTYLE_CHECK BTNS_CHECK
#define TBSTYLE_GROUP BTNS_GROUP
#define TBSTYLE_CHECKGROUP BTNS_CHECKGROUP

// Button states.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_GETHOTITEM (WM_USER + 71)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_ADDBUTTONSW (WM_USER + 68)
#define TB_ADDBUTTONS TB_ADDBUTTONSW

// Notifications (WM_NOTIFY to the parent).
#define TBN_FIRST (0u - 700u)
#define TBN_HOTITEMCHANGE (TBN_FIRST - 13)

// NMTBHOTITEM.dwFlags.
#define HICF_OTHER 0x00
#define HICF_MOUSE 0x01
#define HICF_ENTERING 0x10
#define HICF_LEAVING 0x20

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  INT_PTR iString;
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

struct TBADDBITMAP {
  HINSTANCE hInst;  // null: nID is an HBITMAP of the caller's
  UINT_PTR nID;
};

struct NMTBHOTITEM {
  NMHDR hdr;
  int idOld;
  int idNew;
  DWORD dwFlags;
};

class QS_API CToolBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolBarCtrl)

 public:
  CToolBarCtrl() = default;
  ~CToolBarCtrl() override;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void SetButtonStructSize(int size);
  BOOL SetBitmapSize(SIZE size);
  // The index of the first picture of the bitmap; -1 when refused.
  int AddBitmap(int pictures, CBitmap* bitmap);
  BOOL AddButtons(int count, LPCTBBUTTON buttons);
  int GetButtonCount() const;
  BOOL CheckButton(int command, BOOL check = TRUE);
  BOOL IsButtonChecked(int command) const;
  BOOL EnableButton(int command, BOOL enable = TRUE);
  BOOL IsButtonEnabled(int command) const;
  BOOL GetItemRect(int index, LPRECT rect) const;
  int CommandToIndex(UINT command) const;
  // The tooltip control the toolbar made (TBSTYLE_TOOLTIPS), null without one.
  HWND GetToolTips() const;
  void AutoSize();
};
