// CPropertySheet: the tab control, the pages' area and the button row, and
// the notifications that take the pages through activation, OK and Cancel.
#include <platform/dialogs/property_sheet.h>

#include <platform/controls/button.h>
#include <platform/controls/tab_control.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/ui/input.h>

#include "platform/dialogs/dialog_create.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/modal_scope.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// A page's window drops the frame its template gives it for editing.
constexpr DWORD kPageStyleRemove = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_DISABLED | WS_VISIBLE |
                                   DS_MODALFRAME;
// As a child with DS_CONTROL the page acts as part of the sheet, and Tab moves through its
// controls along with the sheet's own.
constexpr DWORD kPageStyleAdd = WS_CHILD | DS_CONTROL;

// What Layout needs to know of a page before the page has a window.
struct PageInfo {
  CString title;
  SIZE size{0, 0};
};

// A template that does not load leaves the size at zero and the title empty, so the page still
// gets a tab but does not count for the room. A title set with PSP_USETITLE wins over the
// template's.
PageInfo InfoOf(const CPropertyPage& page) {
  PageInfo info;
  qs::dialogs::DialogResource res;
  if (page.m_psp.pszTemplate != nullptr && qs::dialogs::LoadDialogResource(page.m_psp.pszTemplate, res)) {
    info.title = res.dialogTemplate.title;
    info.size = qs::dialogs::DialogClientSize(res.dialogTemplate);
  }
  if ((page.m_psp.dwFlags & PSP_USETITLE) != 0 && page.m_psp.pszTitle != nullptr) info.title = page.m_psp.pszTitle;
  return info;
}

void MoveTo(HWND window, const RECT& r) { MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); }

}  // namespace

CPropertySheet::CPropertySheet() {
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd) {
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  // Points into m_strCaption, so it holds only as long as that string is not changed.
  m_psh.pszCaption = m_strCaption.GetString();
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd != nullptr) DestroyWindow();
}

// Keeps the pointer only and never deletes the page, which must therefore outlive its use here.
// Null and a page already added are ignored. Tabs are made once, in Layout, so pages belong in
// before DoModal.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (pPage == nullptr || GetPageIndex(pPage) >= 0) return;
  m_pages.push_back(pPage);
  m_psh.nPages = static_cast<UINT>(m_pages.size());
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  // Any index out of range gives null, including the -1 of a sheet without an active page;
  // NotifyPage accepts that null.
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  // Until a page has been activated, the start page counts as the active one.
  return GetPage(m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

// Without a window this only records where to start. With one it is a switch that the current page
// can refuse, and then the result is FALSE. The -1 that GetPageIndex gives for an unknown page
// fails either way.
BOOL CPropertySheet::SetActivePage(int nPage) {
  if (m_hWnd == nullptr) {
    if (GetPage(nPage) == nullptr) return FALSE;
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return Activate(nPage, true) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

CWnd* CPropertySheet::GetTabControl() const { return CWnd::FromHandle(m_hTab); }

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd != nullptr || m_pages.empty()) return -1;
  const HWND owner = qs::dialogs::ModalOwner(m_pParentWnd, nullptr);
  INT_PTR result = -1;
  {
    // The inner block ends the scope, and with it the sheet's window, before the pages are reset
    // below.
    qs::dialogs::ModalScope scope(*this, owner);
    // Set before Build, because EndDialog can already be called while the sheet is being set up
    // and acts only when this flag or the loop's is on. If the flag is gone after Build, the loop
    // is skipped and the stored result returned.
    m_nFlags |= WF_CONTINUEMODAL;
    m_nModalResult = -1;
    if (Build(owner)) result = (m_nFlags & WF_CONTINUEMODAL) != 0 ? RunModalLoop(0) : m_nModalResult;
    m_nFlags &= ~WF_CONTINUEMODAL;
  }
  // The pages' windows went with the sheet's; a next DoModal starts afresh.
  for (CPropertyPage* page : m_pages) {
    // Activate sets this again when it creates the page's window in the next run.
    page->m_pSheet = nullptr;
    page->m_bFirstSetActive = TRUE;
  }
  // With -1 the next run finds no old page to ask and does not take its start page for one that is
  // already active.
  m_nActive = -1;
  m_hTab = nullptr;
  return result;
}

// The template has no controls and no size; Layout supplies both while WM_INITDIALOG is handled.
bool CPropertySheet::Build(HWND owner) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_3DLOOK | DS_SHELLFONT;
  t.exStyle = WS_EX_CONTROLPARENT;
  t.title = m_strCaption;
  t.hasFont = true;
  t.pointSize = 8;
  t.faceName = u"MS Shell Dlg";
  qs::dialogs::CreateOptions options;
  options.parent = owner;
  return qs::dialogs::CreateDialogWindow(this, t, {}, nullptr, options) != nullptr;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
  // Must come first: Activate needs the tab control and the page area that it sets up.
  Layout();
  OnInitDialog();
  // A start page beyond the end becomes the last one: 9 with three pages gives 2. The clamp needs
  // at least one page, which DoModal has checked.
  const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
  // A sheet none of whose pages opens (their templates missing) does not open either.
  if (!Activate(start, false) && (start == 0 || !Activate(0, false))) EndDialog(-1);
  return FALSE;  // the page's first control has the focus already
}

