// System facts: colours, metrics, device capabilities and the non-client
// fonts, all from one table holding the classic defaults of the system (a
// 1024x768 screen at 96 DPI, true colour, no palette). Tests override single
// facts to reach edge cases (a narrow screen, 144 DPI, a palette device) and
// reset the table afterwards. Values derived from others (the screen size in
// HORZRES, the virtual screen) follow their source unless overridden.
#pragma once

#include <platform/draw/fonts.h>

// System colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYDLGFRAME 8
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYFRAME 33
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_CXFOCUSBORDER 83
#define SM_CYFOCUSBORDER 84

// Device capabilities.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108

#define DT_RASDISPLAY 1

// RASTERCAPS bits.
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_GDI20_OUTPUT 0x0010
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_BIGFONT 0x0400
#define RC_STRETCHBLT 0x0800
#define RC_FLOODFILL 0x1000
#define RC_STRETCHDIB 0x2000

// SystemParametersInfoW.
#define SPI_GETNONCLIENTMETRICS 0x0029
#define SPI_GETWORKAREA 0x0030

struct NONCLIENTMETRICSW {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTW lfMenuFont;
  LOGFONTW lfStatusFont;
  LOGFONTW lfMessageFont;
  int iPaddedBorderWidth;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 504);

QS_API DWORD GetSysColor(int index);
// A stock brush of the colour (follows an override); never deleted by callers.
// NULL for an index that is no system colour.
QS_API HBRUSH GetSysColorBrush(int index);
QS_API int GetSystemMetrics(int index);
// The same facts for every context (memory contexts are screen-compatible).
QS_API int GetDeviceCaps(HDC dc, int index);
// SPI_GETNONCLIENTMETRICS (cbSize 504, or 500 without the padded border) and
// SPI_GETWORKAREA (the screen, or what the desktop leaves of it, see
// QsSetWorkArea); FALSE for everything else.
QS_API BOOL SystemParametersInfoW(UINT action, UINT param, LPVOID data, UINT winIni);

// --- Overrides (for tests, and the display's own facts) ---
QS_API void QsSetSysColor(int index, COLORREF color);
QS_API void QsSetSystemMetric(int index, int value);
QS_API void QsSetDeviceCap(int index, int value);
// The part of the screen the desktop leaves to windows (its panels left
// out); null: the whole screen again.
QS_API void QsSetWorkArea(const RECT* area);
// Back to the classic defaults.
QS_API void QsResetSystemFacts();

// --- The visual-style library ("UxTheme.dll", platform/uxtheme/) ---
// What the system offers: no library at all (loading it fails), the library
// with the classic look (the default: IsAppThemed is FALSE and no theme
// opens), or a themed desktop (IsAppThemed is TRUE and themes open for the
// classes the library draws). Switching takes effect at once, as a user
// changing the desktop's look; a library already loaded stays loaded.
#define QS_VISUAL_STYLES_ABSENT 0
#define QS_VISUAL_STYLES_CLASSIC 1
#define QS_VISUAL_STYLES_THEMED 2
QS_API void QsSetVisualStyles(int mode);
QS_API int QsGetVisualStyles();
// Theme handles the library opened and closed since the process started: a
// test compares them before and after.
QS_API int QsThemeOpenCount();
QS_API int QsThemeCloseCount();

// --- The window quota ---
// How many windows the system lets the program have at once, as the
// system's limit on user-interface objects: creating one more fails with
// ERROR_NOT_ENOUGH_MEMORY. 0, the default, sets no limit.
QS_API void QsSetWindowQuota(int windows);
QS_API int QsGetWindowQuota();
