// The handle table, the stock objects and the object functions of the API.
#include "platform/draw/gdi_objects.h"

#include <platform/core/crt.h>
#include <platform/draw/sysinfo.h>

#include <cstring>

namespace qs::gdi {
namespace {

// Creates, describes and deletes the drawing objects behind the API handles. Creation functions
// fill in an object and pass ownership to the handle table through Insert; later calls get it back
// through Find. Stock objects and system colour brushes are made on first request, flagged as
// stock and remembered in a table of slots, so repeated requests return the same handle.
// DeleteObject depends on that flag and on the hold count of an object.
struct StockTable {
  std::vector<HGDIOBJ> stock = std::vector<HGDIOBJ>(DC_PEN + 1, nullptr);
  std::vector<HBRUSH> sysColorBrushes = std::vector<HBRUSH>(COLOR_MENUBAR + 1, nullptr);
};

StockTable& TheTable() {
  static StockTable* table = new StockTable;  // never destroyed: objects destroyed at exit use it
  return *table;
}

// The flag is set before Insert takes the object, so DeleteObject will report success on this
// handle without removing it.
HGDIOBJ InsertStock(std::unique_ptr<Object> o) {
  o->stock = true;
  return Insert(std::move(o));
}

std::unique_ptr<Object> MakePen(UINT style, COLORREF color) {
  auto p = std::make_unique<PenObject>();
  p->style = style;
  p->color = color;
  return p;
}

std::unique_ptr<Object> MakeBrush(UINT style, COLORREF color) {
  auto b = std::make_unique<BrushObject>();
  b->style = style;
  b->color = color;
  return b;
}

// Stores just the index; the description is worked out in LogFont when asked for.
std::unique_ptr<Object> MakeStockFont(int index) {
  auto f = std::make_unique<FontObject>();
  f->stockIndex = index;
  return f;
}

}  // namespace

// A system colour brush looks its colour up on each call and does not keep a copy; a sysColor
// below zero means the brush has a colour of its own.
COLORREF BrushObject::Color() const { return sysColor >= 0 ? GetSysColor(sysColor) : color; }

// An ordinary font returns the description it was created with. A stock font, with an index of
// zero or more, is described here in pixels for the current screen resolution.
LOGFONTW FontObject::LogFont() const {
  if (stockIndex < 0) return logFont;
  const int dpi = GetDeviceCaps(nullptr, LOGPIXELSY);
  LOGFONTW lf{};
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfWeight = FW_NORMAL;
  switch (stockIndex) {
    case DEFAULT_GUI_FONT:
      // 8 points at 96 dpi are 10.67 pixels, rounded to 11. The minus sign asks for character
      // height; the positive heights below mean cell height.
      lf.lfHeight = -MulDiv(8, dpi, 72);
      lf.lfCharSet = DEFAULT_CHARSET;
      lstrcpynW(lf.lfFaceName, u"MS Shell Dlg", LF_FACESIZE);
      break;
    case ANSI_VAR_FONT:
      lf.lfHeight = MulDiv(12, dpi, 96);
      lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      lstrcpynW(lf.lfFaceName, u"MS Sans Serif", LF_FACESIZE);
      break;
    case ANSI_FIXED_FONT:
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      lf.lfHeight = MulDiv(stockIndex == ANSI_FIXED_FONT ? 12 : 15, dpi, 96);
      lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      lstrcpynW(lf.lfFaceName,
                stockIndex == ANSI_FIXED_FONT ? u"Courier" : stockIndex == OEM_FIXED_FONT ? u"Terminal" : u"Fixedsys",
                LF_FACESIZE);
      break;
    default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
      lf.lfHeight = MulDiv(16, dpi, 96);
      lf.lfWeight = FW_BOLD;
      lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      lstrcpynW(lf.lfFaceName, u"System", LF_FACESIZE);
      break;
  }
  return lf;
}

Object* Find(const void* handle) {
  handles::Record* r = handles::Find(handle);
  // The table also holds windows, which are not drawing objects, so they must be filtered out
  // before the cast. Device contexts do pass, and callers have to allow for them.
  return r != nullptr && r->kind != Kind::Window ? static_cast<Object*>(r) : nullptr;
}

const std::vector<PALETTEENTRY>& DefaultPaletteEntries() {
  static const std::vector<PALETTEENTRY> entries = {
      {0, 0, 0, 0},       {0x80, 0, 0, 0},    {0, 0x80, 0, 0},       {0x80, 0x80, 0, 0},    {0, 0, 0x80, 0},
      {0x80, 0, 0x80, 0}, {0, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0}, {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0},
      {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0}, {0x80, 0x80, 0x80, 0}, {0xFF, 0, 0, 0}, {0, 0xFF, 0, 0},
      {0xFF, 0xFF, 0, 0}, {0, 0, 0xFF, 0},    {0xFF, 0, 0xFF, 0},    {0, 0xFF, 0xFF, 0},    {0xFF, 0xFF, 0xFF, 0},
  };
  return entries;
}

HGDIOBJ Stock(int index) {
  StockTable& t = TheTable();
  // Index 9 lies in the range but names no stock object; without this test it would reach the
  // default case and become a font.
  if (index < 0 || index > DC_PEN || index == 9) return nullptr;
  // A reference, so the assignments in the switch fill the table itself.
  HGDIOBJ& slot = t.stock[index];
  if (slot != nullptr) return slot;
  switch (index) {
    case WHITE_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, RGB(255, 255, 255))); break;
    case LTGRAY_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, RGB(192, 192, 192))); break;
    case GRAY_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, RGB(128, 128, 128))); break;
    case DKGRAY_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, RGB(64, 64, 64))); break;
    case BLACK_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, 0)); break;
    case NULL_BRUSH: slot = InsertStock(MakeBrush(BS_NULL, 0)); break;
    case DC_BRUSH: slot = InsertStock(MakeBrush(BS_SOLID, RGB(255, 255, 255))); break;
    case WHITE_PEN: slot = InsertStock(MakePen(PS_SOLID, RGB(255, 255, 255))); break;
    case BLACK_PEN: slot = InsertStock(MakePen(PS_SOLID, 0)); break;
    case NULL_PEN: slot = InsertStock(MakePen(PS_NULL, 0)); break;
    case DC_PEN: slot = InsertStock(MakePen(PS_SOLID, 0)); break;
    case DEFAULT_PALETTE: {
      auto p = std::make_unique<PaletteObject>();
      p->entries = DefaultPaletteEntries();
      slot = InsertStock(std::move(p));
      break;
    }
    // The cases above take the brushes, pens and palette, which leaves the fonts.
    default: slot = InsertStock(MakeStockFont(index)); break;
  }
  return slot;
}

