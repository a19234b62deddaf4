// The owner of a modal window and what is done to it around the modal loop.
#include "platform/dialogs/modal_scope.h"

#include <platform/ui/app.h>

namespace qs::dialogs {

HWND ModalOwner(CWnd* parent, HWND self) {
  HWND owner = nullptr;
  if (parent != nullptr && parent->m_hWnd != nullptr) {
    owner = GetAncestor(parent->m_hWnd, GA_ROOT);
  } else if (HWND active = GetActiveWindow(); active != nullptr && active != self) {
    owner = active;
  } else if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr) {
    owner = GetAncestor(main->m_hWnd, GA_ROOT);
  }
  while (owner != nullptr) {
    HWND popup = GetWindow(owner, GW_ENABLEDPOPUP);
    if (popup == nullptr || popup == self || !IsWindowEnabled(popup)) break;
    owner = popup;
  }
  return owner;
}

ModalScope::ModalScope(CWnd& window, HWND owner) : m_window(window), m_owner(std::in_place, owner) {}

ModalScope::~ModalScope() {
  HWND self = m_window.m_hWnd;
  if (self != nullptr) {
    SetWindowPos(self, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_owner.reset();  // enabled and active again
  if (self != nullptr && IsWindow(self)) m_window.DestroyWindow();
}

}  // namespace qs::dialogs
