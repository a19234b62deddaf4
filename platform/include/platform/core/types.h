// Basic types of the platform: integer widths, wide text, handles, rectangles.
// Widths follow the system the module was written for: LONG and DWORD are
// 32-bit, BOOL is int, handles are opaque pointers to platform records.
#pragma once

#include <cstddef>
#include <cstdint>

// Everything the platform declares is visible across shared objects: the
// module and the host both link the one copy in libqsplatform.so.
#define QS_API __attribute__((visibility("default")))

#define WINAPI
#define CALLBACK
#define AFX_EXT_CLASS
#define AFXAPI

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using BOOL = int;
using BOOLEAN = BYTE;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HRESULT = LONG;
using COLORREF = DWORD;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;

using WCHAR = char16_t;
using TCHAR = WCHAR;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPTSTR = LPWSTR;
using LPCTSTR = LPCWSTR;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define _T(x) u##x
#define L16(x) u##x

// Handles: distinct record types so that they do not mix by accident.
#define QS_DECLARE_HANDLE(name) struct name##__; using name = name##__*
QS_DECLARE_HANDLE(HWND);
QS_DECLARE_HANDLE(HDC);
QS_DECLARE_HANDLE(HBITMAP);
QS_DECLARE_HANDLE(HFONT);
QS_DECLARE_HANDLE(HPEN);
QS_DECLARE_HANDLE(HBRUSH);
QS_DECLARE_HANDLE(HPALETTE);
QS_DECLARE_HANDLE(HRGN);
QS_DECLARE_HANDLE(HINSTANCE);
QS_DECLARE_HANDLE(HRSRC);
QS_DECLARE_HANDLE(HICON);
QS_DECLARE_HANDLE(HCURSOR);
QS_DECLARE_HANDLE(HMENU);
using HMODULE = HINSTANCE;
using HGLOBAL = void*;
using HGDIOBJ = void*;
using HANDLE = void*;
using HTHEME = void*;

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
  LONG cx;
  LONG cy;
};
using LPSIZE = SIZE*;

// Iteration cookie of the collections; never dereferenced by callers.
struct __POSITION {};
using POSITION = __POSITION*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi) { return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16)); }

// Integer resource names: a pointer whose value is below 0x10000.
inline LPWSTR MAKEINTRESOURCEW(UINT_PTR id) { return reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(id))); }
#define MAKEINTRESOURCE MAKEINTRESOURCEW
inline bool IS_INTRESOURCE(LPCWSTR p) { return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0; }

#define MAX_PATH 260
