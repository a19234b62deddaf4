// The hue/saturation spectrum and the luminosity bar of the colour dialog.
#include "platform/commdlg/color_spectrum.h"

#include <platform/draw/devicecontext.h>
#include <platform/draw/gdi.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/input.h>
#include <platform/ui/paint.h>

#include "platform/commdlg/color_model.h"
#include "platform/controls/control_kit.h"
#include "platform/ui/builtin_class.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qs::commdlg {
namespace {

// Both pickers of the colour dialog run on one window procedure, PickerProc, with a flag telling
// spectrum from bar. Each window keeps its colour in a PickerData attached at WM_NCCREATE. The
// mouse goes through Track, which turns a point into a value, stores it, repaints and sends the
// parent QS_PKN_CHANGED; QS_PKM_SETHLS changes the same state without notifying. Painting and hit
// testing share the same conversions between points and values, so the marker follows the pointer
// to within rounding. The destructor frees the cached spectrum bitmap.
struct PickerData : ui::ControlData {
  ~PickerData() override {
    if (spectrum != nullptr) DeleteObject(spectrum);
  }
  Hls hls{0, 0, 120};
  HBITMAP spectrum = nullptr;  // the spectrum's picture, made once per size
  SIZE spectrumSize{0, 0};
};

PickerData* DataOf(HWND window) { return ui::ControlDataAs<PickerData>(window); }

// Never below 1 by 1, so the conversions never see a negative last pixel and MakeSpectrum has at
// least one pixel to fill.
SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1)};
}

// Spectrum: x spans hues 0..239, y saturations 240 (top) .. 0 (bottom).
POINT SpectrumPoint(SIZE s, int hue, int sat) {
  // Hue 0 and 239 land exactly on the first and last column. In a 240 by 241 window, hue 120 and
  // saturation 180 give x 120, y 60.
  return POINT{(hue * (s.cx - 1) + (kHueCount - 1) / 2) / (kHueCount - 1),
               ((kSatMax - sat) * (s.cy - 1) + kSatMax / 2) / kSatMax};
}
void SpectrumValue(SIZE s, POINT p, int& hue, int& sat) {
  // The mouse is captured during a drag, so points can lie outside the window; they stick to the
  // nearest edge.
  const int x = std::clamp<int>(p.x, 0, s.cx - 1);
  const int y = std::clamp<int>(p.y, 0, s.cy - 1);
  hue = s.cx > 1 ? (x * (kHueCount - 1) + (s.cx - 1) / 2) / (s.cx - 1) : 0;
  sat = kSatMax - (s.cy > 1 ? (y * kSatMax + (s.cy - 1) / 2) / (s.cy - 1) : 0);
}

// Bar: y spans luminosity 240 (top) .. 0 (bottom).
int BarY(SIZE s, int lum) { return ((kLumMax - lum) * (s.cy - 1) + kLumMax / 2) / kLumMax; }
int BarValue(SIZE s, int y) {
  y = std::clamp<int>(y, 0, s.cy - 1);
  return kLumMax - (s.cy > 1 ? (y * kLumMax + (s.cy - 1) / 2) / (s.cy - 1) : 0);
}

