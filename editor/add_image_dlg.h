// CAddImageDlg: the modal "Image" dialog that edits one image record's four
// fields: the picture file, its thumbnail, the title and the description.
// The caller fills the members, runs DoModal and, on IDOK, reads them back.
// Nothing is validated: empty fields, missing files and web addresses are
// handed back as typed. The two Browse buttons pick a file through the open
// dialog; what was typed in the other boxes stays.
#pragma once

#include <platform/platform.h>

#include "res/resource.h"

class CAddImageDlg : public CDialog {
 public:
  enum { IDD = IDD_IMAGE };

  explicit CAddImageDlg(CWnd* pParent = nullptr);
  ~CAddImageDlg() override;

  CString m_strFile;         // the picture: a path or a web address
  CString m_strDescription;
  CString m_strTitle;        // the slide's caption
  CString m_strThumbnail;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  void OnBrowseFile();
  void OnBrowseThumbnail();
  DECLARE_MESSAGE_MAP()

 private:
  // Keeps the boxes' texts, then puts the chosen file's path into `member`.
  void BrowseInto(CString& member);
};
