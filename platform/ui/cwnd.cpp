// CWnd: attaching objects to windows, creating them, and the member
// wrappers of the window functions.
#include <platform/ui/app.h>
#include <platform/ui/cwnd.h>

#include "platform/handles/wrapper_map.h"
#include <platform/draw/sysinfo.h>
#include <platform/resources/module.h>

#include <algorithm>
#include "platform/ui/window_record.h"

using qs::handles::WrapperKind;
using qs::handles::WrapperMap;

// Ties CWnd objects to window handles through WrapperMap, which holds a permanent wrapper for an
// attached object and temporary ones that FromHandle makes on demand. CreateEx leaves its object
// in g_creating, and a hook attaches it once the window's record exists, then puts AfxWndProc in
// place of the class's procedure and keeps the old one in m_pfnSuper. SubclassWindow does the same
// for a window that already exists. The other members mostly forward to the window API with m_hWnd
// and wrap the handles they get back, so a returned pointer may be a temporary wrapper.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
// These four markers are recognised by address in InsertAfterHandle and the destructor, so a copy
// would not work in their place.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

// Given to the map with each wrapper. Clearing the handle matters because ~CWnd destroys whatever
// window m_hWnd still names.
void LetGoOfWindow(CObject* wrapper) { static_cast<CWnd*>(wrapper)->m_hWnd = nullptr; }

// The object Create is making a window for: attached when the window's
// record exists, before its first message.
CWnd* g_creating = nullptr;

void AttachCreating(HWND window) {
  CWnd* w = g_creating;
  if (w == nullptr) return;
  // Cleared before any other call, so a window created from PreSubclassWindow or a later creation
  // message is not attached to this object as well.
  g_creating = nullptr;
  w->Attach(window);
  // The object is attached here but AfxWndProc is not yet installed, so messages sent from an
  // override still go to the old procedure.
  w->PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  // A class that already uses AfxWndProc leaves m_pfnSuper alone, so that it never names
  // AfxWndProc itself.
  if (old != AfxWndProc) {
    w->m_pfnSuper = old;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
}

// A static object whose constructor registers the hook during static initialization, so windows
// created before that are not attached by it.
const struct InstallHook {
  InstallHook() { qs::ui::SetCreateHook(AttachCreating); }
} g_installHook;

// A null pointer gives a null handle, the same value as HWND_TOP, so a caller who wants the order
// left alone must pass SWP_NOZORDER.
HWND InsertAfterHandle(const CWnd* insertAfter) {
  if (insertAfter == &CWnd::wndTop) return HWND_TOP;
  if (insertAfter == &CWnd::wndBottom) return HWND_BOTTOM;
  if (insertAfter == &CWnd::wndTopMost) return HWND_TOPMOST;
  if (insertAfter == &CWnd::wndNoTopMost) return HWND_NOTOPMOST;
  return insertAfter != nullptr ? insertAfter->m_hWnd : nullptr;
}

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd != nullptr && this != &wndTop && this != &wndBottom && this != &wndTopMost && this != &wndNoTopMost) {
    // A window still attached goes with its object; its last messages no
    // longer reach this (half-destroyed) object.
    HWND h = m_hWnd;
    // The handle is kept in h because Detach clears m_hWnd before the window is destroyed.
    if (m_pfnSuper != nullptr) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    ::DestroyWindow(h);
  }
}

// Prefers the attached object, then an existing temporary wrapper, and only then makes a new one.
// The map owns temporary wrappers: don't delete them or keep the pointer for later. They are plain
// CWnd objects, so casting one to a derived class is invalid.
CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr || !::IsWindow(window)) return nullptr;
  WrapperMap& w = WrapperMap::Get();
  if (CObject* p = w.Permanent(window, WrapperKind::Window)) return static_cast<CWnd*>(p);
  if (CObject* t = w.Temporary(window, WrapperKind::Window)) return static_cast<CWnd*>(t);
  auto wrapper = std::make_unique<CWnd>();
  // Set directly and not through Attach, which would register the wrapper as permanent.
  wrapper->m_hWnd = window;
  return static_cast<CWnd*>(w.AddTemporary(window, WrapperKind::Window, std::move(wrapper), LetGoOfWindow));
}

