#include "platform/testing/ui_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Extra;
using qs::testing::Log;
using qs::testing::MakeChild;
using qs::testing::MakeTop;
using qs::testing::Recorded;
using Lines = std::vector<std::string>;

namespace {

class Input : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    top = MakeTop(u"top", RECT{100, 100, 300, 200});
    left = MakeChild(top, u"left", RECT{0, 0, 100, 100}, 1);
    right = MakeChild(top, u"right", RECT{100, 0, 200, 100}, 2);
    PumpUntilIdle();
    Log().clear();
  }
  void TearDown() override {
    DestroyWindow(top);
    UiTest::TearDown();
  }
  // The logged pointer messages with their client coordinates.
  static std::vector<std::string> Pointer() {
    return Recorded({":MOUSEMOVE", ":LBUTTONDOWN", ":LBUTTONUP", ":LBUTTONDBLCLK"});
  }
  HWND top = nullptr, left = nullptr, right = nullptr;
};

TEST_F(Input, PointerGoesToTheWindowUnderItInClientCoordinates) {
  POINT where{};
  Extra() = [&](HWND, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) where = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return 0;
  };
  Click(POINT{250, 130});
  EXPECT_EQ(Pointer(), (Lines{"right:MOUSEMOVE", "right:LBUTTONDOWN", "right:LBUTTONUP"}));
  EXPECT_EQ(where.x, 50);
  EXPECT_EQ(where.y, 30);
  const DWORD pos = GetMessagePos();
  EXPECT_EQ(GET_X_LPARAM(pos), 250) << "the screen position of the last message";
}

TEST_F(Input, CaptureTakesEveryPointerMessageEvenOutside) {
  Extra() = [&](HWND w, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) SetCapture(w);
    if (m == WM_LBUTTONUP) {
      Log().push_back("up at " + std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)));
      ReleaseCapture();
    }
    return 0;
  };
  Press(ScreenPoint(left));
  MoveTo(POINT{250, 150});  // over the other child
  MoveTo(POINT{600, 500});  // off the window altogether
  Release(POINT{600, 500});
  EXPECT_EQ(Pointer(), (Lines{"left:MOUSEMOVE", "left:LBUTTONDOWN", "left:MOUSEMOVE", "left:MOUSEMOVE",
                              "left:MOUSEMOVE", "left:LBUTTONUP"}));
  EXPECT_EQ(Recorded({"up at 500,400", ":CAPTURECHANGED"}), (Lines{"up at 500,400", "left:CAPTURECHANGED"}));
  EXPECT_EQ(GetCapture(), nullptr);
  Log().clear();
  Click(POINT{600, 500});
  EXPECT_TRUE(Pointer().empty()) << "without capture nothing is under that point";
}

TEST_F(Input, DoubleClickNeedsTheVirtualTimeAndPlaceToMatch) {
  struct Case {
    const char* name;
    UINT wait;
    int dx;
    bool doubleClick;
  };
  const Case cases[] = {
      {"at once", 0, 0, true},
      {"within the time", 500, 0, true},
      {"too late", 501, 0, false},
      {"within the box", 0, 2, true},
      {"outside the box", 0, 3, false},
  };
  for (const Case& c : cases) {
    Advance(1000);  // apart from the case before
    Log().clear();
    const POINT p = ScreenPoint(left);
    Click(p);
    Advance(c.wait);
    Click(POINT{p.x + c.dx, p.y});
    const Lines got = Recorded({":LBUTTONDOWN", ":LBUTTONDBLCLK"});
    EXPECT_EQ(got, (Lines{"left:LBUTTONDOWN", c.doubleClick ? "left:LBUTTONDBLCLK" : "left:LBUTTONDOWN"})) << c.name;
  }
  Log().clear();
  DoubleClick(left);
  Click(left);  // a third click starts again
  EXPECT_EQ(Recorded({":LBUTTONDOWN", ":LBUTTONDBLCLK"}),
            (Lines{"left:LBUTTONDOWN", "left:LBUTTONDBLCLK", "left:LBUTTONDOWN"}));
}

TEST_F(Input, FocusMovesWithKillThenSetAndKeysFollowIt) {
  std::vector<std::pair<UINT, HWND>> focusMessages;
  Extra() = [&](HWND w, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_SETFOCUS || m == WM_KILLFOCUS) focusMessages.push_back({m, reinterpret_cast<HWND>(wp)});
    (void)w;
    return 0;
  };
  SetFocus(left);
  focusMessages.clear();
  Log().clear();
  EXPECT_EQ(SetFocus(right), left);
  EXPECT_EQ(Recorded({":KILLFOCUS", ":SETFOCUS"}), (Lines{"left:KILLFOCUS", "right:SETFOCUS"}));
  EXPECT_EQ(focusMessages[0].second, right) << "the window that gets it";
  EXPECT_EQ(focusMessages[1].second, left) << "the window that had it";
  Log().clear();
  Type(u"a");
  PressKey(VK_TAB);
  EXPECT_EQ(Recorded({":KEYDOWN", ":CHAR", ":KEYUP"}),
            (Lines{"right:KEYDOWN", "right:CHAR", "right:KEYUP", "right:KEYDOWN", "right:CHAR", "right:KEYUP"}));
  // Disabling the focus window takes the focus away; a disabled window cannot take it.
  EnableWindow(right, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(right), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, KeysHeldAreSeenByTheMessageTheyCameWith) {
  std::vector<bool> shiftAtClick;
  Extra() = [&](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) {
      shiftAtClick.push_back((GetKeyState(VK_SHIFT) & 0x8000) != 0);
      EXPECT_EQ((wp & MK_SHIFT) != 0, shiftAtClick.back());
    }
    return 0;
  };
  Click(left, kShift);
  Advance(1000);  // no double clicks
  Click(left);
  Advance(1000);
  Click(left, kControl);
  EXPECT_EQ(shiftAtClick, (std::vector<bool>{true, false, false}));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released afterwards";
}

