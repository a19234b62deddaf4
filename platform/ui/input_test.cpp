/*
 * Checks how pointer, key, focus and activation input becomes window messages, using one top-level
 * window with two children side by side. The tests act through helpers such as Click, Type and
 * SwitchToOtherApplication, then ExpectSequence compares the recorded messages that pass its Only
 * filter with an expected list. A comparison uses up the record, and ForgetMessages drops what
 * preparation produced. Time is virtual and moved with Advance, so the double-click limits can be
 * hit exactly.
 */
#include "platform/testing/ui_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::At;
using qs::testing::ExpectSequence;
using qs::testing::Extra;
using qs::testing::ForgetMessages;
using qs::testing::In;
using qs::testing::lparam;
using qs::testing::MakeChild;
using qs::testing::MakeTop;
using qs::testing::Only;
using qs::testing::wparam;
using qs::testing::Wp;

namespace {

// On screen the left child covers x 100 to 200 and the right one 200 to 300, both y 100 to 200.
// The client coordinates expected below are screen points less these corners, so moving a
// rectangle changes them.
class Input : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    top = MakeTop(u"top", RECT{100, 100, 300, 200});
    left = MakeChild(top, u"left", RECT{0, 0, 100, 100}, 1);
    right = MakeChild(top, u"right", RECT{100, 0, 200, 100}, 2);
    // Messages still queued from creation must be delivered before the record is cleared, or they
    // would turn up in a test's first sequence.
    PumpUntilIdle();
    ForgetMessages();
  }
  void TearDown() override {
    // The children are destroyed along with their parent, so they need no calls of their own.
    DestroyWindow(top);
    UiTest::TearDown();
  }
  // The pointer messages.
  static Only Pointer() { return Only{{WM_MOUSEMOVE}, {WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_LBUTTONDBLCLK}}; }
  HWND top = nullptr, left = nullptr, right = nullptr;
};

TEST_F(Input, PointerGoesToTheWindowUnderItInClientCoordinates) {
  // 250,130 less the right child's corner 200,100 gives 50,30. The click first moves the pointer
  // there, hence the WM_MOUSEMOVE before the press.
  Click(POINT{250, 130});
  ExpectSequence(Pointer(), {In("right", {WM_MOUSEMOVE, lparam, 0, At(50, 30)}),
                             In("right", {WM_LBUTTONDOWN, lparam, 0, At(50, 30)}),
                             In("right", {WM_LBUTTONUP, lparam, 0, At(50, 30)})});
  const DWORD pos = GetMessagePos();
  EXPECT_EQ(GET_X_LPARAM(pos), 250) << "the screen position of the last message";
}

TEST_F(Input, CaptureTakesEveryPointerMessageEvenOutside) {
  // The capture is taken while the press is handled and given up while the release is.
  // ReleaseCapture sends WM_CAPTURECHANGED at once, so it comes last, after WM_LBUTTONUP.
  Extra() = [&](HWND w, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) SetCapture(w);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return 0;
  };
  Press(ScreenPoint(left));
  MoveTo(POINT{250, 150});  // over the other child
  // 600,500 less the left child's corner 100,100 gives 500,400, with no clamping to the window.
  // That move is expected twice because Release moves to its point again before the button goes
  // up.
  MoveTo(POINT{600, 500});  // off the window altogether
  Release(POINT{600, 500});
  // In the left child's client coordinates, wherever the pointer is.
  ExpectSequence(Only{{WM_MOUSEMOVE}, {WM_LBUTTONDOWN}, {WM_LBUTTONUP}, {WM_CAPTURECHANGED}},
                 {In("left", {WM_MOUSEMOVE, lparam, 0, At(50, 50)}), In("left", {WM_LBUTTONDOWN, lparam, 0, At(50, 50)}),
                  In("left", {WM_MOUSEMOVE, lparam, 0, At(150, 50)}), In("left", {WM_MOUSEMOVE, lparam, 0, At(500, 400)}),
                  In("left", {WM_MOUSEMOVE, lparam, 0, At(500, 400)}), In("left", {WM_LBUTTONUP, lparam, 0, At(500, 400)}),
                  In("left", {WM_CAPTURECHANGED})});
  EXPECT_EQ(GetCapture(), nullptr);
  Click(POINT{600, 500});
  ExpectSequence(Pointer(), {}, "without capture nothing is under that point");
}

