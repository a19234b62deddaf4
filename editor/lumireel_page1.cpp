/*
 * Fills a list control from the records in m_arrImages, lets the button handlers change the rows,
 * and writes the rows back as records on OK. Between those two moments the handlers work on the
 * list alone and leave m_arrImages untouched. Adding ends in AppendRow, whichever dialog supplied
 * the values, while editing and moving act on the first selected row as SelectedRow finds it.
 * Column numbers equal field positions in a record, so loading, saving, editing and moving must
 * agree on the order file, thumbnail, title, description.
 */
#include "editor/lumireel_page1.h"

#include "editor/add_image_dlg.h"
#include "editor/help_document.h"
#include "editor/image_filter.h"

#include <platform/commdlg/file_dialog.h>

#include <vector>

namespace {

// Room for the names of the files chosen at once, folder and zeros included.
constexpr int kSelectionBufferSize = 6500;
constexpr int kColumnCount = 4;

}  // namespace

IMPLEMENT_DYNCREATE(CLumireelPage1, CPropertyPage)

BEGIN_MESSAGE_MAP(CLumireelPage1, CPropertyPage)
  ON_BN_CLICKED(IDC_ADD_IMAGE, &CLumireelPage1::OnAdd)
  ON_BN_CLICKED(IDC_EDIT_IMAGE, &CLumireelPage1::OnEdit)
  ON_BN_CLICKED(IDC_REMOVE_IMAGE, &CLumireelPage1::OnRemove)
  ON_BN_CLICKED(IDC_REMOVE_ALL, &CLumireelPage1::OnRemoveAll)
  ON_BN_CLICKED(IDC_MOVE_UP, &CLumireelPage1::OnMoveUp)
  ON_BN_CLICKED(IDC_MOVE_DOWN, &CLumireelPage1::OnMoveDown)
  ON_NOTIFY(NM_DBLCLK, IDC_IMAGE_LIST, &CLumireelPage1::OnDblclkImageList)
END_MESSAGE_MAP()

CLumireelPage1::CLumireelPage1() : CPropertyPage(IDD_IMAGES) {}

CLumireelPage1::~CLumireelPage1() = default;

// Looks at each notification for Help, then passes it on regardless, because the base class
// dispatches the message map, including the list's double click.
BOOL CLumireelPage1::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  OpenHelpDocumentOnHelp(reinterpret_cast<const NMHDR*>(lParam));
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CLumireelPage1::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMAGE_LIST, m_listImages);
}

BOOL CLumireelPage1::OnInitDialog() {
  // Must come first: the base class runs DoDataExchange, which binds m_listImages to the control
  // used below.
  CPropertyPage::OnInitDialog();

  CRect client;
  m_listImages.GetClientRect(&client);
  // Two borders at each side are not the columns'.
  const int half = (client.Width() - 4 * GetSystemMetrics(SM_CXBORDER)) / 2;
  m_listImages.InsertColumn(0, u"Image", LVCFMT_LEFT, half);
  m_listImages.InsertColumn(1, u"Thumbnail", LVCFMT_LEFT, half);
  m_listImages.InsertColumn(2, u"Title", LVCFMT_LEFT, 0);
  m_listImages.InsertColumn(3, u"Description", LVCFMT_LEFT, 0);
  m_listImages.SetExtendedStyle(m_listImages.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

  for (INT_PTR i = 0; i < m_arrImages.GetSize(); ++i) {
    CString fields[kColumnCount];
    // Missing fields come out empty and fields after the fourth are ignored: "only.jpg" fills
    // column 0 only, and "1|2|3|4|5" loses its "5".
    for (int f = 0; f < kColumnCount; ++f) AfxExtractSubString(fields[f], m_arrImages[i], f, u'|');
    const int row = m_listImages.InsertItem(static_cast<int>(i), fields[0]);
    for (int f = 1; f < kColumnCount; ++f) m_listImages.SetItemText(row, f, fields[f]);
  }
  return TRUE;
}

void CLumireelPage1::OnOK() {
  // Emptied first, so the rows replace the records loaded at the start instead of following them.
  m_arrImages.SetSize(0, -1);
  const int rows = m_listImages.GetItemCount();
  for (int i = 0; i < rows; ++i) {
    CString record = m_listImages.GetItemText(i, 0);
    // The bar is added for empty fields too, so "only.jpg" is written back as "only.jpg|||".
    for (int f = 1; f < kColumnCount; ++f) record += CString(u"|") + m_listImages.GetItemText(i, f);
    m_arrImages.Add(record);
  }
  CPropertyPage::OnOK();
}

void CLumireelPage1::OnAdd() {
  // Shift held at the moment of the click chooses the file dialog.
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
    AddSelectedFiles();
  } else {
    AddThroughImageDialog();
  }
}

