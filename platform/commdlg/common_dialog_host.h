// How a common dialog runs: its template (written in code) is made into a
// dialog by the dialog manager, which gives it the dialog font and units
// and the dialog keys (Tab, Return for the default button, Escape and the
// close box for Cancel, Alt+letter); the owner is disabled meanwhile and
// activated again after; the loop is the system's
// (RunModalLoop(QS_MLF_SYSTEMDIALOG)), so the owners' class-library objects
// never see the dialog's messages.
#pragma once

#include <platform/ui/parts.h>
#include <platform/ui/window.h>

#include "platform/commdlg/dialog_template_writer.h"

namespace qs::commdlg {

// What a dialog's content does with the messages the host passes on.
class DialogContent {
 public:
  virtual ~DialogContent() = default;
  // Fills the controls before the dialog shows; returns the control that
  // starts with the focus.
  virtual HWND OnInit(HWND dialog) = 0;
  // True when the command was the content's.
  virtual bool OnCommand(WORD id, WORD code) = 0;
  virtual LRESULT OnNotify(const NMHDR*) { return 0; }
  virtual bool OnDrawItem(const DRAWITEMSTRUCT*) { return false; }
  // The dialog's named parts (WM_QS_GETPARTS); false when it has none.
  virtual bool OnGetParts(QsPartQuery&) { return false; }
  // True once the dialog is to close.
  virtual bool Done() const = 0;
};

// False when the dialog could not be made (CDERR_DIALOGFAILURE is then set).
// A dialog whose loop ended without an answer counts as cancelled.
bool RunCommonDialog(const DialogTemplateWriter& dialogTemplate, HWND owner, DialogContent& content);

}  // namespace qs::commdlg