// Index 25 is a gap among the system colours and gives null, as does an index out of range. The
// brush stores the index and not a colour.
HBRUSH SysColorBrush(int index) {
  StockTable& t = TheTable();
  if (index < 0 || index > COLOR_MENUBAR || index == 25) return nullptr;
  HBRUSH& slot = t.sysColorBrushes[index];
  if (slot == nullptr) {
    auto b = std::make_unique<BrushObject>();
    b->sysColor = index;
    slot = static_cast<HBRUSH>(InsertStock(std::move(b)));
  }
  return slot;
}

// The one 1x1 bitmap that every new memory context starts with.
HBITMAP StockBitmap() {
  // Created once, on the first call, and shared from then on; being stock, it survives
  // DeleteObject.
  static HBITMAP bitmap = [] {
    auto b = std::make_unique<BitmapObject>();
    b->raster = std::make_shared<Raster>(1, 1);
    b->bitsPixel = 1;
    return static_cast<HBITMAP>(InsertStock(std::move(b)));
  }();
  return bitmap;
}

}  // namespace qs::gdi

using namespace qs::gdi;

// Multiplies in 64 bits, so the product may exceed an int before the division. Adding half the
// denominator, with the sign of the result, does the rounding: 8 * 96 / 72 becomes (1536 + 72) /
// 144 = 11, and 1 * 1 / 2 becomes (2 + 2) / 4 = 1.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  // Rounds half away from zero, as the system does.
  long long q = (2 * product + (((product < 0) != (denominator < 0)) ? -denominator : denominator)) /
                (2LL * denominator);
  // A result outside the int range gives -1, the same as a zero denominator, so callers can't tell
  // it from a true -1.
  if (q > 0x7FFFFFFF || q < -0x7FFFFFFFLL - 1) return -1;
  return static_cast<int>(q);
}

HGDIOBJ GetStockObject(int index) { return Stock(index); }