void CLumireelPage1::AddThroughImageDialog() {
  CAddImageDlg dialog;
  if (dialog.DoModal() != IDOK) return;
  AppendRow(dialog.m_strFile, dialog.m_strThumbnail, dialog.m_strTitle, dialog.m_strDescription);
}

void CLumireelPage1::AddSelectedFiles() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_NOVALIDATE | OFN_HIDEREADONLY, kImageFileFilter,
                     this, 0, TRUE);
  // Has to outlive the GetNextPathName loop, which reads the chosen names from this buffer. The
  // zeros make the dialog start with an empty name.
  std::vector<WCHAR> names(kSelectionBufferSize, 0);
  dialog.m_ofn.lpstrFile = names.data();
  dialog.m_ofn.nMaxFile = kSelectionBufferSize;
  dialog.m_ofn.lpstrTitle = u"Select one or more images";
  if (dialog.DoModal() != IDOK) return;
  // Not even the names that would have fitted are added.
  if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) {
    AfxMessageBox(u"Too many files selected!", MB_OK);
    return;
  }
  // GetNextPathName advances pos and sets it to null after the last name, so the loop has no step
  // of its own.
  for (POSITION pos = dialog.GetStartPosition(); pos != nullptr;) {
    const CString path = dialog.GetNextPathName(pos);
    AppendRow(path, CString(), TitleFromPath(path), CString());
  }
}

CString TitleFromPath(const CString& path) {
  CString title = path;
  // The folder goes first, so that a point in it is not taken for the name's: "C:\pics.d\beach"
  // gives "beach", whereas cutting at the point first would end in "pics".
  const int slash = title.ReverseFind(u'\\');
  if (slash >= 0) title = title.Mid(slash + 1);
  const int point = title.ReverseFind(u'.');
  if (point >= 0) title = title.Left(point);
  return title;
}

void CLumireelPage1::AppendRow(const CString& file, const CString& thumbnail, const CString& title,
                               const CString& description) {
  const int row = m_listImages.InsertItem(m_listImages.GetItemCount(), file);
  m_listImages.SetItemText(row, 1, thumbnail);
  m_listImages.SetItemText(row, 2, title);
  m_listImages.SetItemText(row, 3, description);
}

// Starting from -1 includes row 0 in the search; the result is -1 when nothing is selected.
int CLumireelPage1::SelectedRow() const { return m_listImages.GetNextItem(-1, LVNI_SELECTED); }

void CLumireelPage1::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  CAddImageDlg dialog;
  dialog.m_strFile = m_listImages.GetItemText(row, 0);
  dialog.m_strThumbnail = m_listImages.GetItemText(row, 1);
  dialog.m_strTitle = m_listImages.GetItemText(row, 2);
  dialog.m_strDescription = m_listImages.GetItemText(row, 3);
  if (dialog.DoModal() != IDOK) return;
  m_listImages.SetItemText(row, 0, dialog.m_strFile);
  m_listImages.SetItemText(row, 1, dialog.m_strThumbnail);
  m_listImages.SetItemText(row, 2, dialog.m_strTitle);
  m_listImages.SetItemText(row, 3, dialog.m_strDescription);
}

void CLumireelPage1::OnDblclkImageList(NMHDR*, LRESULT* pResult) {
  OnEdit();
  *pResult = 0;
}

void CLumireelPage1::OnRemove() {
  // Searches from the top after each deletion, because the rows below move up: with 0, 2 and 5
  // selected it deletes rows 0, 1 and 3.
  for (int row = SelectedRow(); row >= 0; row = SelectedRow()) m_listImages.DeleteItem(row);
}

void CLumireelPage1::OnRemoveAll() { m_listImages.DeleteAllItems(); }

void CLumireelPage1::OnMoveUp() {
  const int selected = SelectedRow();
  // Covers both no selection (-1) and the top row (0), which has nowhere to go.
  if (selected <= 0) return;
  MoveSelectedRow(selected, selected - 1);
}

void CLumireelPage1::OnMoveDown() {
  const int selected = SelectedRow();
  if (selected < 0 || selected >= m_listImages.GetItemCount() - 1) return;
  MoveSelectedRow(selected, selected + 1);
}

void CLumireelPage1::MoveSelectedRow(int selected, int target) {
  CString texts[kColumnCount];
  // All texts are read before the row is deleted, since they go with it.
  for (int f = 0; f < kColumnCount; ++f) texts[f] = m_listImages.GetItemText(selected, f);
  m_listImages.DeleteItem(selected);
  // `target` counts rows after the deletion, which works both ways. Moving row 1 down to 2: the
  // old row 2 slides to 1, and inserting at 2 lands behind it. Moving row 1 up to 0 inserts ahead
  // of the old row 0.
  const int row = m_listImages.InsertItem(target, texts[0]);
  for (int f = 1; f < kColumnCount; ++f) m_listImages.SetItemText(row, f, texts[f]);
  // The new row starts unselected; marking it lets a repeated click on the button carry the same
  // image further. Other selected rows keep their selection.
  m_listImages.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