TEST_F(Input, AltLetterComesAsSystemKeyAndCharacter) {
  SetFocus(left);
  Log().clear();
  std::vector<WPARAM> chars;
  Extra() = [&](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_SYSCHAR) chars.push_back(wp);
    return 0;
  };
  PressAlt(u'a');
  EXPECT_EQ(Recorded({":SYSKEYDOWN", ":SYSCHAR"}), (Lines{"left:SYSKEYDOWN", "left:SYSKEYDOWN", "left:SYSCHAR"}));
  EXPECT_EQ(chars, (std::vector<WPARAM>{u'a'}));
}

TEST_F(Input, TransparentAndDisabledChildrenLetThePointerThrough) {
  // A group box lies over the right child, created after it, so below it,
  // and answers HTTRANSPARENT anyway.
  HWND group = MakeChild(top, u"group", RECT{90, 0, 200, 100}, 3);
  Extra() = [&](HWND w, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (m == WM_NCHITTEST && w == group) {
      *handled = true;
      return HTTRANSPARENT;
    }
    return 0;
  };
  SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint(POINT{250, 150}), right);
  EnableWindow(right, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{250, 150}), top) << "a disabled child's point is its parent's";
  DestroyWindow(group);
}

TEST_F(Input, ApplicationActivationReachesEveryTopLevelWindow) {
  HWND other = MakeTop(u"other", RECT{400, 100, 450, 150});
  SetFocus(left);
  Log().clear();
  SwitchToOtherApplication();
  // The focus took `top` to the front; messages go in z-order.
  EXPECT_EQ(Recorded({":ACTIVATEAPP", ":KILLFOCUS"}), (Lines{"left:KILLFOCUS", "top:ACTIVATEAPP", "other:ACTIVATEAPP"}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  Log().clear();
  ReturnToApplication();
  EXPECT_EQ(Recorded({":ACTIVATEAPP"}), (Lines{"top:ACTIVATEAPP", "other:ACTIVATEAPP"}));
  EXPECT_EQ(GetActiveWindow(), top) << "the window that was active";
  SetActiveWindow(other);
  EXPECT_EQ(GetActiveWindow(), other);
  DestroyWindow(other);
  EXPECT_EQ(GetActiveWindow(), top) << "activation passes on when the active window goes";
}

TEST_F(Input, TheCloseBoxClosesTheWindow) {
  HWND captioned = MakeTop(u"Captioned", RECT{400, 300, 600, 400}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  RECT r;
  GetWindowRect(captioned, &r);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  const POINT caption{r.left + 20, r.top + frame + 5};
  EXPECT_EQ(SendMessageW(captioned, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  Click(caption);
  EXPECT_TRUE(IsWindow(captioned)) << "the caption itself closes nothing";
  const POINT box{r.right - frame - 6, r.top + frame + 6};
  EXPECT_EQ(SendMessageW(captioned, WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTCLOSE);
  Log().clear();
  Click(box);
  EXPECT_FALSE(IsWindow(captioned)) << "WM_CLOSE's default destroys it";
  EXPECT_TRUE(Pointer().empty()) << "clicks on the frame are no client clicks";
}

TEST_F(Input, TypingGivesEachCharacterWithTheKeysAUserWouldPress) {
  SetFocus(left);
  std::u16string typed;
  std::vector<WPARAM> keys;
  Extra() = [&](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_CHAR) typed += static_cast<char16_t>(wp);
    if (m == WM_KEYDOWN) keys.push_back(wp);
    return 0;
  };
  Type(u"Ab C:\\x\u00e9");
  EXPECT_EQ(typed, u"Ab C:\\x\u00e9");
  // Shift for the capitals, a packet for what has no key of its own.
  const std::vector<WPARAM> expected{VK_SHIFT, 'A', 'B', VK_SPACE, VK_SHIFT, 'C', VK_PACKET, VK_OEM_5, 'X', VK_PACKET};
  EXPECT_EQ(keys, expected);
  typed.clear();
  PressKey('A', kControl);
  EXPECT_EQ(typed, u"\x01") << "Ctrl+A";
}

}  // namespace
