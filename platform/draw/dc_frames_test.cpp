// 3-D frames, focus rectangles and the classic scroll arrow.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::SystemFactsGuard;
using qs::testing::TestSurface;

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Different from each other and from the white surface, so counting pixels by colour tells which
// side drew them.
constexpr COLORREF kTopLeft = RGB(10, 20, 30);
constexpr COLORREF kBottomRight = RGB(200, 100, 50);

TEST(Draw3dRect, EdgesLieJustInsideAndTheCornersGoToTheRightAndBottom) {
  TestSurface s(12, 10);
  CDC* dc = CDC::FromHandle(s.dc());
  const RECT r{2, 1, 9, 8};
  dc->Draw3dRect(&r, kTopLeft, kBottomRight);
  for (int x = 2; x < 8; ++x) EXPECT_EQ(s.At(x, 1), kTopLeft) << x;
  for (int y = 1; y < 7; ++y) EXPECT_EQ(s.At(2, y), kTopLeft) << y;
  for (int y = 1; y < 8; ++y) EXPECT_EQ(s.At(8, y), kBottomRight) << y;  // top-right corner included
  for (int x = 2; x < 9; ++x) EXPECT_EQ(s.At(x, 7), kBottomRight) << x;  // bottom-left corner included
  // Corners count once: 11 pixels go to the top and left, 13 to the right and bottom, 24 in all
  // for a 7 by 7 frame.
  EXPECT_EQ(s.CountPixels(kTopLeft) + s.CountPixels(kBottomRight), 2 * 7 + 2 * 5);
  EXPECT_EQ(s.At(3, 2), kWhite);
  EXPECT_EQ(s.At(9, 1), kWhite);
  EXPECT_EQ(s.At(2, 8), kWhite);
}

TEST(Draw3dRect, EmptyRectangleDrawsNothingAndSolidFillsKeepTheBackgroundColour) {
  TestSurface s(10, 10);
  CDC* dc = CDC::FromHandle(s.dc());
  // No width, no height, and both sides reversed: each must leave all 100 pixels white.
  for (RECT r : {RECT{4, 4, 4, 8}, RECT{4, 4, 8, 4}, RECT{6, 6, 3, 3}}) dc->Draw3dRect(&r, kTopLeft, kBottomRight);
  EXPECT_EQ(s.CountPixels(kWhite), 100);
  const COLORREF bk = dc->GetBkColor();
  dc->FillSolidRect(1, 1, 2, 2, kTopLeft);
  // From 6 back by 2 covers columns and rows 4 and 5.
  dc->FillSolidRect(6, 6, -2, -2, kBottomRight);  // a negative extent fills towards the origin
  EXPECT_EQ(s.CountPixels(kTopLeft), 4);
  EXPECT_EQ(s.At(4, 4), kBottomRight);
  EXPECT_EQ(s.At(5, 5), kBottomRight);
  EXPECT_EQ(dc->GetBkColor(), bk);
}

