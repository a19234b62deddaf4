#include "platform/testing/control_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ClientPixel;
using qs::testing::AnswerNotification;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::ForgetMessages;
using qs::testing::In;
using qs::testing::lparam;
using qs::testing::Notified;
using qs::testing::Only;
using qs::testing::wparam;

namespace {

constexpr int kEditId = 146;
constexpr int kSpinId = 5093;
// As the style page's spins have it.
constexpr DWORD kStylePageSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr RECT kBuddyPlace{20, 20, 80, 41};
constexpr RECT kSpinPlace{81, 19, 97, 43};

// A number box and, created right after it, its spin.
class UpDown : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // What the spin tells its parent, and the keys the buddy gets.
    qs::testing::WatchOnly({WM_NOTIFY, WM_VSCROLL, WM_HSCROLL, WM_KEYDOWN});
    top = qs::testing::MakeParent(RECT{30, 30, 230, 130});
    elsewhere = qs::testing::MakeFocusable(top, RECT{120, 60, 180, 80}, 1);
    Make(kStylePageSpin);
  }
  void TearDown() override {
    spin.Detach();
    DestroyWindow(top);
    UiTest::TearDown();
  }

  void Make(DWORD style) {
    if (spin.m_hWnd != nullptr) {
      HWND old = spin.Detach();
      DestroyWindow(old);
      DestroyWindow(buddy);
    }
    buddy = qs::testing::MakeFocusable(top, kBuddyPlace, kEditId);
    ASSERT_TRUE(spin.Attach(qs::testing::MakeControl(top, UPDOWN_CLASSW, style, kSpinPlace, kSpinId)));
    ForgetMessages();
  }

  CString BuddyText() const { return WindowText(buddy); }
  POINT UpArrow() const { return ScreenPoint(spin, POINT{Width() / 2, 2}); }
  POINT DownArrow() const { return ScreenPoint(spin, POINT{Width() / 2, Height() - 3}); }
  int Width() const {
    CRect r;
    spin.GetClientRect(&r);
    return r.Width();
  }
  int Height() const {
    CRect r;
    spin.GetClientRect(&r);
    return r.Height();
  }
  int Pos() const { return spin.GetPos32(); }
  // The report of a step (SB_THUMBPOSITION) or of the end (SB_ENDSCROLL).
  ExpectedMessage Scrolled(WORD code, int pos, UINT message = WM_VSCROLL) const {
    return {message, wparam | lparam, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(spin.m_hWnd)};
  }
  ExpectedMessage Asked(int pos, int delta) const { return Notified(UDN_DELTAPOS).From(kSpinId).Pos(pos).Delta(delta); }
  // Deletes the buddy's text and types another, as a user would.
  void TypeIntoBuddy(LPCWSTR text) {
    Click(buddy);
    for (int n = BuddyText().GetLength(); n > 0; --n) PressKey(VK_BACK);
    Type(text);
  }

  HWND top = nullptr;
  HWND elsewhere = nullptr;
  HWND buddy = nullptr;
  CSpinButtonCtrl spin;
};

CRect RectInParent(HWND w) {
  CRect r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(UpDown, TakesThePreviousControlAsBuddyAndSitsAtItsRightEdge) {
  EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), buddy);
  const CRect b = RectInParent(buddy), s = RectInParent(spin);
  EXPECT_EQ(b, CRect(20, 20, 80 - 16, 41));  // narrower by the spin's width
  EXPECT_EQ(s, CRect(80 - 16, 20, 80, 41));   // its own place given up, at the buddy's height
  EXPECT_EQ(BuddyText(), CString(u"0"));
  qs::testing::Shot(top, "updown_buddy");

  Make((kStylePageSpin & ~UDS_ALIGNRIGHT) | UDS_ALIGNLEFT);
  EXPECT_EQ(RectInParent(buddy), CRect(20 + 16, 20, 80, 41));
  EXPECT_EQ(RectInParent(spin), CRect(20, 20, 36, 41));

  Make(UDS_SETBUDDYINT | UDS_AUTOBUDDY);
  EXPECT_EQ(RectInParent(buddy), CRect(kBuddyPlace));
  EXPECT_EQ(RectInParent(spin), CRect(kSpinPlace));

  // A buddy given later is aligned then; the old one is let go.
  Make(UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
  EXPECT_EQ(spin.GetBuddy(), nullptr);
  spin.SetBuddy(CWnd::FromHandle(elsewhere));
  EXPECT_EQ(RectInParent(elsewhere), CRect(120, 60, 180 - 16, 80));
  EXPECT_EQ(WindowText(elsewhere), CString(u"0"));
}

