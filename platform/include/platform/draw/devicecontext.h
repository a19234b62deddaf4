// Device contexts: a drawing state (selected pen, brush, font, bitmap and
// palette; text and background colours; background mode; current position;
// viewport origin; clip box) over a 32-bit raster. A memory context draws on
// the bitmap selected into it (a 1x1 stock bitmap at first); contexts for
// window surfaces come with the window layer. All coordinates are logical:
// device = logical + viewport origin. Drawing is clipped to the surface and
// to the clip box.
//
// Colours may be plain RGB, palette-relative (0x02000000 | RGB) or a palette
// index (0x01000000 | index). On a device without palette support (the
// default) a palette-relative colour draws as its RGB; on a palette device it
// draws as the nearest entry of the selected palette.
#pragma once

#include <platform/draw/gdi.h>

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Raster operations (BitBlt, PatBlt).
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Clip results.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// DrawEdge.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// DrawFrameControl.
#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// A memory context compatible with dc (a null dc means the screen).
QS_API HDC CreateCompatibleDC(HDC dc);
// Deletes a context made by CreateCompatibleDC; what it had selected is
// released (the objects themselves stay).
QS_API BOOL DeleteDC(HDC dc);

// Returns the object it replaces, NULL on failure (an unknown handle, a
// bitmap selected elsewhere, a bitmap on a context that is not a memory one).
QS_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
QS_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
QS_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Entries mapped into the system palette: 0 on a device without palettes.
QS_API UINT RealizePalette(HDC dc);

// Saves the whole drawing state; returns the new depth (1 for the first), 0 on failure.
QS_API int SaveDC(HDC dc);
// level > 0: back to the state that SaveDC returned level for; level < 0:
// that many states back. Later saved states are dropped.
QS_API BOOL RestoreDC(HDC dc, int level);

QS_API COLORREF SetTextColor(HDC dc, COLORREF color);  // returns the old one, CLR_INVALID on failure
QS_API COLORREF GetTextColor(HDC dc);
QS_API COLORREF SetBkColor(HDC dc, COLORREF color);
QS_API COLORREF GetBkColor(HDC dc);
QS_API int SetBkMode(HDC dc, int mode);  // returns the old mode, 0 on failure
QS_API int GetBkMode(HDC dc);

QS_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
// A line in the selected pen from the current position up to (not including)
// the point, which becomes the current position.
QS_API BOOL LineTo(HDC dc, int x, int y);
QS_API BOOL GetCurrentPositionEx(HDC dc, LPPOINT point);

QS_API BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
QS_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
QS_API BOOL GetViewportOrgEx(HDC dc, LPPOINT point);
// The clip box shrinks to its intersection with the rectangle (logical).
QS_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
QS_API int GetClipBox(HDC dc, LPRECT rect);

// Fills the rectangle, right and bottom edges excluded. The brush may also
// be a system colour index + 1, as window classes give it.
QS_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A one-pixel frame along the inside of the rectangle.
QS_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Outline in the pen, inside filled with the brush. With a null pen the
// filled area leaves out the last column and row (right - 1, bottom - 1).
// Pens wider than one pixel draw inside the rectangle.
QS_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Inverts every other pixel along the inside of the rectangle; drawing the
// same rectangle again removes it.
QS_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
QS_API BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
// Scroll-bar arrows (DFC_SCROLL) in the classic look, pushed and inactive forms.
QS_API BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

QS_API BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
QS_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// CLR_INVALID outside the surface or the clip box.
QS_API COLORREF GetPixel(HDC dc, int x, int y);
QS_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
