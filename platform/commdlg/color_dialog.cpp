// CColorDialog: the colour dialog's structure filled in the class library's
// way and the system dialog run.
#include <platform/commdlg/color_dialog.h>

// Prepares the CHOOSECOLORW in the constructor, adds the owner just before the run and reports any
// FALSE from ChooseColorW as IDCANCEL.
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF CColorDialog::c_CustColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cc{} {
  m_cc.lStructSize = sizeof m_cc;
  // The array is static, so custom colours confirmed with OK in one dialog appear in the next.
  m_cc.lpCustColors = c_CustColors;
  m_cc.Flags = dwFlags;
  m_cc.rgbResult = clrInit;
  // Black passes without the flag, and the dialog starts at black then anyway.
  if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.hwndOwner = OwnerWindow();
  return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