// A hook for derived classes, called when the controls exist but no page is open yet.
// HandleInitDialog does not use its result.
BOOL CPropertySheet::OnInitDialog() { return TRUE; }

// Works from the inside out: the largest page decides the size of the tab control, that places the
// buttons, and both together give the size of the window.
void CPropertySheet::Layout() {
  const SIZE base = qs::dialogs::DataOf(m_hWnd)->baseUnits;
  auto dx = [&](int units) { return MulDiv(units, base.cx, 4); };
  auto dy = [&](int units) { return MulDiv(units, base.cy, 8); };
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  auto make = [&](LPCWSTR cls, LPCWSTR text, DWORD style, int id) {
    HWND w = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (w != nullptr) ::SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return w;
  };

  // The tab control, a tab per page, around room for the largest page.
  m_hTab = make(u"SysTabControl32", u"", WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, AFX_IDC_TAB_CONTROL);
  SIZE largest{0, 0};
  for (int i = 0; i < GetPageCount(); ++i) {
    PageInfo info = InfoOf(*m_pages[static_cast<size_t>(i)]);
    largest.cx = std::max(largest.cx, info.size.cx);
    largest.cy = std::max(largest.cy, info.size.cy);
    // Each tab is inserted at its page's index, so a tab's index is also a page's index; Activate
    // and OnNotify rely on this.
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(info.title.GetString()), 0, -1, 0};
    if (m_hTab != nullptr) ::SendMessageW(m_hTab, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  const int marginX = dx(7), marginY = dy(7);
  // Starts as the area a page needs; TCM_ADJUSTRECT with TRUE grows it to the whole control, and
  // with FALSE, after the move to the margin, gives the page area back in its final place.
  RECT tab{0, 0, largest.cx, largest.cy};
  if (m_hTab != nullptr) {
    ::SendMessageW(m_hTab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
  } else {
    // No tab control: a frame of the same kind, the header one line high.
    InflateRect(&tab, 2, 2);
    // With a base height of 13 and a largest page of 300 by 200, this makes the frame -2, -21 to
    // 302, 202. Moved to margins of 11 it is 11, 11 to 315, 234, and the steps further down turn
    // that into a page area of 13, 32 to 313, 232, again 300 by 200.
    tab.top -= base.cy + 6;
  }
  OffsetRect(&tab, marginX - tab.left, marginY - tab.top);
  m_rcPage = tab;
  if (m_hTab != nullptr) {
    MoveTo(m_hTab, tab);
    ::SendMessageW(m_hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&m_rcPage));
  } else {
    InflateRect(&m_rcPage, -2, -2);
    m_rcPage.top += base.cy + 6;
  }

  // The buttons, right-aligned under the tab control.
  struct SheetButton {
    int id;
    LPCWSTR text;
    bool shown;
  };
  const SheetButton buttons[] = {{IDOK, u"OK", true},
                                 {IDCANCEL, u"Cancel", true},
                                 {ID_APPLY_NOW, u"&Apply", (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0},
                                 {IDHELP, u"Help", (m_psh.dwFlags & PSH_HASHELP) != 0}};
  const int width = dx(50), height = dy(14), gap = dx(4);
  const int top = tab.bottom + dy(7);
  int shown = 0;
  for (const SheetButton& s : buttons) shown += s.shown ? 1 : 0;
  // The last button ends at the tab control's right edge. Three buttons 75 wide with gaps of 6
  // take 237, so the first starts 237 to the left of it.
  int x = tab.right - (shown * width + (shown - 1) * gap);
  for (const SheetButton& s : buttons) {
    if (!s.shown) continue;
    const DWORD style = WS_TABSTOP | (s.id == IDOK ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
    if (HWND b = make(u"Button", s.text, style, s.id)) {
      ::MoveWindow(b, x, top, width, height, FALSE);
      if (s.id == ID_APPLY_NOW) ::EnableWindow(b, FALSE);  // until a page says it changed
    }
    x += width + gap;
  }
  // Sent once the buttons exist, since the default look is given to the button found by this id.
  SendMessage(DM_SETDEFID, IDOK);

  RECT frame{0, 0, tab.right + marginX, top + height + marginY};
  AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Makes a page the active one, creating its window on the first visit. With userSwitch the page
// being left is asked first; callers that have already asked it, such as Apply and the tab
// notifications, pass false so that it is not asked twice. On failure m_nActive stays as it was.
bool CPropertySheet::Activate(int nPage, bool userSwitch) {
  CPropertyPage* page = GetPage(nPage);
  if (page == nullptr) return false;
  if (nPage == m_nActive) return true;
  CPropertyPage* old = m_nActive >= 0 ? GetPage(m_nActive) : nullptr;
  // The page left must agree to go (its data must be good).
  if (old != nullptr && userSwitch && NotifyPage(old, PSN_KILLACTIVE) != 0) {
    // Puts the selection back on the page that stays. TCM_SETCURSEL sends no selection
    // notifications, so this does not come back through OnNotify.
    if (m_hTab != nullptr) ::SendMessageW(m_hTab, TCM_SETCURSEL, static_cast<WPARAM>(m_nActive), 0);
    return false;
  }
  // A page left is only hidden, so its controls keep their contents for the next visit.
  if (page->m_hWnd == nullptr) {
    // Set before the window is created, so that the page can reach its sheet while it initializes.
    page->m_pSheet = this;
    if (!page->CreateFromTemplate(m_hWnd, kPageStyleRemove, kPageStyleAdd, WS_EX_CONTROLPARENT)) {
      page->m_pSheet = nullptr;
      return false;
    }
    // Above the tab control, so it paints over the tab's inside; first in
    // the tab order.
    ::SetWindowPos(page->m_hWnd, HWND_TOP, m_rcPage.left, m_rcPage.top, m_rcPage.right - m_rcPage.left,
                   m_rcPage.bottom - m_rcPage.top, SWP_NOACTIVATE);
  }
  // Sent while a newly created page is still hidden, so it can fill its controls before they are
  // seen.
  NotifyPage(page, PSN_SETACTIVE);
  // Read before the old page is hidden, because hiding it can move the focus away.
  const HWND focus = ::GetFocus();
  const bool focusInOld = old == nullptr || focus == nullptr || (old->m_hWnd != nullptr && ::IsChild(old->m_hWnd, focus));
  ::ShowWindow(page->m_hWnd, SW_SHOWNA);
  if (old != nullptr && old->m_hWnd != nullptr) ::ShowWindow(old->m_hWnd, SW_HIDE);
  // Set before UpdateHelpButton, which looks at the active page.
  m_nActive = nPage;
  if (m_hTab != nullptr) ::SendMessageW(m_hTab, TCM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
  UpdateHelpButton();
  // The focus goes into the new page unless it is on the tabs or the buttons.
  if (focusInOld) {
    // A page without a tab stop leaves the focus to the tab control.
    HWND first = qs::dialogs::FirstTabStop(page->m_hWnd);
    if (::IsWindowVisible(m_hWnd)) {
      qs::dialogs::SetDialogFocus(m_hWnd, first != nullptr ? first : m_hTab);
    } else {
      // Not shown yet: the page's first control takes the focus when the
      // sheet shows (else the sheet's first tab stop).
      qs::dialogs::DataOf(m_hWnd)->lastFocus = first;
    }
  }
  return true;
}

// A page that was never opened has no window and answers 0, which the callers take as agreement.
// The message is sent, not posted, so the local structure lives long enough.
LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, UINT code) {
  if (page == nullptr || page->m_hWnd == nullptr) return 0;
  PSHNOTIFY notify{{m_hWnd, 0, code}, 0};
  return ::SendMessageW(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The active page must first agree to be left, then each opened page applies in page order. The
// first refusal stops the round, with the pages before it already applied; true means that all
// opened pages accepted.
bool CPropertySheet::Apply() {
  if (NotifyPage(GetPage(m_nActive), PSN_KILLACTIVE) != 0) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = m_pages[static_cast<size_t>(i)];
    if (page->m_hWnd == nullptr) continue;
    const LRESULT r = NotifyPage(page, PSN_APPLY);
    // PSNRET_INVALID brings the refusing page to the front; other refusals leave the current page
    // showing.
    if (r == PSNRET_INVALID) Activate(i, false);
    if (r != PSNRET_NOERROR) return false;
  }
  // Stays disabled until PageChanged is called again.
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
  return true;
}

// The active page can veto the cancel; otherwise every opened page hears PSN_RESET before the
// sheet ends.
void CPropertySheet::PressCancel() {
  if (NotifyPage(GetPage(m_nActive), PSN_QUERYCANCEL) != 0) return;
  for (CPropertyPage* page : m_pages) NotifyPage(page, PSN_RESET);
  EndDialog(IDCANCEL);
}

// Help follows the active page: it is enabled only where PSP_HASHELP is set. Without PSH_HASHELP
// there is no button and nothing to do.
void CPropertySheet::UpdateHelpButton() {
  HWND help = ::GetDlgItem(m_hWnd, IDHELP);
  CPropertyPage* page = GetPage(m_nActive);
  if (help != nullptr) ::EnableWindow(help, page != nullptr && (page->m_psp.dwFlags & PSP_HASHELP) != 0);
}

void CPropertySheet::PageChanged() {
  if (HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, TRUE);
}

void CPropertySheet::EndDialog(int nEndID) {
  // The second flag covers the time in DoModal before the loop runs, as when no page can be
  // opened.
  if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) EndModalLoop(nEndID);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  // Messages for windows outside the sheet are left alone.
  if (m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
  // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up back.
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
      (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR)) {
    const bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    const int n = GetPageCount();
    // Wraps at both ends. With three pages, back from 0 is (-1 % 3 + 3) % 3 = 2 and forward from 2
    // is 0; adding n is needed because % keeps the minus sign. The key is used up even if the page
    // refuses to go.
    Activate(((m_nActive + (back ? -1 : 1)) % n + n) % n, true);
    return TRUE;
  }
  const UINT m = pMsg->message;
  const bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
  // IsDialogMessageW dispatches what it accepts, so TRUE tells the caller that the message is done
  // with.
  return input && IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  HWND from = reinterpret_cast<HWND>(lParam);
  // The sheet's own buttons (or their keys, which come without a control).
  if (from == nullptr || ::GetParent(from) == m_hWnd) {
    switch (id) {
      case IDOK:
        // The sheet stays open when a page refuses.
        if (Apply()) EndDialog(IDOK);
        return TRUE;
      case IDCANCEL: PressCancel(); return TRUE;
      case ID_APPLY_NOW: Apply(); return TRUE;
      case IDHELP:
        // The command can come from a key without the button, so the button's state is checked
        // here as well.
        if (HWND help = ::GetDlgItem(m_hWnd, IDHELP); help != nullptr && ::IsWindowEnabled(help)) {
          NotifyPage(GetPage(m_nActive), PSN_HELP);
        }
        return TRUE;
      default: break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header != nullptr && header->hwndFrom == m_hTab && m_hTab != nullptr) {
    // Asks the page before the tab changes; the TCN_SELCHANGE that follows an agreement therefore
    // calls Activate with false.
    if (header->code == TCN_SELCHANGING) {
      // TRUE keeps the tab where it is.
      *pResult = NotifyPage(GetPage(m_nActive), PSN_KILLACTIVE) != 0 ? TRUE : FALSE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      Activate(static_cast<int>(::SendMessageW(m_hTab, TCM_GETCURSEL, 0, 0)), false);
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}
