// The system facts table: classic defaults, overridable one fact at a time.
#include <platform/draw/sysinfo.h>

#include <platform/core/crt.h>

#include "platform/draw/gdi_objects.h"

#include <cstring>
#include <map>
#include <optional>

namespace {

// COLOR_MENUBAR is index 30, so the table has 31 entries. GetSysColor and QsSetSysColor both check
// an index against this count before using it.
constexpr int kColorCount = COLOR_MENUBAR + 1;

// The classic (Windows Standard) scheme.
constexpr COLORREF kDefaultColors[kColorCount] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // (25, unused)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

// Sizes at 96 dpi. GetSystemMetrics scales some of them, and answers 0 for a metric that is
// neither here, overridden nor derived there. The full-screen sizes and the virtual screen's
// extent are left out because it works them out from the screen size.
const std::map<int, int>& DefaultMetrics() {
  static const std::map<int, int> m = {
      {SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768},   {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},
      {SM_CYCAPTION, 19},  {SM_CXBORDER, 1},     {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},
      {SM_CYDLGFRAME, 3},  {SM_CYVTHUMB, 16},    {SM_CXHTHUMB, 16},      {SM_CXICON, 32},
      {SM_CYICON, 32},     {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},      {SM_CYMENU, 19},
      {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 16},  {SM_CXHSCROLL, 16},     {SM_SWAPBUTTON, 0},
      {SM_CXMIN, 112},     {SM_CYMIN, 27},       {SM_CXSIZE, 18},        {SM_CYSIZE, 18},
      {SM_CXFRAME, 4},     {SM_CYFRAME, 4},      {SM_CXMINTRACK, 112},   {SM_CYMINTRACK, 27},
      {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},  {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75},
      {SM_CXEDGE, 2},      {SM_CYEDGE, 2},       {SM_CXSMICON, 16},      {SM_CYSMICON, 16},
      {SM_CYSMCAPTION, 15}, {SM_CXDRAG, 4},      {SM_CYDRAG, 4},         {SM_CXMENUCHECK, 13},
      {SM_CYMENUCHECK, 13}, {SM_XVIRTUALSCREEN, 0}, {SM_YVIRTUALSCREEN, 0}, {SM_CMONITORS, 1},
      {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
  };
  return m;
}

// HORZRES and VERTRES are left out because GetDeviceCaps takes them from the screen metrics.
// ASPECTXY is the diagonal of the two aspects: the root of 36 * 36 + 36 * 36 is about 50.9, kept
// as 51.
const std::map<int, int>& DefaultCaps() {
  static const std::map<int, int> m = {
      {DRIVERVERSION, 0x4000}, {TECHNOLOGY, DT_RASDISPLAY}, {HORZSIZE, 320}, {VERTSIZE, 240},
      {BITSPIXEL, 32},         {PLANES, 1},                 {NUMBRUSHES, -1}, {NUMPENS, -1},
      {NUMFONTS, 0},           {NUMCOLORS, -1},             {ASPECTX, 36},   {ASPECTY, 36},
      {ASPECTXY, 51},          {LOGPIXELSX, 96},            {LOGPIXELSY, 96}, {SIZEPALETTE, 0},
      {NUMRESERVED, 20},       {COLORRES, 24},
      {RASTERCAPS, RC_BITBLT | RC_BANDING | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
                       RC_BIGFONT | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB},
  };
  return m;
}

// Holds only what was set: a missing key, or an empty workArea, means the default applies. A
// freshly built value therefore stands for a complete reset.
struct Overrides {
  std::map<int, COLORREF> colors;
  std::map<int, int> metrics;
  std::map<int, int> caps;
  std::optional<RECT> workArea;
  int visualStyles = QS_VISUAL_STYLES_CLASSIC;
  int windowQuota = 0;
};

Overrides& TheOverrides() {
  static Overrides* o = new Overrides;  // never destroyed: read by objects destroyed at exit
  return *o;
}

// A negative lfHeight asks for the height of the characters rather than of the cell. 8 points at
// 96 dpi is 8 * 96 / 72 = 10.67, rounded to -11. The resolution is read on each call, so an
// overridden LOGPIXELSY changes the font.
LOGFONTW NonClientFont(int points, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(points, GetDeviceCaps(nullptr, LOGPIXELSY), 72);
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, u"Tahoma", LF_FACESIZE);
  return lf;
}

}  // namespace

// An index outside the table gives 0, which is also black, so the result alone does not tell a bad
// index from a black entry.
DWORD GetSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  const auto& o = TheOverrides().colors;
  auto it = o.find(index);
  return it != o.end() ? it->second : kDefaultColors[index];
}

HBRUSH GetSysColorBrush(int index) { return qs::gdi::SysColorBrush(index); }

