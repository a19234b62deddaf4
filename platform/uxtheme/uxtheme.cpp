// The visual-style library built into the platform: theme handles for the
// classes it draws, and the combo box's drop-down button in the themed look
// of this desktop (a soft gradient face in a one-pixel frame with rounded
// corners and a solid chevron), loadable by name as "UxTheme.dll".
#include <platform/core/crt.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/sysinfo.h>
#include <platform/uxtheme/uxtheme.h>

#include "platform/controls/control_kit.h"
#include "platform/resources/builtin_library.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

struct ThemeData {
  std::u16string className;  // the class of the list it was opened for
  HWND window;
};

namespace {

struct Counts {
  int opens = 0;
  int closes = 0;
};
Counts g_counts;

// Never destroyed: a program may close a theme from a static destructor.
std::vector<ThemeData*>& OpenThemes() {
  static auto* themes = new std::vector<ThemeData*>();
  return *themes;
}

ThemeData* Open(HTHEME theme) {
  auto& all = OpenThemes();
  auto it = std::find(all.begin(), all.end(), static_cast<ThemeData*>(theme));
  return it != all.end() ? *it : nullptr;
}

bool Installed() { return QsGetVisualStyles() != QS_VISUAL_STYLES_ABSENT; }
bool Themed() { return QsGetVisualStyles() == QS_VISUAL_STYLES_THEMED; }

// The classes this library draws.
constexpr const char16_t* kClasses[] = {u"COMBOBOX"};

// The first name of the ";"-separated list (blanks around names ignored)
// that is a class drawn here, as that class's own name; empty for none.
std::u16string FirstDrawnClass(LPCWSTR list) {
  std::u16string all(list);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(u';', start);
    if (end == std::u16string::npos) end = all.size();
    std::u16string name = all.substr(start, end - start);
    while (!name.empty() && QsIsSpace(name.front())) name.erase(0, 1);
    while (!name.empty() && QsIsSpace(name.back())) name.pop_back();
    for (const char16_t* c : kClasses)
      if (!name.empty() && lstrcmpiW(name.c_str(), c) == 0) return c;
    start = end + 1;
  }
  return {};
}

BYTE Mix(BYTE a, BYTE b, int num, int den) { return static_cast<BYTE>(a + (b - a) * num / den); }
COLORREF Mix(COLORREF a, COLORREF b, int num, int den) {
  if (den <= 0) return a;
  return RGB(Mix(GetRValue(a), GetRValue(b), num, den), Mix(GetGValue(a), GetGValue(b), num, den),
             Mix(GetBValue(a), GetBValue(b), num, den));
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  qs::controls::FillColor(dc, RECT{left, top, right, bottom}, color);
}

// The drop-down button: a face shading from its top colour to its bottom
// one, a frame without its corner pixels, and a chevron pointing down.
void DrawDropDownButton(HDC dc, const RECT& r, bool pressed) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF top = pressed ? Mix(face, shadow, 1, 2) : light;
  const COLORREF bottom = pressed ? Mix(face, shadow, 1, 4) : face;
  // The face inside the frame; the frame leaves its corner pixels to what lies below.
  for (int y = 1; y < h - 1; ++y)
    Fill(dc, r.left + 1, r.top + y, r.right - 1, r.top + y + 1, Mix(top, bottom, y - 1, h - 3));

  const COLORREF frame = pressed ? GetSysColor(COLOR_3DDKSHADOW) : shadow;
  Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, frame);
  Fill(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, frame);
  Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, frame);
  Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, frame);

  // An odd-width chevron, half as wide as the button's smaller side.
  const int glyphWidth = std::max(3, ((std::min(w, h) - 2) / 2) | 1);
  const int glyphHeight = (glyphWidth + 1) / 2;
  const int shift = pressed ? 1 : 0;
  const int x0 = r.left + (w - glyphWidth) / 2 + shift;
  const int y0 = r.top + (h - glyphHeight) / 2 + shift;
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  for (int i = 0; i < glyphHeight; ++i) Fill(dc, x0 + i, y0 + i, x0 + glyphWidth - i, y0 + i + 1, ink);
}

HTHEME WINAPI OpenThemeData(HWND window, LPCWSTR classList) {
  if (!Themed() || classList == nullptr) return nullptr;
  std::u16string name = FirstDrawnClass(classList);
  if (name.empty()) return nullptr;
  auto* theme = new ThemeData{std::move(name), window};
  OpenThemes().push_back(theme);
  ++g_counts.opens;
  return theme;
}

HRESULT WINAPI CloseThemeData(HTHEME theme) {
  ThemeData* t = Open(theme);
  if (t == nullptr) return E_HANDLE;
  auto& all = OpenThemes();
  all.erase(std::find(all.begin(), all.end(), t));
  delete t;
  ++g_counts.closes;
  return S_OK;
}

HRESULT WINAPI DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) {
  if (Open(theme) == nullptr) return E_HANDLE;
  if (dc == nullptr || rect == nullptr) return E_POINTER;
  if (part != CP_DROPDOWNBUTTON || (state != CBXS_NORMAL && state != CBXS_PRESSED)) return E_INVALIDARG;
  const int saved = SaveDC(dc);
  if (saved == 0) return E_INVALIDARG;
  if (clip != nullptr) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
  DrawDropDownButton(dc, *rect, state == CBXS_PRESSED);
  RestoreDC(dc, saved);
  return S_OK;
}

BOOL WINAPI IsAppThemed() { return Themed() ? TRUE : FALSE; }

const qs::BuiltInLibrary kUxTheme{u"uxtheme.dll",
                                  Installed,
                                  {
                                      {"OpenThemeData", qs::ExportOf(&OpenThemeData)},
                                      {"CloseThemeData", qs::ExportOf(&CloseThemeData)},
                                      {"DrawThemeBackground", qs::ExportOf(&DrawThemeBackground)},
                                      {"IsAppThemed", qs::ExportOf(&IsAppThemed)},
                                  }};

}  // namespace

int QsThemeOpenCount() { return g_counts.opens; }
int QsThemeCloseCount() { return g_counts.closes; }
