#include "host/design/toolbar_picture.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 picture of one red pixel at 1,0 and the rest white, grown to 6 x 6
// (as 16 x 16 grows at 144 dpi: pixels under a block's centre) and kept as it
// is at 4.
TEST(ToolbarPicture, EachNewPixelTakesTheColourUnderItsCentre) {
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 4, 4);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, picture);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) SetPixel(dc, x, y, x == 1 && y == 0 ? RGB(255, 0, 0) : RGB(255, 255, 255));
  }
  SelectObject(dc, old);
  for (const int size : {6, 4}) {
    SCOPED_TRACE(size);
    HBITMAP grown = GrownToolbarPicture(picture, 4, size);
    ASSERT_NE(grown, nullptr);
    old = SelectObject(dc, grown);
    std::string rows;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) rows += GetPixel(dc, x, y) == RGB(255, 0, 0) ? 'r' : '.';
      rows += '\n';
    }
    SelectObject(dc, old);
    DeleteObject(grown);
    EXPECT_EQ(rows, size == 6 ? ".rr...\n......\n......\n......\n......\n......\n" : ".r..\n....\n....\n....\n");
  }
  DeleteDC(dc);
  DeleteObject(picture);
  EXPECT_EQ(GrownToolbarPicture(nullptr, 16, 24), nullptr);
}

}  // namespace
