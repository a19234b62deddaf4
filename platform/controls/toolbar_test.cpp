/*
 * Drives a real toolbar and its tooltip window with simulated mouse input and checks what the
 * parent frame sees. The fixture's hook on the frame records commands and hot changes in one list
 * and the ids asked for tip text in another, and it answers every such question with the same
 * text. The tests then compare layout, pixels, commands, tips and parts with these records. The
 * bar has to get its bitmap size before the final AutoSize, and the bitmap has to outlive the
 * frame.
 */
#include <platform/controls/toolbar.h>

#include "platform/testing/ui_test_support.h"

#include <platform/automation/automation.h>
#include <platform/ui/parts.h>

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Extra;

namespace {

enum : int { kPlace = 40001, kGrid = 40002, kOff = 40003 };

// A frame with a toolbar of three buttons: a check button, a plain one and a
// disabled one, with tooltips whose texts the frame gives.
class Toolbars : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_frame = qs::testing::MakeTop(u"Frame", RECT{50, 50, 450, 250});
    // Installed before the bar exists, so no notification to the frame is missed. Other windows'
    // messages are ignored by the handle test.
    Extra() = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
      if (window != m_frame) return 0;
      if (message == WM_COMMAND) m_events.push_back("command " + std::to_string(LOWORD(wParam)));
      if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
          m_asked.push_back(static_cast<int>(header->idFrom));
          reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(u"Place a slideshow");
          *handled = true;
          return 0;
        }
        if (header->code == TBN_HOTITEMCHANGE) {
          const auto* hot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
          m_events.push_back("hot " + std::to_string(hot->idNew));
        }
      }
      return 0;
    };
    // The empty rectangle is enough, because the bar sizes itself to the frame when it is created.
    ASSERT_TRUE(m_bar.Create(WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, RECT{0, 0, 0, 0},
                             CWnd::FromHandle(m_frame), 7));
    // A 48 x 16 bitmap: three 16 x 16 pictures, black, grey and white.
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, 48, 16);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_bitmap);
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)};
    for (int i = 0; i < 3; ++i) {
      const RECT r{16 * i, 0, 16 * i + 16, 16};
      HBRUSH brush = CreateSolidBrush(colours[i]);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    // Taken out of this DC so that the toolbar can select it into its own when it paints.
    SelectObject(dc, old);
    DeleteDC(dc);
    m_bar.SetBitmapSize(SIZE{16, 16});
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(m_bitmap)};
    // The first bitmap's pictures start at index 0.
    ASSERT_EQ(m_bar.SendMessage(TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&add)), 0);
    TBBUTTON buttons[4] = {};
    // Pictures 0, 1 and 2 go to the check, plain and disabled buttons; the separator sits at index
    // 1, so the buttons are at indexes 0, 2 and 3.
    buttons[0] = TBBUTTON{0, kPlace, TBSTATE_ENABLED, BTNS_CHECK, {}, 0, 0};
    buttons[1] = TBBUTTON{0, 0, 0, BTNS_SEP, {}, 0, 0};
    buttons[2] = TBBUTTON{1, kGrid, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    buttons[3] = TBBUTTON{2, kOff, 0, BTNS_BUTTON, {}, 0, 0};
    ASSERT_TRUE(m_bar.AddButtons(4, buttons));
    // On creation the height came from the default 16 by 15 pictures, 21 + 2 + 4 = 27; this brings
    // it to the 28 that 16 by 16 needs.
    m_bar.AutoSize();
  }
  void TearDown() override {
    ::DestroyWindow(m_frame);
    // After the frame and its bar, which draws from this bitmap without owning it.
    DeleteObject(m_bitmap);
    UiTest::TearDown();
  }
  // The middle of a button in screen coordinates, where the simulated mouse works.
  POINT Button(int index) {
    RECT r{};
    EXPECT_TRUE(m_bar.GetItemRect(index, &r));
    return ScreenPoint(m_bar.GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }

  HWND m_frame = nullptr;
  CToolBarCtrl m_bar;
  HBITMAP m_bitmap = nullptr;
  std::vector<std::string> m_events;
  std::vector<int> m_asked;
};

