// Fonts and text. A font object keeps the LOGFONTW it was made from; the face
// that draws it is found through fontconfig when it is first used. The
// dialog face names ("MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
// "Microsoft Sans Serif", "Tahoma", "Segoe UI", "System") and an empty name
// resolve to the installed sans face. A negative lfHeight is the character
// (em) height in pixels, a positive one the cell height, 0 a default size.
// Glyphs come from FreeType, antialiased (NONANTIALIASED_QUALITY: one bit),
// without kerning, each advance rounded to whole pixels. Bold and italic are
// synthesized when the family has no such face; lfWidth, lfEscapement and
// lfOrientation are not applied.
#pragma once

#include <platform/core/types.h>

#define LF_FACESIZE 32

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// tmPitchAndFamily bits.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08

// Font types reported by EnumFontsW.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// DrawTextW formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92);
using LPLOGFONTW = LOGFONTW*;
using LOGFONT = LOGFONTW;

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using LPTEXTMETRICW = TEXTMETRICW*;
using TEXTMETRIC = TEXTMETRICW;

// number * numerator / denominator, rounded half away from zero; -1 on
// overflow or a zero denominator. Font heights: -MulDiv(points, LOGPIXELSY, 72).
QS_API int MulDiv(int number, int numerator, int denominator);

QS_API HFONT CreateFontIndirectW(const LOGFONTW* logFont);
QS_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);

// Metrics of the font selected into the context.
QS_API BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
// Width of the text in the selected font and the font's cell height.
QS_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size);
// The widths of the text's first 1, 2, ... length units in the selected font
// (into dx, when given), how many units fit within maxExtent (into fit,
// when given; maxExtent is read only then) and the whole text's extent. A
// surrogate pair is one character: its first unit's width takes the whole
// character, its second adds nothing.
QS_API BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, int* fit, int* dx, LPSIZE size);
// The face name the selected font asked for; returns its length.
QS_API int GetTextFaceW(HDC dc, int size, LPWSTR name);
// One line from (x, y), the top of the cell, in the text colour; in OPAQUE
// mode the cell is first filled with the background colour.
QS_API BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);

// Formats text into the rectangle: alignment, one line or several (line
// breaks; DT_WORDBREAK wraps at blanks), "&" prefixes (unless DT_NOPREFIX),
// tabs (DT_EXPANDTABS), "..." at the end of a line that does not fit
// (DT_END_ELLIPSIS), clipped to the rectangle unless DT_NOCLIP. DT_CALCRECT
// measures instead: the rectangle's right and bottom are set to bound the
// text, nothing is drawn. length -1 means up to the terminating zero.
// Returns the height of the text; with DT_VCENTER or DT_BOTTOM, the offset
// from the rectangle's top to the bottom of the text. 0 on failure.
QS_API int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);

// One call per installed family (name == null) or per style of the named
// family, with its LOGFONTW, its TEXTMETRICW, the font type (exactly
// TRUETYPE_FONTTYPE for TrueType outlines; RASTER_FONTTYPE for bitmap
// fonts; DEVICE_FONTTYPE for other outlines) and the context. Symbol fonts
// report SYMBOL_CHARSET. Stops when the callback returns 0. Returns the last
// value the callback returned, 1 when nothing was reported, 0 without a callback.
using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD fontType,
                                     LPARAM context);
QS_API int EnumFontsW(HDC dc, LPCWSTR name, FONTENUMPROCW proc, LPARAM context);
