// The colour dialog's content and behaviour, apart from the window that
// hosts it: its template, and what happens when the user picks a swatch,
// drags in the spectrum or the luminosity bar, types into a box, adds a
// custom colour or presses OK or Cancel. The host (a dialog made from
// ColorDialogTemplate) hands it WM_INITDIALOG and WM_COMMAND and ends the
// dialog when Result() says so.
//
// The colour is kept both as RGB and as hue, saturation and luminosity;
// whichever the user changed is taken as it is and the other follows, so
// typing 128 into Red gives exactly 128 back. Boxes take digits only and
// clamp to their range (hue 0-239, saturation and luminosity 0-240, the
// channels 0-255); an emptied box counts as 0 until something is typed.
#pragma once

#include <platform/commdlg/commdlg.h>
#include <platform/commdlg/dlgs.h>

#include "platform/commdlg/color_model.h"
#include "platform/commdlg/common_dialog_host.h"
#include "platform/commdlg/dialog_template_writer.h"

namespace qs::commdlg {

// The controls' ids (those of the desktop's colour dialog, <platform/commdlg/dlgs.h>).
enum ColorDialogId : int {
  kColorLumBar = COLOR_LUMSCROLL,
  kColorHue = COLOR_HUE,
  kColorSat = COLOR_SAT,
  kColorLum = COLOR_LUM,
  kColorRed = COLOR_RED,
  kColorGreen = COLOR_GREEN,
  kColorBlue = COLOR_BLUE,
  kColorCurrent = COLOR_CURRENT,
  kColorSpectrum = COLOR_RAINBOW,
  kColorAdd = COLOR_ADD,
  kColorMix = COLOR_MIX,
  kColorBasic = COLOR_BOX1,
  kColorCustom = COLOR_CUSTOM1,
  kColorHelp = 1038,
};

// Full: with the spectrum half shown; else the dialog is the left half and
// "Define Custom Colors >>" opens the rest.
DialogTemplateWriter ColorDialogTemplate(bool withHelp);

class ColorDialogBox : public DialogContent {
 public:
  explicit ColorDialogBox(CHOOSECOLORW& cc);

  HWND OnInit(HWND dialog) override;
  // True when the command was the dialog's; Result() is then IDOK or
  // IDCANCEL once the dialog should end (rgbResult and the custom colours
  // written back on OK).
  bool OnCommand(WORD id, WORD code) override;
  bool Done() const override { return m_result != 0; }
  int Result() const { return m_result; }

 private:
  enum Source { kFromRgb, kFromHls, kFromSpectrum, kFromLumBar, kFromSwatch };
  void SetColor(COLORREF rgb, Hls hls, Source source);
  void ShowNumbers(Source source);
  void TypedNumber(int id);
  void Expand();
  void FitWidthTo(int id);
  HWND Item(int id) const;

  CHOOSECOLORW& m_cc;
  HWND m_dialog = nullptr;
  COLORREF m_rgb = 0;
  Hls m_hls;
  COLORREF m_custom[16];
  int m_nextCustom = 0;
  bool m_updating = false;  // the boxes are being set by the dialog, not typed
  bool m_full = false;
  int m_result = 0;
};

}  // namespace qs::commdlg
