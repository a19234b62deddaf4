#include "controls/font_combobox.h"

BEGIN_MESSAGE_MAP(CFontCombobox, CComboBox)
END_MESSAGE_MAP()

CFontCombobox::CFontCombobox() = default;

CFontCombobox::~CFontCombobox() = default;

void CFontCombobox::PreSubclassWindow() {
  FillFontList();
  CComboBox::PreSubclassWindow();
}

void CFontCombobox::FillFontList() {
  CDC* dc = GetDC();
  // Without a name the enumeration reports one font for each typeface.
  EnumFontsW(dc != nullptr ? dc->GetSafeHdc() : nullptr, nullptr, &CFontCombobox::EnumFontProc,
             reinterpret_cast<LPARAM>(this));
  if (dc != nullptr) ReleaseDC(dc);
}

int CALLBACK CFontCombobox::EnumFontProc(const LOGFONTW* logFont, const TEXTMETRICW*, DWORD fontType,
                                         LPARAM context) {
  auto* self = reinterpret_cast<CFontCombobox*>(context);
  // Exactly TrueType (no other type bit), and a text font, not a symbol font.
  if (fontType == TRUETYPE_FONTTYPE && logFont->lfCharSet != SYMBOL_CHARSET) self->AddString(logFont->lfFaceName);
  return 1;
}
