// GetOpenFileNameW, GetSaveFileNameW and the folder choice: the file dialog as the system runs it.
#include <platform/commdlg/commdlg.h>

#include <cstddef>

#include "platform/commdlg/common_dialog_host.h"
#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/file_dialog_box.h"

namespace {

BOOL RunFileDialog(LPOPENFILENAMEW ofn, qs::commdlg::FileDialogMode mode) {
  using namespace qs::commdlg;
  // Cleared first, so that an error left by an earlier call is not taken for this one's.
  SetExtendedError(0);
  // A structure that ends at pvReserved is long enough, so callers with the shorter form are
  // accepted. A null pointer reports the same error as a short structure.
  if (ofn == nullptr || ofn->lStructSize < offsetof(OPENFILENAMEW, pvReserved)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // Hooks and templates are refused with an error before any dialog is built, rather than ignored.
  if ((ofn->Flags & OFN_ENABLEHOOK) != 0) {
    SetExtendedError(CDERR_NOHOOK);
    return FALSE;
  }
  if ((ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0) {
    SetExtendedError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  FileDialogBox box(*ofn, mode);
  if (!RunCommonDialog(FileDialogTemplate(ofn->Flags, mode), ofn->hwndOwner, box)) return FALSE;
  // A dialog that ran but ended without kAccepted also gives FALSE.
  return box.Result() == FileDialogBox::kAccepted ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) { return RunFileDialog(ofn, qs::commdlg::FileDialogMode::kOpen); }
BOOL GetSaveFileNameW(LPOPENFILENAMEW ofn) { return RunFileDialog(ofn, qs::commdlg::FileDialogMode::kSave); }
BOOL QsChooseFolderW(LPOPENFILENAMEW ofn) { return RunFileDialog(ofn, qs::commdlg::FileDialogMode::kFolder); }
