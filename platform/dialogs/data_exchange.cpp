// Dialog data exchange: CDataExchange, the DDX_ functions and UpdateData.
#include <platform/dialogs/data_exchange.h>

#include <platform/controls/combobox.h>
#include <platform/controls/edit.h>
#include <platform/dialogs/dialog.h>
#include <platform/dialogs/message_box.h>

#include "platform/dialogs/dialog_window.h"

#include <optional>

namespace {

bool Blank(WCHAR c) { return c == u' ' || c == u'\t'; }

// A signed decimal whole number with blanks around it, within int.
std::optional<int> ParseInt(const CString& text) {
  // Trims from both ends by moving i and n inwards, so " -7 " is parsed as "-7" without copying
  // the text.
  int i = 0;
  int n = text.GetLength();
  while (i < n && Blank(text.GetAt(i))) ++i;
  while (n > i && Blank(text.GetAt(n - 1))) --n;
  bool negative = false;
  if (i < n && (text.GetAt(i) == u'-' || text.GetAt(i) == u'+')) {
    negative = text.GetAt(i) == u'-';
    ++i;
  }
  // Catches empty text, blanks alone and a sign with no digits after it.
  if (i >= n) return std::nullopt;
  long long value = 0;
  for (; i < n; ++i) {
    const WCHAR c = text.GetAt(i);
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // Tested after each digit, so value cannot overflow a long long however many digits follow.
    // The limit is one above the largest int because the sign is applied later and -2147483648 is
    // valid.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  // Rejects the one case the loop lets through, 2147483648 without a minus.
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

CString CUserException::GetErrorText() const { return CString(); }

// Thrown as a heap pointer; whoever catches it must call Delete, as UpdateData does.
void AfxThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND control = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (control == nullptr) AfxThrowNotSupportedException();
  // Remembered for Fail, which has no control argument and returns the focus to the control
  // prepared last.
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND control = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return control;
}

// Does not return: it throws, so code after a call to it in a DDX_ function is not reached. The
// focus moves only when saving.
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl != 0 && m_pDlgWnd != nullptr) {
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
    if (control != nullptr) {
      ::SetFocus(control);
      if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

// Members stored before a failure keep their new values, as nothing is rolled back. Exceptions
// other than CUserException pass through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // The user was told already (the DDX_ call that failed said why).
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // The exchange runs on loading and again on saving; a control attached the first time is left
  // alone.
  if (rControl.m_hWnd != nullptr) return;
  HWND control = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(control)) AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = qs::dialogs::TextOf(control);
  } else {
    ::SetWindowTextW(control, value.GetString());
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    const std::optional<int> parsed = ParseInt(qs::dialogs::TextOf(control));
    if (!parsed) {
      AfxMessageBox(u"Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
      // Called after the message box has closed, so the focus it sets is not taken away by the
      // box. Its throw also leaves value unchanged.
      pDX->Fail();
    }
    value = *parsed;
  } else {
    CString text;
    text.Format(u"%d", value);
    ::SetWindowTextW(control, text.GetString());
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // With nothing selected this stores CB_ERR, which is -1; loading -1 back clears the selection.
    index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
  } else {
    ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}