// Makes no wrapper: null means that no object is attached to the window.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  if (window == nullptr) return nullptr;
  return static_cast<CWnd*>(WrapperMap::Get().Permanent(window, WrapperKind::Window));
}

BOOL CWnd::Attach(HWND window) {
  // Keeps the pairing one to one: an object holds at most one window, and a window has at most one
  // permanent object. Attaching does not touch the window procedure.
  if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr) return FALSE;
  m_hWnd = window;
  WrapperMap::Get().SetPermanent(window, WrapperKind::Window, this, LetGoOfWindow);
  return TRUE;
}

// Breaks the link only; the window lives on with its current procedure. UnsubclassWindow also puts
// the old procedure back.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h != nullptr) WrapperMap::Get().RemovePermanent(h, this);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND window) {
  // Attaching comes first, so the map already leads from the window to this object when AfxWndProc
  // takes over.
  if (!::IsWindow(window) || !Attach(window)) return FALSE;
  PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (old != AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return item != nullptr && SubclassWindow(item);
}

HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr) return nullptr;
  if (m_pfnSuper != nullptr) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PreSubclassWindow() {}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
  // WS_CHILD is always added, which also makes CreateEx pass id on as the child's id. The last
  // parameter is ignored.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  if (m_hWnd != nullptr) return FALSE;
  // CREATESTRUCT lists its fields in the reverse order of CreateWindowExW's arguments: height
  // before width, and y before x.
  CREATESTRUCT cs{param, AfxGetInstanceHandle(), idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                  windowName, className, exStyle};
  // The window is made from cs, so an override's changes to it take effect. On refusal
  // PostNcDestroy runs although no window existed; an override may delete the object there, so
  // nothing after it may touch a member.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  // Saved and put back so that creations can nest, and so that one failing before the hook runs
  // does not leave this object waiting for the next window.
  CWnd* outer = g_creating;
  g_creating = this;
  HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  g_creating = outer;
  if (h == nullptr) {
    // The window was refused (or destroyed during its creation).
    if (m_hWnd != nullptr) Detach();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // A child's id travels in the menu argument, so id 1001 becomes the handle value 1001. For other
  // windows the id is dropped.
  HMENU menu = (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr, menu, param);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

// --- Tree, text, styles ---
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// Falls back to the parent when there is no owner, as for child windows.
CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  return FromHandle(owner != nullptr ? owner : ::GetParent(m_hWnd));
}
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
// Gives the raw handle and makes no wrapper.
HWND CWnd::GetDlgItem(int id, HWND* window) const {
  HWND h = ::GetDlgItem(m_hWnd, id);
  if (window != nullptr) *window = h;
  return h;
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongPtrW(m_hWnd, GWLP_ID, id)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd != nullptr && ::IsChild(m_hWnd, wnd->m_hWnd); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control != nullptr ? control->m_hWnd : nullptr, previous));
}
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

