// CGdiObject and its kinds: thin owners of drawing-object handles.
#include "platform/handles/wrapper_map.h"

#include <platform/core/crt.h>
#include <platform/draw/dc.h>

#include <platform/resources/module.h>
#include <platform/draw/sysinfo.h>

#include <cstdlib>

using qs::handles::WrapperKind;
using qs::handles::WrapperMap;

namespace {
// Given to the map with every registration made here. It clears the handle without deleting the
// object, so the wrapper's destructor then finds nothing to delete.
void LetGoOfObject(CObject* wrapper) { static_cast<CGdiObject*>(wrapper)->m_hObject = nullptr; }
}  // namespace

// A wrapper owns its handle until Detach or LetGoOfObject takes it away; after either, this does
// nothing.
CGdiObject::~CGdiObject() { DeleteObject(); }

// Looks for a wrapper attached by the program, then for a temporary one, and makes a temporary one
// only when both are missing. Repeated calls can thus yield the same wrapper for a handle. Callers
// must not delete a temporary one: the map holds it.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  WrapperMap& w = WrapperMap::Get();
  if (CObject* p = w.Permanent(object, WrapperKind::GdiObject)) return static_cast<CGdiObject*>(p);
  if (CObject* t = w.Temporary(object, WrapperKind::GdiObject)) return static_cast<CGdiObject*>(t);
  // The temporary wrapper has the class of the object, so that casting it
  // to CPen, CFont and the others is sound.
  std::unique_ptr<CGdiObject> wrapper;
  switch (::GetObjectType(object)) {
    case OBJ_PEN: wrapper = std::make_unique<CPen>(); break;
    case OBJ_BRUSH: wrapper = std::make_unique<CBrush>(); break;
    case OBJ_FONT: wrapper = std::make_unique<CFont>(); break;
    case OBJ_BITMAP: wrapper = std::make_unique<CBitmap>(); break;
    case OBJ_PAL: wrapper = std::make_unique<CPalette>(); break;
    // Handles of other types, and handles that name no object, still get a plain wrapper, so a
    // non-null result does not prove that the handle is alive.
    default: wrapper = std::make_unique<CGdiObject>(); break;
  }
  // Must come before the call below, which moves the pointer into the map and leaves wrapper
  // empty.
  wrapper->m_hObject = object;
  return static_cast<CGdiObject*>(w.AddTemporary(object, WrapperKind::GdiObject, std::move(wrapper), LetGoOfObject));
}

// Null is refused before anything changes. The creating methods below rely on this: they pass the
// system's result straight in, and a failed creation comes back as FALSE.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (object == nullptr) return FALSE;
  m_hObject = object;
  WrapperMap::Get().SetPermanent(object, WrapperKind::GdiObject, this, LetGoOfObject);
  return TRUE;
}

// Hands ownership to the caller: the map forgets the pairing and the destructor will no longer
// delete the object. Null means there was nothing to give up.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  if (object != nullptr) WrapperMap::Get().RemovePermanent(object, this);
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Nothing of this wrapper is touched after the handle goes: a temporary
  // wrapper is itself destroyed with its handle.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
// The destructor will call DeleteObject on the stock handle too; stock objects outlive that.
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

// The BOOL is dropped here; call CreatePen directly where a failure has to be noticed.
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
// The cast rests on CGdiObject::FromHandle having chosen the wrapper's class from the object's
// type. The other kinds' FromHandle methods depend on it in the same way.
CPen* CPen::FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
int CPen::GetLogPen(LOGPEN* logPen) const { return ::GetObjectW(m_hObject, sizeof(LOGPEN), logPen); }

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return ::GetObjectW(m_hObject, sizeof(LOGBRUSH), logBrush); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) { return Attach(::CreateFontIndirectW(logFont)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR faceName) {
  return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

// pointSize is in tenths of a point. With no context the resolution comes from a null handle,
// which stands for the screen.
BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters and terminates the name, so a longer one is cut.
  lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
  // Tenths of a point to pixels, truncated as the class library does.
  const int dpi = ::GetDeviceCaps(dc != nullptr ? dc->m_hDC : nullptr, LOGPIXELSY);
  // 720 is 72 points per inch times ten. A size of 80 at 96 DPI gives 7680 / 720 = 10, stored as
  // -10; a negative height asks for character height, not cell height.
  lf.lfHeight = -std::abs(dpi * pointSize / 720);
  return CreateFontIndirect(&lf);
}

CFont* CFont::FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
int CFont::GetLogFont(LOGFONTW* logFont) const { return ::GetObjectW(m_hObject, sizeof(LOGFONTW), logFont); }

// The id travels as a pointer-sized name, so both overloads share one lookup.
BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCEW(resourceId)); }

BOOL CBitmap::LoadBitmap(LPCWSTR resourceName) {
  // The module that has the resource is found first, as the system call searches only the module
  // it is given.
  return Attach(::LoadBitmapW(AfxFindResourceHandle(resourceName, RT_BITMAP), resourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc != nullptr ? dc->m_hDC : nullptr, width, height));
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
int CBitmap::GetBitmap(BITMAP* bitmap) const { return ::GetObjectW(m_hObject, sizeof(BITMAP), bitmap); }

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) { return Attach(::CreatePalette(logPalette)); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return static_cast<CPalette*>(CGdiObject::FromHandle(palette)); }

int CPalette::GetEntryCount() const {
  WORD count = 0;
  // For a palette GetObjectW writes just a WORD with the number of entries; a zero result means
  // nothing was written, and the count is reported as 0.
  return ::GetObjectW(m_hObject, sizeof(count), &count) != 0 ? count : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
  return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}