HBITMAP MakeSpectrum(SIZE s) {
  const size_t header = sizeof(BITMAPINFOHEADER);
  // The bitmap call takes header and pixels in one block. At 4 bytes a pixel the rows need no
  // padding.
  std::vector<BYTE> dib(header + static_cast<size_t>(s.cx) * static_cast<size_t>(s.cy) * 4);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = s.cx;
  h.biHeight = -s.cy;  // top-down rows
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  std::memcpy(dib.data(), &h, header);
  BYTE* px = dib.data() + header;
  for (int y = 0; y < s.cy; ++y) {
    for (int x = 0; x < s.cx; ++x) {
      int hue = 0, sat = 0;
      SpectrumValue(s, POINT{x, y}, hue, sat);
      // Drawn at luminosity 120, not the current one, so the picture depends on the size alone and
      // can be kept between paints.
      const COLORREF c = HlsToRgb(Hls{hue, sat, kLumMax / 2});
      *px++ = GetBValue(c);
      *px++ = GetGValue(c);
      *px++ = GetRValue(c);
      *px++ = 0;
    }
  }
  return QsCreateBitmapFromDib(dib.data(), dib.size());
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void PaintSpectrum(HWND window, PickerData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const SIZE s = ClientSize(window);
  if (d.spectrum == nullptr || d.spectrumSize.cx != s.cx || d.spectrumSize.cy != s.cy) {
    if (d.spectrum != nullptr) DeleteObject(d.spectrum);
    d.spectrum = MakeSpectrum(s);
    d.spectrumSize = s;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, d.spectrum);
  BitBlt(dc, 0, 0, s.cx, s.cy, memory, 0, 0, SRCCOPY);
  // The bitmap must leave the DC first: it is kept for later paints, and one still selected into a
  // DC cannot be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  // The cross: four black arms with a gap in the middle, so the colour
  // under it stays visible.
  const POINT c = SpectrumPoint(s, d.hls.hue, d.hls.sat);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // Three passes make the arms 3 pixels thick. LineTo leaves out its end point, so each arm runs
  // from 4 to 10 pixels away from the centre.
  for (int w = -1; w <= 1; ++w) {
    Line(dc, c.x - 10, c.y + w, c.x - 3, c.y + w);
    Line(dc, c.x + 4, c.y + w, c.x + 11, c.y + w);
    Line(dc, c.x + w, c.y - 10, c.x + w, c.y - 3);
    Line(dc, c.x + w, c.y + 4, c.x + w, c.y + 11);
  }
  SelectObject(dc, oldPen);
  EndPaint(window, &ps);
}

void PaintBar(HWND window, PickerData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc == nullptr) return;
  const SIZE s = ClientSize(window);
  RECT strip{s.cx - kLumArrowWidth, 0, s.cx, s.cy};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  // The bar is sunken, as the spectrum's client edge is.
  RECT bar{0, 0, s.cx - kLumArrowWidth - 1, s.cy};
  // BF_ADJUST shrinks bar to the area inside the edge, 2 pixels a side; BarInner repeats this sum
  // and must change with it.
  DrawEdge(dc, &bar, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const SIZE inner{bar.right - bar.left, bar.bottom - bar.top};
  for (int y = 0; y < inner.cy; ++y) {
    const RECT row{bar.left, bar.top + y, bar.right, bar.top + y + 1};
    qs::controls::FillColor(dc, row, HlsToRgb(Hls{d.hls.hue, d.hls.sat, BarValue(inner, y)}));
  }
  // The arrow: a black triangle pointing left at the luminosity.
  const int y = bar.top + BarY(inner, d.hls.lum);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // Column i covers y - i to y + i, so the arrow grows from 1 pixel at the tip to 11 at its base.
  for (int i = 0; i < 6; ++i) Line(dc, strip.left + 1 + i, y - i, strip.left + 1 + i, y + i + 1);
  SelectObject(dc, oldPen);
  EndPaint(window, &ps);
}

// The 5 is the gap of 1 beside the arrow strip plus the 2-pixel edge on both sides. A bar 245 high
// has 241 rows, one per luminosity.
SIZE BarInner(HWND window) {
  const SIZE s = ClientSize(window);
  return SIZE{std::max<LONG>(s.cx - kLumArrowWidth - 5, 1), std::max<LONG>(s.cy - 4, 1)};
}

void Track(HWND window, PickerData& d, bool spectrum, POINT p) {
  Hls next = d.hls;
  if (spectrum) {
    SpectrumValue(ClientSize(window), p, next.hue, next.sat);
  } else {
    next.lum = BarValue(BarInner(window), p.y - 2);
  }
  if (next == d.hls) return;
  // Stored before the notification, which is synchronous, so a parent asking for QS_PKM_GETVALUE
  // in its handler gets the new value.
  d.hls = next;
  InvalidateRect(window, nullptr, FALSE);
  SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), QS_PKN_CHANGED),
               reinterpret_cast<LPARAM>(window));
}

LRESULT PickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool spectrum) {
  PickerData* d = DataOf(window);
  switch (message) {
    case WM_NCCREATE:
      ui::SetControlData(window, std::make_unique<PickerData>());
      break;
    case QS_PKM_SETHLS:
      if (d != nullptr) {
        d->hls = Hls{LOWORD(wParam), HIWORD(wParam), static_cast<int>(lParam)};
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case QS_PKM_GETVALUE:
      if (d == nullptr) return 0;
      return spectrum ? MAKELONG(static_cast<WORD>(d->hls.hue), static_cast<WORD>(d->hls.sat)) : d->hls.lum;
    case QS_PKM_POINTOF:
      if (spectrum) {
        const POINT p = SpectrumPoint(ClientSize(window), LOWORD(wParam), HIWORD(wParam));
        return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
      } else {
        const SIZE inner = BarInner(window);
        // The 2 puts the point back inside the sunken edge; Track takes it off again.
        return MAKELONG(static_cast<WORD>(inner.cx / 2 + 2), static_cast<WORD>(BarY(inner, static_cast<int>(wParam)) + 2));
      }
    case WM_PAINT:
      if (d != nullptr) spectrum ? PaintSpectrum(window, *d) : PaintBar(window, *d);
      return 0;
    case WM_ERASEBKGND: return TRUE;  // painting covers everything
    case WM_LBUTTONDOWN:
      if (d != nullptr) {
        // Capture keeps the moves coming when the pointer leaves the window, and WM_MOUSEMOVE uses
        // it to tell a drag from plain hovering.
        SetCapture(window);
        Track(window, *d, spectrum, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_MOUSEMOVE:
      if (d != nullptr && GetCapture() == window) {
        // The signed macros matter: left of or above the window the coordinates are negative, and
        // they must reach the clamps as such.
        Track(window, *d, spectrum, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK SpectrumProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return PickerProc(w, m, wp, lp, true); }
LRESULT CALLBACK LumBarProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return PickerProc(w, m, wp, lp, false); }

const ui::BuiltInClass kSpectrum{kSpectrumClass, SpectrumProc, 0, 0};
const ui::BuiltInClass kLumBar{kLumBarClass, LumBarProc, 0, COLOR_BTNFACE + 1};

}  // namespace
}  // namespace qs::commdlg
