// Device context records: the drawing state, its saved copies, and the
// canvas a drawing operation works through (surface, logical-to-device
// offset, clip). A context has a kind: a memory context draws on its
// selected bitmap; a window or paint context (made by the window layer for
// GetDC/GetWindowDC and BeginPaint) draws on the raster of the window's
// top-level window, at an origin, clipped to an area of it.
#pragma once

#include <platform/draw/geometry.h>

#include "platform/draw/gdi_objects.h"

#include <optional>

namespace qs::gdi {

struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT position{0, 0};
  POINT viewportOrg{0, 0};
  bool hasClip = false;
  RECT clip{0, 0, 0, 0};  // device coordinates, when hasClip
};

enum class DcKind { Memory, Window, Paint };

struct DcObject : Object {
  DcObject() : Object(Kind::DeviceContext) {}
  DWORD Type() const override { return dcKind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC; }
  bool IsMemory() const { return dcKind == DcKind::Memory; }
  DcKind dcKind = DcKind::Memory;
  HWND window = nullptr;            // window and paint contexts: whose it is
  std::shared_ptr<Raster> surface;  // surface contexts only
  POINT origin{0, 0};               // where logical (0, 0) lies on the surface
  RECT area{0, 0, 0, 0};            // surface contexts: the part they may draw on
  DcState state;
  std::vector<DcState> saved;
};

DcObject* FindDc(HDC dc);

// What a drawing operation draws on, already clipped.
struct Canvas {
  Raster* raster;
  POINT offset;  // device = logical + offset
  RECT clip;     // device coordinates, inside the raster
  RECT ToDevice(const RECT& logical) const {
    return RECT{logical.left + offset.x, logical.top + offset.y, logical.right + offset.x, logical.bottom + offset.y};
  }
  // Fills the logical rectangle, clipped.
  void Fill(const RECT& logical, Pixel p);
  // Fills the inner band `width` wide along the four sides of the logical
  // rectangle, clipped.
  void Frame(const RECT& logical, int width, Pixel p);
  template <class F>
  void Apply(const RECT& logical, F f) {
    RECT r = ToDevice(logical);
    if (Clip(r)) raster->Apply(r, f);
  }
  void SetPixel(int x, int y, Pixel p) {
    x += offset.x;
    y += offset.y;
    if (Visible(x, y)) raster->Row(y)[x] = p;
  }
  void Blend(int x, int y, Pixel p, unsigned coverage) {
    x += offset.x;
    y += offset.y;
    if (Visible(x, y)) raster->Blend(x, y, p, coverage);
  }
  bool Visible(int dx, int dy) const { return dx >= clip.left && dx < clip.right && dy >= clip.top && dy < clip.bottom; }
  bool Clip(RECT& device) const;
};
std::optional<Canvas> CanvasOf(DcObject& dc);
// The raster the context draws on: its selected bitmap's, or its window's;
// null for a memory context without a bitmap.
Raster* SurfaceOf(const DcObject& dc);

// The pixel a colour in any of its forms draws as on this context.
Pixel ResolveColor(const DcObject& dc, COLORREF color);
// The brush's pixel; nothing for a null brush or an unknown handle. Accepts
// system colour index + 1 as FillRect does.
std::optional<Pixel> BrushPixel(const DcObject& dc, HBRUSH brush);

// For the window layer: a window or paint context of the window on a
// surface, drawing at origin, clipped to area. Deleted with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Raster> surface, POINT origin, RECT area, DcKind kind, HWND window);

// Called after RealizePalette mapped entries on a window's context of a
// palette device, so the window layer can tell the other windows.
using PaletteRealizedHook = void (*)(HWND window);
void SetPaletteRealizedHook(PaletteRealizedHook hook);

}  // namespace qs::gdi
