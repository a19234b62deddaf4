// Drawing: GDI objects in a handle table and device contexts on a software
// raster. (This header grows with the drawing layer.)
#pragma once

#include <platform/types.h>

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Loads a bitmap resource (a DIB) into a bitmap object; the caller deletes it.
QS_API HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// Fills a BITMAP (for a bitmap) or other object descriptions; returns bytes written, 0 on failure.
QS_API int GetObjectW(HGDIOBJ object, int size, LPVOID out);
QS_API BOOL DeleteObject(HGDIOBJ object);