TEST(DrawFocusRect, InvertsEveryOtherPixelAndUndoesItself) {
  TestSurface s(10, 8), original(10, 8);
  const RECT r{1, 1, 9, 7};
  DrawFocusRect(s.dc(), &r);
  // A frame pixel is inverted when x + y is even: (1,1) gives 2 and turns black, (2,1) gives 3 and
  // stays. (4,4) is even too, so it would show any drawing inside the frame.
  EXPECT_EQ(s.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(s.At(2, 1), kWhite);
  EXPECT_EQ(s.At(3, 1), RGB(0, 0, 0));
  EXPECT_EQ(s.At(4, 4), kWhite);  // inside stays
  EXPECT_EQ(s.CountPixels(RGB(0, 0, 0)), (2 * 8 + 2 * 4) / 2);  // half the 24 frame pixels
  DrawFocusRect(s.dc(), &r);
  EXPECT_TRUE(s.SameAs(original));
}

TEST(DrawEdge, RaisedEdgeInClassicColours) {
  SystemFactsGuard facts;
  TestSurface s(8, 8);
  RECT r{0, 0, 8, 8};
  // EDGE_RAISED draws two rings, and BF_ADJUST writes what is left inside them back to r, so 0..8
  // becomes 2..6.
  DrawEdge(s.dc(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  EXPECT_EQ(s.At(0, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(s.At(7, 7), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(s.At(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(s.At(6, 6), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(3, 3), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 6);
}

// The pixels of the arrow: those of colour c in the button.
RECT ArrowBox(const TestSurface& s, COLORREF c, int* count) {
  // Starts inside out, so the first match sets all four sides. If nothing matches, the box stays
  // that way and only the count of 0 is meaningful.
  RECT box{s.width(), s.height(), 0, 0};
  *count = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.At(x, y) == c) {
        ++*count;
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

TEST(DrawFrameControl, ScrollDownArrowNormalPushedAndInactive) {
  SystemFactsGuard facts;
  // Distinct colours make each part of the look identifiable.
  QsSetSysColor(COLOR_BTNTEXT, RGB(1, 1, 1));
  QsSetSysColor(COLOR_BTNSHADOW, RGB(2, 2, 2));
  QsSetSysColor(COLOR_BTNHIGHLIGHT, RGB(3, 3, 3));
  QsSetSysColor(COLOR_3DDKSHADOW, RGB(4, 4, 4));
  RECT r{0, 0, 16, 16};

  TestSurface normal(16, 16);
  EXPECT_TRUE(DrawFrameControl(normal.dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN));
  int n = 0;
  const RECT arrow = ArrowBox(normal, RGB(1, 1, 1), &n);
  // A downward triangle: its widest row on top, one pixel at the tip, centred.
  EXPECT_GT(n, 0);
  // Each row is two pixels shorter than the one above. In a 16-pixel button the rows are 7, 5, 3
  // and 1: width 2 * 4 - 1 and 4 * 4 = 16 pixels.
  EXPECT_EQ(arrow.right - arrow.left, 2 * (arrow.bottom - arrow.top) - 1);
  EXPECT_EQ(n, (arrow.bottom - arrow.top) * (arrow.bottom - arrow.top));
  EXPECT_NEAR((arrow.left + arrow.right) / 2.0, 8.0, 1.0);
  EXPECT_EQ(normal.At(arrow.left, arrow.top), RGB(1, 1, 1));
  EXPECT_NE(normal.At(arrow.left, arrow.bottom - 1), RGB(1, 1, 1));
  EXPECT_EQ(normal.At(15, 15), RGB(4, 4, 4));  // raised outer edge
  // Just inside the two-pixel edge and above the arrow, which starts at row 6.
  EXPECT_EQ(normal.At(8, 2), GetSysColor(COLOR_BTNFACE));

  TestSurface pushed(16, 16);
  DrawFrameControl(pushed.dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
  int np = 0;
  const RECT moved = ArrowBox(pushed, RGB(1, 1, 1), &np);
  EXPECT_EQ(np, n);
  EXPECT_EQ(moved.left, arrow.left + 1);
  EXPECT_EQ(moved.top, arrow.top + 1);
  EXPECT_EQ(pushed.At(15, 15), RGB(2, 2, 2));  // a flat shadow frame
  EXPECT_EQ(pushed.At(0, 0), RGB(2, 2, 2));

  TestSurface inactive(16, 16);
  DrawFrameControl(inactive.dc(), &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
  int nt = 0;
  ArrowBox(inactive, RGB(1, 1, 1), &nt);
  EXPECT_EQ(nt, 0);  // no text-coloured arrow
  EXPECT_EQ(inactive.At(arrow.left, arrow.top), RGB(2, 2, 2));
  // The highlight arrow is drawn first, one pixel down and right, and the shadow arrow over it. At
  // (11,7) the highlight's widest row reaches past the shadow's second row, which ends at column
  // 9.
  EXPECT_EQ(inactive.At(arrow.right, arrow.top + 1), RGB(3, 3, 3));  // the embossed highlight

  // Types other than DFC_SCROLL are turned down before anything is drawn.
  EXPECT_FALSE(DrawFrameControl(normal.dc(), &r, DFC_CAPTION, 0));
}

}  // namespace
