// What a modal dialog or property sheet does around its modal loop: the
// owner it takes, disabled while the loop runs, and the way back.
#pragma once

#include <platform/ui/cwnd.h>

namespace qs::dialogs {

// The owner of a modal window: the parent's top-level window, else the
// active window, else the main window; a modal window already up on that
// owner owns the new one instead. self: the modal window, never its own owner.
HWND ModalOwner(CWnd* parent, HWND self);

// Disables the owner on construction. On destruction, however the modal
// function is left: enables the owner, hides the window (so the activation
// passes back to the owner) and destroys it.
class ModalScope {
 public:
  ModalScope(CWnd& window, HWND owner);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  CWnd& m_window;
  HWND m_owner;
  bool m_enabledOwner = false;
};

}  // namespace qs::dialogs
