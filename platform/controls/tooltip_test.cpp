/*
 * Exercises a tooltip control through simulated pointer moves and a clock the tests push forward,
 * checking when the tip shows, what it says and how it is painted. The fixture opens a popup with
 * three tool rectangles before each test and destroys it afterwards. The popup passes the messages
 * it pretranslates on to the tooltip, so that relay is how the tip learns of the pointer. Tests
 * mostly pair a move with an advance of the clock, and the order matters because the delays run
 * from the last move.
 */
#include <platform/controls/tooltip.h>

#include "platform/testing/control_test_support.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Picture;
using qs::testing::Sys;

namespace {

// A popup with a row of three cells, each a tool of the same id told apart
// by its rectangle, relaying every message to its tooltip before anything
// else, as a colour grid does.
struct Grid : CWnd {
  CToolTipCtrl tips;
  bool capture = false;

  BOOL PreTranslateMessage(MSG* msg) override {
    if (tips.GetSafeHwnd() != nullptr) tips.RelayEvent(msg);
    // Takes the capture back on the next message after losing it, for as long as the flag is set.
    if (capture && ::GetCapture() != m_hWnd) SetCapture();
    return CWnd::PreTranslateMessage(msg);
  }
  // Cells are 30 wide, 40 apart: cell 1 spans x 50 to 80 and leaves a gap from 40 to 50 after cell
  // 0.
  static RECT Cell(int i) { return RECT{10 + 40 * i, 10, 10 + 40 * i + 30, 40}; }
  void Open() {
    ASSERT_TRUE(CreateEx(0, AfxRegisterWndClass(CS_SAVEBITS, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), u"",
                         WS_POPUP | WS_VISIBLE, 100, 100, 200, 60, nullptr, nullptr));
    ASSERT_TRUE(tips.Create(this));
    const char16_t* names[] = {u"Black", u"Midnight Blue", u"Indigo"};
    for (int i = 0; i < 3; ++i) {
      RECT r = Cell(i);
      ASSERT_TRUE(tips.AddTool(this, names[i], &r, 1));
    }
  }
};

class Tooltips : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    grid.Open();
    PumpUntilIdle();
  }
  void TearDown() override {
    grid.DestroyWindow();
    UiTest::TearDown();
  }
  // The cell's centre, shifted sideways by dx, in screen coordinates: At(1, 3) is client point
  // (68, 25).
  POINT At(int cell, int dx = 0) {
    const RECT r = Grid::Cell(cell);
    return ScreenPoint(grid.m_hWnd, POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2});
  }
  HWND Tip() const { return grid.tips.m_hWnd; }
  bool Shown() const { return IsWindowVisible(Tip()) != FALSE; }
  CString Text() const { return WindowText(Tip()); }
  Grid grid;
};

TEST_F(Tooltips, ShownAfterThePointerRestsAndHiddenWhenItMovesOff) {
  EXPECT_EQ(grid.tips.GetToolCount(), 3);
  EXPECT_EQ(grid.tips.GetDelayTime(TTDT_INITIAL), static_cast<int>(GetDoubleClickTime()));
  MoveTo(At(1));
  // Stopping one short of the delay and then adding one pins the exact moment of showing.
  Advance(GetDoubleClickTime() - 1);
  EXPECT_FALSE(Shown()) << "not before the initial delay";
  Advance(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Text(), CString(u"Midnight Blue")) << "the tool under the pointer, among those of the same id";
  EXPECT_EQ(GetWindowLongW(Tip(), GWL_STYLE) & WS_CHILD, 0) << "a top-level popup";
  EXPECT_EQ(GetActiveWindow(), grid.m_hWnd) << "showing takes no activation";
  EXPECT_EQ(ActiveTopLevel(), grid.m_hWnd) << "nor is it what a user faces";
  RECT r;
  GetWindowRect(Tip(), &r);
  const POINT p = At(1);
  EXPECT_GE(r.top, p.y + 10) << "below the pointer";
  EXPECT_LE(std::abs(r.left - p.x), 2);

  MoveTo(At(1, 3));
  EXPECT_TRUE(Shown()) << "moving on the same tool keeps it";
  MoveTo(ScreenPoint(grid.m_hWnd, POINT{45, 50}));  // between the cells, below them
  EXPECT_FALSE(Shown()) << "off every tool";
  // Straight on to the next tool: only the reshow delay.
  MoveTo(At(2));
  Advance(grid.tips.GetDelayTime(TTDT_RESHOW) - 1);
  EXPECT_FALSE(Shown());
  Advance(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), CString(u"Indigo"));
}

TEST_F(Tooltips, TheTipWaitsForThePointerToRest) {
  MoveTo(At(0));
  Advance(300);
  MoveTo(At(0, 2));
  // The second move restarts the wait, so 600 since the first move is not enough. The numbers suit
  // an initial delay above 300 and at most 500.
  Advance(300);
  EXPECT_FALSE(Shown()) << "it moved within the delay";
  Advance(200);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), CString(u"Black"));
}

