// Pictures as PNG files: how a person, a test or a document sees what was
// drawn. Writing goes to a temporary file beside the target, renamed over it
// only when complete, so a failed write leaves the old file as it was.
#pragma once

#include <platform/types.h>

// 8-bit RGB, the bitmap's pixels as drawn. FALSE when the bitmap is unknown
// or the file cannot be written.
QS_API BOOL QsSaveBitmapPng(HBITMAP bitmap, const char* nativePath);
// The whole surface the context draws on (the selected bitmap of a memory context).
QS_API BOOL QsSaveDCPng(HDC dc, const char* nativePath);
// Reads a PNG into a new 32-bit bitmap (alpha dropped); NULL when the file
// cannot be read or is no PNG. The caller deletes the bitmap.
QS_API HBITMAP QsLoadBitmapPng(const char* nativePath);
