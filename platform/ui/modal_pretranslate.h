// How the running modal loops pre-translate messages, so that a pump acting
// for them (the automation's, while a script answers a dialog) does what the
// innermost loop would: a system dialog's loop (QS_MLF_SYSTEMDIALOG) offers
// a message of the dialog or its controls to the dialog's own
// PreTranslateMessage only and never to its owners; any other loop does
// what the thread does (the window and its parents and owners).
#pragma once

#include <platform/ui/cwnd.h>

namespace qs::ui {

// Kept by RunModalLoop while it runs.
class ModalLoopEntry {
 public:
  ModalLoopEntry(CWnd* window, DWORD flags);
  ~ModalLoopEntry();
  ModalLoopEntry(const ModalLoopEntry&) = delete;
  ModalLoopEntry& operator=(const ModalLoopEntry&) = delete;
};

// TRUE when the message was taken (not to be dispatched).
BOOL PreTranslateForModalLoops(MSG* msg);

}  // namespace qs::ui
