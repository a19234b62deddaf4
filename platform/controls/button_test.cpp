/*
 * Checks the "Button" window class by what a user and a parent window can observe: pixels, focus,
 * capture, style bits and the clicks reported through WM_COMMAND. The Buttons tests make bare
 * windows, feed them pointer and key input, compare what the parent received through
 * ExpectSequence, and sample colours through a Picture taken after the look has changed. The
 * ButtonWrapper test works one layer up, with CButton objects: ParentWnd and SelfDrawnButton write
 * into one shared list of lines, so a single comparison fixes the order of events across both.
 */
#include <platform/controls/button.h>

#include "platform/testing/control_test_support.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::Extra;
using qs::testing::Picture;
using qs::testing::Sys;
using qs::testing::wparam;
using Lines = std::vector<std::string>;

namespace {

// 100 by 26 pixels, so in the button's own coordinates the last pixel is (99, 25) and the middle
// is (50, 13). The pixel checks below are written for this size and must change with it.
constexpr RECT kButton{20, 20, 120, 46};

class Buttons : public qs::testing::ControlTest {};

// The click of the button with that id, as its parent hears it.
ExpectedMessage Clicked(int id) { return {WM_COMMAND, wparam, MAKEWPARAM(id, BN_CLICKED)}; }

TEST_F(Buttons, ClickOnReleaseInsideWithThePressedLookWhileHeld) {
  HWND b = Make(u"Button", u"OK", BS_PUSHBUTTON, kButton, 7);
  {
    Picture up(b);
    EXPECT_EQ(up.At(0, 0), Sys(COLOR_BTNHIGHLIGHT)) << "raised: light outer edge at the top left";
    EXPECT_EQ(up.At(99, 25), Sys(COLOR_3DDKSHADOW)) << "dark outer edge at the bottom right";
    EXPECT_EQ(up.At(98, 24), Sys(COLOR_BTNSHADOW));
  }
  Press(ScreenPoint(b));
  EXPECT_EQ(GetFocus(), b) << "a click takes the focus";
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  {
    Picture held(b);
    EXPECT_EQ(held.At(0, 0), Sys(COLOR_WINDOWFRAME)) << "pressed: a black frame";
    EXPECT_EQ(held.At(1, 1), Sys(COLOR_BTNSHADOW)) << "and a flat shadow inside it";
    EXPECT_EQ(held.At(98, 24), Sys(COLOR_BTNSHADOW));
  }
  ExpectSequence({}, "nothing before the release");
  // Off the button the press lets go; back on it, it is pressed again.
  MoveTo(ScreenPoint(host, POINT{200, 200}));
  // The capture is what brings this movement to the button although the pointer is at (200, 200)
  // of the host, well outside kButton.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
  MoveTo(ScreenPoint(b));
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  Release(ScreenPoint(b));
  ExpectSequence({Clicked(7)});
  // Compared whole rather than masked: after the click the focus bit must be the one bit left, so
  // a pushed bit that stays behind fails here too.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, ReleasingOutsideClicksNothing) {
  HWND b = Make(u"Button", u"OK", BS_PUSHBUTTON, kButton, 7);
  Press(ScreenPoint(b));
  // The pushed look must go and the capture must be given up even though no click results;
  // otherwise later pointer input would still go to this button.
  Release(ScreenPoint(host, POINT{300, 200}));
  ExpectSequence({});
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, SpaceBarClicksOnItsRelease) {
  HWND b = Make(u"Button", u"Apply", BS_PUSHBUTTON, kButton, 9);
  SetFocus(b);
  KeyDown(VK_SPACE);
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  ExpectSequence({});
  KeyUp(VK_SPACE);
  PressKey(VK_SPACE);
  // Two clicks: the first from the KeyUp that ends the held press, the second from the complete
  // PressKey after it.
  ExpectSequence({Clicked(9), Clicked(9)});
}

TEST_F(Buttons, DisabledButtonsTakeNoClicks) {
  HWND b = Make(u"Button", u"OK", BS_PUSHBUTTON | WS_DISABLED, kButton, 7);
  Click(b);
  // BM_CLICK goes straight to the window procedure, past the routing of pointer input, so the
  // button itself has to refuse it while disabled.
  SendMessageW(b, BM_CLICK, 0, 0);
  ExpectSequence({});
  EnableWindow(b, TRUE);
  SendMessageW(b, BM_CLICK, 0, 0);
  ExpectSequence({Clicked(7)});
}

TEST_F(Buttons, DialogCodesTellWhichButtonIsTheDefault) {
  // Pairs a style with the exact WM_GETDLGCODE answer. A group box answers as static and an
  // owner-drawn button claims neither default nor non-default.
  const struct {
    DWORD style;
    LRESULT code;
  } cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
  };
  for (const auto& c : cases) {
    HWND b = Make(u"Button", u"x", c.style, kButton);
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
    DestroyWindow(b);
  }
  // The dialog manager moves the default with BM_SETSTYLE.
  HWND b = Make(u"Button", u"OK", BS_PUSHBUTTON | WS_TABSTOP, kButton);
  SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The mask keeps the type bits and WS_TABSTOP, which proves that BM_SETSTYLE replaced the type
  // and left the window style alone.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(b, GWL_STYLE)) & (BS_TYPEMASK | WS_TABSTOP),
            static_cast<DWORD>(BS_DEFPUSHBUTTON | WS_TABSTOP));
  // The black frame takes the outermost pixel, so the raised edge starts one pixel further in, at
  // (1, 1), instead of at (0, 0).
  Picture p(b);
  EXPECT_EQ(p.At(0, 0), Sys(COLOR_WINDOWFRAME)) << "the default button's thick frame";
  EXPECT_EQ(p.At(1, 1), Sys(COLOR_BTNHIGHLIGHT));
}

