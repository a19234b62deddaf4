// The system's dialog functions for dialogs made without the class library:
// a template in memory, a dialog procedure, and the system's modal loop.
#include <platform/dialogs/dialog.h>

#include "platform/dialogs/dialog_create.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/modal_scope.h"

namespace {

// The caller's template is its own memory, read as far as its fields say;
// no template of the dialog manager is larger.
constexpr size_t kTemplateBound = 1u << 20;

bool Parse(const void* bytes, DialogTemplate& out) {
  return bytes != nullptr && QsParseDialogTemplate(static_cast<const BYTE*>(bytes), kTemplateBound, out);
}

// Stands for a dialog while its modal loop runs, so the loop has a window
// object that runs the dialog keys; it routes none of the dialog's messages.
class CSystemModal : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    const UINT m = msg->message;
    const bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
    return input && IsDialogMessageW(m_hWnd, msg);
  }
  BOOL DestroyWindow() override {
    HWND h = Detach();
    return h != nullptr ? ::DestroyWindow(h) : FALSE;
  }
};

}  // namespace

HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam) {
  DialogTemplate t;
  if (!Parse(dialogTemplate, t)) return nullptr;
  qs::dialogs::CreateOptions options;
  options.parent = parent;
  options.proc = proc;
  options.initParam = initParam;
  return qs::dialogs::CreateDialogWindow(nullptr, t, {}, instance, options);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam) {
  DialogTemplate t;
  if (!Parse(dialogTemplate, t)) return -1;
  const HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
  CSystemModal modal;
  qs::dialogs::ModalScope scope(modal, root);
  qs::dialogs::CreateOptions options;
  options.parent = root;
  options.proc = proc;
  options.initParam = initParam;
  HWND dialog = qs::dialogs::CreateDialogWindow(nullptr, t, {}, instance, options);
  if (dialog == nullptr) return -1;
  modal.Attach(dialog);
  // Ended already while it started.
  if (qs::dialogs::DataOf(dialog)->ended) return qs::dialogs::DataOf(dialog)->result;
  const int result = modal.RunModalLoop(QS_MLF_SYSTEMDIALOG | (IsWindowVisible(dialog) ? 0u : MLF_SHOWONIDLE));
  qs::dialogs::DialogData* d = IsWindow(dialog) ? qs::dialogs::DataOf(dialog) : nullptr;
  return d != nullptr && d->ended ? d->result : result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  qs::dialogs::DialogData* d = qs::dialogs::DataOf(dialog);
  if (d == nullptr) return FALSE;
  d->ended = true;
  d->result = result;
  CWnd* wnd = CWnd::FromHandlePermanent(dialog);
  if (wnd != nullptr && (wnd->m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0) {
    wnd->EndModalLoop(static_cast<int>(result));
  }
  return TRUE;
}
