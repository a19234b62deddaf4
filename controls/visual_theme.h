// CVisualTheme: the visual-style library ("UxTheme.dll") reached at run time,
// so the module runs where the library is missing. The constructor loads the
// library (or takes the copy the process already has) and looks up its four
// functions by name; a missing library or function makes the matching
// operation answer "no theme" or do nothing, and callers draw the classic
// way. One theme handle is cached for one (class list, window) pair from
// paint to paint; the destructor closes it and frees the library when this
// object loaded it. Not copyable; one per colour picker button.
#pragma once

#include <platform/platform.h>

class CVisualTheme {
 public:
  CVisualTheme();
  ~CVisualTheme();
  CVisualTheme(const CVisualTheme&) = delete;
  CVisualTheme& operator=(const CVisualTheme&) = delete;

  // FALSE without the library; otherwise whether the desktop is themed.
  BOOL IsAppThemed();
  // The cached handle when the request matches the cached pair, else a new
  // one (the cached one closed first); null when the library opens none.
  // An empty class list stands for the window's class name.
  HTHEME OpenThemeData(HWND window, LPCWSTR classList);
  // Draws with the cached handle; 1 without drawing when the library lacks it.
  HRESULT DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
  // keepOpen TRUE (or nothing cached): 0, the handle stays cached. FALSE:
  // closes and forgets it, returning the library's result.
  int CloseThemeData(BOOL keepOpen);

 private:
  using PFNOPENTHEMEDATA = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using PFNCLOSETHEMEDATA = HRESULT(WINAPI*)(HTHEME);
  using PFNDRAWTHEMEBACKGROUND = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  using PFNISAPPTHEMED = BOOL(WINAPI*)();

  // Closes `theme` unless it cannot be: no handle, no entry, or the window
  // it was opened for is gone. Returns the library's result, or 0.
  HRESULT CloseHandle(HTHEME theme);
  void Forget();

  HTHEME m_hTheme = nullptr;
  HMODULE m_hUxTheme = nullptr;
  UINT m_bFreeModule : 1;
  WCHAR m_szThemeClass[MAX_PATH] = {};
  HWND m_hThemeWnd = nullptr;
  PFNOPENTHEMEDATA m_pfnOpenThemeData = nullptr;
  PFNCLOSETHEMEDATA m_pfnCloseThemeData = nullptr;
  PFNDRAWTHEMEBACKGROUND m_pfnDrawThemeBackground = nullptr;
  PFNISAPPTHEMED m_pfnIsAppThemed = nullptr;
};
