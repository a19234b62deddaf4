// The colour dialog's own windows, driven with the pointer and keys.
#include "platform/commdlg/color_spectrum.h"
#include "platform/commdlg/color_swatches.h"

#include "platform/commdlg/color_model.h"
#include "platform/testing/control_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace qs::commdlg;
using namespace qs::automation;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::wparam;

class ColorPartsTest : public qs::testing::ControlTest {
 protected:
  HWND Child(LPCWSTR cls, int id, RECT r) { return Make(cls, u"", WS_TABSTOP, r, id); }
  static COLORREF Pixel(HWND window, int x, int y) {
    PumpUntilIdle();
    return qs::testing::Picture(window).At(x, y);
  }
};

TEST_F(ColorPartsTest, SwatchesPickByClickAndArrows) {
  HWND grid = Child(kSwatchesClass, 720, RECT{10, 10, 170, 82});  // 8 x 6 cells of 20 x 12
  SendMessageW(grid, QS_SWM_SETCOLORS, MAKEWPARAM(8, 6), reinterpret_cast<LPARAM>(kBasicColors));
  EXPECT_EQ(SendMessageW(grid, QS_SWM_GETSEL, 0, 0), -1);

  RECT cell{};
  ASSERT_TRUE(SendMessageW(grid, QS_SWM_GETCELLRECT, 10, reinterpret_cast<LPARAM>(&cell)));  // row 1, column 2
  Click(grid, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  EXPECT_EQ(SendMessageW(grid, QS_SWM_GETSEL, 0, 0), 10);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(grid, QS_SWM_GETCOLOR, 10, 0)), RGB(128, 255, 0));
  EXPECT_EQ(GetFocus(), grid);
  ExpectSequence({{WM_COMMAND, wparam, MAKEWPARAM(720, QS_SWN_PICKED)}});

  // The swatch shows its colour; the picked one is framed in black.
  EXPECT_EQ(Pixel(grid, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), RGB(128, 255, 0));
  EXPECT_EQ(Pixel(grid, cell.left + 1, (cell.top + cell.bottom) / 2), RGB(0, 0, 0));

  PressKey(VK_RIGHT);
  PressKey(VK_DOWN);
  EXPECT_EQ(SendMessageW(grid, QS_SWM_GETSEL, 0, 0), 19);
  PressKey(VK_END);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);  // stops at the last row
  EXPECT_EQ(SendMessageW(grid, QS_SWM_GETSEL, 0, 0), 47);
  // Each key that moved the pick; the last Down, at the last row, moved nothing.
  ExpectSequence(std::vector<ExpectedMessage>(7, {WM_COMMAND, wparam, MAKEWPARAM(720, QS_SWN_PICKED)}));

  SendMessageW(grid, QS_SWM_SETCOLOR, 47, RGB(1, 2, 3));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(grid, QS_SWM_GETCOLOR, 47, 0)), RGB(1, 2, 3));
  SendMessageW(grid, QS_SWM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(SendMessageW(grid, QS_SWM_GETSEL, 0, 0), -1);
  ExpectSequence({}, "set by the program: no notification");
}

TEST_F(ColorPartsTest, SpectrumFollowsThePointerAndClampsAtItsEdges) {
  HWND spectrum = Child(kSpectrumClass, 710, RECT{10, 10, 250, 251});  // 240 x 241
  SendMessageW(spectrum, QS_PKM_SETHLS, MAKEWPARAM(0, 240), 120);
  // Red at the top left, cyan half way across, grey at the bottom.
  EXPECT_EQ(Pixel(spectrum, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(spectrum, 120, 0), HlsToRgb(Hls{120, 240, 120}));
  EXPECT_EQ(Pixel(spectrum, 60, 240), HlsToRgb(Hls{60, 0, 120}));

  Click(spectrum, POINT{120, 60});
  const LRESULT v = SendMessageW(spectrum, QS_PKM_GETVALUE, 0, 0);
  EXPECT_EQ(LOWORD(v), 120);
  EXPECT_EQ(HIWORD(v), 180);
  ExpectSequence({{WM_COMMAND, wparam, MAKEWPARAM(710, QS_PKN_CHANGED)}});

  // A drag out past the right and bottom edges stops there.
  const POINT from = ScreenPoint(spectrum, POINT{120, 60});
  Drag(from, POINT{from.x + 400, from.y + 400});
  const LRESULT edge = SendMessageW(spectrum, QS_PKM_GETVALUE, 0, 0);
  EXPECT_EQ(LOWORD(edge), 239);
  EXPECT_EQ(HIWORD(edge), 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // The cross is black around the point, the point itself left showing.
  SendMessageW(spectrum, QS_PKM_SETHLS, MAKEWPARAM(120, 120), 120);
  const LRESULT at = SendMessageW(spectrum, QS_PKM_POINTOF, MAKEWPARAM(120, 120), 0);
  const int x = LOWORD(at), y = HIWORD(at);
  EXPECT_EQ(Pixel(spectrum, x - 6, y), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(spectrum, x, y + 6), RGB(0, 0, 0));
  EXPECT_NE(Pixel(spectrum, x, y), RGB(0, 0, 0));
}

TEST_F(ColorPartsTest, LuminosityBarShowsTheHueAndPicksALuminosity) {
  HWND bar = Child(kLumBarClass, 711, RECT{10, 10, 40, 255});  // 241 rows inside its edge: one per step
  SendMessageW(bar, QS_PKM_SETHLS, MAKEWPARAM(160, 240), 60);
  const LRESULT middle = SendMessageW(bar, QS_PKM_POINTOF, 120, 0);
  EXPECT_EQ(Pixel(bar, LOWORD(middle), HIWORD(middle)), RGB(0, 0, 255));  // full blue half way down
  EXPECT_EQ(Pixel(bar, LOWORD(middle), 2), RGB(255, 255, 255));           // white at the top

  Click(bar, POINT{5, HIWORD(middle)});
  EXPECT_EQ(SendMessageW(bar, QS_PKM_GETVALUE, 0, 0), 120);
  ExpectSequence({{WM_COMMAND, wparam, MAKEWPARAM(711, QS_PKN_CHANGED)}});
  const POINT from = ScreenPoint(bar, POINT{5, HIWORD(middle)});
  Drag(from, POINT{from.x, from.y - 500});
  EXPECT_EQ(SendMessageW(bar, QS_PKM_GETVALUE, 0, 0), 240);
}

}  // namespace
