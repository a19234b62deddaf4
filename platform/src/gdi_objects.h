// The handle table behind every drawing object and device context. A handle
// is a number that is never reused, so a stale handle finds nothing. The
// table lives for the whole process (it is never destroyed, so wrappers and
// objects destroyed at exit still find it).
#pragma once

#include <platform/devicecontext.h>
#include <platform/fonts.h>

#include "gdi_raster.h"

#include <memory>
#include <vector>

namespace qs::gdi {

enum class Kind : DWORD {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  Palette = OBJ_PAL,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  DeviceContext = OBJ_DC,
};

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  // What GetObjectType reports.
  virtual DWORD Type() const { return static_cast<DWORD>(kind); }
  Kind kind;
  bool stock = false;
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
};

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

HGDIOBJ Insert(std::unique_ptr<Object> object);
Object* Find(const void* handle);
template <class T>
T* FindAs(const void* handle, Kind kind) {
  Object* o = Find(handle);
  return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
// Destroys the object; REQUIRES: it is in the table.
void Erase(const void* handle);
int CountObjects(bool deviceContexts);

// The stock objects, made on first use.
HGDIOBJ Stock(int index);
HBRUSH SysColorBrush(int index);
HBITMAP StockBitmap();
// The 20 colours of DEFAULT_PALETTE.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();

// Releases temporary class-library wrappers of a handle that goes away
// (defined with the wrappers).
void ForgetTemporaryWrapper(const void* handle);

}  // namespace qs::gdi
