// Drawing objects and device contexts as records of the one handle table
// (handles/handle_table.h), which windows share.
#pragma once

#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>

#include "platform/draw/gdi_raster.h"
#include "platform/handles/handle_table.h"

#include <memory>
#include <vector>

namespace qs::text {
class FontInstance;
}

namespace qs::gdi {

using handles::Kind;
static_assert(static_cast<DWORD>(Kind::Pen) == OBJ_PEN && static_cast<DWORD>(Kind::Brush) == OBJ_BRUSH &&
              static_cast<DWORD>(Kind::Palette) == OBJ_PAL && static_cast<DWORD>(Kind::Font) == OBJ_FONT &&
              static_cast<DWORD>(Kind::Bitmap) == OBJ_BITMAP && static_cast<DWORD>(Kind::DeviceContext) == OBJ_DC);

struct Object : handles::Record {
  explicit Object(Kind k) : Record(k) {}
  // What GetObjectType reports.
  virtual DWORD Type() const { return static_cast<DWORD>(kind); }
  // How many selections (current and saved states of contexts) hold it.
  int holds = 0;
};

struct PenObject : Object {
  PenObject() : Object(Kind::Pen) {}
  UINT style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject : Object {
  BrushObject() : Object(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int sysColor = -1;  // a system colour brush follows the table
  COLORREF Color() const;
};

struct FontObject : Object {
  FontObject() : Object(Kind::Font) {}
  LOGFONTW logFont{};
  int stockIndex = -1;  // stock fonts are sized for the current LOGPIXELSY
  LOGFONTW LogFont() const;
  // The realized font it drew with last, and the resolution it was realized
  // for (text/text_font.cpp keeps it; a new resolution realizes it anew).
  std::shared_ptr<text::FontInstance> realized;
  int realizedDpiX = 0;
  int realizedDpiY = 0;
};

// Bitmaps wider or higher than this are refused rather than attempted:
// 16384 x 16384 is one gigabyte of pixels.
constexpr int kMaxBitmapSide = 16384;

struct BitmapObject : Object {
  BitmapObject() : Object(Kind::Bitmap) {}
  std::shared_ptr<Raster> raster;
  WORD bitsPixel = 32;  // as the bitmap was made; the raster is 32-bit whatever it says
  HDC owner = nullptr;  // the memory context that holds it
};

struct PaletteObject : Object {
  PaletteObject() : Object(Kind::Palette) {}
  std::vector<PALETTEENTRY> entries;
};

using handles::Erase;
using handles::FindAs;
using handles::Insert;
// A drawing object or device context; nothing for a handle of another kind.
Object* Find(const void* handle);

// The stock objects, made on first use.
HGDIOBJ Stock(int index);
HBRUSH SysColorBrush(int index);
HBITMAP StockBitmap();
// The 20 colours of DEFAULT_PALETTE.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();

}  // namespace qs::gdi
