// The dialog font and the conversion of dialog units.
#include "platform/dialogs/dialog_font.h"

#include <platform/core/crt.h>
#include <platform/dialogs/dialog.h>
#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/gdi.h>
#include <platform/draw/sysinfo.h>

#include <algorithm>

namespace qs::dialogs {

// The font is selected into a memory DC and the old one put back before DeleteDC, so the DC does
// not keep hold of it. Letters 338 pixels wide give 338 / 26 = 13, then (13 + 1) / 2 = 7.
SIZE BaseUnitsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  static const char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  GetTextExtentPoint32W(dc, kLetters, 52, &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  // A failed measurement leaves zeros; the floor of 1 keeps dialog units from collapsing every
  // rectangle to nothing.
  return SIZE{std::max<LONG>(1, (extent.cx / 26 + 1) / 2), std::max<LONG>(1, metrics.tmHeight)};
}

DialogFont MakeDialogFont(const DialogTemplate& t) {
  DialogFont f;
  if ((t.style & DS_SETFONT) == 0 || !t.hasFont) {
    f.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  } else {
    LOGFONTW lf{};
    // A negative height asks for character height, not cell height: 8 points at 96 DPI give -11.
    lf.lfHeight = -MulDiv(t.pointSize, GetDeviceCaps(nullptr, LOGPIXELSY), 72);
    lf.lfWeight = t.weight != 0 ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    // With DS_FIXEDSYS the shell's dialog face is its newer form.
    const bool shell = (t.style & DS_FIXEDSYS) != 0 && lstrcmpiW(t.faceName.GetString(), u"MS Shell Dlg") == 0;
    lstrcpynW(lf.lfFaceName, shell ? u"MS Shell Dlg 2" : t.faceName.GetString(), LF_FACESIZE);
    f.font = CreateFontIndirectW(&lf);
    // The stock fallback below stays unowned, so it is not deleted with the dialog.
    f.owned = f.font != nullptr;
    if (f.font == nullptr) f.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  }
  f.baseUnits = BaseUnitsOf(f.font);
  return f;
}

// Each edge is converted and rounded by itself, so controls that share an edge in units share it
// in pixels.
RECT DialogUnitsToPixels(const RECT& units, SIZE base) {
  return RECT{MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
              MulDiv(units.bottom, base.cy, 8)};
}

}  // namespace qs::dialogs
