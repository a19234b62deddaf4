// CHeaderCtrl: the class library's face of "SysHeader32".
#include <platform/controls/headerctrl.h>

// The wrapper keeps no item data of its own: each call below is one message to the window, so a
// window must be created or attached first.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_HEADERW, nullptr, style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }

int CHeaderCtrl::InsertItem(int pos, HDITEM* item) {
  return static_cast<int>(SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int pos) { return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(pos))); }

BOOL CHeaderCtrl::GetItem(int pos, HDITEM* item) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}

// FALSE also when the parent refuses the change in its answer to HDN_ITEMCHANGING.
BOOL CHeaderCtrl::SetItem(int pos, HDITEM* item) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEMW, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// The caller fills in the point in client coordinates; the flags come back in the same structure.
int CHeaderCtrl::HitTest(LPHDHITTESTINFO info) {
  return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

// Works on the two structures the caller points to: the window position receives the header's
// place, and the rectangle's top moves down to leave the rest.
BOOL CHeaderCtrl::Layout(HDLAYOUT* layout) {
  return static_cast<BOOL>(SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)));
}
