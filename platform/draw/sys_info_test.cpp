// The system facts table: classic defaults, overrides, and what follows them.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::SystemFactsGuard;

// Reads values that nothing has overridden, at 96 dpi, where the scaled metrics equal their table
// entries.
TEST(SystemFacts, ClassicDefaults) {
  SystemFactsGuard facts;
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(nullptr, RASTERCAPS) & RC_PALETTE, 0);
  // Both indexes lie outside the colour table: a colour then reads as 0 and a brush as null.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

// Sets one fact of each kind and reads it back both directly and through the functions that derive
// from it.
TEST(SystemFacts, OverridesReachEverythingThatReadsThemAndResetUndoesThem) {
  SystemFactsGuard facts;
  QsSetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
  QsSetSystemMetric(SM_CXSCREEN, 800);
  QsSetDeviceCap(LOGPIXELSX, 144);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  LOGBRUSH lb{};
  GetObjectW(GetSysColorBrush(COLOR_BTNFACE), sizeof(lb), &lb);
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));  // the stock brush follows
  // HORZRES has no entry of its own in the caps, so 800 can only come from the overridden screen
  // width.
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 800);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.right, 800);
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 144);
  const RECT panelled{0, 24, 800, 768};  // a panel along the top
  QsSetWorkArea(&panelled);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.top, 24);
  EXPECT_EQ(work.right, 800);
  QsSetWorkArea(nullptr);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.top, 0) << "the whole screen again";
  // Set again so that the reset has a work area to undo. Otherwise a top of 0 would prove nothing.
  QsSetWorkArea(&panelled);
  QsResetSystemFacts();
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.top, 0);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 1024);
}

TEST(SystemFacts, NonClientMetricsAtTheFullAndTheOlderSize) {
  SystemFactsGuard facts;
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof(m);
  // 24 bytes up to the first font, five fonts of 92 bytes, four sizes of 4 bytes and the last
  // field: 24 + 460 + 16 + 4 = 504. The older layout is therefore 500 bytes.
  ASSERT_EQ(sizeof(m), 504u);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));
  // 8 points at 96 dpi is 10.67 pixels, rounded to 11. The sign marks a character height.
  EXPECT_EQ(m.lfMessageFont.lfHeight, -11);
  EXPECT_NE(m.lfMessageFont.lfFaceName[0], 0);
  // A marker value: the full structure carries 0 here, so a copy that ran past the older size
  // would overwrite it.
  m.iPaddedBorderWidth = 77;
  m.cbSize = sizeof(m) - sizeof(int);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0));
  EXPECT_EQ(m.iPaddedBorderWidth, 77);  // beyond the size asked for: untouched
  // Neither 504 nor 500, so the call must refuse it.
  m.cbSize = 100;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 100, &m, 0));
}

// The bars that hold non-client text keep room for it as the fonts grow with
// the resolution; lines and borders stay one pixel.
TEST(SystemFacts, CaptionAndMenuBarsGrowWithTheirFonts) {
  SystemFactsGuard facts;
  for (const int dpi : {96, 144, 192}) {
    // The vertical resolution alone is enough, since the fonts and these bars all scale by it.
    QsSetDeviceCap(LOGPIXELSY, dpi);
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));
    const int captionText = -m.lfCaptionFont.lfHeight;
    // At 144 dpi the text is 8 * 144 / 72 = 16 pixels and the caption 29, which leaves more than
    // the 6 required. At 96 dpi it is 11 against 19.
    EXPECT_GE(GetSystemMetrics(SM_CYCAPTION), captionText + 6) << dpi << " dpi";
    EXPECT_GE(GetSystemMetrics(SM_CYSIZE), captionText + 4) << dpi << " dpi";
    EXPECT_GE(GetSystemMetrics(SM_CYSMCAPTION), -m.lfSmCaptionFont.lfHeight + 4) << dpi << " dpi";
    EXPECT_GE(GetSystemMetrics(SM_CYMENU), -m.lfMenuFont.lfHeight + 6) << dpi << " dpi";
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  }
  // The loop leaves the resolution at 192 dpi, where a scaled 40 would come out as 80.
  QsSetSystemMetric(SM_CYCAPTION, 40);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 40);  // a set value is kept as it is
}

// Scroll bars and their arrows and thumbs, and the drop-down buttons sized
// from them, keep their size beside the controls' text as it grows; edges
// stay two pixels.
TEST(SystemFacts, ScrollBarsGrowWithTheResolution) {
  SystemFactsGuard facts;
  const struct {
    // Each size is 16 * dpi / 96, which is a whole number for all four resolutions, so rounding
    // plays no part.
    int dpi;
    int size;
  } cases[] = {{96, 16}, {120, 20}, {144, 24}, {192, 32}};
  for (const auto& c : cases) {
    // Both are set because scroll bar widths follow the horizontal resolution and heights the
    // vertical one.
    QsSetDeviceCap(LOGPIXELSX, c.dpi);
    QsSetDeviceCap(LOGPIXELSY, c.dpi);
    for (const int metric : {SM_CXVSCROLL, SM_CYHSCROLL, SM_CXHSCROLL, SM_CYVSCROLL, SM_CXHTHUMB, SM_CYVTHUMB}) {
      EXPECT_EQ(GetSystemMetrics(metric), c.size) << "metric " << metric << " at " << c.dpi << " dpi";
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2) << c.dpi << " dpi";
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0));
    // The structure is filled from the same metric, so it must report the scaled width too.
    EXPECT_EQ(m.iScrollWidth, c.size) << c.dpi << " dpi";
  }
}

// Font heights and scaled metrics depend on this rounding. 8 * 96 / 72 is 10.67 and becomes 11,
// 1.5 becomes 2, and the negative cases mirror them. A zero divisor gives -1.
TEST(SystemFacts, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(-8, 96, 72), -11);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
