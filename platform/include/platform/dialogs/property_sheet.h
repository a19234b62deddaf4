// Property sheets: a modal dialog with a tab per page (the tab control
// "SysTabControl32", driven with TCM_ messages), the pages' area above a row
// of buttons OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help (with
// PSH_HASHELP; enabled while the active page has PSP_HASHELP).
//
// The sheet is sized for its largest page, each page measured in its own
// template's font. A page's window, a child dialog without its caption, is
// created the first time the page is activated, so its OnInitDialog runs
// once; its tab shows the template's caption (m_psp.pszTitle with
// PSP_USETITLE). The pages hear of what happens through WM_NOTIFY with a
// PSHNOTIFY from the sheet, which CPropertyPage::OnNotify turns into calls:
// - switching pages (a tab, Ctrl+Tab, Ctrl+Shift+Tab): PSN_KILLACTIVE to the
//   page left (OnKillActive, UpdateData(TRUE)); if it refuses, the page stays
//   active. Then PSN_SETACTIVE to the new one (OnSetActive).
// - OK or Return: PSN_KILLACTIVE to the active page; if it refuses, nothing
//   else happens. Then PSN_APPLY to every page created, in order (OnApply,
//   which calls OnOK); a page that refuses keeps the sheet open. Then the
//   sheet ends with IDOK.
// - Cancel, Escape, the close box: PSN_QUERYCANCEL to the active page, then
//   PSN_RESET to every page created (OnReset, which calls OnCancel); nothing
//   is applied and the sheet ends with IDCANCEL.
// - Help: PSN_HELP to the active page.
// Owner handling is that of a modal dialog (see CDialog::DoModal).
#pragma once

#include <platform/dialogs/dialog.h>

#include <vector>

// PROPSHEETHEADER flags.
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400

// PROPSHEETPAGE flags.
#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080

// Notifications to the pages (WM_NOTIFY, a PSHNOTIFY from the sheet).
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
// PSN_APPLY results.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// The sheet's own controls.
#define ID_APPLY_NOW 0x3021
#define AFX_IDC_TAB_CONTROL 0x3020

struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
using LPPSHNOTIFY = PSHNOTIFY*;

struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCWSTR pszTemplate;
  HICON hIcon;
  LPCWSTR pszTitle;  // the tab's text with PSP_USETITLE
  void* pfnDlgProc;
  LPARAM lParam;
  void* pfnCallback;
  UINT* pcRefParent;
};
using PROPSHEETPAGE = PROPSHEETPAGEW;

struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  HICON hIcon;
  LPCWSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
  const PROPSHEETPAGEW* ppsp;
  void* pfnCallback;
};
using PROPSHEETHEADER = PROPSHEETHEADERW;

class CPropertySheet;

// A page: a dialog template shown inside a sheet.
class QS_API CPropertyPage : public CDialog {
 public:
  DECLARE_DYNAMIC(CPropertyPage)
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate);
  explicit CPropertyPage(LPCWSTR lpszTemplateName);
  ~CPropertyPage() override;

  PROPSHEETPAGEW m_psp{};

  // TRUE to become active. The first activation only records that it
  // happened (OnInitDialog loaded the controls); later ones load the
  // controls again with UpdateData(FALSE).
  virtual BOOL OnSetActive();
  // UpdateData(TRUE); FALSE keeps the page active.
  virtual BOOL OnKillActive();
  // Calls OnOK; FALSE keeps the sheet open.
  virtual BOOL OnApply();
  // Calls OnCancel.
  virtual void OnReset();
  // TRUE lets the sheet be cancelled.
  virtual BOOL OnQueryCancel();
  // Enables the sheet's Apply button.
  void SetModified(BOOL bChanged = TRUE);
  // A page's OK and Cancel do nothing by themselves: the sheet applies.
  void OnOK() override;
  void OnCancel() override;
  // The PSN_ notifications from the sheet become the calls above (their
  // results go back through pResult); anything else goes to the message map.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // In a sheet the sheet runs the dialog keys.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertySheet;
  BOOL m_bFirstSetActive = TRUE;
  CPropertySheet* m_pSheet = nullptr;
};

class QS_API CPropertySheet : public CWnd {
 public:
  DECLARE_DYNAMIC(CPropertySheet)
  CPropertySheet();
  explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  // The caption is used as given (PSH_PROPTITLE prefixes nothing).
  PROPSHEETHEADERW m_psh{};
  CString m_strCaption;
  CWnd* m_pParentWnd = nullptr;

  // The caller owns the pages; they must outlive the sheet's window.
  void AddPage(CPropertyPage* pPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(CPropertyPage* pPage) const;
  // As a user's switch: FALSE when the active page refuses to be left.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // The sheet's tab control (null while none is registered).
  CWnd* GetTabControl() const;

  // IDOK when closed with OK, else IDCANCEL; -1 when it could not open
  // (no page, or no page whose template is there).
  virtual INT_PTR DoModal();
  void EndDialog(int nEndID);
  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertyPage;
  bool Build(HWND owner);
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  void Layout();
  // userSwitch: the page left is asked first (PSN_KILLACTIVE).
  bool Activate(int nPage, bool userSwitch);
  LRESULT NotifyPage(CPropertyPage* page, UINT code);
  // The active page's PSN_KILLACTIVE, then PSN_APPLY to every page created.
  bool Apply();
  void PressCancel();
  void UpdateHelpButton();
  void PageChanged();

  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  HWND m_hTab = nullptr;
  RECT m_rcPage{0, 0, 0, 0};  // where pages go, in the sheet's client coordinates
};
