/*
 * Creates Static windows by class name and checks the pixels they paint and the notifications they
 * send. Most tests take a Picture of a label and measure the box of its ink against the
 * button-face background, in the label's own coordinates. The limits leave a few pixels of play,
 * because the ink depends on the shapes of the letters. The pointer test looks at messages and
 * focus instead, and the last test paints several labels together on the host and reads single
 * pixels from it.
 */
#include <platform/controls/static.h>

#include "platform/testing/control_test_support.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ExpectSequence;
using qs::testing::Picture;
using qs::testing::Sys;
using qs::testing::wparam;

namespace {

class Labels : public qs::testing::ControlTest {};

constexpr RECT kLabel{10, 10, 170, 40};  // 160 x 30: room on every side of one line

TEST_F(Labels, TextPlacedAsTheStyleSays) {
  const struct {
    DWORD style;
    const char* where;
    bool left, centredAcross, right, top, centredDown;
  } cases[] = {
      {SS_LEFT, "left, top", true, false, false, true, false},
      {SS_CENTER, "centre, top", false, true, false, true, false},
      {SS_RIGHT, "right, top", false, false, true, true, false},
      {SS_LEFT | SS_CENTERIMAGE, "left, middle", true, false, false, false, true},
      {SS_RIGHT | SS_CENTERIMAGE, "right, middle", false, false, true, false, true},
  };
  for (const auto& c : cases) {
    HWND label = Make(u"Static", u"Filename:", c.style, kLabel);
    Picture p(label);
    const RECT ink = p.InkWithin(RECT{0, 0, 160, 30}, Sys(COLOR_BTNFACE));
    // A label that painted nothing would make the room figures below meaningless, so the test
    // stops here.
    ASSERT_GT(ink.right, ink.left) << c.where;
    // The room is what is left between the ink and each edge: ink from 50 to 110 in the 160 pixels
    // leaves 50 on both sides, which counts as centred.
    const int leftRoom = ink.left, rightRoom = 160 - ink.right;
    const int topRoom = ink.top, bottomRoom = 30 - ink.bottom;
    if (c.left) {
      EXPECT_LE(leftRoom, 1) << c.where;
    }
    if (c.right) {
      EXPECT_LE(rightRoom, 1) << c.where;
    }
    if (c.centredAcross) {
      EXPECT_LE(std::abs(leftRoom - rightRoom), 2) << c.where;
    }
    if (c.top) {
      EXPECT_LE(topRoom, 3) << c.where;
    }
    if (c.centredDown) {
      EXPECT_LE(std::abs(topRoom - bottomRoom), 3) << c.where;
    }
    if (c.centredDown) {
      // Rules out text that stayed at the top, where at most 3 pixels are free.
      EXPECT_GE(topRoom, 6) << c.where;
    }
    // The cases all use the same rectangle, so each label goes before the next one comes.
    DestroyWindow(label);
  }
}

TEST_F(Labels, LongTextBreaksAtBlanksUnlessKeptOnOneLine) {
  HWND wrapped = Make(u"Static", u"Offset horizontal: of the arrows", SS_LEFT, RECT{10, 10, 90, 60});
  HWND single = Make(u"Static", u"Offset horizontal: of the arrows", SS_LEFT | SS_CENTERIMAGE, RECT{10, 70, 90, 120});
  // Both labels are 80 x 50 and hold the same text; only SS_CENTERIMAGE keeps the second on one
  // line.
  const RECT a = Picture(wrapped).InkWithin(RECT{0, 0, 80, 50}, Sys(COLOR_BTNFACE));
  const RECT b = Picture(single).InkWithin(RECT{0, 0, 80, 50}, Sys(COLOR_BTNFACE));
  // If the single line's ink is 10 high, the wrapped text must be more than 16 high, which one
  // line cannot reach.
  EXPECT_GT(a.bottom - a.top, 2 * (b.bottom - b.top) - 4) << "several lines";
  EXPECT_LE(b.bottom - b.top, 16) << "one line";
}

TEST_F(Labels, AmpersandUnderlinesTheNextLetterUnlessNoPrefix) {
  HWND marked = Make(u"Static", u"&Add", SS_LEFT, RECT{10, 10, 90, 30});
  HWND plain = Make(u"Static", u"&Add", SS_LEFT | SS_NOPREFIX, RECT{10, 40, 90, 60});
  HWND bare = Make(u"Static", u"Add", SS_LEFT, RECT{10, 70, 90, 90});
  // The label without an ampersand is the measure: the marked one must end at the same x but reach
  // lower, and the one with SS_NOPREFIX must be wider.
  const RECT inkMarked = Picture(marked).InkWithin(RECT{0, 0, 80, 20}, Sys(COLOR_BTNFACE));
  const RECT inkPlain = Picture(plain).InkWithin(RECT{0, 0, 80, 20}, Sys(COLOR_BTNFACE));
  const RECT inkBare = Picture(bare).InkWithin(RECT{0, 0, 80, 20}, Sys(COLOR_BTNFACE));
  EXPECT_EQ(inkMarked.right, inkBare.right) << "the & itself is not shown";
  EXPECT_GT(inkMarked.bottom, inkBare.bottom) << "a line under the A";
  EXPECT_GT(inkPlain.right, inkBare.right + 3) << "SS_NOPREFIX shows the &";
}

TEST_F(Labels, DisabledTextIsEmbossedGrey) {
  HWND label = Make(u"Static", u"Interval:", SS_LEFT | WS_DISABLED, kLabel);
  Picture p(label);
  // Disabled text uses the shadow and highlight colours, so no pure black may be left; after
  // enabling, the black must come back without any further call to repaint.
  EXPECT_EQ(p.Count(RGB(0, 0, 0)), 0);
  EXPECT_GT(p.Count(Sys(COLOR_BTNSHADOW)), 10);
  EXPECT_GT(p.Count(Sys(COLOR_BTNHIGHLIGHT)), 5);
  EnableWindow(label, TRUE);
  PumpUntilIdle();
  EXPECT_GT(Picture(label).Count(RGB(0, 0, 0)), 10);
}

TEST_F(Labels, PointerGoesThroughUnlessNotify) {
  HWND label = Make(u"Static", u"Title:", SS_LEFT, kLabel, 21);
  Click(label);
  // Without SS_NOTIFY the label answers the hit test with HTTRANSPARENT, so the click sends no
  // command and the point belongs to the host.
  ExpectSequence({});
  EXPECT_EQ(WindowFromPoint(ScreenPoint(label)), host);
  EXPECT_EQ(SendMessageW(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  HWND notifying = Make(u"Static", u"Click me", SS_LEFT | SS_NOTIFY, RECT{10, 60, 170, 80}, 22);
  Click(notifying);
  // The low word carries the control's id and the high word the notification code.
  ExpectSequence({{WM_COMMAND, wparam, MAKEWPARAM(22, STN_CLICKED)}});
  // A click is reported but does not move the focus to the label.
  EXPECT_NE(GetFocus(), notifying);
}

TEST_F(Labels, ParentColoursAndScreenshot) {
  Make(u"Static", u"Filename:", SS_LEFT | SS_CENTERIMAGE, RECT{10, 10, 100, 30});
  Make(u"Static", u"&Centred", SS_CENTER, RECT{10, 40, 100, 60});
  Make(u"Static", u"Right", SS_RIGHT, RECT{10, 70, 100, 90});
  Make(u"Static", u"Disabled", SS_LEFT | WS_DISABLED, RECT{10, 100, 100, 120});
  Make(u"Static", u"", SS_ETCHEDHORZ, RECT{10, 130, 200, 132});
  Make(u"Static", u"A longer label broken into lines at its blanks", SS_LEFT, RECT{120, 10, 220, 70});
  PumpUntilIdle();
  qs::testing::Shot(host, "labels");
  Picture p(host);
  // The etched line is 2 pixels high from y 130, so the shadow is in row 130 and the highlight in
  // row 131; x 50 is just a point along it.
  EXPECT_EQ(p.At(50, 130), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(p.At(50, 131), Sys(COLOR_BTNHIGHLIGHT));
}

}  // namespace
