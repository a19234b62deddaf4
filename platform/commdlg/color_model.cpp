// Hue, saturation and luminosity in whole numbers: luminosity is the middle
// of the largest and smallest channel, saturation their spread relative to
// it, hue the position on the colour wheel in 240 steps (red 0, green 80,
// blue 160). Every division rounds to the nearest.
#include "platform/commdlg/color_model.h"

#include <algorithm>

namespace qs::commdlg {
namespace {

// Converts colours between RGB and the dialog's 240-step hue, saturation and luminosity, in
// integers only, and holds the basic swatches. RgbToHls works from the largest and smallest
// channel; HlsToRgb rebuilds those two bounds from luminosity and saturation and lets HueToChannel
// place each channel between them. The rounding comes from adding half the divisor before
// dividing.
constexpr int kRgbMax = 255;
constexpr int kHlsMax = 240;

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// One channel from the two luminosity bounds and a hue offset.
int HueToChannel(int low, int high, int hue) {
  // % keeps the sign in C++, so a second one folds negatives: -80 becomes 160.
  hue = ((hue % kHlsMax) + kHlsMax) % kHlsMax;
  if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3) return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return low;
}

}  // namespace

// The index is the swatch's cell number, row * 8 + column: cell 13 is row 1, column 5.
const COLORREF kBasicColors[kBasicColumns * kBasicRows] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

Hls RgbToHls(COLORREF color) {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  const int high = std::max({r, g, b});
  const int low = std::min({r, g, b});
  Hls out;
  out.lum = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  // Greys must leave here: the spread divided by below would be 0. Saturation keeps its default 0.
  if (high == low) {
    out.hue = kHlsMax * 2 / 3;
    return out;
  }
  const int spread = high - low;
  const int sum = high + low;
  // The divisor is the widest spread possible at this luminosity. For 255, 128, 128 the luminosity
  // is 180, so it is 510 - 383 = 127, equal to the spread, and saturation is 240.
  out.sat = out.lum <= kHlsMax / 2 ? (spread * kHlsMax + sum / 2) / sum
                                   : (spread * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  // How far each channel lies below the largest, in sixths of the wheel.
  const int dr = ((high - r) * (kHlsMax / 6) + spread / 2) / spread;
  const int dg = ((high - g) * (kHlsMax / 6) + spread / 2) / spread;
  const int db = ((high - b) * (kHlsMax / 6) + spread / 2) / spread;
  int hue;
  if (r == high) {
    hue = db - dg;
  } else if (g == high) {
    hue = kHlsMax / 3 + dr - db;
  } else {
    hue = kHlsMax * 2 / 3 + dg - dr;
  }
  // Magenta takes the red branch with db 0 and dg 40, giving -40, which wraps to 200.
  if (hue < 0) hue += kHlsMax;
  if (hue >= kHlsMax) hue -= kHlsMax;
  out.hue = hue;
  out.sat = Clamp(out.sat, 0, kSatMax);
  return out;
}

COLORREF HlsToRgb(Hls hls) {
  const int hue = ((hls.hue % kHueCount) + kHueCount) % kHueCount;
  const int sat = Clamp(hls.sat, 0, kSatMax);
  const int lum = Clamp(hls.lum, 0, kLumMax);
  if (sat == 0) {
    const BYTE grey = static_cast<BYTE>((lum * kRgbMax + kHlsMax / 2) / kHlsMax);
    return RGB(grey, grey, grey);
  }
  // For hue 0, saturation 240, luminosity 60, high is 120 and low 0, so red becomes 120 * 255 /
  // 240, rounded to 128.
  const int high = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                      : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
  const int low = 2 * lum - high;
  auto channel = [&](int offset) {
    return static_cast<BYTE>(Clamp((HueToChannel(low, high, hue + offset) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255));
  };
  // HueToChannel is at its highest around hue 80, so red, centred on 0, is shifted by 80 and blue,
  // centred on 160, by -80.
  return RGB(channel(kHlsMax / 3), channel(0), channel(-kHlsMax / 3));
}

}  // namespace qs::commdlg
