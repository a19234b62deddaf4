// Device contexts: creation, selection, saved states and the state setters.
#include "platform/draw/dc_state.h"

#include <platform/draw/sysinfo.h>

#include <algorithm>
#include <utility>

namespace qs::gdi {
namespace {

// Counts one selection of the object, in a current or a saved state. Null and unknown handles are
// skipped, so states with empty slots can be passed whole. A stock bitmap gets no owner, which
// lets several contexts select it at once.
void Hold(const void* handle, HDC owner) {
  Object* o = Find(handle);
  if (o == nullptr) return;
  ++o->holds;
  if (o->kind == Kind::Bitmap && !o->stock) static_cast<BitmapObject*>(o)->owner = owner;
}

void Release(const void* handle) {
  Object* o = Find(handle);
  if (o == nullptr || o->holds == 0) return;
  --o->holds;
  // The owner goes only with the last hold. A bitmap that is still in a saved state stays tied to
  // its context after another one has been selected.
  if (o->kind == Kind::Bitmap && o->holds == 0) static_cast<BitmapObject*>(o)->owner = nullptr;
}

// Every handle in a state copy carries its own hold, so each copy made needs one HoldState and
// each copy dropped needs one ReleaseState.
void HoldState(const DcState& s, HDC owner) {
  for (const void* h : {static_cast<const void*>(s.pen), static_cast<const void*>(s.brush),
                        static_cast<const void*>(s.font), static_cast<const void*>(s.bitmap),
                        static_cast<const void*>(s.palette)}) {
    Hold(h, owner);
  }
}

void ReleaseState(const DcState& s) {
  for (const void* h : {static_cast<const void*>(s.pen), static_cast<const void*>(s.brush),
                        static_cast<const void*>(s.font), static_cast<const void*>(s.bitmap),
                        static_cast<const void*>(s.palette)}) {
    Release(h);
  }
}

// Puts the default objects into the new context and registers it. The caller must set dcKind
// first, since only a memory context receives the stock bitmap.
HDC InsertDc(std::unique_ptr<DcObject> dc) {
  DcObject* raw = dc.get();
  raw->state.pen = static_cast<HPEN>(Stock(BLACK_PEN));
  raw->state.brush = static_cast<HBRUSH>(Stock(WHITE_BRUSH));
  raw->state.font = static_cast<HFONT>(Stock(SYSTEM_FONT));
  raw->state.palette = static_cast<HPALETTE>(Stock(DEFAULT_PALETTE));
  if (raw->IsMemory()) raw->state.bitmap = StockBitmap();
  HDC handle = static_cast<HDC>(Insert(std::move(dc)));
  // The holds come after Insert because they record the new handle as the owner. raw is still
  // usable, as the move passes on the object without relocating it.
  HoldState(raw->state, handle);
  return handle;
}

// The clip box of the context without the clip a caller set, in device coordinates.
RECT BaseClip(const DcObject& dc, const Raster& raster) {
  RECT r = raster.Bounds();
  // A memory context keeps its area at the empty default, so intersecting with it would clip
  // everything away.
  if (!dc.IsMemory()) IntersectRect(&r, &r, &dc.area);
  return r;
}

// Worked out anew for each use, because selecting another bitmap changes the raster bounds while
// the stored clip stays.
RECT EffectiveClip(const DcObject& dc, const Raster& raster) {
  RECT r = BaseClip(dc, raster);
  if (dc.state.hasClip) IntersectRect(&r, &r, &dc.state.clip);
  return r;
}

POINT Offset(const DcObject& dc) {
  return POINT{dc.origin.x + dc.state.viewportOrg.x, dc.origin.y + dc.state.viewportOrg.y};
}

}  // namespace

// The pointer is borrowed: the context's shared surface or the selected bitmap owns the raster.
// Don't keep it across a selection or the deletion of the context.
Raster* SurfaceOf(const DcObject& dc) {
  if (!dc.IsMemory()) return dc.surface.get();
  auto* b = FindAs<BitmapObject>(dc.state.bitmap, Kind::Bitmap);
  return b != nullptr ? b->raster.get() : nullptr;
}

DcObject* FindDc(HDC dc) { return FindAs<DcObject>(dc, Kind::DeviceContext); }

bool Canvas::Clip(RECT& device) const { return IntersectRect(&device, &device, &clip) != FALSE; }

void Canvas::Fill(const RECT& logical, Pixel p) {
  RECT r = ToDevice(logical);
  if (Clip(r)) raster->Fill(r, p);
}

// The bands overlap in the corners, which does no harm because Fill writes the same pixel again.
// Each band is clipped on its own.
void Canvas::Frame(const RECT& r, int width, Pixel p) {
  Fill(RECT{r.left, r.top, r.right, r.top + width}, p);
  Fill(RECT{r.left, r.bottom - width, r.right, r.bottom}, p);
  Fill(RECT{r.left, r.top, r.left + width, r.bottom}, p);
  Fill(RECT{r.right - width, r.top, r.right, r.bottom}, p);
}

// The canvas is a snapshot. A later change of clip, viewport or bitmap doesn't reach it, so each
// drawing call fetches a fresh one.
std::optional<Canvas> CanvasOf(DcObject& dc) {
  Raster* raster = SurfaceOf(dc);
  if (raster == nullptr) return std::nullopt;
  return Canvas{raster, Offset(dc), EffectiveClip(dc, *raster)};
}

Pixel ResolveColor(const DcObject& dc, COLORREF color) {
  const DWORD form = color >> 24;
  // The top byte gives the form: 0x01 is a palette index and 0x02 a palette-relative RGB value.
  // The second form is matched against the palette only on a palette device; elsewhere it falls
  // through and draws as its plain RGB value.
  if (form == 0x01 || (form == 0x02 && (GetDeviceCaps(nullptr, RASTERCAPS) & RC_PALETTE) != 0)) {
    auto* pal = FindAs<PaletteObject>(dc.state.palette, Kind::Palette);
    const auto& entries = pal != nullptr ? pal->entries : DefaultPaletteEntries();
    if (entries.empty()) return 0;
    size_t index = 0;
    if (form == 0x01) {
      // An index past the end of the palette uses entry 0.
      index = (color & 0xFFFF) < entries.size() ? (color & 0xFFFF) : 0;
    } else {
      // A palette device shows the nearest colour the palette holds.
      long best = -1;
      for (size_t i = 0; i < entries.size(); ++i) {
        const long dr = long(entries[i].peRed) - GetRValue(color);
        const long dg = long(entries[i].peGreen) - GetGValue(color);
        const long db = long(entries[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        // A negative best means that nothing has been compared yet. The strict comparison keeps
        // the lower index on a tie. For (250, 10, 10), entry (200, 0, 0) scores 2500 + 100 + 100 =
        // 2700 and (0, 0, 200) scores 98700, so the first wins.
        if (best < 0 || d < best) {
          best = d;
          index = i;
        }
      }
    }
    const PALETTEENTRY& e = entries[index];
    return PixelFromColor(RGB(e.peRed, e.peGreen, e.peBlue));
  }
  return PixelFromColor(color & 0x00FFFFFF);
}

std::optional<Pixel> BrushPixel(const DcObject& dc, HBRUSH brush) {
  const UINT_PTR value = reinterpret_cast<UINT_PTR>(brush);
  // Small values are colour indices plus one and must be caught before the handle lookup. The
  // shift by one keeps 0 free for the null handle, which ends as no pixel below.
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return PixelFromColor(GetSysColor(static_cast<int>(value - 1)));
  auto* b = FindAs<BrushObject>(brush, Kind::Brush);
  if (b == nullptr || b->style == BS_NULL) return std::nullopt;
  return ResolveColor(dc, b->Color());
}

HDC CreateSurfaceDC(std::shared_ptr<Raster> surface, POINT origin, RECT area, DcKind kind, HWND window) {
  // The Memory kind is refused because such a context draws on its selected bitmap and would
  // ignore the surface.
  if (!surface || kind == DcKind::Memory) return nullptr;
  auto dc = std::make_unique<DcObject>();
  dc->dcKind = kind;
  dc->window = window;
  // The shared pointer keeps the raster alive for as long as the context exists.
  dc->surface = std::move(surface);
  dc->origin = origin;
  dc->area = area;
  return InsertDc(std::move(dc));
}

namespace {
// One hook serves the whole program: setting another replaces it, and null turns the notice off.
PaletteRealizedHook g_paletteRealized = nullptr;
}

void SetPaletteRealizedHook(PaletteRealizedHook hook) { g_paletteRealized = hook; }

}  // namespace qs::gdi

using namespace qs::gdi;

HDC CreateCompatibleDC(HDC dc) {
  // The given context is only checked, and nothing is copied from it. Null is accepted; a handle
  // that is not a context fails.
  if (dc != nullptr && FindDc(dc) == nullptr) return nullptr;
  return InsertDc(std::make_unique<DcObject>());
}

BOOL DeleteDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // The current state and each saved one have their own holds. They must be released before Erase,
  // which ends the record they are read from.
  ReleaseState(d->state);
  for (const DcState& s : d->saved) ReleaseState(s);
  Erase(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DcObject* d = FindDc(dc);
  Object* o = Find(object);
  if (d == nullptr || o == nullptr) return nullptr;
  void* old = nullptr;
  switch (o->kind) {
    case Kind::Pen: old = std::exchange(d->state.pen, static_cast<HPEN>(object)); break;
    case Kind::Brush: old = std::exchange(d->state.brush, static_cast<HBRUSH>(object)); break;
    case Kind::Font: old = std::exchange(d->state.font, static_cast<HFONT>(object)); break;
    case Kind::Bitmap: {
      auto* b = static_cast<BitmapObject*>(o);
      if (!d->IsMemory()) return nullptr;
      // A bitmap belongs to one context at a time, counting saved states. Selecting it again into
      // its own context is allowed.
      if (!b->stock && b->owner != nullptr && b->owner != dc) return nullptr;
      old = std::exchange(d->state.bitmap, static_cast<HBITMAP>(object));
      break;
    }
    default: return nullptr;  // palettes go through SelectPalette
  }
  // Hold comes before Release so that selecting the current object again never drops its count to
  // zero, which would clear a bitmap's owner for a moment. The failing paths return before this
  // point and leave all counts alone.
  Hold(object, dc);
  Release(old);
  return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->state.pen;
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_BITMAP: return d->state.bitmap;
    case OBJ_PAL: return d->state.palette;
    default: return nullptr;
  }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || FindAs<PaletteObject>(palette, Kind::Palette) == nullptr) return nullptr;
  HPALETTE old = std::exchange(d->state.palette, palette);
  // As in SelectObject, the new hold is taken first in case both handles are the same.
  Hold(palette, dc);
  Release(old);
  return old;
}