TEST_F(UpDown, WritesThePositionIntoTheBuddyWithOrWithoutThousandsSeparators) {
  struct Case {
    DWORD style;
    int pos;
    const char16_t* text;
  };
  const Case cases[] = {
      {UDS_NOTHOUSANDS, 1234, u"1234"},   {0, 1234, u"1,234"},   {0, 999, u"999"},
      {0, 1000, u"1,000"},                {0, -1234567, u"-1,234,567"}, {UDS_NOTHOUSANDS, -1234567, u"-1234567"},
      {0, 0, u"0"},
  };
  for (const Case& c : cases) {
    Make(UDS_SETBUDDYINT | UDS_AUTOBUDDY | c.style);
    spin.SetRange32(-2000000, 2000000);
    spin.SetPos32(c.pos);
    EXPECT_EQ(BuddyText(), CString(c.text)) << c.pos;
    EXPECT_EQ(Pos(), c.pos);
  }
  // Without UDS_SETBUDDYINT the buddy's text is its own.
  Make(UDS_AUTOBUDDY);
  SetWindowTextW(buddy, u"mine");
  spin.SetPos(7);
  EXPECT_EQ(BuddyText(), CString(u"mine"));
}

TEST_F(UpDown, ArrowsStepWithinTheRangeAndTheUpArrowGoesTowardsTheMaximum) {
  int lower = 0, upper = 0;
  spin.GetRange32(lower, upper);
  EXPECT_EQ(lower, 100);  // a new control counts down
  EXPECT_EQ(upper, 0);
  Click(DownArrow());
  EXPECT_EQ(Pos(), 1);

  spin.SetRange32(0, 100);
  spin.SetPos(99);
  Click(UpArrow());
  EXPECT_EQ(Pos(), 100);
  EXPECT_EQ(BuddyText(), CString(u"100"));
  Click(UpArrow());
  EXPECT_EQ(Pos(), 100);
  Click(DownArrow());
  EXPECT_EQ(Pos(), 99);
  EXPECT_EQ(spin.SetPos(150), 99);
  EXPECT_EQ(Pos(), 100);
  spin.SetPos(-5);
  EXPECT_EQ(Pos(), 0);
  Click(DownArrow());
  EXPECT_EQ(Pos(), 0);

  // Reversed: up counts down. SetRange is 16-bit, lower first.
  spin.SetRange(10, 0);
  spin.GetRange(lower, upper);
  EXPECT_EQ(lower, 10);
  EXPECT_EQ(upper, 0);
  spin.SetPos(5);
  Click(UpArrow());
  EXPECT_EQ(Pos(), 4);

  // Wrapping goes round at the ends.
  Make(kStylePageSpin | UDS_WRAP);
  spin.SetRange32(0, 3);
  spin.SetPos(3);
  Click(UpArrow());
  EXPECT_EQ(Pos(), 0);
  Click(DownArrow());
  EXPECT_EQ(Pos(), 3);
}

TEST_F(UpDown, SidewaysTheRightArrowGoesUpAndTheParentHearsWmHscroll) {
  Make(UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_HORZ);
  spin.SetRange32(0, 10);
  Click(ScreenPoint(spin, POINT{Width() - 3, Height() / 2}));
  EXPECT_EQ(Pos(), 1);
  Click(ScreenPoint(spin, POINT{2, Height() / 2}));
  EXPECT_EQ(Pos(), 0);
  ExpectSequence(Only{{WM_HSCROLL}, {WM_VSCROLL}},
                 {Scrolled(SB_THUMBPOSITION, 1, WM_HSCROLL), Scrolled(SB_ENDSCROLL, 1, WM_HSCROLL),
                  Scrolled(SB_THUMBPOSITION, 0, WM_HSCROLL), Scrolled(SB_ENDSCROLL, 0, WM_HSCROLL)});
}

