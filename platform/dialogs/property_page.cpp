// CPropertyPage: a page of a property sheet, answering the sheet's notifications.
#include <platform/dialogs/property_sheet.h>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() { m_psp.dwSize = sizeof m_psp; }

CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate) {
  m_psp.dwSize = sizeof m_psp;
  // The sheet reads the template through m_psp to find the page's title and size before the page
  // has a window.
  m_psp.pszTemplate = m_lpszTemplateName;
}

CPropertyPage::CPropertyPage(LPCWSTR lpszTemplateName) : CDialog(lpszTemplateName) {
  m_psp.dwSize = sizeof m_psp;
  m_psp.pszTemplate = m_lpszTemplateName;
}

CPropertyPage::~CPropertyPage() = default;

// The first activation follows the creation of the page, when CDialog's OnInitDialog has already
// put the data into the controls. Later ones refresh the controls from the members.
BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive) {
    m_bFirstSetActive = FALSE;
    return TRUE;
  }
  return UpdateData(FALSE);
}

// FALSE when the data does not validate, which keeps the user on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged) {
  if (bChanged && m_pSheet != nullptr) m_pSheet->PageChanged();
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The sheet, this page's parent, tells it what the user does.
  if (header != nullptr && header->hwndFrom == ::GetParent(m_hWnd)) {
    LRESULT result = 0;
    bool handled = true;
    switch (header->code) {
      // The handlers say TRUE for yes, but the sheet reads 0 as consent, so the answers are turned
      // round here. A refused PSN_APPLY gives the code that leaves the active page as it is.
      case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; break;
      case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; break;
      case PSN_APPLY: result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
      case PSN_RESET: OnReset(); break;
      case PSN_QUERYCANCEL: result = OnQueryCancel() ? FALSE : TRUE; break;
      default: handled = false; break;
    }
    if (handled) {
      if (pResult != nullptr) *pResult = result;
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// In a sheet the keys are left to the sheet's own PreTranslateMessage, so that Tab can go on from
// the page to the buttons.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
  if (m_pSheet != nullptr) return FALSE;
  return CDialog::PreTranslateMessage(pMsg);
}
