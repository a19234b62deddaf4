#include "platform/commdlg/color_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using namespace qs::commdlg;

TEST(ColorModelTest, KnownColoursOnTheDesktopScale) {
  const struct {
    COLORREF rgb;
    Hls hls;
  } cases[] = {
      {RGB(255, 0, 0), {0, 240, 120}},       {RGB(0, 255, 0), {80, 240, 120}},
      {RGB(0, 0, 255), {160, 240, 120}},     {RGB(255, 255, 0), {40, 240, 120}},
      {RGB(0, 255, 255), {120, 240, 120}},   {RGB(255, 0, 255), {200, 240, 120}},
      {RGB(0, 0, 0), {160, 0, 0}},           {RGB(255, 255, 255), {160, 0, 240}},
      {RGB(128, 128, 128), {160, 0, 120}},   {RGB(128, 0, 0), {0, 240, 60}},
      {RGB(255, 128, 128), {0, 240, 180}},   {RGB(64, 128, 128), {120, 80, 90}},
  };
  for (const auto& c : cases) {
    const Hls got = RgbToHls(c.rgb);
    EXPECT_EQ(got.hue, c.hls.hue) << std::hex << c.rgb;
    EXPECT_EQ(got.sat, c.hls.sat) << std::hex << c.rgb;
    EXPECT_EQ(got.lum, c.hls.lum) << std::hex << c.rgb;
  }
  EXPECT_EQ(HlsToRgb({0, 240, 120}), RGB(255, 0, 0));
  EXPECT_EQ(HlsToRgb({80, 240, 120}), RGB(0, 255, 0));
  EXPECT_EQ(HlsToRgb({160, 240, 120}), RGB(0, 0, 255));
  EXPECT_EQ(HlsToRgb({160, 0, 240}), RGB(255, 255, 255));
  EXPECT_EQ(HlsToRgb({77, 0, 0}), RGB(0, 0, 0));
}

// A hue step is 1/40 of a sixth of the wheel, over six channel values on a
// saturated colour, so a round trip may move a channel by a few.
TEST(ColorModelTest, RoundTripStaysWithinTheScaleSteps) {
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 17) {
      for (int b = 0; b < 256; b += 51) {
        const COLORREF c = RGB(r, g, b);
        const COLORREF back = HlsToRgb(RgbToHls(c));
        EXPECT_LE(std::abs(GetRValue(back) - r), 5) << std::hex << c;
        EXPECT_LE(std::abs(GetGValue(back) - g), 5) << std::hex << c;
        EXPECT_LE(std::abs(GetBValue(back) - b), 5) << std::hex << c;
      }
    }
  }
}

TEST(ColorModelTest, OutOfRangeValuesAreClampedAndHueWraps) {
  EXPECT_EQ(HlsToRgb({240, 240, 120}), HlsToRgb({0, 240, 120}));
  EXPECT_EQ(HlsToRgb({-80, 240, 120}), HlsToRgb({160, 240, 120}));
  EXPECT_EQ(HlsToRgb({0, 999, 999}), RGB(255, 255, 255));
  EXPECT_EQ(HlsToRgb({0, -5, -5}), RGB(0, 0, 0));
}

TEST(ColorModelTest, BasicColoursAreTheClassicGrid) {
  EXPECT_EQ(kBasicColors[0], RGB(255, 128, 128));                 // top left
  EXPECT_EQ(kBasicColors[8], RGB(255, 0, 0));                     // second row starts red
  EXPECT_EQ(kBasicColors[40], RGB(0, 0, 0));                      // bottom left black
  EXPECT_EQ(kBasicColors[47], RGB(255, 255, 255));                // bottom right white
  const std::set<COLORREF> distinct(std::begin(kBasicColors), std::end(kBasicColors));
  EXPECT_EQ(distinct.size(), 47u);  // one purple stands twice, as on the desktop
}

}  // namespace
