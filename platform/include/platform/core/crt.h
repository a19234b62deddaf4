// The few C run-time and kernel text helpers the module relies on.
#pragma once

#include <platform/core/types.h>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Leading blanks skipped, an optional sign, then digits up to the first other
// character; 0 when there are none. A value out of range gives INT_MAX or INT_MIN.
QS_API int _wtoi(LPCWSTR text);
// Splits a path into drive ("C:"), folder (up to and including the last "\"
// or "/"), file name and extension (from the last "." of the file name,
// the dot included). Any out pointer may be null; each is zero-terminated
// and cut to its _MAX_ size.
QS_API void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext);
// Copies at most maxChars - 1 characters and a terminating zero; returns dst.
QS_API LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int maxChars);
QS_API int lstrlenW(LPCWSTR text);
QS_API int lstrcmpiW(LPCWSTR a, LPCWSTR b);
// Lower- and upper-case mapping of one UTF-16 unit (Latin-1 and basic Unicode letters).
QS_API WCHAR QsToLower(WCHAR ch);
QS_API WCHAR QsToUpper(WCHAR ch);
QS_API bool QsIsSpace(WCHAR ch);
