// A control's font in a context, and the measures a control lays out its
// parts by when it has no context at hand (a list's row height, a column
// fitting its texts).
#pragma once

#include <platform/core/cstring.h>
#include <platform/draw/devicecontext.h>

namespace qs::controls {

// The control's font (FontOf: the GUI font when it was given none)
// selected into a context for as long as the object lives.
class SelectedFont {
 public:
  SelectedFont(HDC dc, HFONT font);
  ~SelectedFont();
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// The height of a line of text (tmHeight) and the width of a text in the
// control's font.
int FontHeight(HFONT font);
int TextWidth(HFONT font, const CString& text);

}  // namespace qs::controls
