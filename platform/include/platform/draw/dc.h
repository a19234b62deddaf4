// The class library's drawing wrappers: CDC over a device context and
// CGdiObject (CPen, CBrush, CFont, CBitmap, CPalette) over drawing objects.
//
// A wrapper made by construction and Create*/Attach owns its handle and
// deletes it when destroyed. FromHandle gives a temporary wrapper that owns
// nothing: the same pointer for the same handle, valid until the handle is
// deleted or the temporary wrappers are freed (QsFreeTemporaryWrappers, run
// by the message loop when idle); callers never delete it. A handle that an
// owning wrapper holds (Attach) is found by FromHandle as that wrapper.
#pragma once

#include <platform/core/cstring.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/geometry.h>
#include <platform/core/object.h>
#include <platform/handles/wrappers.h>

class CDC;

class QS_API CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() override;  // deletes the object it holds
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  static CGdiObject* FromHandle(HGDIOBJ object);
  // REQUIRES: the wrapper holds nothing. FALSE for a null handle.
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  // Deletes the held object; FALSE when there is none or it is still selected.
  BOOL DeleteObject();
  int GetObject(int size, LPVOID buffer) const;
  UINT GetObjectType() const;
  // Holds a stock object (which DeleteObject then leaves alone).
  BOOL CreateStockObject(int index);
};

class QS_API CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color);  // a failed create holds nothing
  BOOL CreatePen(int style, int width, COLORREF color);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  static CPen* FromHandle(HPEN pen);
  int GetLogPen(LOGPEN* logPen) const;
};

class QS_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color);  // a failed create holds nothing
  BOOL CreateSolidBrush(COLORREF color);
  // Holds the system colour's stock brush.
  BOOL CreateSysColorBrush(int index);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH brush);
  int GetLogBrush(LOGBRUSH* logBrush) const;
};

class QS_API CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* logFont);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR faceName);
  // pointSize in tenths of a point, converted with the context's (or the screen's) LOGPIXELSY.
  BOOL CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc = nullptr);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  static CFont* FromHandle(HFONT font);
  int GetLogFont(LOGFONTW* logFont) const;
};

class QS_API CBitmap : public CGdiObject {
 public:
  BOOL LoadBitmap(UINT resourceId);  // from the module that holds it (AfxFindResourceHandle)
  BOOL LoadBitmap(LPCWSTR resourceName);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP bitmap);
  int GetBitmap(BITMAP* bitmap) const;
};

class QS_API CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* logPalette);
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  static CPalette* FromHandle(HPALETTE palette);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
};

class QS_API CDC : public CObject {
 public:
  CDC() = default;
  ~CDC() override;  // deletes a context it holds
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }

  static CDC* FromHandle(HDC dc);
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL DeleteDC();
  BOOL CreateCompatibleDC(CDC* dc);

  int SaveDC();
  BOOL RestoreDC(int level);

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  CGdiObject* SelectStockObject(int index);
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
  UINT RealizePalette();
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* GetCurrentPalette() const;

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
  CPoint GetCurrentPosition() const;

  CPoint SetViewportOrg(int x, int y);
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* rect);
  int GetClipBox(LPRECT rect) const;

  void FillRect(const RECT* rect, CBrush* brush);
  // Fills with the colour; the context's background colour is left alone.
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FrameRect(const RECT* rect, CBrush* brush);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(const RECT* rect);
  // One-pixel edges just inside the rectangle: top and left in topLeft,
  // right and bottom in bottomRight. An empty rectangle draws nothing.
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void DrawFocusRect(const RECT* rect);
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);

  int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  BOOL TextOut(int x, int y, LPCWSTR text, int length);
  BOOL TextOut(int x, int y, const CString& text);
  CSize GetTextExtent(LPCWSTR text, int length) const;
  CSize GetTextExtent(const CString& text) const;
  BOOL GetTextMetrics(LPTEXTMETRICW metrics) const;

  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
  COLORREF SetPixel(int x, int y, COLORREF color);
  int GetDeviceCaps(int index) const;
};