TEST_F(Buttons, CaptionCentredAndFocusRectangleInsideTheBevel) {
  HWND b = Make(u"Button", u"&Browse...", BS_PUSHBUTTON, kButton);
  RECT ink;
  {
    Picture p(b);
    // The search area leaves out 3 pixels on each side, so the bevel does not count as ink. The
    // result is in button coordinates: ink from 24 to 77 leaves 24 on the left and 100 - 77 = 23
    // on the right, a difference of 1.
    ink = p.InkWithin(RECT{3, 3, 97, 23}, Sys(COLOR_BTNFACE));
    // Without any ink the centring sums below would mean nothing, so the test stops here.
    ASSERT_GT(ink.right, ink.left);
    const int leftRoom = ink.left, rightRoom = 100 - ink.right;
    EXPECT_LE(std::abs(leftRoom - rightRoom), 2) << "centred across";
    const int topRoom = ink.top, bottomRoom = 26 - ink.bottom;
    EXPECT_LE(std::abs(topRoom - bottomRoom), 4) << "centred down";
    EXPECT_EQ(p.Count(Sys(COLOR_BTNTEXT), RECT{0, 0, 100, 3}), 0) << "nothing dark on the bevel";
  }
  SetFocus(b);
  PumpUntilIdle();
  Picture focused(b);
  // The dotted rectangle 3 pixels in: every other pixel inverted.
  int dots = 0;
  // x runs over 94 pixels, so a dotted line inverts about 47 of them; the bounds 45 and 48 leave
  // room for where the pattern starts and ends.
  for (int x = 3; x < 97; ++x) dots += focused.At(x, 3) != Sys(COLOR_BTNFACE) ? 1 : 0;
  EXPECT_GE(dots, 45);
  EXPECT_LE(dots, 48);
  EXPECT_EQ(focused.At(4, 4), Sys(COLOR_BTNFACE)) << "one pixel wide";
}

