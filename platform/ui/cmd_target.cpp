// CCmdTarget: the root of message maps, and command routing through them.
#include <platform/ui/message_map.h>

// Finds the handler for a command or notification in the object's message maps, from its own class
// down to the root, and calls it on that object. FALSE tells the caller that nothing here handled
// it.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      // Both ends of the id range count, and the first match wins, so a derived class's entry
      // hides one in its base.
      if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The high word may carry the message: 0x004E0005 is WM_NOTIFY with code 5, a plain 5 is
  // WM_COMMAND with code 5.
  UINT message = HIWORD(static_cast<DWORD>(nCode));
  const UINT code = LOWORD(static_cast<DWORD>(nCode));
  if (message == 0) message = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), message, code, nID);
  if (e == nullptr) return FALSE;
  // Given pHandlerInfo, this only reports the handler and does not call it.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = e->pfn;
    return TRUE;
  }
  switch (e->nSig) {
    // A void handler counts as having handled the command; a BOOL one can return FALSE to pass it
    // on.
    case AfxSigCmd_v: (this->*e->pfn)(); return TRUE;
    case AfxSigCmd_b: return (this->*QsFromPmsg<BOOL (CCmdTarget::*)()>(e->pfn))();
    case AfxSigNotify_v:
    case AfxSigNotify_b: {
      auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
      if (notify == nullptr) return FALSE;
      if (e->nSig == AfxSigNotify_b) {
        return (this->*QsFromPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(notify->pNMHDR,
                                                                                         notify->pResult);
      }
      (this->*QsFromPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(e->pfn))(notify->pNMHDR, notify->pResult);
      return TRUE;
    }
    default: return FALSE;
  }
}