UINT RealizePalette(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return GDI_ERROR;
  if ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) == 0) return 0;
  auto* p = FindAs<PaletteObject>(d->state.palette, Kind::Palette);
  // The count is returned for stock palettes too, but the hook runs only for a palette of the
  // caller's own on a context with a window. Memory contexts have no window and so never trigger
  // it.
  const UINT mapped = p != nullptr ? static_cast<UINT>(p->entries.size()) : 0;
  // Realizing an own palette changes the system palette for everyone.
  if (mapped > 0 && !p->stock && d->window != nullptr && g_paletteRealized != nullptr) g_paletteRealized(d->window);
  return mapped;
}

int SaveDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  d->saved.push_back(d->state);
  // The copy shares its handles with the current state, so they are held a second time. The depth
  // returned is the level that RestoreDC accepts.
  HoldState(d->state, dc);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || level == 0) return FALSE;
  const int depth = static_cast<int>(d->saved.size());
  // Positive levels count from 1 at the oldest state, negative ones back from the newest. With
  // three saved states, level 2 gives index 1 and level -1 gives index 2.
  const int target = level > 0 ? level - 1 : depth + level;
  if (target < 0 || target >= depth) return FALSE;
  ReleaseState(d->state);
  d->state = d->saved[target];  // its holds pass to the current state
  // States saved after the target are discarded with their holds. The target itself is not
  // released, and the resize below removes it from the stack too, so a level can be restored only
  // once.
  for (int i = target + 1; i < depth; ++i) ReleaseState(d->saved[i]);
  d->saved.resize(target);
  return TRUE;
}

