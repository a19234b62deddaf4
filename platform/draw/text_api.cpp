// Font objects and single-line text: creation, metrics, extents, TextOutW.
#include "platform/draw/text_font.h"

#include <platform/core/crt.h>

#include <cstring>

using namespace qs::gdi;
using namespace qs::text;

// Keeps its own copy of the description, which Insert takes over and turns into a handle.
HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (logFont == nullptr) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logFont = *logFont;
  // A caller's name may fill all LF_FACESIZE units without a terminator. Forcing one cuts such a
  // name to 31 characters and lets later readers stop at the zero.
  f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(Insert(std::move(f)));
}

// Packs the arguments into a LOGFONTW and leaves the rest to CreateFontIndirectW. The DWORD
// arguments keep only their low byte, so 256 would become 0.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || metrics == nullptr) return FALSE;
  *metrics = SelectedFont(*d)->Metrics();
  return TRUE;
}

// Null text is accepted when the length is 0. The width is then that of an empty run, but the
// height is still the font's line height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, LPSIZE size) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  auto font = SelectedFont(*d);
  size->cx = font->Measure(std::u16string_view(text == nullptr ? u"" : text, static_cast<size_t>(length)));
  size->cy = font->Metrics().tmHeight;
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, int* fit, int* dx, LPSIZE size) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  auto font = SelectedFont(*d);
  const std::u16string_view run(text == nullptr ? u"" : text, static_cast<size_t>(length));
  int width = 0, fitted = 0;
  for (size_t i = 0; i < run.size();) {
    const size_t first = i;
    // NextCodePoint moves i past the character it reads, which is why the loop has no step of its
    // own.
    width += font->GlyphFor(NextCodePoint(run, i)).advance;
    // Entries hold the running width, not single advances. A character of two UTF-16 units writes
    // the same total to both, so the array needs one entry per unit.
    for (size_t unit = first; dx != nullptr && unit < i; ++unit) dx[unit] = width;
    // The count grows only while everything before this character fitted, so a later one cannot
    // restart it. With three advances of 6 and a limit of 13 it stops at 2, while the size still
    // reports the full width of 18.
    if (width <= maxExtent && fitted == static_cast<int>(first)) fitted = static_cast<int>(i);
  }
  if (fit != nullptr) *fit = fitted;
  size->cx = width;
  size->cy = font->Metrics().tmHeight;
  return TRUE;
}

int GetTextFaceW(HDC dc, int size, LPWSTR name) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  auto* font = FindAs<FontObject>(d->state.font, Kind::Font);
  // When no font object is found the name is empty, so the length is 0.
  const LOGFONTW lf = font != nullptr ? font->LogFont() : LOGFONTW{};
  int length = 0;
  while (length < LF_FACESIZE && lf.lfFaceName[length] != 0) ++length;
  // With no buffer the answer counts the terminator, while the copy below returns a count without
  // it: "Tahoma" gives 7 here and 6 there.
  if (name == nullptr) return length + 1;
  if (size <= 0) return 0;
  // Leaves room for the terminator: a buffer of 4 receives "Tah" and the result is 3.
  const int n = length < size - 1 ? length : size - 1;
  std::memcpy(name, lf.lfFaceName, static_cast<size_t>(n) * sizeof(WCHAR));
  name[n] = 0;
  return n;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  const std::u16string_view run(text == nullptr ? u"" : text, static_cast<size_t>(length));
  auto font = SelectedFont(*d);
  auto canvas = CanvasOf(*d);
  // With nothing to draw on, the call still reports success.
  if (!canvas) return TRUE;
  // The background must be filled before the glyphs are drawn, or it would cover them. It spans
  // the measured width and one line height.
  if (d->state.bkMode == OPAQUE) {
    canvas->Fill(RECT{x, y, x + font->Measure(run), y + font->Metrics().tmHeight}, ResolveColor(*d, d->state.bkColor));
  }
  font->Draw(*canvas, x, y, run, ResolveColor(*d, d->state.textColor));
  return TRUE;
}
