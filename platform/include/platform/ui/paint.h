// Painting. Every top-level window owns a raster the size of its window
// rectangle; its children paint into the same raster, each clipped to its
// own rectangle and its ancestors' client areas. With one clip box and no
// regions there is no clipping of one window by another: a parent's paint
// covers its children, so parents are painted before children (and siblings
// from the last created, the bottom, to the first, the top), and
// invalidating a window invalidates what it covers of its descendants too.
//
// A window has an update rectangle (one box: the union of what was
// invalidated). The message loop sends WM_PAINT when nothing else is
// waiting; BeginPaint gives a paint context clipped to the update rectangle,
// sends WM_ERASEBKGND first when the invalidation asked for erasing (the
// default procedure fills with the class background), and validates. After
// painting, the damaged part of the raster is presented through the backend.
// GetDC gives a context on the client area, GetWindowDC on the whole window
// (frame included); ReleaseDC gives either back.
#pragma once

#include <platform/ui/messages.h>

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// RedrawWindow.
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// rect null: the whole client area.
QS_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
QS_API BOOL ValidateRect(HWND window, const RECT* rect);
QS_API BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Paints the window (and then its children) now if it has anything to paint;
// an ancestor that still has to paint goes first (it would paint over it).
QS_API BOOL UpdateWindow(HWND window);
// RDW_INVALIDATE (with RDW_ERASE) invalidates, RDW_VALIDATE validates,
// RDW_UPDATENOW paints at once. A region is not supported (must be null).
QS_API BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);

QS_API HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
QS_API BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A null window: a context on the whole screen's raster of the windows.
QS_API HDC GetDC(HWND window);
QS_API HDC GetWindowDC(HWND window);
QS_API int ReleaseDC(HWND window, HDC dc);
QS_API HWND WindowFromDC(HDC dc);

// --- Extensions of this platform ---
// The window's pixels as last painted (its part of its top-level window's
// raster), or the whole screen with every visible top-level window on the
// desktop colour (window null), as a PNG file.
QS_API BOOL QsSaveWindowPng(HWND window, const char* nativePath);
// The same as a new 32-bit bitmap the caller deletes; null on failure.
QS_API HBITMAP QsCopyWindowBitmap(HWND window);
