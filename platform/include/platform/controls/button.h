// Buttons ("Button" class): push buttons, the default push button (drawn
// with a thick frame), group boxes and owner-drawn buttons (BS_OWNERDRAW:
// the parent draws it on WM_DRAWITEM; the class library offers that to the
// button's own object first, so a CButton subclass draws itself in
// DrawItem). A press shows the pressed look while the pointer stays on the
// button; releasing on it (or releasing the space bar) sends BN_CLICKED to
// the parent, which the class library also offers to the button's object
// first (ON_CONTROL_REFLECT). WM_GETDLGCODE tells a dialog which button is
// a default one (DLGC_DEFPUSHBUTTON), which may become one
// (DLGC_UNDEFPUSHBUTTON) and that group boxes are static. Check boxes and
// radio buttons keep their check state but are drawn as push buttons.
#pragma once

#include <platform/ui/cwnd.h>

// Styles.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

// Messages.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Notifications besides BN_CLICKED, BN_DOUBLECLICKED, BN_SETFOCUS and
// BN_KILLFOCUS (<platform/ui/messages.h>).
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE

// A dialog's default button: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID).
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

class QS_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton() = default;
  ~CButton() override;

  // A child "Button" window; style holds the BS_ type and WS_ flags.
  using CWnd::Create;
  virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // BST_PUSHED, BST_FOCUS and the check state.
  UINT GetState() const;
  void SetState(BOOL highlight);
  int GetCheck() const;
  void SetCheck(int check);
  // The BS_ bits of the window's style (its low byte).
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);

  // An owner-drawn button draws itself here; the default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