TEST_F(Buttons, GroupBoxFramesWithoutCoveringItsInsideAndLetsClicksThrough) {
  // As in a template: the box first (on top, painted last), then what is in it.
  HWND group = Make(u"Button", u"General", BS_GROUPBOX, RECT{10, 40, 210, 140}, 4);
  Make(u"Button", u"inside", BS_PUSHBUTTON, RECT{30, 60, 90, 80}, 3);
  InvalidateRect(host, nullptr, TRUE);
  PumpUntilIdle();
  Picture p(host);
  // Text at the top left, the etched line beside it at half the text's height.
  const RECT text = p.BoxOf(Sys(COLOR_BTNTEXT));
  EXPECT_GE(text.left, 10 + 6);
  EXPECT_LT(text.top, 40 + 8);
  int etchedY = -1;
  // Column 150 lies right of the inner button, which ends at 90. The etched line is a shadow pixel
  // directly above a highlight pixel; the last match wins, and -1 stays when there is none, which
  // fails the check after the loop.
  for (int y = 40; y < 60; ++y) {
    if (p.At(150, y) == Sys(COLOR_BTNSHADOW) && p.At(150, y + 1) == Sys(COLOR_BTNHIGHLIGHT)) etchedY = y;
  }
  EXPECT_GT(etchedY, 40);
  EXPECT_LT(etchedY, text.bottom);
  EXPECT_EQ(p.At(10, 100), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(p.At(11, 100), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(p.At(30, 60), Sys(COLOR_BTNHIGHLIGHT)) << "the button inside is still there";
  Click(ScreenPoint(host, POINT{150, 120}));
  EXPECT_NE(GetFocus(), group);
  ExpectSequence({});
  qs::testing::Shot(host, "group_box");
}

TEST_F(Buttons, OwnerDrawAsksTheParentWithTheItemState) {
  std::vector<UINT> states;
  // Set before Make because the first WM_DRAWITEM already arrives while the button is being made,
  // as the check right after Make requires.
  Extra() = [&](HWND, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    if (m != WM_DRAWITEM) return 0;
    const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    EXPECT_EQ(item->CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(item->CtlID, 5u);
    // 120 - 20 = 100: the item rectangle is in the button's coordinates, not the parent's.
    EXPECT_EQ(item->rcItem.right, 100);
    states.push_back(item->itemState);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r = item->rcItem;
    InflateRect(&r, -2, -2);
    FillRect(item->hDC, &r, red);
    DeleteObject(red);
    return 0;
  };
  HWND b = Make(u"Button", u"", BS_OWNERDRAW, kButton, 5);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), 0u);
  EXPECT_EQ(Picture(b).At(50, 13), RGB(255, 0, 0)) << "drawn on the button's context";
  Press(ScreenPoint(b));
  EXPECT_EQ(states.back(), static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  Release(ScreenPoint(b));
  EXPECT_EQ(states.back(), static_cast<UINT>(ODS_FOCUS));
  ExpectSequence({Clicked(5)});
  EnableWindow(b, FALSE);
  PumpUntilIdle();
  // Exactly ODS_DISABLED: a disabled button must have lost the focus bit it still had after the
  // release.
  EXPECT_EQ(states.back(), static_cast<UINT>(ODS_DISABLED));
}

// --- The class library's button ---

struct ParentWnd : CWnd {
  Lines heard;
  void OnClicked() { heard.push_back("parent:clicked"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
  ON_BN_CLICKED(11, &ParentWnd::OnClicked)
  ON_BN_CLICKED(12, &ParentWnd::OnClicked)
END_MESSAGE_MAP()

// Takes its own clicks and draws itself once it is owner drawn.
struct SelfDrawnButton : CButton {
  // Not owned. It must point to a list before the first draw or click, since both handlers use it
  // unchecked; the test sets it before subclassing.
  Lines* heard = nullptr;
  void OnClicked() { heard->push_back("button:clicked"); }
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    heard->push_back("button:draw " + std::to_string(item->itemState));
  }
  void PreSubclassWindow() override {
    // Adding bits is enough here because BS_PUSHBUTTON is 0: 0 | BS_OWNERDRAW gives exactly the
    // owner-draw type.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelfDrawnButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &SelfDrawnButton::OnClicked)
END_MESSAGE_MAP()

class ButtonWrapper : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                u"parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    UiTest::TearDown();
  }
  ParentWnd parent;
};

TEST_F(ButtonWrapper, ClicksReflectToTheButtonsOwnClassAndOwnerDrawReachesDrawItem) {
  CButton plain;
  ASSERT_TRUE(plain.Create(u"Plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &parent, 11));
  // Made without a CButton, as a dialog template would do it, so that SubclassDlgItem has an
  // existing window to take over by its id 12.
  HWND h = CreateWindowExW(0, u"Button", u"Mine", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 10, 80, 24,
                           parent.m_hWnd, reinterpret_cast<HMENU>(12), nullptr, nullptr);
  SelfDrawnButton mine;
  mine.heard = &parent.heard;
  ASSERT_TRUE(mine.SubclassDlgItem(12, &parent));
  EXPECT_EQ(mine.GetButtonStyle(), static_cast<UINT>(BS_OWNERDRAW)) << "ModifyStyle in PreSubclassWindow";
  mine.Invalidate();
  PumpUntilIdle();
  Click(plain.m_hWnd);
  // The numbers are item states: 0 from the Invalidate, then 16 (focus), 17 (focus and selected)
  // and 16 again. ParentWnd maps id 12 as well, so the lack of a second "parent:clicked" shows
  // that the reflected handler consumed the click.
  Click(h);
  // The focus comes first, then the press, then the release and the click.
  EXPECT_EQ(parent.heard, (Lines{"button:draw 0", "parent:clicked", "button:draw 16", "button:draw 17",
                                 "button:draw 16", "button:clicked"}));
  plain.SetButtonStyle(BS_DEFPUSHBUTTON);
  EXPECT_EQ(plain.GetButtonStyle(), static_cast<UINT>(BS_DEFPUSHBUTTON));
  plain.SetState(TRUE);
  EXPECT_EQ(plain.GetState() & BST_PUSHED, static_cast<UINT>(BST_PUSHED));
  plain.SetCheck(BST_CHECKED);
  EXPECT_EQ(plain.GetCheck(), BST_CHECKED);
}

TEST_F(Buttons, Screenshots) {
  Make(u"Button", u"Push", BS_PUSHBUTTON, RECT{10, 10, 90, 33}, 1);
  Make(u"Button", u"Default", BS_DEFPUSHBUTTON, RECT{100, 10, 180, 33}, 2);
  HWND held = Make(u"Button", u"Held", BS_PUSHBUTTON, RECT{190, 10, 270, 33}, 3);
  Make(u"Button", u"Disabled", BS_PUSHBUTTON | WS_DISABLED, RECT{280, 10, 360, 33}, 4);
  Make(u"Button", u"&Browse...", BS_PUSHBUTTON, RECT{10, 50, 90, 73}, 5);
  HWND focused = Make(u"Button", u"Focused", BS_DEFPUSHBUTTON, RECT{100, 50, 180, 73}, 6);
  Make(u"Button", u"Group", BS_GROUPBOX, RECT{10, 90, 270, 160}, 7);
  SetFocus(focused);
  // Sets the pressed look without pointer or capture, so the focus can stay with another button in
  // the same picture.
  SendMessageW(held, BM_SETSTATE, TRUE, 0);
  PumpUntilIdle();
  qs::testing::Shot(host, "buttons");
  EXPECT_EQ(Picture(held).At(0, 0), Sys(COLOR_WINDOWFRAME));
}

}  // namespace
