// What the built-in controls share: the font a control draws with, asking
// the parent for colours, telling the parent what happened, and the pieces
// of the classic look (3-D rings, embossed disabled text).
#pragma once

#include <platform/draw/devicecontext.h>
#include <platform/draw/fonts.h>
#include <platform/draw/sysinfo.h>
#include <platform/ui/window.h>

#include "platform/ui/builtin_class.h"

#include <string>
#include <string_view>

namespace qs::controls {

using ui::CopyText;

// The font WM_SETFONT gave the control, else the GUI font (the stock object).
HFONT FontOf(HFONT given);

// WM_SETFONT (repainting when asked) and WM_GETFONT for a control that
// keeps its font in `font`; false for every other message.
bool FontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT* result);

// Sends the parent WM_CTLCOLORxxx for the control and returns the brush to
// fill with; the context comes back with the parent's text and background
// colours. A parent that answers nothing gets the system's defaults.
HBRUSH AskParentForColors(HWND control, HDC dc, UINT ctlColorMessage);

// WM_COMMAND with MAKEWPARAM(id, code) and the control's handle to the parent.
void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the parent with the header filled in (from, id, code); the parent's answer.
LRESULT NotifyParent(HWND control, UINT code, NMHDR* header);

// A one-pixel ring along the inside of r: left and top in one system
// colour, right and bottom in another (the top-right and bottom-left pixels
// belong to the right and bottom sides).
void Ring(HDC dc, const RECT& r, int topLeftColor, int bottomRightColor);
void Fill(HDC dc, const RECT& r, int sysColor);
// Fills r with a colour of its own (through a brush made for it and deleted).
void FillColor(HDC dc, const RECT& r, COLORREF color);

// Text as DrawTextW draws it, in the current text colour or, disabled,
// embossed: a highlight copy one pixel down and right under a shadow copy.
void DrawControlText(HDC dc, LPCWSTR text, int length, RECT r, UINT format, bool disabled);

// The line height of the font in the context.
int LineHeight(HDC dc);

// Client coordinates of a mouse message's lParam.
POINT PointOf(LPARAM lParam);
bool KeyHeld(int virtualKey);

}  // namespace qs::controls