TEST_F(UpDown, AsksTheParentBeforeEachStepAndReportsItAfter) {
  spin.SetRange32(0, 99);
  spin.SetPos(5);
  Click(UpArrow());
  ExpectSequence({Asked(5, 1), Scrolled(SB_THUMBPOSITION, 6), Scrolled(SB_ENDSCROLL, 6)});
  AnswerNotification(UDN_DELTAPOS, 1);
  Click(DownArrow());
  EXPECT_EQ(Pos(), 6);
  ExpectSequence({Asked(6, -1), Scrolled(SB_ENDSCROLL, 6)});
}

TEST_F(UpDown, ANumberTypedIntoTheBuddyCounts) {
  spin.SetRange32(0, 9999);
  TypeIntoBuddy(u"42");
  EXPECT_EQ(BuddyText(), CString(u"42"));
  Click(UpArrow());
  EXPECT_EQ(Pos(), 43);
  EXPECT_EQ(BuddyText(), CString(u"43"));

  // What is no number of the range is an error and the arrows go on from the last position.
  struct Case {
    const char16_t* text;
    bool ok;
  };
  const Case cases[] = {{u"17", true}, {u" 17 ", true}, {u"-1", false}, {u"10000", false},
                        {u"4x", false}, {u"", false},   {u"1,234", false}};
  for (const Case& c : cases) {
    spin.SetPos(43);
    SetWindowTextW(buddy, c.text);
    BOOL error = FALSE;
    spin.GetPos32(&error);
    EXPECT_EQ(error == FALSE, c.ok) << CString(c.text).ToUtf8();
    EXPECT_EQ(HIWORD(static_cast<DWORD>(spin.GetPos())) == 0, c.ok) << CString(c.text).ToUtf8();
  }
  SetWindowTextW(buddy, u"4x");
  Click(UpArrow());
  EXPECT_EQ(Pos(), 44);
  EXPECT_EQ(BuddyText(), CString(u"44"));

  // With thousands separators allowed, they may be typed.
  Make(UDS_SETBUDDYINT | UDS_AUTOBUDDY);
  spin.SetRange32(0, 9999);
  TypeIntoBuddy(u"1,234");
  Click(UpArrow());
  EXPECT_EQ(BuddyText(), CString(u"1,235"));
}

