// The colour dialog's two pickers, classes of the platform's own:
// - "QsColorSpectrum": every hue from left (red) to right and saturation
//   from full at the top to none at the bottom, at middle luminosity, with a
//   cross at the current hue and saturation. Pressing or dragging the
//   pointer moves the cross; the parent hears WM_COMMAND with QS_PKN_CHANGED.
// - "QsColorLumBar": the current hue and saturation from full luminosity
//   at the top to none at the bottom, with an arrow at the right pointing at
//   the current luminosity; pressing or dragging moves it, QS_PKN_CHANGED.
// Both hold the pointer captured while the button is down, so a drag past
// the edge keeps its last value at the edge.
#pragma once

#include <platform/ui/window.h>

namespace qs::commdlg {

inline constexpr const char16_t* kSpectrumClass = u"QsColorSpectrum";
inline constexpr const char16_t* kLumBarClass = u"QsColorLumBar";

// Both: wParam MAKEWPARAM(hue, saturation), lParam the luminosity.
constexpr UINT QS_PKM_SETHLS = WM_USER + 1;
// Both: MAKELONG(hue, saturation) for the spectrum, the luminosity for the bar.
constexpr UINT QS_PKM_GETVALUE = WM_USER + 2;
// Both: where a value sits, in client coordinates (for the spectrum wParam
// MAKEWPARAM(hue, saturation), for the bar the luminosity), as MAKELONG(x, y).
constexpr UINT QS_PKM_POINTOF = WM_USER + 3;
constexpr WORD QS_PKN_CHANGED = 2;

// Width of the bar's arrow strip at its right.
constexpr int kLumArrowWidth = 9;

}  // namespace qs::commdlg
