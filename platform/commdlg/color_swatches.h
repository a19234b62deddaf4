// The colour dialog's swatch windows, classes of the platform's own:
// - "QsColorSwatches": a grid of colours (the basic and the custom ones).
//   A click or the arrow keys pick a cell, which is framed; the parent hears
//   WM_COMMAND with QS_SWN_PICKED. It takes the focus on a click and on Tab
//   (the focus cell has a dotted ring).
// - "QsColorSample": one colour in a sunken box, the dialog's preview.
#pragma once

#include <platform/ui/window.h>

namespace qs::commdlg {

inline constexpr const char16_t* kSwatchesClass = u"QsColorSwatches";
inline constexpr const char16_t* kSampleClass = u"QsColorSample";

// Swatch grid messages.
// wParam MAKEWPARAM(columns, rows), lParam const COLORREF* (columns x rows, row by row).
constexpr UINT QS_SWM_SETCOLORS = WM_USER + 1;
// wParam the cell, lParam its new colour.
constexpr UINT QS_SWM_SETCOLOR = WM_USER + 2;
// wParam the cell (-1: none). Returns the colour of a cell: wParam the cell.
constexpr UINT QS_SWM_SETSEL = WM_USER + 3;
constexpr UINT QS_SWM_GETSEL = WM_USER + 4;
constexpr UINT QS_SWM_GETCOLOR = WM_USER + 5;
// The cell's rectangle in client coordinates, into the RECT at lParam.
constexpr UINT QS_SWM_GETCELLRECT = WM_USER + 6;
constexpr WORD QS_SWN_PICKED = 1;

// Sample message: wParam the colour to show.
constexpr UINT QS_SAM_SETCOLOR = WM_USER + 1;

}  // namespace qs::commdlg
