// Making a dialog window from a template: the window, its font, its controls
// in template order, the lists from DLGINIT data, then WM_INITDIALOG.
#pragma once

#include <platform/dialogs/dialog.h>
#include <platform/resources/dialog_template.h>
#include <platform/ui/cwnd.h>

#include <vector>

namespace qs::dialogs {

struct DialogResource {
  DialogTemplate dialogTemplate;
  std::vector<DlgInitEntry> init;
  HINSTANCE instance = nullptr;
};

// The template `name` and its DLGINIT data, found through the resource
// chain; false when there is no such template or it does not read.
bool LoadDialogResource(LPCWSTR name, DialogResource& out);

struct CreateOptions {
  HWND parent = nullptr;  // a child dialog's parent, else the owner
  DWORD styleRemove = 0;
  DWORD styleAdd = 0;
  DWORD exStyleAdd = 0;
  DLGPROC proc = nullptr;  // a dialog procedure, for a dialog without a CWnd
  LPARAM initParam = 0;    // WM_INITDIALOG's lParam
};

// Creates the dialog for `wnd` (attached from its first message; null: no
// class-library object) and returns its handle, null when the window was
// refused. The dialog is shown
// after WM_INITDIALOG when its style says WS_VISIBLE. A nonzero
// WM_INITDIALOG result puts the focus on the control it names (the first
// tab stop) once the dialog is active.
HWND CreateDialogWindow(CWnd* wnd, const DialogTemplate& dialogTemplate, const std::vector<DlgInitEntry>& init,
                        HINSTANCE instance, const CreateOptions& options);

// The pixel size of a template's client area in its own font.
SIZE DialogClientSize(const DialogTemplate& dialogTemplate);

}  // namespace qs::dialogs
