// The visual-style library, "UxTheme.dll", as its callers see it. The library
// is built into the platform and loaded at run time (LoadLibraryW,
// GetProcAddress in <platform/resources/library.h>); there is nothing to link.
// It exports, with the system's signatures:
//
//   HTHEME  OpenThemeData(HWND window, LPCWSTR classList);
//   HRESULT CloseThemeData(HTHEME theme);
//   HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
//                               const RECT* rect, const RECT* clip);
//   BOOL    IsAppThemed();
//
// OpenThemeData takes a list of class names separated by ";" and opens the
// first it draws ("COMBOBOX"); null when the desktop is not themed or it
// draws none of them. Each open is a handle of its own, closed once.
// DrawThemeBackground draws the combo box's drop-down button (part 1) in its
// normal and pressed states (1 and 3), clipped to `clip` when given; other
// parts and states are E_INVALIDARG, a handle that is not open E_HANDLE.
// Whether the library exists and whether the desktop is themed is a system
// fact (QsSetVisualStyles in <platform/draw/sysinfo.h>).
#pragma once

#include <platform/core/types.h>

#ifndef S_OK
#define S_OK static_cast<HRESULT>(0)
#endif
#ifndef S_FALSE
#define S_FALSE static_cast<HRESULT>(1)
#endif
#ifndef E_POINTER
#define E_POINTER static_cast<HRESULT>(0x80004003u)
#endif
#ifndef E_HANDLE
#define E_HANDLE static_cast<HRESULT>(0x80070006u)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG static_cast<HRESULT>(0x80070057u)
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#endif

// Parts and states of the "COMBOBOX" class.
#define CP_DROPDOWNBUTTON 1
#define CBXS_NORMAL 1
#define CBXS_HOT 2
#define CBXS_PRESSED 3
#define CBXS_DISABLED 4
