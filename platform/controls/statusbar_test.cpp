/*
 * Drives a real status bar through CStatusBarCtrl inside a frame of 300 by 200, checking its
 * placement, its parts and texts, simple mode, and how it follows the frame when that grows.
 */
#include <platform/controls/statusbar.h>

#include "platform/testing/ui_test_support.h"

using namespace qs::automation;

namespace {

using StatusBars = qs::testing::UiTest;

TEST_F(StatusBars, FollowTheParentsBottomEdgeAndKeepTheirPartsTexts) {
  HWND frame = qs::testing::MakeTop(u"Frame", RECT{0, 0, 300, 200});
  CStatusBarCtrl bar;
  // The empty rectangle does not matter, since the bar places itself while it is created.
  ASSERT_TRUE(bar.Create(WS_VISIBLE, RECT{0, 0, 0, 0}, CWnd::FromHandle(frame), 9));
  RECT r{};
  ::GetWindowRect(bar.GetSafeHwnd(), &r);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_GE(r.bottom - r.top, 18);

  const int edges[] = {100, -1};
  ASSERT_TRUE(bar.SetParts(2, edges));
  EXPECT_TRUE(bar.SetText(u"Lumireel1 at 0,0", 0));
  EXPECT_TRUE(bar.SetText(u"768 px", 1, SBT_NOBORDERS));
  EXPECT_FALSE(bar.SetText(u"none", 2)) << "no third part";
  int type = 0;
  EXPECT_EQ(bar.GetText(0), CString(u"Lumireel1 at 0,0"));
  EXPECT_EQ(bar.GetText(1, &type), CString(u"768 px"));
  EXPECT_EQ(type, SBT_NOBORDERS);
  RECT second{};
  ASSERT_TRUE(bar.GetRect(1, &second));
  EXPECT_EQ(second.right, 300) << "-1 reaches the end";
  // The first part ends at 100 and the gap between parts is 2.
  EXPECT_EQ(second.left, 102);
  int back[2] = {0, 0};
  EXPECT_EQ(bar.GetParts(2, back), 2);
  EXPECT_EQ(back[1], -1);

  // The simple text stands over the parts and keeps theirs.
  bar.SetSimple(TRUE);
  // SB_SIMPLEID addresses the separate simple text, so part 0 must still read as before.
  bar.SetText(u"Implements a slideshow", SB_SIMPLEID);
  EXPECT_TRUE(bar.IsSimple());
  bar.SetSimple(FALSE);
  EXPECT_EQ(bar.GetText(0), CString(u"Lumireel1 at 0,0"));

  // The parent grew and passed its WM_SIZE on.
  ::MoveWindow(frame, 0, 0, 400, 260, TRUE);
  // A zero lParam is what makes the bar measure its parent again, hence 260 and 400 below.
  bar.SendMessage(WM_SIZE, 0, 0);
  ::GetWindowRect(bar.GetSafeHwnd(), &r);
  EXPECT_EQ(r.bottom, 260);
  EXPECT_EQ(r.right - r.left, 400);
  bar.DestroyWindow();
  ::DestroyWindow(frame);
}

}  // namespace
