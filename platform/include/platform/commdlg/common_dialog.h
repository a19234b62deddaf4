// CCommonDialog: the class library's base of the system's common dialogs.
// Each one fills its structure (m_ofn, m_cc), runs the system dialog
// modally over its parent (or the application's window a user faces when
// none is given) and keeps what the dialog handed back.
#pragma once

#include <platform/commdlg/commdlg.h>
#include <platform/dialogs/dialog.h>

class QS_API CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)

 public:
  explicit CCommonDialog(CWnd* parent);
  // IDOK or IDCANCEL; CommDlgExtendedError says why a dialog failed.
  INT_PTR DoModal() override = 0;

 protected:
  // The window the dialog is owned by: the parent's top-level window, else
  // the active or the main window.
  HWND OwnerWindow() const;
};