namespace {

// GWL_STYLE or GWL_EXSTYLE; with swpFlags, SetWindowPos applies the change
// (SWP_FRAMECHANGED redraws the frame).
BOOL ModifyLong(HWND window, int index, DWORD remove, DWORD add, UINT swpFlags) {
  const auto old = static_cast<DWORD>(GetWindowLongPtrW(window, index));
  // Removal comes before addition, so a bit in both masks ends up set: old 6, remove 2, add 3
  // gives 7. If nothing changes, the result is FALSE and the frame is not refreshed either.
  const DWORD next = (old & ~remove) | add;
  if (next == old) return FALSE;
  SetWindowLongPtrW(window, index, static_cast<LONG>(next));
  if (swpFlags != 0) {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  }
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) { return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags); }
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(LPWSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
void CWnd::GetWindowText(CString& text) const {
  const int n = ::GetWindowTextLengthW(m_hWnd);
  LPWSTR p = text.GetBuffer(n + 1);
  ::GetWindowTextW(m_hWnd, p, n + 1);
  // With -1 the length is taken from the terminating zero, since fewer than n characters may have
  // been copied.
  text.ReleaseBuffer(-1);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetDlgItemTextW(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptied first, so a missing item yields an empty string and length 0.
  text.Empty();
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (item != nullptr) FromHandle(item)->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  CString s;
  // The same 32 bits are shown either way: 0xFFFFFFFF is -1 when signed and 4294967295 when not.
  if (isSigned) {
    s.Format(u"%d", static_cast<int>(value));
  } else {
    s.Format(u"%u", value);
  }
  ::SetDlgItemTextW(m_hWnd, id, s.GetString());
}

// Reads the whole trimmed text as a decimal number. A minus is accepted only when isSigned, and
// any other character, even a plus sign, makes it fail. Failure returns 0, so only translated
// tells it from a real 0.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString s;
  GetDlgItemText(id, s);
  s.TrimLeft();
  s.TrimRight();
  if (translated != nullptr) *translated = FALSE;
  const int n = s.GetLength();
  int i = 0;
  bool negative = false;
  if (isSigned && i < n && s.GetAt(i) == u'-') {
    negative = true;
    ++i;
  }
  // Catches empty text and a lone minus sign.
  if (i >= n) return 0;
  long long v = 0;
  for (; i < n; ++i) {
    const WCHAR c = s.GetAt(i);
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
    // Checked after each digit, so v never exceeds 0xFFFFFFFF before the next multiplication and
    // cannot overflow, however long the text is.
    if (v > 0xFFFFFFFFLL) return 0;
  }
  if (negative) v = -v;
  // -2147483648 passes, while 2147483648 fails here although it fits the unsigned range.
  if (isSigned && (v > 0x7FFFFFFF || v < -0x80000000LL)) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(v);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // Only the handle is passed, so the font must outlive its use by the window. A null font asks
  // for the default one.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

// --- Geometry and state ---
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
// A RECT is laid out as two POINTs, so both corners are mapped in one call; the null window stands
// for the screen.
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, to != nullptr ? to->m_hWnd : nullptr, points, count);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, to != nullptr ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect != nullptr) ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, InsertAfterHandle(insertAfter), x, y, width, height, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT me;
  ::GetWindowRect(m_hWnd, &me);
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  // A child is centred on its parent even when an alternate owner is given.
  if ((GetStyle() & WS_CHILD) != 0) owner = ::GetParent(m_hWnd);
  // A hidden owner is passed over, leaving the whole screen as the area.
  if (owner != nullptr && ::IsWindowVisible(owner)) ::GetWindowRect(owner, &around);
  const int width = me.right - me.left, height = me.bottom - me.top;
  // With an owner from 100 to 500 and a window 200 wide, x is (100 + 500 - 200) / 2 = 200.
  int x = (around.left + around.right - width) / 2;
  int y = (around.top + around.bottom - height) / 2;
  if ((GetStyle() & WS_CHILD) != 0) {
    // The position so far is in screen coordinates, but a child is placed in its parent's client
    // coordinates.
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  } else {
    // On the work area as a whole.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The left and top limits are applied last, so a window too large for the work area keeps its
    // top left corner in view: 1200 wide on 0 to 1024 gives min(x, -176), then 0.
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

// --- Painting ---
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) { return ::RedrawWindow(m_hWnd, rect, nullptr, flags); }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) { return CDC::FromHandle(::BeginPaint(m_hWnd, paint)); }
void CWnd::EndPaint(LPPAINTSTRUCT paint) { ::EndPaint(m_hWnd, paint); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Each GetDC or GetWindowDC needs this call on the same window; BeginPaint is paired with EndPaint
// instead.
int CWnd::ReleaseDC(CDC* dc) { return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

// --- Input ---
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
// As with SetFocus and SetActiveWindow, the result is the window that held the role before, not
// this one.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

// --- Messages ---
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
// Returns before the message is handled, so anything lParam points to must outlive this call.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}
