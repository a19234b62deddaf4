// What a modal dialog or property sheet does around its modal loop: the
// owner it takes, disabled while the loop runs, and the way back.
#pragma once

#include <platform/ui/cwnd.h>

#include <optional>

namespace qs::dialogs {

// The owner of a modal window: the parent's top-level window, else the
// active window, else the main window; a modal window already up on that
// owner owns the new one instead. self: the modal window, never its own owner.
HWND ModalOwner(CWnd* parent, HWND self);

// Disables the owner on construction (QsModalOwner). On destruction, however
// the modal function is left: hides the window, enables and activates the
// owner, and destroys the window.
class ModalScope {
 public:
  ModalScope(CWnd& window, HWND owner);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  CWnd& m_window;
  std::optional<QsModalOwner> m_owner;
};

}  // namespace qs::dialogs