// The colour is stored as given and not resolved here, so a palette form keeps its meaning if the
// palette changes later.
COLORREF SetTextColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? std::exchange(d->state.textColor, color) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? std::exchange(d->state.bkColor, color) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.bkColor : CLR_INVALID;
}
int SetBkMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  // 0 is neither of the two valid modes, so it can signal failure without being mistaken for an
  // old mode.
  if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->state.bkMode, mode);
}
int GetBkMode(HDC dc) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.bkMode : 0;
}

// The position is kept in logical coordinates and is where the next LineTo starts. A later
// viewport change therefore shifts that start on the surface.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  if (old != nullptr) *old = d->state.position;
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT point) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || point == nullptr) return FALSE;
  *point = d->state.position;
  return TRUE;
}

// Moves what is drawn from now on. A clip already set stays in place, as it is stored in device
// coordinates.
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  if (old != nullptr) *old = d->state.viewportOrg;
  d->state.viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  // The new origin is computed before the call, so old receives the value from before the shift.
  return SetViewportOrgEx(dc, d->state.viewportOrg.x + dx, d->state.viewportOrg.y + dy, old);
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT point) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || point == nullptr) return FALSE;
  *point = d->state.viewportOrg;
  return TRUE;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  Raster* raster = SurfaceOf(*d);
  if (raster == nullptr) return ERROR;
  const POINT off = Offset(*d);
  // The rectangle arrives in logical coordinates and is converted once, here. With an offset of
  // 10, left = 0 and right = 5 become 10 and 15.
  RECT wanted{left + off.x, top + off.y, right + off.x, bottom + off.y};
  RECT clip = EffectiveClip(*d, *raster);
  IntersectRect(&clip, &clip, &wanted);
  // Set even when the result is empty, so that an empty clip blocks all drawing instead of
  // counting as no clip. Because each call starts from the effective clip, repeated calls can only
  // shrink it.
  d->state.hasClip = true;
  d->state.clip = clip;
  return IsRectEmpty(&clip) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC dc, LPRECT rect) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return ERROR;
  Raster* raster = SurfaceOf(*d);
  if (raster == nullptr) return ERROR;
  RECT clip = EffectiveClip(*d, *raster);
  const POINT off = Offset(*d);
  // Back to logical coordinates, the reverse of the conversion in IntersectClipRect, so the caller
  // can draw with the result directly.
  OffsetRect(&clip, -off.x, -off.y);
  *rect = clip;
  return IsRectEmpty(&clip) ? NULLREGION : SIMPLEREGION;
}
