// ChooseColorW: the colour dialog as the system runs it.
#include <platform/commdlg/commdlg.h>

#include "platform/commdlg/color_dialog_box.h"
#include "platform/commdlg/common_dialog_host.h"
#include "platform/commdlg/extended_error.h"

BOOL ChooseColorW(LPCHOOSECOLORW cc) {
  using namespace qs::commdlg;
  // Cancel returns FALSE as well, so the code must not still hold an earlier call's error.
  SetExtendedError(0);
  if (cc == nullptr || cc->lStructSize < sizeof(CHOOSECOLORW)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  // A caller that asks for a hook or a template of its own gets an error rather than a dialog that
  // silently ignores it.
  if ((cc->Flags & CC_ENABLEHOOK) != 0) {
    SetExtendedError(CDERR_NOHOOK);
    return FALSE;
  }
  if ((cc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) != 0) {
    SetExtendedError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  ColorDialogBox box(*cc);
  if (!RunCommonDialog(ColorDialogTemplate((cc->Flags & CC_SHOWHELP) != 0), cc->hwndOwner, box)) return FALSE;
  return box.Result() == IDOK ? TRUE : FALSE;
}
