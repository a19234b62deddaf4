// Combo boxes ("ComboBox" class), the drop-down list kind: a field showing
// the selected item and a button that opens the list of items below it (a
// top-level "ComboLBox" popup holding the pointer while open, as tall as
// the rest of the height the box was created with, with a scroll bar when
// the items do not fit and the box has WS_VSCROLL). With CBS_SORT every added item goes to its place
// in alphabetical order, ignoring case; CB_INSERTSTRING puts it where asked.
// FindString and SelectString look for the first item that starts with the
// text, ignoring case, after the item given (-1: from the first) and on
// from the first item up to it; FindStringExact for the whole text.
//
// The parent hears CBN_SELCHANGE only when a user's choice changes the
// selection: a click in the open list, the arrow keys, Home/End,
// Page Up/Down, or typing the first letters of an item while the list is
// closed. Programmatic changes (CB_SETCURSEL, CB_SELECTSTRING, adding and
// deleting items) send nothing. F4 and Alt+Down/Up open and close the list;
// while it is open the keys move its highlight, Return takes it and Escape
// leaves the selection as it was. CBN_DROPDOWN comes before the list opens;
// CBN_SELENDOK or CBN_SELENDCANCEL and then CBN_CLOSEUP when it closes.
// Boxes of the other kinds (CBS_SIMPLE, CBS_DROPDOWN with an edit field) and
// owner-drawn items are not supported: they behave as drop-down lists of text.
#pragma once

#include <platform/ui/cwnd.h>

// Styles.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

// Messages.
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_INITSTORAGE 0x0161

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

class QS_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  CComboBox() = default;
  ~CComboBox() override;

  using CWnd::Create;
  // A child "ComboBox" window; rect's height is that of the open list too.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The item's index, CB_ERR or CB_ERRSPACE.
  int AddString(LPCWSTR text);
  int InsertString(int index, LPCWSTR text);
  // The items left, or CB_ERR.
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // CB_ERR (and no selection) for an index that is no item.
  int SetCurSel(int index);
  // The text's length, or CB_ERR; the buffer must hold GetLBTextLen + 1 units.
  int GetLBText(int index, LPWSTR text) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int startAfter, LPCWSTR text) const;
  int FindStringExact(int startAfter, LPCWSTR text) const;
  int SelectString(int startAfter, LPCWSTR text);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  void GetDroppedControlRect(LPRECT rect) const;
  int GetItemHeight(int index) const;
  int GetTopIndex() const;
};
