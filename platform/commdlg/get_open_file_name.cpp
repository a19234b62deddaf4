// GetOpenFileNameW: the open dialog as the system runs it.
#include <platform/commdlg/commdlg.h>

#include <cstddef>

#include "platform/commdlg/common_dialog_host.h"
#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/file_dialog_box.h"

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
  using namespace qs::commdlg;
  SetExtendedError(0);
  if (ofn == nullptr || ofn->lStructSize < offsetof(OPENFILENAMEW, pvReserved)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) != 0) {
    SetExtendedError(CDERR_NOHOOK);
    return FALSE;
  }
  if ((ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0) {
    SetExtendedError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  FileDialogBox box(*ofn);
  if (!RunCommonDialog(FileDialogTemplate(ofn->Flags), ofn->hwndOwner, box)) return FALSE;
  return box.Result() == FileDialogBox::kAccepted ? TRUE : FALSE;
}
