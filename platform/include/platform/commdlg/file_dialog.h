// CFileDialog: the open-file dialog of the class library.
//
//   CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, filter, this);
//   WCHAR names[6500] = {0};
//   dlg.m_ofn.lpstrFile = names;
//   dlg.m_ofn.nMaxFile = 6500;
//   dlg.m_ofn.lpstrTitle = u"Select one or more images";
//   if (dlg.DoModal() == IDOK && CommDlgExtendedError() != FNERR_BUFFERTOOSMALL)
//     for (POSITION pos = dlg.GetStartPosition(); pos != nullptr;) Use(dlg.GetNextPathName(pos));
//
// The filter is given in the "|" notation ("Images|*.jpg;*.png|All Files
// (*.*)|*.*||"). Without a buffer of the caller's, the dialog has its own of
// MAX_PATH characters. Paths come back in the module's form ("\"
// separators). When the names chosen do not fit into the buffer, DoModal
// still returns IDOK and CommDlgExtendedError() says FNERR_BUFFERTOOSMALL;
// the buffer then holds no names, so GetStartPosition gives null and
// GetPathName an empty text. The Vista-style choice is accepted and changes
// nothing: the dialog has the classic look either way. With bOpenFileDialog
// FALSE it is the save dialog (GetSaveFileNameW).
//
// CFolderPickerDialog chooses a folder with the same dialog in its folder
// mode; GetFolderPath gives it in the module's form.
#pragma once

#include <platform/commdlg/common_dialog.h>
#include <platform/core/cstring.h>

#include <string>

class QS_API CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

  OPENFILENAMEW m_ofn;

  INT_PTR DoModal() override;

  // The chosen file's full path; with several chosen, the first.
  CString GetPathName() const;
  // Its name without the folder.
  CString GetFileName() const;
  // Walks every chosen path; null when there is none.
  POSITION GetStartPosition() const;
  // REQUIRES: pos not null. Null in pos after the last one.
  CString GetNextPathName(POSITION& pos) const;

 private:
  BOOL m_bOpenFileDialog;
  BOOL m_bVistaStyle;
  bool m_bTooSmall = false;
  std::u16string m_strFilter;   // in the system's form: zero-separated pairs
  CString m_strDefExt;
  WCHAR m_szFileName[MAX_PATH];
  WCHAR m_szFileTitle[MAX_PATH];
};

class QS_API CFolderPickerDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFolderPickerDialog)

 public:
  explicit CFolderPickerDialog(LPCWSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr,
                               DWORD dwSize = 0);

  OPENFILENAMEW m_ofn;

  INT_PTR DoModal() override;
  CString GetFolderPath() const;

 private:
  CString m_strInitialFolder;
  WCHAR m_szFolder[MAX_PATH];
};
