/*
 * Keeps a stack of the running modal loops, whose top entry decides who may pre-translate a
 * message after an open menu has had its chance.
 */
#include "platform/ui/modal_pretranslate.h"

#include "platform/ui/menu_internal.h"

#include <platform/ui/app.h>

#include <vector>

namespace qs::ui {
namespace {

struct Loop {
  CWnd* window;
  DWORD flags;
};

std::vector<Loop>& Loops() {
  static auto* loops = new std::vector<Loop>;
  return *loops;
}

}  // namespace

ModalLoopEntry::ModalLoopEntry(CWnd* window, DWORD flags) { Loops().push_back(Loop{window, flags}); }
// Removes the last entry, whoever made it, so entries must end in the reverse order of their
// making.
ModalLoopEntry::~ModalLoopEntry() { Loops().pop_back(); }

BOOL PreTranslateForModalLoops(MSG* msg) {
  if (MenuLoopTakes(msg)) return TRUE;
  if (!Loops().empty() && (Loops().back().flags & QS_MLF_SYSTEMDIALOG) != 0) {
    CWnd* modal = Loops().back().window;
    const bool own = msg->hwnd == modal->m_hWnd || ::IsChild(modal->m_hWnd, msg->hwnd);
    return own && modal->PreTranslateMessage(msg);
  }
  return AfxGetThread()->PreTranslateMessage(msg);
}

}  // namespace qs::ui