HPEN CreatePen(int style, int width, COLORREF color) {
  const UINT s = static_cast<UINT>(style) & PS_STYLE_MASK;
  // Bits outside the style mask were dropped above; what remains must be a known style.
  if (s > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<PenObject>();
  p->style = s;
  // Zero and negative widths become one pixel.
  p->width = width < 1 ? 1 : width;
  p->color = color;
  return static_cast<HPEN>(Insert(std::move(p)));
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(Insert(MakeBrush(BS_SOLID, color))); }

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
  if (logPalette == nullptr || logPalette->palNumEntries == 0) return nullptr;
  auto p = std::make_unique<PaletteObject>();
  // The entries follow the header in the caller's memory, which must hold as many as palNumEntries
  // states.
  p->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
  return static_cast<HPALETTE>(Insert(std::move(p)));
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  auto* p = FindAs<PaletteObject>(palette, Kind::Palette);
  if (p == nullptr) return 0;
  const UINT size = static_cast<UINT>(p->entries.size());
  // With no buffer the result is the size of the whole palette, whatever start and count say.
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  // Since start is below size, the subtraction can't wrap. For a palette of 20, start 18 and count
  // 10 copy 2 entries.
  const UINT n = count < size - start ? count : size - start;
  std::memcpy(entries, p->entries.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}

// The context is ignored: the bitmap has the same format for each caller. Sizes below one or above
// the limit give null.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  auto b = std::make_unique<BitmapObject>();
  b->raster = std::make_shared<Raster>(width, height);
  return static_cast<HBITMAP>(Insert(std::move(b)));
}

DWORD GetObjectType(HGDIOBJ object) {
  Object* o = Find(object);
  if (o == nullptr) return 0;
  return o->Type();
}

// Builds the API structure for the object's kind on the stack and copies it out. The result is the
// number of bytes copied, or 0 on failure; with a null buffer it is the size needed.
int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
  Object* o = Find(object);
  if (o == nullptr) return 0;
  auto copy = [&](const void* data, int needed, bool partialAllowed) -> int {
    if (out == nullptr) return needed;
    // Only fonts may be cut short, so a caller can ask for the leading part of a LOGFONTW. Other
    // kinds fail if the buffer is too small.
    if (size < needed && !partialAllowed) return 0;
    const int n = size < needed ? size : needed;
    if (n <= 0) return 0;
    std::memcpy(out, data, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: {
      auto* p = static_cast<PenObject*>(o);
      LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
      return copy(&lp, sizeof(lp), false);
    }
    case Kind::Brush: {
      auto* b = static_cast<BrushObject*>(o);
      // Color turns a system colour brush into the actual colour, so the caller sees no index.
      LOGBRUSH lb{b->style, b->Color(), 0};
      return copy(&lb, sizeof(lb), false);
    }
    case Kind::Font: {
      const LOGFONTW lf = static_cast<FontObject*>(o)->LogFont();
      return copy(&lf, sizeof(lf), true);
    }
    case Kind::Bitmap: {
      auto* b = static_cast<BitmapObject*>(o);
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = b->raster->Width();
      bm.bmHeight = b->raster->Height();
      // Device-dependent rows are padded to whole 16-bit words.
      bm.bmWidthBytes = ((b->raster->Width() * b->bitsPixel + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = b->bitsPixel;
      bm.bmBits = nullptr;
      return copy(&bm, sizeof(bm), false);
    }
    case Kind::Palette: {
      // A palette reports just its number of entries; GetPaletteEntries delivers the entries
      // themselves.
      const WORD n = static_cast<WORD>(static_cast<PaletteObject*>(o)->entries.size());
      return copy(&n, sizeof(n), false);
    }
    case Kind::DeviceContext:
    case Kind::Window: return 0;
  }
  return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
  Object* o = Find(object);
  // Contexts share the handle table but are deleted with DeleteDC.
  if (o == nullptr || o->kind == Kind::DeviceContext) return FALSE;
  // Tested before the holds, so deleting a stock object succeeds without effect even while it is
  // selected.
  if (o->stock) return TRUE;
  // An object that is selected, or kept by a saved context state, must stay until it is let go;
  // the caller can then try again.
  if (o->holds > 0) return FALSE;
  Erase(object);
  return TRUE;
}

// Contexts are left out and counted by the next function, so tests can watch the two for leaks
// separately.
int QsGdiObjectCount() {
  using qs::handles::Count;
  return Count(Kind::Pen) + Count(Kind::Brush) + Count(Kind::Font) + Count(Kind::Bitmap) + Count(Kind::Palette);
}
int QsDeviceContextCount() { return qs::handles::Count(Kind::DeviceContext); }
