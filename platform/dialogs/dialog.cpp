// CDialog: modal and modeless dialogs from templates.
#include <platform/dialogs/dialog.h>

#include <platform/dialogs/data_exchange.h>
#include <platform/ui/app.h>

#include "platform/dialogs/dialog_create.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/modal_scope.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()


CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  // A numeric ID can arrive disguised as a pointer through MAKEINTRESOURCEW. It then doubles as
  // the help ID; a real string name leaves m_nIDHelp alone.
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

// The window must not outlive its object. By now the derived part is gone, so virtual calls during
// this destruction reach CDialog's versions.
CDialog::~CDialog() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* pParentWnd) {
  // Holds its own copy, so the caller's template may go away before DoModal.
  m_pTemplate = std::make_unique<DialogTemplate>(dialogTemplate);
  m_pParentWnd = pParentWnd;
}

HWND CDialog::SafeOwner() const { return qs::dialogs::ModalOwner(m_pParentWnd, m_hWnd); }

BOOL CDialog::CreateFromTemplate(HWND parent, DWORD styleRemove, DWORD styleAdd, DWORD exStyleAdd) {
  if (m_hWnd != nullptr) return FALSE;
  qs::dialogs::DialogResource res;
  // A template given in memory wins over a name and brings no initial list entries, since those
  // are loaded by resource name.
  if (m_pTemplate != nullptr) {
    res.dialogTemplate = *m_pTemplate;
  } else if (m_lpszTemplateName == nullptr || !qs::dialogs::LoadDialogResource(m_lpszTemplateName, res)) {
    return FALSE;
  }
  qs::dialogs::CreateOptions options;
  options.parent = parent;
  options.styleRemove = styleRemove;
  options.styleAdd = styleAdd;
  options.exStyleAdd = exStyleAdd;
  return qs::dialogs::CreateDialogWindow(this, res.dialogTemplate, res.init, res.instance, options) != nullptr;
}

// Returns -1 when a window already exists or creation fails, otherwise the value given to
// EndDialog.
INT_PTR CDialog::DoModal() {
  if (m_hWnd != nullptr) return -1;
  const HWND owner = SafeOwner();
  qs::dialogs::ModalScope scope(*this, owner);
  // EndDialog may come during OnInitDialog already.
  m_nFlags |= WF_CONTINUEMODAL;
  // Set before creation, since an EndDialog during OnInitDialog stores its own result, which must
  // not be overwritten.
  m_nModalResult = -1;
  if (!CreateFromTemplate(owner)) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    return -1;
  }
  // The flag is gone if the dialog ended while being created; entering the loop then would wait
  // for an end that has already come.
  if ((m_nFlags & WF_CONTINUEMODAL) == 0) return m_nModalResult;
  DWORD flags = m_nModalLoopFlags;
  // A template without WS_VISIBLE yields a hidden window, which the loop shows once it is idle.
  if (!IsWindowVisible()) flags |= MLF_SHOWONIDLE;
  return RunModalLoop(flags);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  // A help ID set earlier is kept.
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) {
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  }
  m_pParentWnd = pParentWnd;
  HWND parent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  // The main window also steps in when a parent object was given but has no window yet.
  if (parent == nullptr && AfxGetMainWnd() != nullptr) parent = AfxGetMainWnd()->m_hWnd;
  return CreateFromTemplate(parent);
}

void CDialog::EndDialog(int nResult) {
  // Does nothing on a modeless dialog, so there the default OnOK and OnCancel leave the window
  // open; such a dialog has to destroy itself.
  if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) EndModalLoop(nResult);
}

// The result answers WM_INITDIALOG, where nonzero lets CreateDialogWindow choose the first focus.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  // The lists are filled already; the members go into the controls.
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // A rejected value keeps the dialog open; the user has already seen the message.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  // Only input is the dialog manager's business.
  const UINT m = pMsg->message;
  const bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
  if (!input || m_hWnd == nullptr) return FALSE;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return FALSE;
  // TRUE means the message was handled here, for example Tab or Enter, and must not be dispatched
  // again.
  return IsDialogMessageW(m_hWnd, pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl == nullptr || m_hWnd == nullptr) return;
  if (!::IsWindowVisible(m_hWnd)) {
    // Not shown yet: the control gets the focus when the dialog is activated.
    if (auto* d = qs::dialogs::DataOf(m_hWnd)) d->lastFocus = pWndCtrl->m_hWnd;
    return;
  }
  // TRUE marks the first argument as a window handle. NextDlgCtrl and PrevDlgCtrl pass FALSE,
  // where 0 means forward and 1 back.
  SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID, 0); }
// The reply is passed on whole: in the Win32 message the ID is the low word and DC_HASDEFID the
// high word.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }
