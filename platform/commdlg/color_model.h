// The colour dialog's model: hue, saturation and luminosity on the desktop's
// scale (hue 0..239, saturation and luminosity 0..240), converted to and from
// red, green and blue in whole numbers, and the 48 basic colours.
//
// Greys have no hue; they come out with hue 160, as the desktop shows them.
// The conversions round, and a hue step spans several channel values, so a
// colour taken to HLS and back may move by a few in a channel (at most 5);
// the dialog keeps whichever side the user set as it is.
#pragma once

#include <platform/core/types.h>

namespace qs::commdlg {

constexpr int kHueCount = 240;  // hues 0..239
constexpr int kSatMax = 240;
constexpr int kLumMax = 240;

struct Hls {
  int hue = 0;
  int sat = 0;
  int lum = 0;
  bool operator==(const Hls&) const = default;
};

Hls RgbToHls(COLORREF color);
// Values outside their ranges are clamped; the hue wraps.
COLORREF HlsToRgb(Hls hls);

// Six rows of eight, row by row, as the dialog lays them out.
constexpr int kBasicColumns = 8;
constexpr int kBasicRows = 6;
extern const COLORREF kBasicColors[kBasicColumns * kBasicRows];

}  // namespace qs::commdlg
