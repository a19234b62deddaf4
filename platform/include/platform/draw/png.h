// Pictures as PNG files: how a person, a test or a document sees what was
// drawn. Files are written through QsAtomicFile, so a failed write leaves the
// old file as it was, and row by row, so no second copy of a picture is held.
#pragma once

#include <platform/core/types.h>

#include <cstdint>
#include <functional>
#include <string>

// 8-bit RGB, the bitmap's pixels as drawn. FALSE when the bitmap is unknown
// or the file cannot be written; `errorText`, when given, says why.
QS_API BOOL QsSaveBitmapPng(HBITMAP bitmap, const char* nativePath, std::string* errorText = nullptr);
// The whole surface the context draws on (the selected bitmap of a memory context).
QS_API BOOL QsSaveDCPng(HDC dc, const char* nativePath, std::string* errorText = nullptr);

// Writes an 8-bit RGB PNG of width x height whose rows `fillRow` provides,
// top first, into a buffer of width * 3 bytes. 0 on success, else the errno
// of the failure (EINVAL for a bad size or an encoder failure).
using QsPngRowFiller = std::function<void(int y, std::uint8_t* rgb)>;
QS_API int QsWritePngRows(const char* nativePath, int width, int height, const QsPngRowFiller& fillRow,
                          std::string* errorText = nullptr);
// Reads a PNG into a new 32-bit bitmap (alpha dropped); NULL when the file
// cannot be read or is no PNG. The caller deletes the bitmap.
QS_API HBITMAP QsLoadBitmapPng(const char* nativePath);