TEST_F(UpDown, UpAndDownInTheBuddyStepWithArrowKeys) {
  spin.SetRange32(0, 100);
  spin.SetPos(10);
  Click(buddy);
  ASSERT_EQ(GetFocus(), buddy);
  EXPECT_EQ(SendMessageW(buddy, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
  PressKey(VK_UP);
  EXPECT_EQ(Pos(), 11);
  EXPECT_EQ(BuddyText(), CString(u"11"));
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  EXPECT_EQ(Pos(), 9);
  // A key held repeats; letting go ends the scroll once.
  ForgetMessages();
  for (int i = 0; i < 3; ++i) KeyDown(VK_UP);
  KeyUp(VK_UP);
  EXPECT_EQ(Pos(), 12);
  ExpectSequence(Only{{WM_VSCROLL}}, {Scrolled(SB_THUMBPOSITION, 10), Scrolled(SB_THUMBPOSITION, 11),
                                      Scrolled(SB_THUMBPOSITION, 12), Scrolled(SB_ENDSCROLL, 12)});
  // The buddy keeps the other keys, and never saw the arrows.
  PressKey(VK_LEFT);
  ExpectSequence(Only{{WM_KEYDOWN}}, {In("focusable", {WM_KEYDOWN, wparam, VK_LEFT})});

  // Without UDS_ARROWKEYS the buddy has its arrows to itself.
  Make(kStylePageSpin & ~UDS_ARROWKEYS);
  spin.SetRange32(0, 100);
  Click(buddy);
  PressKey(VK_UP);
  EXPECT_EQ(Pos(), 0);
  ExpectSequence(Only{{WM_KEYDOWN}}, {In("focusable", {WM_KEYDOWN, wparam, VK_UP})});
}

TEST_F(UpDown, AHeldArrowRepeatsFasterAsItIsHeldAndPausesOffTheArrow) {
  spin.SetRange32(0, 1000);
  Press(UpArrow());
  EXPECT_EQ(Pos(), 1);
  Advance(499);
  EXPECT_EQ(Pos(), 1);
  Advance(1);
  EXPECT_EQ(Pos(), 2);  // at 500 ms, then every 100
  Advance(300);
  EXPECT_EQ(Pos(), 5);
  qs::testing::Shot(top, "updown_held");

  MoveTo(DownArrow());  // off the held arrow: it waits
  Advance(300);
  EXPECT_EQ(Pos(), 5);
  MoveTo(UpArrow());
  Advance(100);
  EXPECT_EQ(Pos(), 6);  // at 1200 ms
  // From 2 s on it steps by 5: 1300..1900 by one, then 2000 by five.
  Advance(800);
  EXPECT_EQ(Pos(), 6 + 7 + 5);
  Release(UpArrow());
  Advance(1000);
  EXPECT_EQ(Pos(), 18);
  // A report for each step, by one up to 13, then by five; one end.
  std::vector<ExpectedMessage> steps;
  for (int pos : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18}) steps.push_back(Scrolled(SB_THUMBPOSITION, pos));
  steps.push_back(Scrolled(SB_ENDSCROLL, 18));
  ExpectSequence(Only{{WM_VSCROLL}}, steps);
  EXPECT_EQ(GetCapture(), nullptr);

  // The table can be changed.
  UDACCEL steady[] = {{0, 10}};
  ASSERT_TRUE(spin.SetAccel(1, steady));
  UDACCEL read[3]{};
  EXPECT_EQ(spin.GetAccel(3, read), 1u);
  EXPECT_EQ(read[0].nInc, 10u);
  Click(UpArrow());
  EXPECT_EQ(Pos(), 28);
}

// As the style page has it: an edit box, and its spin right after it.
TEST_F(UpDown, StepsTheNumberOfAnEditBoxByArrowsAndKeys) {
  HWND edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 20, 60, 60,
                              21, top, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1074)), nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  CSpinButtonCtrl navSize;
  ASSERT_TRUE(navSize.Attach(qs::testing::MakeControl(top, UPDOWN_CLASSW, kStylePageSpin, RECT{81, 59, 97, 83}, 5076)));
  EXPECT_EQ(RectInParent(edit), CRect(20, 60, 64, 81));
  SetWindowTextW(edit, u"32");  // what the page's data exchange writes
  EXPECT_EQ(ClientPixel(edit, POINT{-2, -2}), GetSysColor(COLOR_BTNSHADOW));  // its edge shows, narrowed
  navSize.SetRange32(0, 9999);

  Click(ScreenPoint(navSize, POINT{8, 2}));
  EXPECT_EQ(WindowText(edit), CString(u"33"));
  EXPECT_EQ(GetFocus(), edit);
  PressKey(VK_UP);
  EXPECT_EQ(WindowText(edit), CString(u"34"));
  PressKey('A', kControl);
  Type(u"5000");
  PressKey(VK_DOWN);
  EXPECT_EQ(WindowText(edit), CString(u"4999"));
  EXPECT_EQ(navSize.GetPos32(), 4999);
  qs::testing::Shot(top, "updown_edit");
  navSize.Detach();
}

class UpDownLook : public UpDown {
 protected:
  void SetUp() override {
    UpDown::SetUp();
    QsSetSysColor(COLOR_3DLIGHT, RGB(1, 2, 3));
    QsSetSysColor(COLOR_BTNSHADOW, RGB(7, 8, 9));
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
};

TEST_F(UpDownLook, AnArrowLooksPushedWhileHeldOverIt) {
  EXPECT_EQ(ClientPixel(spin, POINT{0, 0}), RGB(1, 2, 3));
  Press(UpArrow());
  EXPECT_EQ(ClientPixel(spin, POINT{0, 0}), RGB(7, 8, 9));
  EXPECT_EQ(ClientPixel(spin, POINT{0, Height() / 2}), RGB(1, 2, 3));  // the down arrow is not
  MoveTo(ScreenPoint(elsewhere));
  EXPECT_EQ(ClientPixel(spin, POINT{0, 0}), RGB(1, 2, 3));
  Release(ScreenPoint(elsewhere));
}

}  // namespace