TEST_F(Tooltips, AClickHidesItUntilThePointerLeavesTheTool) {
  MoveTo(At(0));
  Advance(600);
  ASSERT_TRUE(Shown());
  Click(At(0));
  EXPECT_FALSE(Shown());
  Advance(2000);
  // A small move inside the clicked cell must not count as a fresh arrival; only reaching another
  // tool does.
  MoveTo(At(0, 2));
  Advance(2000);
  EXPECT_FALSE(Shown()) << "not again on the clicked tool";
  MoveTo(At(1));
  Advance(600);
  EXPECT_TRUE(Shown());
}

TEST_F(Tooltips, GoesAwayByItselfAndWhenDeactivated) {
  MoveTo(At(2));
  Advance(600);
  ASSERT_TRUE(Shown());
  Advance(grid.tips.GetDelayTime(TTDT_AUTOPOP));
  EXPECT_FALSE(Shown()) << "the autopop delay";
  MoveTo(At(1));
  Advance(600);
  ASSERT_TRUE(Shown());
  grid.tips.Activate(FALSE);
  EXPECT_FALSE(Shown());
  MoveTo(At(0));
  Advance(2000);
  EXPECT_FALSE(Shown());
  grid.tips.Activate(TRUE);
  // The pointer already rests on cell 0, so a one-pixel move is what starts the wait again after
  // reactivation.
  MoveTo(At(0, 1));
  Advance(600);
  EXPECT_TRUE(Shown());
  grid.tips.DelTool(&grid, 1);  // the first tool of that id: "Black"
  EXPECT_FALSE(Shown());
  EXPECT_EQ(grid.tips.GetToolCount(), 2);
  MoveTo(At(0, 2));
  Advance(2000);
  EXPECT_FALSE(Shown());
}

TEST_F(Tooltips, WorksForAWindowHoldingThePointer) {
  grid.capture = true;
  grid.SetCapture();
  // The popup is only 200 by 60, so this point reaches the grid through the capture alone.
  MoveTo(ScreenPoint(grid.m_hWnd, POINT{300, 300}));  // far outside: still the grid's
  MoveTo(At(1));
  Advance(600);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(GetCapture(), grid.m_hWnd) << "the tip leaves the capture alone";
  MoveTo(ScreenPoint(grid.m_hWnd, POINT{300, 300}));
  EXPECT_FALSE(Shown());
  ReleaseCapture();
  // Left set, the flag would make PreTranslateMessage capture the pointer again.
  grid.capture = false;
}

TEST_F(Tooltips, TextFromTheToolsWindowWhenAskedForAndAWholeWindowAsATool) {
  struct Asking : CWnd {
    int asked = 0;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // Only the header is common to all notifications, so the code is checked before szText is
      // touched.
      if (info->hdr.code != TTN_GETDISPINFOW) return FALSE;
      ++asked;
      lstrcpynW(info->szText, u"Asked", 80);
      *result = 0;
      return TRUE;
    }
  } asking;
  // Starts at y 45, below the cells, which end at 40, so the new tool overlaps none of them.
  ASSERT_TRUE(asking.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 10, 45, 180, 10, grid.m_hWnd,
                              reinterpret_cast<HMENU>(5)));
  ASSERT_TRUE(grid.tips.AddTool(&asking));  // the whole window, its text asked for
  // The child's messages reach the grid's PreTranslateMessage on their way up.
  MoveTo(ScreenPoint(asking.m_hWnd, POINT{20, 5}));
  Advance(600);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), CString(u"Asked"));
  EXPECT_EQ(asking.asked, 1);
  // Removed while its window still exists; the window in turn is destroyed before the local object
  // goes out of scope.
  grid.tips.DelTool(&asking);
  EXPECT_FALSE(Shown());
  asking.DestroyWindow();
}

TEST_F(Tooltips, LooksLikeAnInfoTip) {
  MoveTo(At(1));
  Advance(600);
  ASSERT_TRUE(Shown());
  Picture p(Tip());
  EXPECT_EQ(p.At(0, 0), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(p.At(p.width() - 1, p.height() - 1), Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(p.At(2, 2), Sys(COLOR_INFOBK));
  // The search area leaves out the one-pixel frame, which would otherwise count as ink.
  const RECT ink = p.InkWithin(RECT{1, 1, p.width() - 1, p.height() - 1}, Sys(COLOR_INFOBK));
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.left, 6);
  EXPECT_LE(std::abs((ink.top - 1) - (p.height() - 1 - ink.bottom)), 3) << "the text in the middle";
  qs::testing::Shot(nullptr, "tooltip_screen");
}

}  // namespace
