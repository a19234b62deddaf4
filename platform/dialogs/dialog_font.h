// The dialog font and dialog units. A dialog unit is a quarter of the font's
// average character width across and an eighth of its height down; the
// average width is that of the 52 letters, halved and rounded as the system
// does ((width / 26 + 1) / 2).
#pragma once

#include <platform/resources/dialog_template.h>

namespace qs::dialogs {

struct DialogFont {
  HFONT font = nullptr;  // the stock system font when the template names none
  bool owned = false;    // made for this dialog, deleted with it
  SIZE baseUnits{0, 0};
};

// The template's font (DS_SETFONT), at its point size on the screen's DPI,
// or the system font.
DialogFont MakeDialogFont(const DialogTemplate& dialogTemplate);
SIZE BaseUnitsOf(HFONT font);
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);

}  // namespace qs::dialogs
