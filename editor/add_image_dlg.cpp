/*
 * Moves four texts between an image dialog's boxes and its members, and lets both browse buttons
 * share BrowseInto, which reads the boxes, asks for a file and writes the chosen path back through
 * DoDataExchange.
 */
#include "editor/add_image_dlg.h"

#include "editor/image_filter.h"

#include <platform/commdlg/file_dialog.h>

BEGIN_MESSAGE_MAP(CAddImageDlg, CDialog)
  ON_BN_CLICKED(IDC_BROWSE_FILE, &CAddImageDlg::OnBrowseFile)
  ON_BN_CLICKED(IDC_BROWSE_THUMBNAIL, &CAddImageDlg::OnBrowseThumbnail)
END_MESSAGE_MAP()

CAddImageDlg::CAddImageDlg(CWnd* pParent) : CDialog(IDD_IMAGE, pParent) {}

CAddImageDlg::~CAddImageDlg() = default;

void CAddImageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_IMAGE_FILE, m_strFile);
  DDX_Text(pDX, IDC_IMAGE_DESCRIPTION, m_strDescription);
  DDX_Text(pDX, IDC_IMAGE_TITLE, m_strTitle);
  DDX_Text(pDX, IDC_IMAGE_THUMBNAIL, m_strThumbnail);
}

BOOL CAddImageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CAddImageDlg::OnBrowseFile() { BrowseInto(m_strFile); }

void CAddImageDlg::OnBrowseThumbnail() { BrowseInto(m_strThumbnail); }

// The member must be one that DoDataExchange binds, or the chosen path would not reach its box.
void CAddImageDlg::BrowseInto(CString& member) {
  // What the user typed in any box survives the refresh below.
  UpdateData(TRUE);
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFileFilter, this, 0, TRUE);
  // On cancel the members keep the text just read, and the boxes are not touched.
  if (dialog.DoModal() != IDOK) return;
  member = dialog.GetPathName();
  UpdateData(FALSE);
}