TEST_F(Toolbars, SitsAlongTheTopAndLaysItsButtonsOutLeftToRight) {
  RECT bar{}, frame{};
  ::GetWindowRect(m_bar.GetSafeHwnd(), &bar);
  ::GetClientRect(m_frame, &frame);
  EXPECT_EQ(bar.right - bar.left, frame.right) << "the parent's width";
  EXPECT_EQ(bar.bottom - bar.top, 22 + 2 + 4) << "a button, the divider and a margin";
  const std::vector<std::string> rects = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
      RECT r{};
      m_bar.GetItemRect(i, &r);
      out.push_back(std::to_string(r.left) + "-" + std::to_string(r.right));
    }
    return out;
  }();
  // Each button is 16 + 7 = 23 wide and the separator 8: 4 + 23 = 27, 27 + 8 = 35, 35 + 23 = 58,
  // 58 + 23 = 81.
  EXPECT_EQ(rects, (std::vector<std::string>{"4-27", "27-35", "35-58", "58-81"}));
  // The black picture on the first button, the grey one on the second.
  HDC dc = GetDC(m_bar.GetSafeHwnd());
  // Lets the bar paint before its pixels are read.
  PumpUntilIdle();
  RECT first{};
  m_bar.GetItemRect(0, &first);
  EXPECT_EQ(GetPixel(dc, (first.left + first.right) / 2, (first.top + first.bottom) / 2), RGB(0, 0, 0));
  RECT off{};
  m_bar.GetItemRect(3, &off);
  // This button's picture is all white, so drawing it as an enabled one would leave white here.
  EXPECT_NE(GetPixel(dc, (off.left + off.right) / 2, (off.top + off.bottom) / 2), RGB(255, 255, 255))
      << "a disabled button's picture is drawn grey";
  ReleaseDC(m_bar.GetSafeHwnd(), dc);
}

TEST_F(Toolbars, ClicksCommandCheckButtonsToggleAndDisabledOnesDoNothing) {
  Click(Button(0));
  EXPECT_TRUE(m_bar.IsButtonChecked(kPlace));
  Click(Button(2));
  Click(Button(3));
  Click(Button(0));
  EXPECT_FALSE(m_bar.IsButtonChecked(kPlace));
  // A press dragged off its button before the release does nothing.
  Drag(Button(2), POINT{Button(2).x, Button(2).y + 100});
  std::vector<std::string> commands;
  for (const std::string& e : m_events) {
    // The list holds hot changes too; only commands matter here.
    if (e.rfind("command", 0) == 0) commands.push_back(e);
  }
  EXPECT_EQ(commands, (std::vector<std::string>{"command 40001", "command 40002", "command 40001"}));
}

TEST_F(Toolbars, TheParentGivesTheTipAndHearsWhichButtonThePointerIsOn) {
  MoveTo(Button(0));
  // Without a delay set, the tooltip waits for the double-click time.
  Advance(GetDoubleClickTime());  // the tooltip's initial delay
  EXPECT_EQ(m_asked, std::vector<int>{kPlace});
  HWND tips = m_bar.GetToolTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_TRUE(::IsWindowVisible(tips));
  MoveTo(Button(2));
  // Still over the frame but below the bar, so the bar has to learn of it by WM_MOUSELEAVE; that
  // gives the final id 0.
  MoveTo(POINT{300, 200});  // off the toolbar
  std::vector<std::string> hot;
  for (const std::string& e : m_events) {
    if (e.rfind("hot", 0) == 0) hot.push_back(e);
  }
  EXPECT_EQ(hot, (std::vector<std::string>{"hot 40001", "hot 40002", "hot 0"}));
  // The buttons are parts named as their tips, where a person clicks them.
  const std::vector<QsPart> buttons = Parts(m_bar.GetSafeHwnd(), QS_PART_BUTTON);
  // Three, as the disabled button is a part as well.
  ASSERT_EQ(buttons.size(), 3u) << "the separator is none";
  EXPECT_EQ(buttons[0].name, CString(u"Place a slideshow"));
  RECT first{};
  m_bar.GetItemRect(0, &first);
  EXPECT_TRUE(EqualRect(&buttons[0].rect, &first));
  m_events.clear();
  ClickPart(m_bar.GetSafeHwnd(), buttons[0]);
  // The first click on this button in this test, so the check goes on.
  EXPECT_TRUE(m_bar.IsButtonChecked(kPlace));
}

}  // namespace
