// Common dialogs made by the dialog manager and run in a system modal loop.
#include "platform/commdlg/common_dialog_host.h"

#include <platform/commdlg/commdlg.h>
#include <platform/dialogs/dialog.h>
#include <platform/resources/dialog_template.h>

#include "platform/commdlg/extended_error.h"

namespace qs::commdlg {
namespace {

// The dialog window's object: what the dialog manager does not handle
// itself goes to the content, which alone decides when the dialog ends.
class HostDialog : public CDialog {
 public:
  HostDialog(DialogContent& content, const DialogTemplate& t, HWND owner) : m_content(content) {
    InitModalIndirect(t, owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
    m_nModalLoopFlags = QS_MLF_SYSTEMDIALOG;
  }

  bool Started() const { return m_started; }

  BOOL OnInitDialog() override {
    m_started = true;
    HWND focus = m_content.OnInit(m_hWnd);
    EndIfDone();
    if (focus == nullptr) return TRUE;
    GotoDlgCtrl(CWnd::FromHandle(focus));
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (!m_content.OnCommand(LOWORD(wParam), HIWORD(wParam))) return CDialog::OnCommand(wParam, lParam);
    EndIfDone();
    return TRUE;
  }
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
    *pResult = m_content.OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    EndIfDone();
    return TRUE;
  }
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (!m_content.OnDrawItem(item)) CDialog::OnDrawItem(id, item);
  }
  LRESULT OnGetParts(WPARAM, LPARAM lParam) {
    return lParam != 0 && m_content.OnGetParts(*reinterpret_cast<QsPartQuery*>(lParam)) ? TRUE : FALSE;
  }
  // OK and Cancel are the content's commands.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void EndIfDone() {
    if (m_content.Done()) EndDialog(IDOK);
  }
  DialogContent& m_content;
  bool m_started = false;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostDialog, CDialog)
  ON_WM_DRAWITEM()
  ON_MESSAGE(WM_QS_GETPARTS, &HostDialog::OnGetParts)
END_MESSAGE_MAP()

}  // namespace

bool RunCommonDialog(const DialogTemplateWriter& dialogTemplate, HWND owner, DialogContent& content) {
  DialogTemplate t;
  if (!QsParseDialogTemplate(static_cast<const BYTE*>(dialogTemplate.Template()), dialogTemplate.Size(), t)) {
    SetExtendedError(CDERR_DIALOGFAILURE);
    return false;
  }
  HostDialog dialog(content, t, owner);
  dialog.DoModal();
  if (!dialog.Started()) {
    SetExtendedError(CDERR_DIALOGFAILURE);
    return false;
  }
  if (!content.Done()) content.OnCommand(IDCANCEL, BN_CLICKED);
  return true;
}

}  // namespace qs::commdlg
