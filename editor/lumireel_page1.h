// CLumireelPage1: the property sheet's "Images" page. It shows the working
// copy of the slideshow's image records as rows of a four-column list (image,
// thumbnail, title, description; the last two start hidden at width 0) and
// lets the designer add images one at a time through the Image dialog, or
// many at once through a multiple-selection file dialog with Shift held,
// edit one (Edit... or a double click), remove the selected ones or all, and
// move the first selected one up or down. The list order is the show order.
//
// m_arrImages is read once, when the page is first shown; from then on the
// rows are the only state. When the sheet is closed with OK the page
// rebuilds m_arrImages from the rows, each as all four fields joined by "|";
// on Cancel the rows are dropped with the page. Help on either page opens
// the help document (OnNotify, PSN_HELP).
#pragma once

#include <platform/platform.h>

#include "res/resource.h"

class CLumireelPage1 : public CPropertyPage {
  DECLARE_DYNCREATE(CLumireelPage1)

 public:
  enum { IDD = IDD_IMAGES };

  CLumireelPage1();
  ~CLumireelPage1() override;

  CStringArray m_arrImages;  // ImageRecord texts: file|thumbnail|title|description
  CListCtrl m_listImages;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnAdd();
  void OnEdit();
  void OnRemove();
  void OnRemoveAll();
  void OnMoveUp();
  void OnMoveDown();
  void OnDblclkImageList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void AddThroughImageDialog();
  void AddSelectedFiles();
  // The first selected row, or -1.
  int SelectedRow() const;
  void AppendRow(const CString& file, const CString& thumbnail, const CString& title, const CString& description);
  // Moves the first selected row to `target`, selected and focused there.
  void MoveSelectedRow(int selected, int target);
};

// The caption a file gets when added with others: its name without the folder
// and without the part from its last point on ("C:\pics\beach.2020.jpg" is
// "beach.2020"; ".hidden" gives nothing).
CString TitleFromPath(const CString& path);