TEST_F(Input, DoubleClickNeedsTheVirtualTimeAndPlaceToMatch) {
  struct Case {
    const char* name;
    UINT wait;
    int dx;
    bool doubleClick;
  };
  // Both limits are inclusive: 500 still pairs with GetDoubleClickTime's 500 and 501 does not. The
  // offset may be up to half of SM_CXDOUBLECLK, so 2 is inside and 3 outside.
  const Case cases[] = {
      {"at once", 0, 0, true},
      {"within the time", 500, 0, true},
      {"too late", 501, 0, false},
      {"within the box", 0, 2, true},
      {"outside the box", 0, 3, false},
  };
  for (const Case& c : cases) {
    // After a pair that did not match, its second press stays remembered and could pair with the
    // next case's first click; 1000 is well past the limit of 500.
    Advance(1000);  // apart from the case before
    ForgetMessages();
    const POINT p = ScreenPoint(left);
    Click(p);
    Advance(c.wait);
    Click(POINT{p.x + c.dx, p.y});
    ExpectSequence(Only{{WM_LBUTTONDOWN}, {WM_LBUTTONDBLCLK}},
                   {In("left", {WM_LBUTTONDOWN}), In("left", {static_cast<UINT>(c.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)})},
                   c.name);
  }
  ForgetMessages();
  DoubleClick(left);
  // A matched pair clears the remembered press, so this one is a plain WM_LBUTTONDOWN although it
  // is soon enough and in the same place.
  Click(left);  // a third click starts again
  ExpectSequence(Only{{WM_LBUTTONDOWN}, {WM_LBUTTONDBLCLK}},
                 {In("left", {WM_LBUTTONDOWN}), In("left", {WM_LBUTTONDBLCLK}), In("left", {WM_LBUTTONDOWN})});
}

TEST_F(Input, FocusMovesWithKillThenSetAndKeysFollowIt) {
  SetFocus(left);
  ForgetMessages();
  // SetFocus returns the window that had the focus before, and sends both messages before it
  // returns, so no pumping is needed.
  EXPECT_EQ(SetFocus(right), left);
  // Each tells the other window: the one that gets the focus, the one that had it.
  ExpectSequence(Only{{WM_KILLFOCUS}, {WM_SETFOCUS}},
                 {In("left", {WM_KILLFOCUS, wparam, Wp(right)}), In("right", {WM_SETFOCUS, wparam, Wp(left)})});
  Type(u"a");
  PressKey(VK_TAB);
  ExpectSequence(Only{{WM_KEYDOWN}, {WM_CHAR}, {WM_KEYUP}},
                 {In("right", {WM_KEYDOWN, wparam, 'A'}), In("right", {WM_CHAR, wparam, u'a'}),
                  In("right", {WM_KEYUP, wparam, 'A'}), In("right", {WM_KEYDOWN, wparam, VK_TAB}),
                  In("right", {WM_CHAR, wparam, u'\t'}), In("right", {WM_KEYUP, wparam, VK_TAB})});
  // Disabling the focus window takes the focus away; a disabled window cannot take it.
  EnableWindow(right, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  // Null here means refusal: SetFocus turns a disabled window down before it changes any state.
  EXPECT_EQ(SetFocus(right), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, KeysHeldAreSeenByTheMessageTheyCameWith) {
  std::vector<bool> shiftAtClick;
  Extra() = [&](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN) {
      shiftAtClick.push_back((GetKeyState(VK_SHIFT) & 0x8000) != 0);
      // The MK_SHIFT flag was packed when the message was posted, while GetKeyState is asked as it
      // is handled; the two must agree.
      EXPECT_EQ((wp & MK_SHIFT) != 0, shiftAtClick.back());
    }
    return 0;
  };
  Click(left, kShift);
  // Without the wait the next click would arrive as WM_LBUTTONDBLCLK, which the handler does not
  // count.
  Advance(1000);  // no double clicks
  Click(left);
  Advance(1000);
  Click(left, kControl);
  EXPECT_EQ(shiftAtClick, (std::vector<bool>{true, false, false}));
  // A held key sets the top bit, which makes the SHORT negative. Testing for at least 0 leaves the
  // toggle bit free to be 0 or 1.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released afterwards";
}

TEST_F(Input, AltLetterComesAsSystemKeyAndCharacter) {
  SetFocus(left);
  ForgetMessages();
  // Alt itself counts as a system key, and so does a letter pressed while Alt is down without
  // Ctrl.
  PressAlt(u'a');
  ExpectSequence(Only{{WM_SYSKEYDOWN}, {WM_SYSCHAR}},
                 {In("left", {WM_SYSKEYDOWN, wparam, VK_MENU}), In("left", {WM_SYSKEYDOWN, wparam, 'A'}),
                  In("left", {WM_SYSCHAR, wparam, u'a'})});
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
  // The group has to be raised above the right child, or the point would reach that child without
  // the group being asked.
  SetWindowPos(group, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint(POINT{250, 150}), right);
  EnableWindow(right, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{250, 150}), top) << "a disabled child's point is its parent's";
  DestroyWindow(group);
}

