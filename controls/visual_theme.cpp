// CVisualTheme: run-time access to the visual-style library and the cache of
// one open theme.
#include "controls/visual_theme.h"

namespace {

constexpr WCHAR kLibrary[] = u"UxTheme.dll";

template <class F>
F Entry(HMODULE module, const char* name) {
  // Through the generic function type, which converts to and from any other.
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// The cached class list begins with the request, ignoring case.
bool BeginsWith(LPCWSTR cached, const CString& request) {
  return CString(cached).Left(request.GetLength()).CompareNoCase(request) == 0;
}

}  // namespace

CVisualTheme::CVisualTheme() : m_bFreeModule(0) {
  m_hUxTheme = ::GetModuleHandleW(kLibrary);
  if (m_hUxTheme == nullptr) {
    m_hUxTheme = ::LoadLibraryW(kLibrary);
    // Set even when the load failed, which leaves nothing to free.
    m_bFreeModule = 1;
  }
  if (m_hUxTheme != nullptr) {
    m_pfnOpenThemeData = Entry<PFNOPENTHEMEDATA>(m_hUxTheme, "OpenThemeData");
    m_pfnCloseThemeData = Entry<PFNCLOSETHEMEDATA>(m_hUxTheme, "CloseThemeData");
    m_pfnDrawThemeBackground = Entry<PFNDRAWTHEMEBACKGROUND>(m_hUxTheme, "DrawThemeBackground");
    m_pfnIsAppThemed = Entry<PFNISAPPTHEMED>(m_hUxTheme, "IsAppThemed");
  }
}

CVisualTheme::~CVisualTheme() {
  if (m_hTheme != nullptr) {
    CloseHandle(m_hTheme);
    Forget();
  }
  // A library the process had loaded before stays loaded.
  if (m_bFreeModule && m_hUxTheme != nullptr) {
    ::FreeLibrary(m_hUxTheme);
    m_hUxTheme = nullptr;
  }
}

BOOL CVisualTheme::IsAppThemed() {
  if (m_hUxTheme == nullptr || m_pfnIsAppThemed == nullptr) return FALSE;
  return m_pfnIsAppThemed();
}

HTHEME CVisualTheme::OpenThemeData(HWND window, LPCWSTR classList) {
  if (m_pfnOpenThemeData == nullptr) return nullptr;
  WCHAR request[MAX_PATH] = {};
  if (classList != nullptr) ::lstrcpynW(request, classList, MAX_PATH);
  if (request[0] == 0) ::GetClassNameW(window, request, MAX_PATH);

  // A handle opened for no window (there is no main window) serves later
  // requests for no window as well, rather than being replaced and lost.
  const bool windowStands = window == nullptr || ::IsWindow(window);
  if (m_hTheme != nullptr && window == m_hThemeWnd && windowStands &&
      BeginsWith(m_szThemeClass, request))
    return m_hTheme;

  if (m_hTheme != nullptr) {
    CloseHandle(m_hTheme);
    Forget();
  }
  m_hTheme = m_pfnOpenThemeData(window, request);
  m_szThemeClass[0] = 0;
  m_hThemeWnd = nullptr;
  if (m_hTheme != nullptr) {
    ::lstrcpynW(m_szThemeClass, request, MAX_PATH);
    m_hThemeWnd = window;
  }
  return m_hTheme;
}

HRESULT CVisualTheme::DrawThemeBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
  if (m_pfnDrawThemeBackground == nullptr) return 1;
  return m_pfnDrawThemeBackground(m_hTheme, dc, part, state, rect, clip);
}

int CVisualTheme::CloseThemeData(BOOL keepOpen) {
  if (m_hTheme == nullptr || keepOpen) return 0;
  const HRESULT result = CloseHandle(m_hTheme);
  Forget();
  return result;
}

HRESULT CVisualTheme::CloseHandle(HTHEME theme) {
  if (theme == nullptr || m_pfnCloseThemeData == nullptr) return 0;
  // A theme opened for a window that is gone is not closed: the library
  // may have let it go with the window.
  if (m_hThemeWnd != nullptr && !::IsWindow(m_hThemeWnd)) return 0;
  return m_pfnCloseThemeData(theme);
}

void CVisualTheme::Forget() {
  m_hTheme = nullptr;
  m_szThemeClass[0] = 0;
  m_hThemeWnd = nullptr;
}
