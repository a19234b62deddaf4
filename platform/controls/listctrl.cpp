// CListCtrl: the class library's face of "SysListView32".
#include <platform/controls/listctrl.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Turns a pointer to a structure into a message parameter. Taking const void* lets one helper
// serve structures that are read and structures that are filled.
LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }
// Keeps the sign: -1 is widened to all ones, and the list's procedure casts it back to int as -1.
WPARAM Index(int i) { return static_cast<WPARAM>(static_cast<std::intptr_t>(i)); }

}  // namespace

CListCtrl::~CListCtrl() {
  // The header window is the list's; the list goes (or not) with its own object.
  m_header.Detach();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

// For width and subItem, -1 means "not given": the mask bit stays off and the list chooses. It
// then takes width 0 and, as sub-item, the position at which the column really lands.
int CListCtrl::InsertColumn(int col, LPCWSTR heading, int format, int width, int subItem) {
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  // The structure's text pointer is not const because the same structure also serves for reading;
  // inserting only passes the text in.
  column.pszText = const_cast<LPWSTR>(heading);
  column.fmt = format;
  if (width != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = width;
  }
  if (subItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = subItem;
  }
  return InsertColumn(col, &column);
}

int CListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, Index(col), Ptr(column)));
}

BOOL CListCtrl::DeleteColumn(int col) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, Index(col))); }

BOOL CListCtrl::GetColumn(int col, LVCOLUMN* column) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, Index(col), Ptr(column)));
}

BOOL CListCtrl::SetColumn(int col, const LVCOLUMN* column) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, Index(col), Ptr(column)));
}

int CListCtrl::GetColumnWidth(int col) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, Index(col))); }

// The width travels in the low 16 bits. LVSCW_AUTOSIZE, -1, goes as 0xFFFF and the list reads it
// back as a signed short, so it is -1 again.
BOOL CListCtrl::SetColumnWidth(int col, int width) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, Index(col), MAKELPARAM(static_cast<WORD>(width), 0)));
}

// Wraps the list's own header window in the member object, on first use or when the handle has
// changed. The pointer belongs to this list object and must not outlive it. Null when the list has
// no header or attaching fails.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (header == nullptr) return nullptr;
  if (m_header.m_hWnd != header) {
    // The old handle must be let go before another can be attached.
    m_header.Detach();
    if (!m_header.Attach(header)) return nullptr;
  }
  return &m_header;
}

// Only the text bit is in the mask, so the zeros for state, image and data are placeholders and
// not values to set.
int CListCtrl::InsertItem(int item, LPCWSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, Ptr(item))); }

// The mask decides which of the arguments count; the others are copied into the structure all the
// same.
int CListCtrl::InsertItem(UINT mask, int item, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM param) {
  LVITEM it{};
  it.mask = mask;
  it.iItem = item;
  it.pszText = const_cast<LPWSTR>(text);
  it.state = state;
  it.stateMask = stateMask;
  it.iImage = image;
  it.lParam = param;
  return InsertItem(&it);
}

BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, Index(item))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, Ptr(item))); }
BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, Ptr(item))); }

// Here the item goes in the message's first parameter and the structure carries just the sub-item
// and the text, so no mask or item index is filled in.
BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text) {
  LVITEM it{};
  it.iSubItem = subItem;
  it.pszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, Index(item), Ptr(&it)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
  // Asks with a larger buffer until the text fits with room to spare.
  CString text;
  // A result that fills the buffer may have been cut, so it is not trusted. A text of 255
  // characters gives n = 255 with size 256, which is not below 255; the next round with 512
  // returns it.
  for (int size = 256;; size *= 2) {
    const int n = GetItemText(item, subItem, text.GetBuffer(size), size);
    // Sets the string's length to the count received; it has to come before the string is returned
    // or its buffer is taken again.
    text.ReleaseBuffer(n);
    if (n < size - 1) return text;
  }
}

// The length counts characters, the terminator included; the result is the number of characters
// copied.
int CListCtrl::GetItemText(int item, int subItem, LPWSTR buffer, int length) const {
  LVITEM it{};
  it.iSubItem = subItem;
  it.pszText = buffer;
  it.cchTextMax = length;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, Index(item), Ptr(&it)));
}

// 0 is also the answer when the item cannot be read, so a stored 0 and a failure look alike.
DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM it{};
  it.mask = LVIF_PARAM;
  it.iItem = item;
  return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEM it{};
  it.mask = LVIF_PARAM;
  it.iItem = item;
  it.lParam = static_cast<LPARAM>(data);
  return SetItem(&it);
}

// The mask names the bits to change and state gives their new values: state 0 with mask
// LVIS_SELECTED deselects the item and leaves its focus bit alone.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM it{};
  it.state = state;
  it.stateMask = mask;
  return SetItemState(item, &it);
}

BOOL CListCtrl::SetItemState(int item, LVITEM* state) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, Index(item), Ptr(state)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, Index(item), static_cast<LPARAM>(mask)));
}

// The search starts after the given item; -1 starts at the beginning, which makes it the usual
// first call of a loop over selected items.
int CListCtrl::GetNextItem(int item, int flags) const {
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, Index(item), static_cast<LPARAM>(flags)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
// Returns the mark there was before; an index outside the list clears the mark to -1.
int CListCtrl::SetSelectionMark(int item) {
  return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(item)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

// The first parameter, the mask, is 0, which makes the list replace the whole set of extended
// styles. Bits left out of exStyle are turned off; the old set is returned.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  // The check has to be here because the next line writes through the pointer before the message
  // is sent.
  if (rect == nullptr) return FALSE;
  // The rectangle carries the question in: the list reads from left which part is wanted, then
  // overwrites the rectangle with the answer.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, Index(item), Ptr(rect)));
}

// As with GetItemRect, the rectangle is input first: top holds the sub-item and left the part
// wanted. What the caller had in it is lost.
BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
  rect.top = subItem;
  rect.left = code;
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, Index(item), Ptr(static_cast<RECT*>(&rect))));
}

// The point is in client coordinates. Pass null for flags when only the item matters.
int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  const int item = HitTest(&info);
  if (flags != nullptr) *flags = info.flags;
  return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, Ptr(info))); }
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) {
  return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, Ptr(info)));
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, Index(item), partialOK));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

// Both distances are in pixels, but the list moves vertically by whole rows, so a cy smaller than
// a row does not scroll.
BOOL CListCtrl::Scroll(CSize size) {
  return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), static_cast<LPARAM>(size.cy)));
}
