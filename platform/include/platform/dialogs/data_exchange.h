// Dialog data exchange: DoDataExchange moves values between a dialog's
// members and its controls, one DDX_ call per control, in both directions.
// CWnd::UpdateData(FALSE) loads the controls from the members,
// UpdateData(TRUE) saves them back and validates; it returns FALSE when a
// DDX_ call rejected a control's text. Such a call shows why (a message box
// for the user), then calls Fail, which puts the focus back into that
// control (selecting an edit box's text) and ends the exchange by throwing a
// CUserException; the calls after it do not run and UpdateData catches it.
// Other exceptions pass through UpdateData.
#pragma once

#include <platform/core/exceptions.h>
#include <platform/ui/cwnd.h>

// The exception that ends an action the user already was told about.
class QS_API CUserException : public CException {
 public:
  CUserException() = default;
  CString GetErrorText() const override;
};
[[noreturn]] QS_API void AfxThrowUserException();

class QS_API CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validate)
  CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged

  // The control with that id, remembered for Fail. A missing control is a
  // fault of the program: CNotSupportedException.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focus to the control prepared last, then CUserException.
  [[noreturn]] void Fail();

  UINT m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

// Attaches the control object to the control on the first exchange
// (SubclassWindow); later exchanges leave it attached.
QS_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's text as is.
QS_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A signed decimal whole number ("%d" when loading). Saving accepts blanks
// around it and nothing else; any other text, or a number beyond int, shows
// "Please enter an integer." and fails.
QS_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// The index of a combo box's selected item; -1 for none (CB_GETCURSEL,
// CB_SETCURSEL).
QS_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
