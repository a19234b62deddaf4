// CFontCombobox: the font-family list of the Style page. When it is attached
// to its dialog control (DDX_Control, which subclasses the window) it fills
// itself with the face names of the installed TrueType families, one item per
// family, the bare name as the font list reports it. Raster, vector and device
// fonts and TrueType fonts of the symbol character set are left out. With the
// template's CBS_SORT the box keeps the names in alphabetical order, whatever
// order they come in. The list is filled once and never refreshed.
//
// Items show in the box's own font: the template gives no owner-draw style,
// so the names are not drawn in their own typefaces.
#pragma once

#include <platform/platform.h>

class CFontCombobox : public CComboBox {
 public:
  CFontCombobox();
  ~CFontCombobox() override;

 protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()

 private:
  void FillFontList();
  static int CALLBACK EnumFontProc(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD fontType,
                                   LPARAM context);
};
