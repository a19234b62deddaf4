// CFileDialog: the open dialog's structure filled in the class library's
// way, the system dialog run, and the paths it handed back walked.
#include <platform/commdlg/file_dialog.h>

#include <platform/core/crt.h>

#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/file_names.h"

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize, BOOL bVistaStyle)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle) {
  m_szFileName[0] = 0;
  m_szFileTitle[0] = 0;
  // A caller's size is taken only when it fits the structure; 0 or anything larger means the full
  // size.
  m_ofn.lStructSize = dwSize != 0 && dwSize <= sizeof m_ofn ? dwSize : static_cast<DWORD>(sizeof m_ofn);
  // The structure points into this object's own buffers, so the object has to stay in place while
  // m_ofn is in use.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = MAX_PATH;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  // Copies at most MAX_PATH - 1 characters plus the terminator; a longer name is cut.
  if (lpszFileName != nullptr) lstrcpynW(m_szFileName, lpszFileName, MAX_PATH);
  if (lpszDefExt != nullptr) {
    // The extension and the filter are kept as members because m_ofn holds bare pointers that are
    // still read in DoModal, after the constructor's arguments may be gone.
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt;
  }
  if (lpszFilter != nullptr) {
    m_strFilter = qs::commdlg::FilterFromBars(lpszFilter);
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

INT_PTR CFileDialog::DoModal() {
  // Cleared first, so a second run does not inherit the result of an earlier one.
  m_bTooSmall = false;
  m_ofn.hwndOwner = OwnerWindow();
  if (m_bOpenFileDialog ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn)) return IDOK;
  // Names that do not fit still end the dialog with OK, the error telling
  // the caller why there is nothing to read.
  m_bTooSmall = CommDlgExtendedError() == FNERR_BUFFERTOOSMALL;
  return m_bTooSmall ? IDOK : IDCANCEL;
}

POSITION CFileDialog::GetStartPosition() const {
  // A null position ends the caller's loop before it starts when the names did not fit.
  return m_bTooSmall ? nullptr : qs::commdlg::FirstPathPosition(m_ofn);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const { return qs::commdlg::NextPathName(m_ofn, pos); }

// The first path of the selection, or an empty string when there is no position to start from.
CString CFileDialog::GetPathName() const {
  POSITION pos = GetStartPosition();
  return pos != nullptr ? GetNextPathName(pos) : CString();
}

IMPLEMENT_DYNAMIC(CFolderPickerDialog, CCommonDialog)

CFolderPickerDialog::CFolderPickerDialog(LPCWSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd, DWORD)
    : CCommonDialog(pParentWnd), m_ofn{} {
  m_szFolder[0] = 0;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFile = m_szFolder;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (lpszFolder != nullptr) {
    // Copied for the same reason as the file dialog's strings: the pointer is read later, in
    // DoModal.
    m_strInitialFolder = lpszFolder;
    m_ofn.lpstrInitialDir = m_strInitialFolder;
  }
}

INT_PTR CFolderPickerDialog::DoModal() {
  m_ofn.hwndOwner = OwnerWindow();
  return QsChooseFolderW(&m_ofn) ? IDOK : IDCANCEL;
}

CString CFolderPickerDialog::GetFolderPath() const { return CString(m_szFolder); }

CString CFileDialog::GetFileName() const {
  const CString path = GetPathName();
  return path.Mid(path.ReverseFind(u'\\') + 1);
}
