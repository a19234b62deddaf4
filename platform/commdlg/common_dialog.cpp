/*
 * Passes template id 0 and the parent to CDialog, whose SafeOwner picks the owner.
 */
#include <platform/commdlg/common_dialog.h>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* parent) : CDialog(0u, parent) {}

HWND CCommonDialog::OwnerWindow() const { return SafeOwner(); }
