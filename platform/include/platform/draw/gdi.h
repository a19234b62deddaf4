// Drawing objects: pens, brushes, fonts, bitmaps and palettes live in one
// handle table. A handle stays valid until DeleteObject; a stale or foreign
// handle is refused (NULL or FALSE), never dereferenced. Stock objects belong
// to the system: deleting one does nothing, and they are not counted.
//
// An object selected into a device context (or held by one of its saved
// states) cannot be deleted: DeleteObject returns FALSE and the object stays,
// so the live count shows the mistake. A bitmap is selected into at most one
// memory device context at a time.
//
// Device contexts and drawing are in <platform/devicecontext.h>, text in
// <platform/fonts.h>, the class-library wrappers in <platform/dc.h>.
#pragma once

#include <platform/core/types.h>

// Stock objects (GetStockObject).
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Pen styles. Dashed and dotted pens draw solid here.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Colour forms: palette-relative (PALETTERGB) and palette-index colours.
#define CLR_INVALID 0xFFFFFFFF
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000 | RGB(r, g, b); }
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000 | static_cast<COLORREF>(i); }

#define GDI_ERROR 0xFFFFFFFFL
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(-1)))

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];  // palNumEntries entries follow
};

// The device-independent bitmap header (the first bytes of a bitmap resource).
#pragma pack(push, 2)
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: rows stored bottom-up; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

#define BI_RGB 0
#define BI_BITFIELDS 3

QS_API HGDIOBJ GetStockObject(int index);
QS_API HPEN CreatePen(int style, int width, COLORREF color);
QS_API HBRUSH CreateSolidBrush(COLORREF color);
// A palette of logPalette->palNumEntries entries (1 to 65535).
QS_API HPALETTE CreatePalette(const LOGPALETTE* logPalette);
QS_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// A 32-bit bitmap, filled with black. A null device context means the screen.
QS_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Loads a bitmap resource (a DIB) into a bitmap object; the caller deletes it.
QS_API HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// Fills a BITMAP (for a bitmap), LOGPEN, LOGBRUSH, LOGFONTW (for a font) or
// the entry count as a WORD (for a palette); returns bytes written, 0 on
// failure. With a null buffer, returns the size the description needs.
QS_API int GetObjectW(HGDIOBJ object, int size, LPVOID out);
QS_API DWORD GetObjectType(HGDIOBJ object);
QS_API BOOL DeleteObject(HGDIOBJ object);

// --- Extensions of this platform ---
// Decodes a DIB as stored in a bitmap resource: a BITMAPINFOHEADER (or a
// later, longer header), the colour table, the rows. 1, 4, 8, 16, 24 and 32
// bits per pixel, BI_RGB, and BI_BITFIELDS for 16 and 32 bits; rows bottom-up
// or top-down. NULL for anything malformed or truncated.
QS_API HBITMAP QsCreateBitmapFromDib(const BYTE* dib, size_t size);
// Pens, brushes, fonts, bitmaps and palettes alive now, stock objects
// excluded: a test compares it before and after to catch a leak.
QS_API int QsGdiObjectCount();
// Device contexts alive now (memory and surface contexts).
QS_API int QsDeviceContextCount();