TEST_F(Input, ApplicationActivationReachesEveryTopLevelWindow) {
  HWND other = MakeTop(u"other", RECT{400, 100, 450, 150});
  SetFocus(left);
  ForgetMessages();
  // Losing the application clears the focus first, so WM_KILLFOCUS comes before any
  // WM_ACTIVATEAPP. The active window is remembered for the return.
  SwitchToOtherApplication();
  // The focus took `top` to the front; messages go in z-order.
  ExpectSequence(Only{{WM_ACTIVATEAPP}, {WM_KILLFOCUS}},
                 {In("left", {WM_KILLFOCUS}), In("top", {WM_ACTIVATEAPP, wparam, FALSE}),
                  In("other", {WM_ACTIVATEAPP, wparam, FALSE})});
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  ReturnToApplication();
  ExpectSequence(Only{{WM_ACTIVATEAPP}},
                 {In("top", {WM_ACTIVATEAPP, wparam, TRUE}), In("other", {WM_ACTIVATEAPP, wparam, TRUE})});
  EXPECT_EQ(GetActiveWindow(), top) << "the window that was active";
  SetActiveWindow(other);
  EXPECT_EQ(GetActiveWindow(), other);
  // With no owner to take over, activation goes to the first other top-level window that is
  // visible and enabled.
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
  ForgetMessages();
  // Off the client area a press is posted as its non-client counterpart, WM_NCLBUTTONDOWN for
  // WM_LBUTTONDOWN, so the Pointer filter finds nothing.
  Click(box);
  EXPECT_FALSE(IsWindow(captioned)) << "WM_CLOSE's default destroys it";
  ExpectSequence(Pointer(), {}, "clicks on the frame are no client clicks");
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
  // The doubled backslash is one character followed by a plain x, not a hex escape. The eight
  // characters take ten key presses: one each, plus Shift for A and for C.
  Type(u"Ab C:\\x\u00e9");
  EXPECT_EQ(typed, u"Ab C:\\x\u00e9");
  // Shift for the capitals, a packet for what has no key of its own.
  const std::vector<WPARAM> expected{VK_SHIFT, 'A', 'B', VK_SPACE, VK_SHIFT, 'C', VK_PACKET, VK_OEM_5, 'X', VK_PACKET};
  EXPECT_EQ(keys, expected);
  typed.clear();
  // Ctrl with a letter gives the letter's place in the alphabet as a control character, so A gives
  // 1.
  PressKey('A', kControl);
  EXPECT_EQ(typed, u"\x01") << "Ctrl+A";
}

}  // namespace
