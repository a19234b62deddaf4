#include "editor/help_document.h"

#include "extension/module_instance.h"

void OpenHelpDocument() {
  // This module's file, not the host's.
  WCHAR modulePath[MAX_PATH] = {0};
  const DWORD length = GetModuleFileNameW(LumireelModuleInstance(), modulePath, MAX_PATH);
  // A path cut short names no document beside the module.
  if (length == 0 || length >= MAX_PATH) return;
  const CString document = HelpDocumentPath(modulePath);
  if (document.IsEmpty()) return;
  // A missing document or no program to show it: nothing to tell the user.
  ShellExecuteW(nullptr, u"open", document, nullptr, nullptr, SW_SHOWNORMAL);
}

void OpenHelpDocumentOnHelp(const NMHDR* header) {
  if (header != nullptr && header->code == PSN_HELP) OpenHelpDocument();
}