// Looks for an override first, then a derived value, then a default, which may be scaled. An
// override is returned exactly as set, without scaling.
int GetSystemMetrics(int index) {
  const auto& o = TheOverrides().metrics;
  if (auto it = o.find(index); it != o.end()) return it->second;
  // These go back through GetSystemMetrics instead of reading the table, so an overridden screen
  // or caption size reaches them. At 96 dpi the default full-screen height is 768 - 19 = 749.
  switch (index) {
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return GetSystemMetrics(SM_CXSCREEN);
    case SM_CYVIRTUALSCREEN: return GetSystemMetrics(SM_CYSCREEN);
    case SM_CYFULLSCREEN: return GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYCAPTION);
    default: break;
  }
  const auto& d = DefaultMetrics();
  auto it = d.find(index);
  if (it == d.end()) return 0;
  switch (index) {
    // Bars that hold text in the non-client fonts, which grow with the
    // screen's resolution, grow with it: their defaults are for 96 dpi.
    case SM_CYCAPTION:
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CYSMCAPTION:
    // At 144 dpi a 19-pixel bar comes to 28.5, which MulDiv rounds to 29. SM_CXSIZE is a width,
    // yet it follows the vertical resolution together with SM_CYSIZE, so the two stay equal by
    // default.
    case SM_CYMENU: return MulDiv(it->second, GetDeviceCaps(nullptr, LOGPIXELSY), 96);
    // So do scroll bars, their arrows and thumbs, and what is sized from
    // them (drop-down buttons, spin arrows, the colour picker's arrow), so
    // they keep their size beside the text of the controls they belong to.
    case SM_CXVSCROLL:
    case SM_CXHSCROLL:
    // Widths follow LOGPIXELSX and the heights below follow LOGPIXELSY, so overriding one
    // resolution changes scroll bars along that axis only.
    case SM_CXHTHUMB: return MulDiv(it->second, GetDeviceCaps(nullptr, LOGPIXELSX), 96);
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CYVTHUMB: return MulDiv(it->second, GetDeviceCaps(nullptr, LOGPIXELSY), 96);
    default: return it->second;
  }
}

// The device context is ignored: every one has the same facts, and an unknown index gives 0. This
// function and GetSystemMetrics call each other without looping, because the resolutions come
// straight from the tables and the screen sizes asked for here are not scaled.
int GetDeviceCaps(HDC, int index) {
  const auto& o = TheOverrides().caps;
  if (auto it = o.find(index); it != o.end()) return it->second;
  switch (index) {
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    default: break;
  }
  const auto& d = DefaultCaps();
  auto it = d.find(index);
  return it != d.end() ? it->second : 0;
}

// Answers two queries, the work area and the non-client metrics, and returns FALSE for other
// actions or null data. The two unnamed parameters are ignored, so the structure's size is taken
// from its cbSize alone.
BOOL SystemParametersInfoW(UINT action, UINT, LPVOID data, UINT) {
  if (data == nullptr) return FALSE;
  if (action == SPI_GETWORKAREA) {
    // With no work area set, the whole screen is built at the time of the call and so follows an
    // overridden screen size.
    const auto& area = TheOverrides().workArea;
    *static_cast<RECT*>(data) = area ? *area : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  if (action != SPI_GETNONCLIENTMETRICS) return FALSE;
  auto* m = static_cast<NONCLIENTMETRICSW*>(data);
  // The caller must fill in cbSize beforehand, as it decides how many bytes are written back.
  const UINT size = m->cbSize;
  // Older callers pass the structure without its last field.
  if (size != sizeof(NONCLIENTMETRICSW) && size != sizeof(NONCLIENTMETRICSW) - sizeof(int)) return FALSE;
  NONCLIENTMETRICSW v{};
  v.cbSize = size;
  v.iBorderWidth = 1;
  v.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  v.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  v.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
  v.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
  v.lfCaptionFont = NonClientFont(8, FW_BOLD);
  v.iSmCaptionWidth = 12;
  // One less than the metric: 15 gives 14 at 96 dpi. The menu height below goes from 19 to 18 in
  // the same way.
  v.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  v.lfSmCaptionFont = NonClientFont(8, FW_BOLD);
  v.iMenuWidth = GetSystemMetrics(SM_CXSIZE);
  v.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
  v.lfMenuFont = NonClientFont(8, FW_NORMAL);
  v.lfStatusFont = NonClientFont(8, FW_NORMAL);
  v.lfMessageFont = NonClientFont(8, FW_NORMAL);
  v.iPaddedBorderWidth = 0;
  // Only the caller's size is copied from the complete local structure. A caller with the older
  // layout keeps whatever follows its shorter structure.
  std::memcpy(m, &v, size);
  return TRUE;
}

// The mask drops the high byte, so GetSysColor gives back a plain RGB value. An index outside the
// table is ignored.
void QsSetSysColor(int index, COLORREF color) {
  if (index >= 0 && index < kColorCount) TheOverrides().colors[index] = color & 0x00FFFFFF;
}
// Any index is accepted, even one with no default, and the value is not checked.
void QsSetSystemMetric(int index, int value) { TheOverrides().metrics[index] = value; }
void QsSetDeviceCap(int index, int value) { TheOverrides().caps[index] = value; }
// The rectangle is copied, so the caller's need not outlive the call. Null goes back to the whole
// screen.
void QsSetWorkArea(const RECT* area) {
  if (area == nullptr) {
    TheOverrides().workArea.reset();
  } else {
    TheOverrides().workArea = *area;
  }
}
// Assigns over the existing object, so the reference from TheOverrides stays valid. The visual
// styles mode and the window quota return to their defaults as well.
void QsResetSystemFacts() { TheOverrides() = Overrides{}; }

// A mode outside the range leaves the current one in place.
void QsSetVisualStyles(int mode) {
  if (mode >= QS_VISUAL_STYLES_ABSENT && mode <= QS_VISUAL_STYLES_THEMED) TheOverrides().visualStyles = mode;
}
int QsGetVisualStyles() { return TheOverrides().visualStyles; }

// Negative counts are stored as 0.
void QsSetWindowQuota(int windows) { TheOverrides().windowQuota = windows > 0 ? windows : 0; }
int QsGetWindowQuota() { return TheOverrides().windowQuota; }
