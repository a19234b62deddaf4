// CDC: the class library's device context, a thin layer over the API.
#include "platform/draw/dc_state.h"
#include "platform/handles/wrapper_map.h"

#include <platform/draw/dc.h>

#include <platform/draw/sysinfo.h>

#include <algorithm>

using namespace qs::gdi;
using qs::handles::WrapperKind;
using qs::handles::WrapperMap;

namespace {
// Wraps a device context handle in an object and hands most calls on to the API function of the
// same name; FillSolidRect paints on the canvas itself. Attach enters a wrapper in the wrapper map
// as the permanent one for its handle, and Detach takes it out again. FromHandle searches that map
// and otherwise adds a temporary wrapper. A wrapper whose handle is still set deletes the context
// when destroyed, so the map also gets a callback that clears both handle fields and leaves the
// context alone.
void LetGoOfDc(CObject* wrapper) {
  auto* dc = static_cast<CDC*>(wrapper);
  dc->m_hDC = dc->m_hAttribDC = nullptr;
}
}  // namespace

// Owns the context as long as m_hDC is set. Detach runs first, so the map entry is gone before the
// handle dies.
CDC::~CDC() {
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

// Looks for a permanent wrapper, then a temporary one, and makes a new one last, so code that owns
// a CDC gets that same object back. The caller must not delete the result or keep it past the
// freeing of temporaries.
CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  WrapperMap& w = WrapperMap::Get();
  if (CObject* p = w.Permanent(dc, WrapperKind::DeviceContext)) return static_cast<CDC*>(p);
  if (CObject* t = w.Temporary(dc, WrapperKind::DeviceContext)) return static_cast<CDC*>(t);
  auto wrapper = std::make_unique<CDC>();
  // The fields are set directly because Attach would register this wrapper as the permanent one.
  wrapper->m_hDC = wrapper->m_hAttribDC = dc;
  return static_cast<CDC*>(w.AddTemporary(dc, WrapperKind::DeviceContext, std::move(wrapper), LetGoOfDc));
}

// Takes ownership: from here on the destructor deletes the context. A null handle changes nothing
// and gives FALSE.
BOOL CDC::Attach(HDC dc) {
  if (dc == nullptr) return FALSE;
  m_hDC = m_hAttribDC = dc;
  WrapperMap::Get().SetPermanent(dc, WrapperKind::DeviceContext, this, LetGoOfDc);
  return TRUE;
}

// Gives ownership back to the caller. The handle is copied first because it is both the key for
// the map and the return value; on an empty wrapper the result is null.
HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc != nullptr) WrapperMap::Get().RemovePermanent(dc, this);
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

// Leaves the wrapper empty whether or not the API call succeeds, so the destructor won't delete
// the same handle a second time.
BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

// A null argument asks for a context without a model. If creation fails, Attach sees the null
// handle and returns FALSE.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr)); }

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }

// The result wraps the pen that was selected before, found by its handle: the caller's own CPen if
// one is attached to it, else a temporary. Keep it to select the old pen back, since a selected
// object can't be deleted.
CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen != nullptr ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush != nullptr ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font != nullptr ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(
      static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap != nullptr ? bitmap->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object != nullptr ? object->m_hObject : nullptr));
}
// Works on raw handles and makes no wrapper; a null object returns null without reaching the API.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return object != nullptr ? ::SelectObject(m_hDC, object) : nullptr; }
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  return CPalette::FromHandle(
      ::SelectPalette(m_hDC, palette != nullptr ? static_cast<HPALETTE>(palette->m_hObject) : nullptr, forceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}
CPalette* CDC::GetCurrentPalette() const {
  return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }

// The old position is zeroed beforehand, so the returned point is defined even if the call writes
// nothing.
CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hDC, &p);
  return p;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{0, 0};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}
// A null rectangle yields ERROR, the failure value of the region functions, and leaves the clip as
// it was.
int CDC::IntersectClipRect(const RECT* rect) {
  return rect != nullptr ? ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}
int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }

void CDC::FillRect(const RECT* rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

// Fills without a brush, so no object is created and the selected brush stays in place. An unknown
// context or a null rectangle draws nothing.
void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  DcObject* d = FindDc(m_hDC);
  if (d == nullptr || rect == nullptr) return;
  // Like the opaque text-out fill it stands for: the rectangle is ordered
  // first, so a negative extent fills towards the origin.
  RECT r{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom), std::max(rect->left, rect->right),
         std::max(rect->top, rect->bottom)};
  // A context may yield no canvas; the fill is then skipped. The colour is resolved against this
  // context before it reaches the canvas.
  if (auto canvas = CanvasOf(*d)) canvas->Fill(r, ResolveColor(*d, color));
}

// Takes a size and not a corner. A negative size is allowed: x 10 with cx -4 gives edges 10 and 6,
// which the other overload orders to 6 and 10.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  const RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, color);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::Rectangle(const RECT* rect) {
  return rect != nullptr && ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

// Turns edges into a position and size; a rectangle with swapped edges gets a negative size and so
// draws nothing, unlike in FillSolidRect.
void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  if (rect == nullptr) return;
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // Each edge is computed inside the rectangle, so an empty rectangle draws
  // nothing rather than a stray line beside it.
  if (cx <= 0 || cy <= 0) return;
  // The top and left lines stop one pixel short, leaving the top right and bottom left corners to
  // bottomRight. For a 4 by 3 rectangle at 0,0 the top covers x 0 to 2, the left y 0 to 1, the
  // right column x 3 and the bottom row y 2.
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
  return ::DrawFrameControl(m_hDC, rect, type, state);
}

int CDC::DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) {
  return ::DrawTextW(m_hDC, text, length, rect, format);
}
// Passes the string's stored length, so the text isn't measured again by its terminator.
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
}
BOOL CDC::TextOut(int x, int y, LPCWSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
BOOL CDC::TextOut(int x, int y, const CString& text) {
  return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength());
}
CSize CDC::GetTextExtent(LPCWSTR text, int length) const {
  SIZE s{0, 0};
  ::GetTextExtentPoint32W(m_hDC, text, length, &s);
  return s;
}
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
BOOL CDC::GetTextMetrics(LPTEXTMETRICW metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }

// A null source is passed on as a null handle, which suits raster operations that read no source.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, src != nullptr ? src->m_hDC : nullptr, srcX, srcY, rop);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
