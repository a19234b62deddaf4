// CColorDialog: the colour dialog of the class library.
//
//   CColorDialog dlg(RGB(0x80, 0, 0), CC_FULLOPEN | CC_ANYCOLOR, this);
//   if (dlg.DoModal() == IDOK) Use(dlg.GetColor());
//
// A non-zero initial colour adds CC_RGBINIT, so the dialog starts there.
// The sixteen custom colours are shared by every colour dialog of the
// process (white at first) unless m_cc.lpCustColors points elsewhere.
#pragma once

#include <platform/commdlg/common_dialog.h>

class QS_API CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)

 public:
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  CHOOSECOLORW m_cc;

  INT_PTR DoModal() override;
  // The colour chosen (after OK), or the initial one.
  COLORREF GetColor() const { return m_cc.rgbResult; }

  static COLORREF c_CustColors[16];
};
