// Libraries loaded at run time by name. The system libraries a program loads
// this way are built into the platform (today "UxTheme.dll", the visual-style
// library of platform/uxtheme/): LoadLibraryW maps one into the process as a
// module of its own (a record of <platform/resources/module.h>) and counts the
// load; FreeLibrary as often as it was loaded unmaps it, and its handle goes
// stale. GetProcAddress finds a library's functions by name.
//
// Names are file names compared without regard to case; a name without an
// extension gets ".dll"; of a path only the last part counts. Nothing but the
// built-in libraries is ever loaded: any other name fails with
// ERROR_MOD_NOT_FOUND and no file is opened. A built-in library may be
// switched off to stand for a system without it (for the visual-style
// library: QsSetVisualStyles in <platform/draw/sysinfo.h>); it then fails to
// load the same way, while a copy already loaded stays.
#pragma once

#include <platform/core/types.h>

#ifndef ERROR_INVALID_HANDLE
#define ERROR_INVALID_HANDLE 6u
#endif
#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126u
#endif
#ifndef ERROR_PROC_NOT_FOUND
#define ERROR_PROC_NOT_FOUND 127u
#endif

using FARPROC = INT_PTR(WINAPI*)();

// A null name: the program itself. Otherwise the library if it is loaded
// now (the load is not counted); null when it is not.
QS_API HMODULE GetModuleHandleW(LPCWSTR name);
// The library, loaded if it was not; each call counts one load. Null when no
// such library exists (last error ERROR_MOD_NOT_FOUND).
QS_API HMODULE LoadLibraryW(LPCWSTR name);
// The function the library exports under that name; null when it has none
// (ERROR_PROC_NOT_FOUND), for export ordinals, and for a module that is not
// a loaded library (ERROR_INVALID_HANDLE).
QS_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Takes back one load; the last one unmaps the library. FALSE for a module
// that is not a loaded library (ERROR_INVALID_HANDLE).
QS_API BOOL FreeLibrary(HMODULE module);
