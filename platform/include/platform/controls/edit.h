// Edit boxes ("Edit" class), single line: a caret, typing, selection with
// Shift and the arrow keys, Home/End or the mouse (a double click takes a
// word), Backspace/Delete, Ctrl+A, and cut, copy and paste (Ctrl+X/C/V,
// Shift+Delete, Ctrl+Insert, Shift+Insert) through a clipboard shared by the
// process's windows. With ES_AUTOHSCROLL the text scrolls to keep the caret
// in view; without it, what does not fit is refused. ES_NUMBER takes digits
// only, ES_READONLY no changes, ES_PASSWORD shows its character. A border
// (WS_BORDER) becomes the sunken client edge. The parent hears EN_CHANGE
// after every change of the text (typing, pasting, WM_SETTEXT,
// EM_REPLACESEL), EN_UPDATE just before it is shown, EN_SETFOCUS and
// EN_KILLFOCUS, and EN_MAXTEXT when the limit refuses typing. Positions are
// UTF-16 units. Several lines (ES_MULTILINE) are not supported: such a box
// behaves as a single line.
#pragma once

#include <platform/ui/cwnd.h>

// Styles.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

// Messages.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

// EM_SETMARGINS.
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EC_USEFONTINFO 0xFFFF

// Notifications besides EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE and EN_UPDATE
// (<platform/ui/messages.h>).
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

class QS_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit() = default;
  ~CEdit() override;

  using CWnd::Create;
  // A child "Edit" window; style holds the ES_ and WS_ flags.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The selection as MAKELONG(start, end); the two-argument form is not
  // limited to 16 bits.
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  // start -1 removes the selection; end -1 is the end of the text.
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  // 0: as much as the box can hold.
  void LimitText(int maxChars = 0);
  void SetLimitText(UINT maxChars);
  UINT GetLimitText() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
  int LineLength(int line = -1) const;
  CPoint PosFromChar(UINT index) const;
  int CharFromPos(CPoint point) const;
  void SetPasswordChar(WCHAR ch);
  WCHAR GetPasswordChar() const;
  void SetMargins(UINT left, UINT right);
  DWORD GetMargins() const;
};
