/*
 * Selects a font into a device context for a scope and builds text measuring on it, using a memory
 * context made and deleted within each call.
 */
#include "platform/controls/control_font.h"

#include <platform/draw/fonts.h>

#include "platform/controls/control_kit.h"

namespace qs::controls {

SelectedFont::SelectedFont(HDC dc, HFONT font) : m_dc(dc), m_old(SelectObject(dc, FontOf(font))) {}

SelectedFont::~SelectedFont() {
  // A null m_old means the selection failed, so there is nothing to put back.
  if (m_old != nullptr) SelectObject(m_dc, m_old);
}

namespace {

// Measures on a screen-compatible context, given back at once.
template <class F>
int Measure(HFONT font, F f) {
  HDC dc = CreateCompatibleDC(nullptr);
  int result = 0;
  {
    // The inner block ends before DeleteDC, so the font is deselected while the context still
    // exists.
    SelectedFont selected(dc, font);
    result = f(dc);
  }
  DeleteDC(dc);
  return result;
}

}  // namespace

int FontHeight(HFONT font) { return Measure(font, [](HDC dc) { return LineHeight(dc); }); }

int TextWidth(HFONT font, const CString& text) {
  return Measure(font, [&](HDC dc) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    return static_cast<int>(size.cx);
  });
}

}  // namespace qs::controls
